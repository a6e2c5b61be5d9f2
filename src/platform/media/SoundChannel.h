#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/EventDispatcher.h"
#include "platform/core/NumericProperties.h"
#include "platform/media/SoundTransform.h"

namespace platform {

struct DecodedAudio;
struct GeneratedStream;

// One playing of a sound. It sends "soundComplete" on the main thread when it ends by itself, and
// nothing once stopped. The output keeps a playing channel alive, so nobody has to hold it; its
// "volume" (0 to 1) can change while it plays, which is how tweens fade it.
// While it plays it is live work of the scope it was played for (Sound::play with an owner) and of
// the owners of its listeners (a "soundComplete" handler).
class SoundChannel : public EventDispatcher, public NumericProperties {
 public:
  ~SoundChannel() override;

  void stop();
  bool playing() const { return _state == State::Playing; }
  // Milliseconds into the sound, from the play's start point, within the current loop.
  double position() const;

  const SoundTransform& soundTransform() const { return _transform; }
  void setSoundTransform(const SoundTransform& transform);
  double volume() const { return _transform.volume; }
  void setVolume(double volume);

  std::optional<double> getNumber(std::string_view name) const override;
  bool setNumber(std::string_view name, double value) override;

 private:
  friend class AudioOutput;
  friend class Sound;
  enum class State { Playing, Stopped, Ended };

  SoundChannel() = default;

  State _state = State::Playing;
  SoundTransform _transform;
  double _startedAt = 0;     // clock ms
  double _endedAt = 0;
  double _startMs = 0;
  double _loopMs = 0;        // one pass from the start point; 0 for a generated sound
  int _mixerChannel = -1;    // -1: played in silence on the clock
  std::uint64_t _task = 0;   // the clock's completion or next request
  std::shared_ptr<const DecodedAudio> _audio;
  std::shared_ptr<GeneratedStream> _stream;  // generated sounds only
  Scope::Token _owner;       // the scope it was played for, if any
  std::string _source;       // the sound's URL, for reports
};

}  // namespace platform
