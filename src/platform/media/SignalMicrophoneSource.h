#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/media/MicrophoneSource.h"

namespace platform {

// A microphone that hears a made signal, as fast as the runtime's clock moves: silence, a sine, or
// the sound of a file (once, then silence). Tests install it with Microphone::setSource.
class SignalMicrophoneSource : public MicrophoneSource {
 public:
  static std::unique_ptr<SignalMicrophoneSource> silence();
  static std::unique_ptr<SignalMicrophoneSource> sine(double hz, double amplitude);
  // The left channel of a sound file (WAV, MP3); silence when it does not decode.
  static std::unique_ptr<SignalMicrophoneSource> file(std::span<const std::uint8_t> bytes);

  bool open(int rateHz) override;
  void close() override;
  void read(std::vector<float>& samples) override;

  bool isOpen() const { return _open; }
  int rate() const { return _rate; }

 private:
  enum class Kind { Silence, Sine, Recording };
  explicit SignalMicrophoneSource(Kind kind) : _kind(kind) {}
  float sampleAt(std::uint64_t index) const;

  Kind _kind;
  double _hz = 0;
  double _amplitude = 0;
  std::vector<float> _recording;  // mono at 44.1 kHz
  bool _open = false;
  int _rate = 0;
  double _openedAt = 0;
  std::uint64_t _delivered = 0;
};

}  // namespace platform
