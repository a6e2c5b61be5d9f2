#pragma once

#include <string>

namespace art {

// The hangman game's sheet: the gallows scene "h_bg", the six pieces "h_1" to "h_6" that a miss
// adds to the figure, and the faces of a letter key ("key_neutral", "key_green", "key_red").
// Written as base + ".png" and base + ".xml".
class HangmanSheet {
 public:
  static void write(const std::string& basePath);
};

}  // namespace art
