/*
 * Produces microphone samples by calculation instead of from a device. open() notes the clock
 * time, and each read() works out how many samples should exist by now and generates those not yet
 * delivered, so the output depends on the runtime's clock.
 */
#include "platform/media/SignalMicrophoneSource.h"

#include <cmath>
#include <numbers>

#include "platform/core/Runtime.h"
#include "platform/media/AudioDecoder.h"

namespace platform {

std::unique_ptr<SignalMicrophoneSource> SignalMicrophoneSource::silence() {
  return std::unique_ptr<SignalMicrophoneSource>(new SignalMicrophoneSource(Kind::Silence));
}

std::unique_ptr<SignalMicrophoneSource> SignalMicrophoneSource::sine(double hz, double amplitude) {
  auto source = std::unique_ptr<SignalMicrophoneSource>(new SignalMicrophoneSource(Kind::Sine));
  source->_hz = hz;
  source->_amplitude = amplitude;
  return source;
}

std::unique_ptr<SignalMicrophoneSource> SignalMicrophoneSource::file(std::span<const std::uint8_t> bytes) {
  auto source = std::unique_ptr<SignalMicrophoneSource>(new SignalMicrophoneSource(Kind::Recording));
  if (auto decoded = AudioDecoder::decode(bytes); decoded.audio) {
    const auto& samples = decoded.audio->samples;
    // Samples are interleaved stereo, so stepping by two from index 0 picks the left one of each
    // frame.
    for (std::size_t i = 0; i < samples.size(); i += DecodedAudio::CHANNELS) source->_recording.push_back(samples[i]);
  }
  return source;
}

bool SignalMicrophoneSource::open(int rateHz) {
  _open = true;
  _rate = rateHz;
  _openedAt = Runtime::instance().now();
  // Restarting the count makes a reopened source play its signal from the beginning.
  _delivered = 0;
  return true;
}

void SignalMicrophoneSource::close() { _open = false; }

float SignalMicrophoneSource::sampleAt(std::uint64_t index) const {
  const double t = static_cast<double>(index) / _rate;
  switch (_kind) {
    case Kind::Silence:
      return 0;
    case Kind::Sine:
      return static_cast<float>(_amplitude * std::sin(2 * std::numbers::pi * _hz * t));
    case Kind::Recording: {
      // Picks the recorded sample at or just before the wanted time: at 8000 Hz, index 3 gives
      // 132300 / 8000, so sample 16.
      const auto at = static_cast<std::size_t>(index * DecodedAudio::RATE / static_cast<std::uint64_t>(_rate));
      return at < _recording.size() ? _recording[at] : 0.0f;
    }
  }
  return 0;
}

void SignalMicrophoneSource::read(std::vector<float>& samples) {
  if (!_open) return;
  const double elapsed = Runtime::instance().now() - _openedAt;
  // Counts from the opening, not from the last read, so rounding never adds up: at 8000 Hz, reads
  // at 10.1 and 20.2 ms yield 80 and then 81 samples.
  const auto due = static_cast<std::uint64_t>(std::floor(elapsed * _rate / 1000));
  for (; _delivered < due; ++_delivered) samples.push_back(sampleAt(_delivered));
}

}  // namespace platform
