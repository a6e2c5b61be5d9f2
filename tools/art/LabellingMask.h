#pragma once

#include <string>

namespace art {

// The labelling game's mask of its zooming board, a real JPEG: an opaque white picture of the
// stage below the top bar, so the zoomed board never covers the bar.
class LabellingMask {
 public:
  static constexpr int WIDTH = 1450, HEIGHT = 785;  // from y 75 down to the stage's bottom, 860
  static void write(const std::string& path);
};

}  // namespace art
