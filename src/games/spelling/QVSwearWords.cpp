/*
 * Holds a word list in shifted character codes, turns a stored entry back into plain text, and
 * tells whether a plain word stands in a letter grid along a straight line in one of eight
 * directions. The two functions are independent: the search does no decoding, so a stored entry
 * has to go through `decodeWord` before it can be looked for.
 */
#include "games/spelling/QVSwearWords.h"

#include <array>
#include <utility>

#include "platform/text/Unicode.h"

using platform::Unicode;

// Common offensive words of the languages offered, lower-case, in their own scripts.
const std::vector<std::string> QVSwearWords::CRIPTO_LIST = {
    // English (21)
    "\u0166\u0175\u0163\u016B", "\u0166\u0175\u0163\u016B\u0165\u0172", "\u0173\u0168\u0169\u0174",
    "\u0163\u0175\u016E\u0174", "\u0164\u0169\u0163\u016B", "\u0163\u016F\u0163\u016B", "\u0170\u0169\u0173\u0173",
    "\u0174\u0177\u0161\u0174", "\u0177\u0161\u016E\u016B", "\u0177\u0161\u016E\u016B\u0165\u0172",
    "\u0162\u0169\u0174\u0163\u0168", "\u0170\u0172\u0169\u0163\u016B", "\u0173\u016C\u0175\u0174",
    "\u0177\u0168\u016F\u0172\u0165", "\u0162\u0161\u0173\u0174\u0161\u0172\u0164", "\u0161\u0172\u0173\u0165",
    "\u0162\u016F\u016C\u016C\u016F\u0163\u016B\u0173", "\u0174\u0169\u0174\u0173",
    "\u016E\u0169\u0167\u0167\u0165\u0172", "\u0166\u0161\u0167\u0167\u016F\u0174",
    "\u0172\u0165\u0174\u0161\u0172\u0164",
    // French (12)
    "\u016D\u0165\u0172\u0164\u0165", "\u0170\u0175\u0174\u0161\u0169\u016E", "\u0170\u0175\u0174\u0165",
    "\u0173\u0161\u016C\u016F\u0170\u0165", "\u0163\u016F\u016E\u016E\u0161\u0172\u0164",
    "\u0163\u016F\u016E\u016E\u0161\u0173\u0173\u0165", "\u0165\u016E\u0163\u0175\u016C\u0165",
    "\u0162\u0169\u0174\u0165", "\u0163\u0168\u0161\u0174\u0174\u0165", "\u0163\u016F\u0175\u0169\u016C\u016C\u0165",
    "\u016E\u0169\u0171\u0175\u0165", "\u0162\u016F\u0172\u0164\u0165\u016C",
    // German (10)
    "\u0173\u0163\u0168\u0165\u0169\u0173\u0173\u0165", "\u0173\u0163\u0168\u0165\u0169\u01DF\u0165",
    "\u0166\u0169\u0163\u016B", "\u0166\u0169\u0163\u016B\u0165\u016E", "\u0161\u0172\u0173\u0163\u0168",
    "\u0166\u016F\u0174\u017A\u0165", "\u0168\u0175\u0172\u0165", "\u0177\u0169\u0163\u0168\u0173\u0165\u0172",
    "\u0173\u0163\u0168\u016C\u0161\u016D\u0170\u0165", "\u0173\u0163\u0168\u0177\u0161\u016E\u017A",
    // Spanish (11)
    "\u0170\u0175\u0174\u0161", "\u0170\u0175\u0174\u016F", "\u016D\u0169\u0165\u0172\u0164\u0161",
    "\u016A\u016F\u0164\u0165\u0172", "\u0163\u016F\u01F1\u016F", "\u0163\u0161\u0162\u0172\u016F\u016E",
    "\u0163\u0161\u0162\u0172\u01F3\u016E", "\u0170\u0165\u016E\u0164\u0165\u016A\u016F",
    "\u0176\u0165\u0172\u0167\u0161", "\u0170\u016F\u016C\u016C\u0161", "\u0163\u0175\u016C\u0165\u0172\u016F",
    // Italian (7)
    "\u0163\u0161\u017A\u017A\u016F", "\u016D\u0165\u0172\u0164\u0161", "\u0173\u0174\u0172\u016F\u016E\u017A\u016F",
    "\u0176\u0161\u0166\u0166\u0161\u016E\u0163\u0175\u016C\u016F", "\u0174\u0172\u016F\u0169\u0161",
    "\u0170\u0175\u0174\u0174\u0161\u016E\u0161", "\u0163\u016F\u0167\u016C\u0169\u016F\u016E\u0165",
    // Portuguese (5)
    "\u0170\u016F\u0172\u0172\u0161", "\u0163\u0161\u0172\u0161\u016C\u0168\u016F", "\u0166\u016F\u0164\u0161",
    "\u0162\u0175\u0163\u0165\u0174\u0161", "\u0176\u0169\u0161\u0164\u016F",
    // Polish (8)
    "\u016B\u0175\u0172\u0177\u0161", "\u0163\u0168\u0175\u016A", "\u0170\u0169\u0165\u0172\u0164\u016F\u016C\u0165",
    "\u016A\u0165\u0162\u0161\u0163", "\u016A\u0165\u0162\u0161\u0207", "\u0170\u0169\u017A\u0164\u0161",
    "\u0164\u0175\u0170\u0161", "\u0173\u016B\u0175\u0172\u0177\u0179\u0173\u0179\u016E",
    // Welsh, Gaelic, Maori (6)
    "\u0163\u0161\u0163\u0168\u0175", "\u0163\u016F\u016E\u0174", "\u0174\u0177\u016C\u016C\u0174\u0169\u016E",
    "\u0163\u0161\u0163", "\u0174\u0165\u016B\u0165", "\u0174\u016F\u0172\u0165",
    // Russian (14)
    "\u0545\u0543\u0539", "\u053F\u0538\u0537\u0534\u0530", "\u0531\u053B\u054F\u0534\u054C", "\u0531\u053B\u054F",
    "\u0535\u0531\u0530\u0542\u054C", "\u0535\u0531\u0530\u053B", "\u0541\u0543\u053A\u0530",
    "\u053C\u0543\u0534\u0530\u053A", "\u0536\u053E\u053F\u0530", "\u0533\u053E\u0532\u053D\u053E",
    "\u0537\u0530\u053B\u0543\u053F\u0530", "\u053F\u0538\u0534\u053E\u0540", "\u0545\u0535\u0540",
    "\u0534\u0535\u0540\u054C\u053C\u053E",
    // Arabic (10)
    "\u0734\u0731\u0745\u0748\u0737\u0729", "\u0742\u072D\u0728\u0729", "\u0745\u0746\u074A\u0748\u0743",
    "\u0745\u072A\u0746\u0727\u0743", "\u072E\u0748\u0744", "\u0739\u0731\u0735", "\u0737\u074A\u0732",
    "\u0746\u074A\u0743", "\u0743\u0733\u0745\u0743", "\u0732\u0728\u074A",
};

