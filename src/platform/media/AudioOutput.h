#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/LiveRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/media/SoundTransform.h"

namespace platform {

struct DecodedAudio;
class SoundChannel;

// The sound device behind every Sound, over SDL_mixer. Without a real device (the dummy driver of
// headless runs, or a device that does not open) sounds play in silence on the runtime's clock and
// still complete after their length. SDL_mixer reports ends on its audio thread; they are queued and
// delivered from poll(), on the main thread.
class AudioOutput : public Poller {
 public:
  enum class Mode {
    Automatic,  // the device when a real one opened, else silence
    Silent,     // silence on the clock, whatever the device
    Device,     // the device, even the dummy one (tests of the device path)
  };
  // Fills a generated sound: stereo frames from frame `position` on, at most 8192.
  using Generator = std::function<std::vector<float>(double position)>;

  static AudioOutput& instance();
  ~AudioOutput() override;

  void setMode(Mode mode) { _mode = mode; }
  bool playsThroughDevice();
  // Opens the mixer, which decoding needs even when playback is silent; false when it cannot open.
  bool openForDecoding();
  const std::string& openError() const { return _openError; }

  // Null when every channel of the device is taken. Null audio plays as silence.
  std::shared_ptr<SoundChannel> play(std::shared_ptr<const DecodedAudio> audio, double startMs, int loops,
                                     const SoundTransform& transform);
  std::shared_ptr<SoundChannel> play(Generator generator, const SoundTransform& transform);
  void stop(SoundChannel& channel);
  void applyTransform(SoundChannel& channel);

  void poll() override;
  bool busy() const override;

 struct Device;  // the open mixer, seen by its audio-thread callbacks

 private:
  AudioOutput();

  std::shared_ptr<SoundChannel> newChannel(const SoundTransform& transform);
  std::shared_ptr<SoundChannel> playSilently(std::shared_ptr<SoundChannel> channel, double ms);
  void requestSilently(const std::shared_ptr<SoundChannel>& channel);
  void endSilently(SoundChannel& channel);
  int freeMixerChannel() const;
  void deliverEnds();
  void feedGenerated();
  void complete(const std::shared_ptr<SoundChannel>& channel);
  void reportLive(const LiveOwners& owners, std::vector<std::string>& lines) const;

  Mode _mode = Mode::Automatic;
  bool _openTried = false;
  bool _open = false;
  bool _dummyDriver = false;
  std::string _openError;
  std::unique_ptr<Device> _device;
  std::vector<std::shared_ptr<SoundChannel>> _silent;
  LiveItem _live;
};

}  // namespace platform
