#pragma once

#include <string>

namespace art {

// The word-attack game's sheet: the rising "+1" of a destroyed box ("plusOne"), the Enter button
// ("enter_btn") and the score's badge ("scorer"). Written as base + ".png" and base + ".xml".
class WordattackSheet {
 public:
  static void write(const std::string& basePath);
};

}  // namespace art
