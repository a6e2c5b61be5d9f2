#pragma once

#include <string>
#include <vector>

// The offensive words that the word search keeps its filler letters from spelling, and the search
// of one word in a letter grid. The words are stored with every character code raised by
// CODE_OFFSET, so that none of them can be read in the source or in the binary.
class QVSwearWords {
 public:
  QVSwearWords() = delete;

  // A grid of one-character texts, as a list of columns: grid[column][row].
  using Grid = std::vector<std::vector<std::string>>;

  static constexpr char32_t CODE_OFFSET = 0x100;
  static const std::vector<std::string> CRIPTO_LIST;

  // Every character's code lowered by CODE_OFFSET; the same number of characters.
  static std::string decodeWord(const std::string& stored);
  // Whether the word's characters stand, compared exactly, in consecutive cells along one of the
  // eight straight directions. An empty word is found at once.
  static bool scanMatrixForWord(const std::string& word, const Grid& grid);
};
