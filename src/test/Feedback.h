#pragma once

#include "platform/display/Sprite.h"

namespace platform {
class Bitmap;
}

// A tick or cross mark: its own smoothed copy of the picture it was made from, so that one tick
// image serves any number of marks and moving or scaling one changes no other.
class Feedback : public platform::Sprite {
 public:
  explicit Feedback(const platform::Bitmap& picture);
};
