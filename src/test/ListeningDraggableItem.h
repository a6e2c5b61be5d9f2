#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"

class ListeningQuestion;

namespace platform {
class Bitmap;
class Event;
class Sound;
class SoundChannel;
}  // namespace platform

// A play item of the listening section: a speaker picture that says its word when pressed. It
// can be docked under one picture of the section. Its word plays on its own channel, which stops
// when the item leaves the stage.
class ListeningDraggableItem : public platform::Sprite {
 public:
  // `word` is what the section shows it for; the item keeps `answer`.
  ListeningDraggableItem(const std::string& word, std::shared_ptr<platform::Sound> sound,
                         const platform::Bitmap& playPicture, std::string answer);

  // Frees the cell it was docked on, if any, and takes the given one (or none).
  void setDock(ListeningQuestion* cell = nullptr);
  // Stops its last play and plays its word from the start.
  void playSound();
  void stopSound();

  std::string answer;
  std::shared_ptr<platform::Sound> mySound;
  std::shared_ptr<platform::SoundChannel> mySoundChannel;
  platform::Bitmap* playGraphic = nullptr;
  ListeningQuestion* dock = nullptr;
  platform::Point originalPosition;

 private:
  void onRemovedFromStage(platform::Event& event);
};
