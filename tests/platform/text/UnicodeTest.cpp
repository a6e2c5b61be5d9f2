/*
 * Runs tables of UTF-8 strings through the static functions of Unicode: splitting into code
 * points, changing case, and converting to and from UTF-16. Throughout, a letter is one code
 * point, however many bytes it takes, and input that is not valid becomes U+FFFD instead of being
 * dropped or raising an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/Unicode.h"

using platform::Unicode;

TEST(Unicode, SplitsIntoCodePointsWithBrokenBytesReplaced) {
  struct Case {
    std::string text;
    std::vector<std::string> expected;
  };
  // The literal with \xFF is written in two parts because a hex escape takes in all the hex digits
  // that follow, and "b" is one.
  const std::vector<Case> cases = {
      {"", {}},
      {"Größe", {"G", "r", "ö", "ß", "e"}},
      {"猫が", {"猫", "が"}},
      {"قطة", {"ق", "ط", "ة"}},
      {"a😀b", {"a", "😀", "b"}},
      {"a\xFF" "b", {"a", "\uFFFD", "b"}},
      {"\xC3", {"\uFFFD"}},  // cut short
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Unicode::codePoints(c.text), c.expected);
    EXPECT_EQ(Unicode::length(c.text), c.expected.size());
  }
}

TEST(Unicode, ChangesCaseLetterByLetterKeepingTheNumberOfLetters) {
  struct Case {
    std::string text, upper, lower;
  };
  const std::vector<Case> cases = {
      {"Größe", "GRÖßE", "größe"},       // ß has no one-letter capital
      {"ß", "ß", "ß"},
      {"ÀÉÎõü", "ÀÉÎÕÜ", "àéîõü"},
      {"Жук", "ЖУК", "жук"},
      {"ΣΟΦΊΑ", "ΣΟΦΊΑ", "σοφία"},
      {"İstanbul", "İSTANBUL", "istanbul"},  // İ lower-cases to one letter, i
      {"ﬁsh", "ﬁSH", "ﬁsh"},                // the ligature would become two capitals
      {"猫 قطة 1-2", "猫 قطة 1-2", "猫 قطة 1-2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Unicode::toUpper(c.text), c.upper);
    EXPECT_EQ(Unicode::toLower(c.text), c.lower);
    // Full case mapping would turn the five letters of "Größe" into the six of "GRÖSSE"; here a
    // letter keeps its position.
    EXPECT_EQ(Unicode::length(Unicode::toUpper(c.text)), Unicode::length(c.text));
  }
}

TEST(Unicode, ConvertsToAndFromUtf16CodeUnits) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  // The emoji is U+1F600. Less 0x10000 that leaves 0xF600, whose upper ten bits 0x3D give 0xD83D
  // and whose lower ten 0x200 give 0xDE00.
  const std::vector<Case> cases = {
      {"", u""},
      {"abc", u"abc"},
      {"é€", {0x00E9, 0x20AC}},
      {"a😀", {0x0061, 0xD83D, 0xDE00}},  // one code point, two code units
      {"قطة", {0x0642, 0x0637, 0x0629}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Unicode::toUtf16(c.utf8), c.utf16);
    EXPECT_EQ(Unicode::fromUtf16(c.utf16), c.utf8);
  }
  // Half of a surrogate pair, alone or followed by another letter, is no letter.
  EXPECT_EQ(Unicode::fromUtf16(std::u16string{0xD83D, u'x'}), "\uFFFDx");
  EXPECT_EQ(Unicode::fromUtf16(std::u16string{0xDE00}), "\uFFFD");
  // This goes one way only: once replaced, the broken byte cannot be had back from the UTF-16
  // text.
  EXPECT_EQ(Unicode::toUtf16("a\xFF"), (std::u16string{u'a', 0xFFFD}));
}
