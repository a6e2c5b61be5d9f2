#pragma once

#include <string>

namespace art {

// The presentation's own sheet: the two faces of the toggle between the grid of pictures and the
// single view ("single" offers the single view, "grid" offers the grid) and the single view's
// arrows "next" and "prev", written as base + ".png" and base + ".xml".
class IntroductionSheet {
 public:
  static void write(const std::string& basePath);
};

}  // namespace art
