#pragma once

#include <string>

namespace art {

// The word-search game's sheet: the grid's background "matrix_back.png", the clock's background
// "clockBack.png" and the found word's tick "done_mark.png". Written as base + ".png" and
// base + ".xml".
class WordsearchSheet {
 public:
  static void write(const std::string& basePath);
};

}  // namespace art
