#pragma once

#include <string>

namespace art {

// The snap game's sheet: the lives, the score panel, the SNAP button and the stopwatch.
class SnapSheet {
 public:
  // Writes basePath + ".png" and its image list basePath + ".xml".
  static void write(const std::string& basePath);
};

}  // namespace art
