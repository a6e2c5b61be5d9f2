#pragma once

#include <string>

namespace art {

// The what's-missing sheet: the count-down bar, its track and a button.
class MissingSheet {
 public:
  // Writes basePath + ".png" and its image list basePath + ".xml".
  static void write(const std::string& basePath);
};

}  // namespace art
