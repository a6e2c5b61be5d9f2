/*
 * Checks how a text field keeps formats: the default format is used for new text, while an applied
 * format changes existing characters only. Tests set a text, apply partial formats to ranges, and
 * read the merged format of a range back, where an unset attribute means the characters differ.
 * The last test confirms that formats reach the layout by comparing measured widths and heights.
 * Order matters throughout, because setting the text discards applied formats.
 */
#include <gtest/gtest.h>

#include "platform/text/TextField.h"

namespace platform {
namespace {

// Unset attributes leave the text as it was, so each constant changes one thing only: the colour
// here, the weight below.
const TextFormat RED(std::nullopt, std::nullopt, 0xFF0000);
const TextFormat BOLD(std::nullopt, std::nullopt, std::nullopt, true);

TEST(TextFieldFormat, DefaultFormatGoesToNewTextAppliedFormatToExistingText) {
  TextField f;
  f.setDefaultTextFormat(TextFormat("Arial", 20, 0x0000FF));
  f.setText("hello");
  // The end is exclusive, so only "he" turns red.
  f.setTextFormat(RED, 0, 2);

  // The default format is not changed by applying one, and fills in what a new default leaves unset.
  EXPECT_EQ(f.defaultTextFormat().color, 0x0000FFu);
  // Only the size is given, so font and colour carry over from the earlier default. The existing
  // "hello" keeps its size of 20, as the cases below show.
  f.setDefaultTextFormat(TextFormat(std::nullopt, 30));
  EXPECT_EQ(f.defaultTextFormat().font, "Arial");
  EXPECT_EQ(f.defaultTextFormat().size, 30);

  // An end of -1 selects the single character at begin: {1, -1} reads the red "e". Over 0..5 the
  // colours differ and come back unset, while the shared size of 20 is reported.
  struct Case {
    int begin, end;
    std::optional<std::uint32_t> color;
    std::optional<double> size;
  } cases[] = {{0, 2, 0xFF0000, 20}, {2, 5, 0x0000FF, 20}, {0, 5, std::nullopt, 20}, {1, -1, 0xFF0000, 20}};
  for (const Case& c : cases) {
    TextFormat got = f.getTextFormat(c.begin, c.end);
    EXPECT_EQ(got.color, c.color) << c.begin << ".." << c.end;
    EXPECT_EQ(got.size, c.size) << c.begin << ".." << c.end;
  }

  // Setting the text starts again from the default format.
  f.setText("again");
  // Red is gone, and the new text combines the colour of the first default with the size of the
  // second.
  EXPECT_EQ(f.getTextFormat().color, 0x0000FFu);
  EXPECT_EQ(f.getTextFormat().size, 30);
}

TEST(TextFieldFormat, AppendTextKeepsAppliedFormats) {
  TextField f;
  f.setDefaultTextFormat(TextFormat("Arial", 20, 0x000000));
  f.setText("abc");
  // Without a range the format covers the whole text as it stands, which is just "abc".
  f.setTextFormat(RED);
  f.appendText("def");
  f.appendText("\nghi");
  EXPECT_EQ(f.text(), "abcdef\nghi");
  EXPECT_EQ(f.getTextFormat(0, 3).color, 0xFF0000u);
  // Range 3..10 spans both appended pieces and the break. Appended text takes the default colour
  // and not that of the red text before it.
  EXPECT_EQ(f.getTextFormat(3, 10).color, 0x000000u);
  EXPECT_EQ(f.numLines(), 2);
}

TEST(TextFieldFormat, SetTextFormatOnOneCharacterOrAWholeParagraph) {
  TextField f;
  // The breaks sit at 2 and 5, so the paragraphs with their breaks are 0..3, 3..6 and 6..8.
  f.setText("ab\ncd\nef");
  f.setTextFormat(BOLD, 1);  // one index: that character only
  EXPECT_EQ(f.getTextFormat(1).bold, true);
  EXPECT_EQ(f.getTextFormat(0).bold, false);
  EXPECT_EQ(f.getTextFormat(2).bold, false);

  // Alignment reaches the whole paragraph of the range, and only that paragraph.
  f.setTextFormat(TextFormat(std::nullopt, std::nullopt, std::nullopt, std::nullopt, TextFormatAlign::CENTER), 4, 5);
  // The range 4..5 held only "d", yet "c" and the break are centred as well.
  EXPECT_EQ(f.getTextFormat(3, 6).align, TextFormatAlign::CENTER);
  EXPECT_EQ(f.getTextFormat(0, 3).align, TextFormatAlign::LEFT);
  EXPECT_EQ(f.getTextFormat(6, 8).align, TextFormatAlign::LEFT);
  EXPECT_EQ(f.getTextFormat(3, 6).bold, false);  // only alignment spread
}

TEST(TextFieldFormat, FormatsChangeTheMeasures) {
  TextField plain;
  plain.setDefaultTextFormat(TextFormat("Arial", 20));
  plain.setText("Measure me");
  // False means "no larger than the plain field", so the smaller size and the mere colour change
  // share the same check.
  struct Case {
    TextFormat format;
    bool wider, taller;
  } cases[] = {
      {TextFormat(std::nullopt, 40), true, true},
      {TextFormat(std::nullopt, 10), false, false},
      {BOLD, true, false},
      {RED, false, false},
  };
  for (const Case& c : cases) {
    TextField f;
    f.setDefaultTextFormat(TextFormat("Arial", 20));
    f.setText("Measure me");
    f.setTextFormat(c.format);
    // A real increase must exceed one pixel, while the other branch allows only for rounding
    // error.
    if (c.wider) EXPECT_GT(f.textWidth(), plain.textWidth() + 1);
    else EXPECT_LE(f.textWidth(), plain.textWidth() + 1e-9);
    if (c.taller) EXPECT_GT(f.textHeight(), plain.textHeight() + 1);
    else EXPECT_LE(f.textHeight(), plain.textHeight() + 1e-9);
  }
}

}  // namespace
}  // namespace platform
