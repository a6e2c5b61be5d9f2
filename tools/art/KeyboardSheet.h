#pragma once

#include <string>

namespace art {

// The on-screen keyboard's sheet: its backdrop, close button, the button that opens it, and the
// three faces of a key (normal, lit and red), each cut into a left cap, a one-pixel middle strip
// and a right cap. Written as base + ".png" and base + ".xml".
class KeyboardSheet {
 public:
  static void write(const std::string& basePath);
};

}  // namespace art
