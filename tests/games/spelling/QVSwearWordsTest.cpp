/*
 * Checks the search for a word in a letter grid and the decoding of the stored word list.
 * fromRows() turns grids written as they read on screen into the column-first form that
 * scanMatrixForWord() takes. The list tests undo the fixed code offset and look at the results by
 * script and length, without spelling any stored word out.
 */
#include "games/spelling/QVSwearWords.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/text/Unicode.h"

namespace {

using Grid = QVSwearWords::Grid;
using platform::Unicode;

// A grid from rows of letters (the way it reads on screen), turned into columns.
Grid fromRows(const std::vector<std::string>& rows) {
  // The first row sets the width for all: a shorter row makes at() throw, and extra letters in a
  // longer one are dropped. Splitting by code point keeps a letter of several bytes in one cell.
  const std::size_t width = Unicode::codePoints(rows.at(0)).size();
  Grid grid(width, std::vector<std::string>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const auto letters = Unicode::codePoints(rows[r]);
    // Column first, then row: {"AB", "CD"} gives grid[0] = {"A", "C"}. Swapping the indices would
    // make the rightward case test the downward direction.
    for (std::size_t c = 0; c < width; ++c) grid[c][r] = letters.at(c);
  }
  return grid;
}

TEST(QVSwearWordsTest, AWordIsFoundAlongEachOfTheEightDirectionsAndNowhereElse) {
  // "CAT" runs once in each direction below, each grid holding nothing else that spells it.
  struct Case {
    std::string direction;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"rightwards", {"XXXX", "XCAT", "XXXX"}},
      {"leftwards", {"TACX", "XXXX", "XXXX"}},
      {"downwards", {"XXCX", "XXAX", "XXTX"}},
      {"upwards", {"TXXX", "AXXX", "CXXX"}},
      {"down-right", {"CXXX", "XAXX", "XXTX"}},
      {"up-left", {"XTXX", "XXAX", "XXXC"}},
      {"down-left", {"XXXC", "XXAX", "XTXX"}},
      {"up-right", {"XXXT", "XXAX", "XCXX"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    const Grid grid = fromRows(c.rows);
    EXPECT_TRUE(QVSwearWords::scanMatrixForWord("CAT", grid));
    // In each grid the T lies on the edge that the word runs towards, so a fourth letter would
    // have to be read outside. The search must give up there without touching a missing cell.
    EXPECT_FALSE(QVSwearWords::scanMatrixForWord("CATS", grid)) << "a word running off the grid";
    // First and last letters fit, so this fails only if the middle one is compared too.
    EXPECT_FALSE(QVSwearWords::scanMatrixForWord("COT", grid));
  }
}

TEST(QVSwearWordsTest, TheSearchComparesWholeLettersExactly) {
  struct Case {
    std::string name;
    std::vector<std::string> rows;
    std::string word;
    bool found;
  };
  // In the broken line C and A lie side by side but T is diagonal to A: the direction has to hold
  // for the whole word. The empty word has no letter that could fail to match.
  const Case cases[] = {
      {"case counts", {"cat", "xxx"}, "CAT", false},
      {"a broken line is no match", {"CAX", "XXT"}, "CAT", false},
      {"letters of several bytes", {"XХУЙ", "XXXX"}, "ХУЙ", true},
      {"Arabic letters", {"خولب", "بببب"}, "خول", true},
      {"a letter is not its neighbour", {"ОШКА", "XXXX"}, "КОШКА", false},
      {"an empty word matches at once", {"XX", "XX"}, "", true},
      {"a one-cell word", {"XY"}, "Y", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QVSwearWords::scanMatrixForWord(c.word, fromRows(c.rows)), c.found);
  }
}

TEST(QVSwearWordsTest, TheStoredWordsDecodeToWordsOfLatinCyrillicAndArabicScript) {
  // Over an empty list the loop below would check nothing.
  ASSERT_FALSE(QVSwearWords::CRIPTO_LIST.empty());
  std::set<std::string> scripts;
  for (const std::string& stored : QVSwearWords::CRIPTO_LIST) {
    const std::string word = QVSwearWords::decodeWord(stored);
    SCOPED_TRACE(word);
    const auto storedCodes = Unicode::toUtf16(stored), codes = Unicode::toUtf16(word);
    // Fatal, because the loop uses one index for both strings.
    ASSERT_EQ(codes.size(), storedCodes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
      // Compared as UTF-16 codes, not bytes, since the offset applies to each code.
      EXPECT_EQ(storedCodes[i] - codes[i], QVSwearWords::CODE_OFFSET) << "every code raised by the same offset";
      const char16_t code = codes[i];
      if (code >= u'a' && code <= u'z') scripts.insert("Latin");
      else if (code >= 0x0400 && code <= 0x04FF) scripts.insert("Cyrillic");
      else if (code >= 0x0600 && code <= 0x06FF) scripts.insert("Arabic");
      else EXPECT_GE(code, 0xC0) << "letters only, lower-case";
    }
    // Stored, a word is not readable: no code of it is a basic Latin, Cyrillic or Arabic letter.
    for (char16_t code : storedCodes) {
      EXPECT_FALSE(code >= u'a' && code <= u'z');
      EXPECT_FALSE(code >= 0x0430 && code <= 0x044F);
      EXPECT_FALSE(code >= 0x0620 && code <= 0x064A);
    }
    EXPECT_GE(codes.size(), 3u) << "a two-letter word would turn up in almost every grid";
  }
  // Fails if one of the three scripts has no word left in the list.
  EXPECT_EQ(scripts, (std::set<std::string>{"Latin", "Cyrillic", "Arabic"}));
}

TEST(QVSwearWordsTest, DecodingLowersEveryCodeByTheOffset) {
  std::u16string raised;
  // The sum is an int and is cast back to one UTF-16 code. Blanks are raised as well, so the
  // decoder has to lower every code, not just letters.
  for (char16_t c : std::u16string(u"Кот cat قط")) raised += static_cast<char16_t>(c + QVSwearWords::CODE_OFFSET);
  EXPECT_EQ(QVSwearWords::decodeWord(Unicode::fromUtf16(raised)), "Кот cat قط");
  EXPECT_EQ(QVSwearWords::decodeWord(""), "");
}

}  // namespace
