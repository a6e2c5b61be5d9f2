#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/text/TextFormat.h"

namespace platform {
class BitmapData;
class Bitmap;
class TextField;
}  // namespace platform

// A shuffled letter of a jumbled word, clicked in the word's order. It knows only its letter; the
// game judges the click.
class LetterButton : public platform::Sprite {
 public:
  static constexpr double SHAKE_SWING = 10;
  static constexpr double SHAKE_STEP_SECONDS = 0.1;

  LetterButton(std::shared_ptr<platform::BitmapData> pictureData, std::string letter,
               const platform::TextFormat& textFormat, double textYOffset = 0, bool embedFonts = true);
  ~LetterButton() override;

  // A wrong letter: left and right about the x it has now, 0.7 s in all. A later move of the
  // button ends what is left of it.
  void shake();

  const std::string& letter() const { return _letter; }

  platform::Bitmap* picture = nullptr;
  platform::TextField* textField = nullptr;

 private:
  std::string _letter;
};
