#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "platform/text/TextFormat.h"

namespace platform {
class Bitmap;
class TextField;
}  // namespace platform

// One key of the test keyboard: the key back scaled to the key's width, and its character (or
// "^", "del") centred on it, 3 px above the middle, in the device's fonts. The label field is as
// large as the back and so reaches past it to the right and below.
class WritingQuestionKeyboardKey : public platform::Sprite {
 public:
  // The height follows from the back's proportions; `height` is not used.
  WritingQuestionKeyboardKey(double width, double height, std::string letter, const platform::TextFormat& format,
                             std::shared_ptr<platform::Bitmap> keyBack);

  // Flips the case, whatever is passed: upper case when on, lower case when off; "ß" stays.
  void shift(bool value = true);
  // Draws the label from the key's current letter.
  void setText(const std::string& letter);

  std::string letter;
  bool shiftOn = false;
  platform::Point originalPosition;
  platform::TextFormat frm;
  std::shared_ptr<platform::Bitmap> myKeyBack;
  platform::Bitmap* bm = nullptr;
  platform::TextField* tx = nullptr;
};
