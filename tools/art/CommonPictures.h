#pragma once

#include <string>

namespace art {

// The activities' pictures in "common/" that stand alone rather than in the common sheet: the
// count-up clock's face and the check button.
class CommonPictures {
 public:
  // The clock's face leaves a dark display where the clock writes its white time text.
  static void writeClockFace(const std::string& path);
  static void writeCheckButton(const std::string& path);
};

}  // namespace art
