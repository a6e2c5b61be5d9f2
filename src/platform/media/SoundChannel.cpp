/*
 * Holds the state of one playing and works out its position from the clock, while AudioOutput does
 * the actual playing, stopping and mixing. Volume and pan changes, by method or by property name,
 * all pass through setSoundTransform(), which clamps them and applies them to the output.
 */
#include "platform/media/SoundChannel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/DecodedAudio.h"

namespace platform {

namespace {
constexpr std::string_view VOLUME = "volume";
constexpr std::string_view PAN = "pan";
}  // namespace

SoundChannel::~SoundChannel() = default;

void SoundChannel::stop() { AudioOutput::instance().stop(*this); }

double SoundChannel::position() const {
  // Once playing is over, the recorded end time freezes the position.
  const double until = _state == State::Playing ? Runtime::instance().now() : _endedAt;
  const double elapsed = std::max(0.0, until - _startedAt);
  if (_loopMs <= 0) return _stream ? elapsed : _startMs;
  // From start 500 with a pass of 2000 ms, 4500 ms elapsed leave 500 into the third pass, so the
  // position is 1000.
  return _startMs + std::fmod(elapsed, _loopMs);
}

void SoundChannel::setSoundTransform(const SoundTransform& transform) {
  _transform.volume = std::clamp(transform.volume, 0.0, 1.0);
  _transform.pan = std::clamp(transform.pan, -1.0, 1.0);
  AudioOutput::instance().applyTransform(*this);
}

void SoundChannel::setVolume(double volume) { setSoundTransform({volume, _transform.pan}); }

std::optional<double> SoundChannel::getNumber(std::string_view name) const {
  if (name == VOLUME) return _transform.volume;
  if (name == PAN) return _transform.pan;
  return std::nullopt;
}

bool SoundChannel::setNumber(std::string_view name, double value) {
  if (name == VOLUME) {
    setVolume(value);
    return true;
  }
  if (name == PAN) {
    setSoundTransform({_transform.volume, value});
    return true;
  }
  return false;
}

}  // namespace platform
