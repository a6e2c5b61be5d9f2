/*
 * Plays sounds and keeps, by URL, the asked volume and the latest channel. playSound fills the
 * tables; stopAllSounds and muteAll walk the registration list to reach those channels. Entries
 * stay after a stop.
 */
#include "activity/SoundsManager.h"

#include <sstream>
#include <stdexcept>

#include "platform/core/Trace.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/tween/Tween.h"

namespace {

std::string number(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

SoundsManager& SoundsManager::get_instance() {
  static SoundsManager manager{Key{}};
  return manager;
}

SoundsManager::SoundsManager() {
  throw std::logic_error("Error: SoundsManager is a singleton! ... call instance() instead.");
}

SoundsManager::SoundsManager(Key) {}

void SoundsManager::resetForTests() {
  SoundsManager& manager = get_instance();
  // Fades are ended while the table still holds the channels they act on.
  for (auto& [key, channel] : manager._channelByKey)
    if (channel) platform::Tween::killTweensOf(*channel);
  manager._masterVolume = 1;
  manager._registrationList.clear();
  manager._volumeByKey.clear();
  manager._channelByKey.clear();
}

std::shared_ptr<platform::SoundChannel> SoundsManager::playSound(platform::Sound& sound, double volume) {
  const std::string& key = sound.url();
  platform::Trace::line("SoundsManager --> play: " + key);
  // Tested before the volume is stored below, which is what marks a key as known; the list thus
  // gets each key once.
  if (!_volumeByKey.count(key)) {
    platform::Trace::line("SoundsManager --> registering: " + key);
    _registrationList.push_back(key);
  }
  _volumeByKey[key] = volume;

  platform::SoundTransform transform;
  // The table keeps the volume without the master factor. A sound asked for at 0.4 while muted
  // starts at 0, and unmuting can still fade it up to 0.4.
  transform.volume = volume * _masterVolume;
  auto channel = sound.play(0, 0, transform);
  // A null channel is stored too, hence the checks before stop and fade.
  _channelByKey[key] = channel;
  return channel;
}

void SoundsManager::stopAllSounds() {
  for (const std::string& key : _registrationList)
    if (auto& channel = _channelByKey[key]) channel->stop();
}

void SoundsManager::muteAll(bool muted) {
  platform::Trace::line(std::string("SoundsManager --> muteAll: ") + (muted ? "true" : "false"));
  _masterVolume = muted ? 0 : 1;
  for (const std::string& key : _registrationList) {
    auto& channel = _channelByKey[key];
    if (!channel) continue;
    platform::Trace::line("url: " + key + " --> volume: " + number(channel->volume()));
    platform::Tween::to(*channel, FADE_SECONDS, {{"volume", _volumeByKey[key] * _masterVolume}},
                        {.ease = platform::Ease::ExpoOut});
  }
}
