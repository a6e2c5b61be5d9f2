#pragma once

#include <string>

namespace art {

// The pieces of the pronunciation exercise's editor clips, laid out for its 900 x 490 area: the
// start, loading and practice screens with the title, the loading bar, the two bar buttons and the
// full-screen backdrop (RepetitionMain), and the library clips MicAlertWindow, holder_mc (one
// word's cell), window_mc, FullScreenButton and imageSub_mc. One folder per clip class; ART.md
// gives where each piece goes.
class RepetitionClipArt {
 public:
  // Writes every piece below the folder, then "repetition.stamp" once all are written.
  static void write(const std::string& folder);
};

}  // namespace art
