#pragma once

#include <string>

namespace art {

// The multiple-choice game's sheet: score panel, round clock, word box, tick and lives.
class MultipleChoiceSheet {
 public:
  // Writes basePath + ".png" and its image list basePath + ".xml".
  static void write(const std::string& basePath);
};

}  // namespace art
