#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/EventDispatcher.h"
#include "platform/media/SoundTransform.h"

namespace platform {

struct DecodedAudio;
class SoundChannel;
class URLLoader;
class URLRequest;

// A sound to play: decoded from a file (MP3, WAV, Ogg) or generated on request.
// - load(): "progress" while the file arrives, then "complete" once decoded, or "ioError" when the
//   transfer fails or the file is no sound (cut short, garbage); url() is the source URL.
// - loadCompressedData(): a packaged file's bytes, decoded at once; such a sound has no URL.
// - generated: a sound that loads nothing and has "sampleData" listeners asks them for its samples
//   while it plays (see SampleDataEvent).
// A sound without samples (failed, not yet loaded) plays as silence that completes on a later turn.
class Sound : public EventDispatcher {
 public:
  Sound();
  ~Sound() override;

  // A packaged sound file, by its path in the application's folder, decoded at once.
  static std::shared_ptr<Sound> fromPackage(std::string_view path);

  void load(const URLRequest& request);
  // Ends a load in flight: nothing more is sent, and the sound plays as silence.
  void close();
  // Decodes a whole file in memory; false (and a trace line) when it is no sound.
  bool loadCompressedData(std::span<const std::uint8_t> bytes);

  const std::string& url() const { return _url; }
  // Milliseconds of sound; 0 until decoded.
  double length() const;
  bool failed() const { return _state == State::Failed; }
  std::uint64_t bytesLoaded() const { return _bytesLoaded; }
  std::uint64_t bytesTotal() const { return _bytesTotal; }

  // Plays from `startMs`, then `loops` more times from there. Null when no channel is free.
  std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, const SoundTransform& transform = {});
  // The same, played for `owner`: until it ends or is stopped, the channel counts as the owner's
  // live work (liveWorkOf), so that a removed object that left a sound playing is found.
  std::shared_ptr<SoundChannel> play(const Scope& owner, double startMs = 0, int loops = 0,
                                     const SoundTransform& transform = {});

 private:
  enum class State { Empty, Loading, Loaded, Failed };

  std::shared_ptr<SoundChannel> start(double startMs, int loops, const SoundTransform& transform);
  bool decode(std::span<const std::uint8_t> bytes, const std::string& what);
  void loaded();
  void failLoad(const std::string& why, int errorID);

  std::string _url;
  // A packaged sound's path, for the play log.
  std::string _packagedPath;
  State _state = State::Empty;
  std::shared_ptr<const DecodedAudio> _audio;
  std::unique_ptr<URLLoader> _loader;
  std::uint64_t _bytesLoaded = 0;
  std::uint64_t _bytesTotal = 0;
};

}  // namespace platform
