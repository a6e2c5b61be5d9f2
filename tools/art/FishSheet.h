#pragma once

#include <string>

#include "FishPainter.h"

namespace art {

// The mascot's sheet: 12 columns by 7 rows of 167 x 169 tiles, numbered row by row. Each named
// animation of the mascot plays a run of these tiles; the poses are chosen so that every list of
// tiles the animations play (forwards, backwards and back and forth) moves smoothly.
class FishSheet {
 public:
  static constexpr int COLUMNS = 12;
  static constexpr int ROWS = 7;
  static constexpr int USED_TILES = 82;

  static FishPose poseForTile(int tile);
  static void write(const std::string& pngPath);
};

}  // namespace art
