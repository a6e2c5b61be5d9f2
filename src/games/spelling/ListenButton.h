#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class Bitmap;
class MouseEvent;
}  // namespace platform

// The button that plays a completed word again. It gives its own press effect; the owner adds the
// click that plays the sound.
class ListenButton : public platform::Sprite {
 public:
  static constexpr double PRESS_OFFSET = 5;
  static constexpr double PRESS_SECONDS = 0.25;

  explicit ListenButton(std::shared_ptr<platform::Bitmap> picture);
  ~ListenButton() override;

  platform::Bitmap* myGraphic = nullptr;

 private:
  void clickMe(platform::MouseEvent& event);
};
