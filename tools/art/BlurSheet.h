#pragma once

#include <string>

namespace art {

// The blur game's sheet: score panel, prize cup, word box and tick.
class BlurSheet {
 public:
  // Writes basePath + ".png" and its image list basePath + ".xml".
  static void write(const std::string& basePath);
};

}  // namespace art
