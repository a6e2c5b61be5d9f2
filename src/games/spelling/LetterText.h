#pragma once

#include <memory>
#include <string>

#include "platform/text/TextFormat.h"

namespace platform {
class TextField;
}

// The letter drawn on a tile and on a letter button: one token in its format, sized to itself and
// then given room below (1.35 times its height), so that the letters of a word stand on one line.
class LetterText {
 public:
  LetterText() = delete;

  static std::shared_ptr<platform::TextField> create(const std::string& letter, const platform::TextFormat& format,
                                                     bool embedFonts);
  // Centred on a box of width x height, then moved down by yOffset.
  static void centreOn(platform::TextField& field, double width, double height, double yOffset);
};
