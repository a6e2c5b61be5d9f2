#pragma once

#include <string>

namespace art {

// The memory game's sheet: the card's cover and face and the red and green lights of a pair.
class MemoryGameSheet {
 public:
  // Writes basePath + ".png" and its image list basePath + ".xml".
  static void write(const std::string& basePath);
};

}  // namespace art