// Subtracts the same offset from each UTF-16 unit. `CODE_OFFSET` and the stored spellings
// therefore belong together: changing one without the other yields different words. An empty
// string stays empty.
std::string QVSwearWords::decodeWord(const std::string& stored) {
  // The shift applies to 16-bit units, not to UTF-8 bytes, where it would break up multi-byte
  // characters.
  std::u16string units = Unicode::toUtf16(stored);
  // The subtraction is done in `int`, so the result is cast back to 16 bits; a unit smaller than
  // the offset would wrap round to a high code.
  for (char16_t& unit : units) unit = static_cast<char16_t>(unit - CODE_OFFSET);
  return Unicode::fromUtf16(units);
}

// Tries each cell as the start of the word in each direction and stops at the first hit. The grid
// is indexed `grid[column][row]`, and each column must be at least as tall as the first, whose
// size is taken as the height. Letters are compared exactly, so upper and lower case differ.
bool QVSwearWords::scanMatrixForWord(const std::string& word, const Grid& grid) {
  // Split by code point, so that an accented or non-Latin letter held in several bytes is compared
  // with a cell as one letter.
  const std::vector<std::string> letters = Unicode::codePoints(word);
  // An empty word counts as found, even in an empty grid, so callers must expect true for it.
  if (letters.empty()) return true;
  const int width = static_cast<int>(grid.size());
  // Without columns there is no `grid[0]` to read; the height becomes 0, the loops don't run and
  // the answer is false.
  const int height = width ? static_cast<int>(grid[0].size()) : 0;
  const int length = static_cast<int>(letters.size());

  auto matchesFrom = [&](int column, int row, int dc, int dr) {
    // Where the last letter would fall. A five-letter word going up-left from column 6, row 2
    // would end at column 2, row -2, so it is rejected before any cell is read.
    const int lastColumn = column + (length - 1) * dc, lastRow = row + (length - 1) * dr;
    // Checking the far end is enough: the start comes from the loops and lies inside the grid, and
    // so does each cell on the straight line between the two.
    if (lastColumn < 0 || lastColumn >= width || lastRow < 0 || lastRow >= height) return false;
    for (int i = 0; i < length; ++i)
      if (grid[column + i * dc][row + i * dr] != letters[i]) return false;
    return true;
  };

  // Right, left, down, up, down-right, up-left, down-left, up-right. The vertical passes walk the
  // grid column by column, the others row by row.
  constexpr std::array<std::pair<int, int>, 8> PASSES = {
      {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {-1, 1}, {1, -1}}};
  for (const auto& [dc, dr] : PASSES) {
    // True only for down and up, the two passes whose column step is 0.
    const bool columnsOuter = dc == 0;
    // In a grid of 12 columns and 8 rows, the vertical passes run 12 by 8 and the others 8 by 12.
    // Either way each cell serves once as a start.
    const int outer = columnsOuter ? width : height, inner = columnsOuter ? height : width;
    for (int a = 0; a < outer; ++a)
      for (int b = 0; b < inner; ++b) {
        // Turns the loop counters back into column and row, since their roles swap with the pass.
        const int column = columnsOuter ? a : b, row = columnsOuter ? b : a;
        if (matchesFrom(column, row, dc, dr)) return true;
      }
  }
  return false;
}
