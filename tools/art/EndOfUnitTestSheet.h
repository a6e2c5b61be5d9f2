#pragma once

#include <string>

namespace art {

// The end-of-unit test's sheet: the three section tabs on and off, the check, play-again and
// print buttons, the score badge, the tick and cross marks, the listening section's play item and
// dock, the test keyboard's key back and the close button of an opened writing cell.
class EndOfUnitTestSheet {
 public:
  static void write(const std::string& basePath);
};

}  // namespace art
