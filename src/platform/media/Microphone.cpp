/*
 * Capture here is driven by polling: on each poll() the microphone checks for sample listeners,
 * opens or closes its source to match, reads what has arrived and passes it through gain and the
 * activity gate before sending it in blocks. The single microphone, the source factory and the
 * permission state sit in one shared record, so replacing the source resets them together.
 * Permission answers arrive through a task posted to the runtime, and a generation number tells it
 * whether its request still counts.
 */
#include "platform/media/Microphone.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/core/Trace.h"
#include "platform/media/ActivityEvent.h"
#include "platform/media/PermissionEvent.h"
#include "platform/media/SampleDataEvent.h"
#include "platform/media/SdlMicrophoneSource.h"

namespace platform {

namespace {

// Ordered from high to low, which settles ties in setRate(): 33 is 11 away from both 44 and 22,
// and the first entry, 44, wins.
constexpr std::array<std::pair<int, int>, 5> RATES = {{{44, 44100}, {22, 22050}, {11, 11025}, {8, 8000}, {5, 5512}}};
constexpr double UNITY_GAIN = 50;
constexpr std::size_t MAX_SAMPLES_PER_EVENT = 4096;
constexpr const char* PERMISSION_SETTING = "TOLVINA_MIC_PERMISSION";

struct Shared {
  Microphone::SourceFactory factory;
  std::shared_ptr<Microphone> microphone;
  std::string permission = PermissionEvent::UNKNOWN;
  bool pending = false;
  unsigned generation = 0;  // a new source drops the answers still on their way
};

Shared& shared() {
  static Shared s;
  return s;
}

}  // namespace

bool Microphone::isSupported() { return shared().factory ? true : SdlMicrophoneSource::available(); }

std::shared_ptr<Microphone> Microphone::getMicrophone() {
  Shared& s = shared();
  if (!s.microphone) {
    if (!isSupported()) return nullptr;
    std::unique_ptr<MicrophoneSource> source = s.factory ? s.factory() : std::make_unique<SdlMicrophoneSource>();
    if (!source) return nullptr;
    // Plain new, because std::make_shared cannot reach the private constructor.
    s.microphone.reset(new Microphone(std::move(source)));
  }
  // Registered again on every call: a test's fresh clock forgets the pollers.
  Runtime::instance().addPoller(s.microphone.get());
  return s.microphone;
}

void Microphone::setSource(SourceFactory factory) {
  Shared& s = shared();
  s.factory = std::move(factory);
  // A microphone someone still holds no longer speaks for the pending request of the next one.
  if (s.microphone) s.microphone->_requesting = false;
  s.microphone.reset();
  s.permission = PermissionEvent::UNKNOWN;
  s.pending = false;
  ++s.generation;
}

std::string Microphone::permissionStatus() { return shared().permission; }

bool Microphone::requestPermission() {
  Shared& s = shared();
  if (s.pending) return false;
  s.pending = true;
  _requesting = true;
  // The task carries the generation of its request. If setSource() has run since, the pending flag
  // may belong to a newer microphone's request, so the task leaves the shared state alone and
  // sends nothing.
  Runtime::instance().post(scope(), [this, generation = s.generation] {
    Shared& s = shared();
    _requesting = false;
    if (s.generation != generation) return;
    s.pending = false;
    const char* setting = std::getenv(PERMISSION_SETTING);
    // The whole && test is the condition: an unset variable, or a value other than exactly
    // "denied", grants.
    s.permission = setting && std::string(setting) == PermissionEvent::DENIED ? PermissionEvent::DENIED
                                                                              : PermissionEvent::GRANTED;
    PermissionEvent answer(s.permission);
    dispatchEvent(answer);
  });
  return true;
}

Microphone::Microphone(std::unique_ptr<MicrophoneSource> source) : _source(std::move(source)) {}

Microphone::~Microphone() {
  // The runtime was given a raw pointer, so it must drop it before this object goes.
  Runtime::instance().removePoller(this);
  stopCapture();
  if (_requesting) shared().pending = false;  // its answer will never come
}

int Microphone::rateHz() const {
  for (auto [kHz, hz] : RATES)
    if (kHz == _rateKHz) return hz;
  return RATES.back().second;
}

void Microphone::setRate(int kHz) {
  auto nearest = std::min_element(RATES.begin(), RATES.end(), [kHz](const auto& a, const auto& b) {
    return std::abs(a.first - kHz) < std::abs(b.first - kHz);
  });
  if (nearest->first == _rateKHz) return;
  _rateKHz = nearest->first;
  // The source learns its rate only in open(), so a running capture has to be reopened for the new
  // rate to count.
  if (_capturing) {
    stopCapture();
    startCapture();
  }
}

void Microphone::setGain(double gain) { _gain = std::clamp(gain, 0.0, 100.0); }

void Microphone::setSilenceLevel(double level, int timeoutMs) {
  _silenceLevel = std::clamp(level, 0.0, 100.0);
  if (timeoutMs >= 0) _silenceTimeoutMs = timeoutMs;
}

void Microphone::startCapture() {
  _capturing = _source->open(rateHz());
  _openFailed = !_capturing;
  _lastSoundAt = Runtime::instance().now();
}

// Clears the active flag without sending an activity event; the next capture therefore announces
// its first sound as a fresh activation.
void Microphone::stopCapture() {
  if (!_capturing) return;
  _source->close();
  _capturing = false;
  _active = false;
}

void Microphone::poll() {
  const bool wanted = hasEventListener(SampleDataEvent::SAMPLE_DATA);
  if (!wanted) {
    stopCapture();
    _openFailed = false;
    return;
  }
  if (!_capturing && !_openFailed) startCapture();
  if (!_capturing) return;
  std::vector<float> samples;
  _source->read(samples);
  if (!samples.empty()) deliver(samples);
}

bool Microphone::busy() const { return _capturing || hasEventListener(SampleDataEvent::SAMPLE_DATA); }

void Microphone::deliver(std::vector<float>& samples) {
  const double factor = _gain / UNITY_GAIN;
  // Gain 100 doubles the signal, so 0.7 becomes 1.4 and is cut to 1. This happens before the
  // activity check, so gain also shifts what counts as silence.
  for (float& s : samples) s = std::clamp(static_cast<float>(s * factor), -1.0f, 1.0f);
  if (!updateActivity(samples)) return;
  // Splits 10000 samples into events of 4096, 4096 and 1808. Capture is tested again on each pass
  // because a listener may call setRate(), and a failed reopening ends it.
  for (std::size_t first = 0; first < samples.size() && _capturing; first += MAX_SAMPLES_PER_EVENT) {
    const std::size_t last = std::min(samples.size(), first + MAX_SAMPLES_PER_EVENT);
    SampleDataEvent event(_position, std::vector<float>(samples.begin() + first, samples.begin() + last));
    _position += static_cast<double>(last - first);
    dispatchEvent(event);
  }
}

bool Microphone::updateActivity(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  _activityLevel = std::min(100.0, peak * 100.0);
  const double now = Runtime::instance().now();
  if (_silenceLevel <= 0 || _activityLevel > _silenceLevel) {
    _lastSoundAt = now;
    if (!_active) {
      _active = true;
      ActivityEvent activating(true);
      // With level 10 and timeout 2000, a last sound at 5000 ms keeps quieter blocks flowing until
      // a block at 7000 ms or later, which turns the microphone inactive and is itself dropped.
      dispatchEvent(activating);
    }
  } else if (_active && now - _lastSoundAt >= _silenceTimeoutMs) {
    _active = false;
    ActivityEvent falling(false);
    dispatchEvent(falling);
  }
  // Read after the dispatch: an activity listener that changes the rate restarts capture and
  // clears the flag, so this block, taken at the old rate, is not delivered.
  return _active;
}

}  // namespace platform
