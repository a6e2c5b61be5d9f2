#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Sound;
class SoundChannel;
}  // namespace platform

// The activities' one sound player. Every sound starts at the volume asked for times a master
// factor (0 while muted, else 1). For each source (its URL; packaged sounds have none and share one
// entry) it remembers the volume asked last and the channel started last, to stop them all or
// fade them all when the mute choice changes. One for the whole run; its tables are never cleared.
class SoundsManager {
 public:
  static constexpr double FADE_SECONDS = 2;

  static SoundsManager& get_instance();

  // Throws std::logic_error: the player has one object, made by get_instance().
  SoundsManager();

  // Plays the sound once from its start. Null when the platform has no channel free; an earlier
  // channel of the same source plays on but is no longer reached by stop or mute.
  std::shared_ptr<platform::SoundChannel> playSound(platform::Sound& sound, double volume = 1);
  void stopAllSounds();
  // Sets the master factor and fades every remembered channel to its new volume.
  void muteAll(bool muted);

  double masterVolume() const { return _masterVolume; }

  // Tests only: forgets every entry and unmutes, as at the start of a run.
  static void resetForTests();

 private:
  struct Key {};
  explicit SoundsManager(Key);

  double _masterVolume = 1;
  std::vector<std::string> _registrationList;
  std::map<std::string, double> _volumeByKey;
  std::map<std::string, std::shared_ptr<platform::SoundChannel>> _channelByKey;
};
