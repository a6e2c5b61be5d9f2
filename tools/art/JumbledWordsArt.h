#pragma once

#include <string>

namespace art {

// The jumbled-words game's art, written into its folder: the sheet "_test_assets" (.png and
// .xml) with the listen button "listening_play_mc0000", and the pictures "letter_button.png",
// "next_question.png", "stopwatch.png" and "scorerback.png".
class JumbledWordsArt {
 public:
  static void write(const std::string& folder);
};

}  // namespace art
