#pragma once

#include <string>

namespace art {

// The activities' common sheet: top bar background, button pieces, sound and full-screen icons,
// the background fish and the pop-up fish icons, written as base + ".png" and base + ".xml".
class CommonSheet {
 public:
  static void write(const std::string& basePath);
};

}  // namespace art
