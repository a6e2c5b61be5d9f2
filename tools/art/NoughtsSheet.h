#pragma once

#include <string>

namespace art {

// The noughts-and-crosses sheet: squares, labels, lights, marks, the turn display and the play-mode buttons.
class NoughtsSheet {
 public:
  // Writes basePath + ".png" and its image list basePath + ".xml".
  static void write(const std::string& basePath);
};

}  // namespace art
