#pragma once

// A cell of the word-search grid: columns 0..29 left to right, rows 0..19 top to bottom.
struct GridCell {
  int column = 0;
  int row = 0;
  bool operator==(const GridCell&) const = default;
};
