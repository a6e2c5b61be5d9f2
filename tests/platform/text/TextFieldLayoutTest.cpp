/*
 * Checks how TextField measures, wraps, aligns and scrolls its text. The helper builds a field
 * with a known format, a test sets width, wrapping or spacing, and the results are mostly compared
 * with other measured values, because the widths of letters depend on the font. Many sums share
 * one rule: the text keeps 2 units away from each edge of the box, so the box is 4 larger than its
 * text and the first line starts at 2. Lines are scrolled by number from 1, while characters are
 * counted from 0.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/text/TextField.h"

namespace platform {
namespace {

std::unique_ptr<TextField> field(const std::string& text, double size = 20) {
  auto f = std::make_unique<TextField>();
  f->setDefaultTextFormat(TextFormat("Arial", size, 0x000000));
  f->setText(text);
  return f;
}

TEST(TextFieldLayout, TextWidthGrowsWithTheText) {
  const char* texts[] = {"", "i", "ii", "ii W", "ii WWWW", "ii WWWW tail"};
  // Below zero, so that the empty text with its width of 0 passes the strict comparison. Each
  // later text begins with the one before it and must be wider.
  double previous = -1;
  for (const char* text : texts) {
    auto f = field(text);
    EXPECT_GT(f->textWidth(), previous) << text;
    previous = f->textWidth();
  }
  EXPECT_EQ(field("")->textWidth(), 0);
}

TEST(TextFieldLayout, EmptyFieldMeasuresOneLine) {
  auto empty = field("");
  auto one = field("Hg");
  EXPECT_EQ(empty->numLines(), 1);
  EXPECT_GT(empty->textHeight(), 0);
  // The height of a line comes from the format and not from its letters, so an empty field does
  // not collapse.
  EXPECT_DOUBLE_EQ(empty->textHeight(), one->textHeight());
  auto larger = field("", 40);
  // Twice the font size should give about twice the height; 1.8 leaves room for rounding.
  EXPECT_GT(larger->textHeight(), 1.8 * empty->textHeight());
}

TEST(TextFieldLayout, LinesBreakAtLineBreaksAndWhenWrapping) {
  const std::string words = "one two three four five six seven eight nine ten";
  struct Case {
    std::string text;
    bool wordWrap;
    double width;
    // A range, because where the ten words break depends on the font. Explicit breaks are exact:
    // "a\n" has a second, empty line, and "\r\n" is one break, not two.
    int minLines, maxLines;
  } cases[] = {
      {words, false, 100, 1, 1},
      {words, true, 2000, 1, 1},
      {words, true, 150, 3, 10},
      {"a\nb\nc", false, 100, 3, 3},
      {"a\n", false, 100, 2, 2},
      {"a\r\nb", true, 100, 2, 2},
  };
  for (const Case& c : cases) {
    auto f = field(c.text);
    f->setWordWrap(c.wordWrap);
    f->setWidth(c.width);
    EXPECT_GE(f->numLines(), c.minLines) << c.text << " width " << c.width;
    EXPECT_LE(f->numLines(), c.maxLines) << c.text << " width " << c.width;
    if (c.wordWrap) {
      // The room for text is the width less 2 on either side.
      EXPECT_LE(f->textWidth(), c.width - 4) << c.text;
    }
  }
  // Wrapping keeps every character and makes lines the height of one line each.
  auto wrapped = field(words);
  wrapped->setWordWrap(true);
  wrapped->setWidth(150);
  auto single = field(words);
  EXPECT_EQ(wrapped->text(), words);
  // With five lines, for example, the height must be five times that of the unwrapped text, within
  // one unit.
  EXPECT_NEAR(wrapped->textHeight(), wrapped->numLines() * single->textHeight(), 1.0);
}

TEST(TextFieldLayout, AWrapThatCutsAWordIsReported) {
  // The widths suit the helper's size 20: at 80 the word "informations" does not fit on a line of
  // its own, while each word of "le chat est noir" does.
  struct Case {
    std::string text;
    bool wordWrap;
    double width;
    bool cut;
  } cases[] = {
      {"les informations", true, 80, true},     // the long word is wider than the field
      {"les informations", true, 400, false},   // one line
      {"le chat est noir", true, 80, false},    // wrapped at its spaces only
      {"arc-en-ciel", true, 70, false},         // after its hyphens
      {"我喜欢吃苹果和香蕉", true, 70, false},  // between characters, where Chinese breaks
      {"les informations", false, 120, false},  // one line, however wide
  };
  for (const Case& c : cases) {
    auto f = field(c.text);
    f->setWordWrap(c.wordWrap);
    f->setWidth(c.width);
    EXPECT_EQ(f->breaksAWord(), c.cut) << c.text << " width " << c.width;
  }
}

TEST(TextFieldLayout, AutoSizeFitsTheBoxAndKeepsItsAnchor) {
  struct Case {
    TextFieldAutoSize autoSize;
    double anchor;  // 0 left edge, 0.5 centre, 1 right edge stays
  } cases[] = {
      {TextFieldAutoSize::LEFT, 0},
      {TextFieldAutoSize::CENTER, 0.5},
      {TextFieldAutoSize::RIGHT, 1},
  };
  for (const Case& c : cases) {
    auto f = field("");
    f->setX(100);
    f->setWidth(300);
    f->setHeight(80);
    // The box runs from 100 to 400, so the fixed point is 100, 250 or 400. A centred text that
    // makes the box 60 wide must put x at 220, as 220 + 30 is 250 again.
    double anchorX = 100 + 300 * c.anchor;
    f->setAutoSize(c.autoSize);
    // The second text is longer, so the box is resized twice, and the anchor must not drift from
    // one change to the next.
    for (const char* text : {"short", "a much longer text than that"}) {
      f->setText(text);
      EXPECT_DOUBLE_EQ(f->width(), f->textWidth() + 4) << text;
      EXPECT_DOUBLE_EQ(f->height(), f->textHeight() + 4) << text;
      EXPECT_NEAR(f->x() + f->width() * c.anchor, anchorX, 1e-9) << text;
    }
  }
  // With word wrap the width stays and only the height follows the text.
  auto wrapped = field("one two three four five six seven eight nine ten");
  wrapped->setWordWrap(true);
  wrapped->setWidth(120);
  wrapped->setAutoSize(TextFieldAutoSize::LEFT);
  EXPECT_EQ(wrapped->width(), 120);
  EXPECT_GT(wrapped->numLines(), 2);
  EXPECT_DOUBLE_EQ(wrapped->height(), wrapped->textHeight() + 4);
}

TEST(TextFieldLayout, AlignmentPlacesLinesInTheBox) {
  struct Case {
    TextFormatAlign align;
    double expectedLeft;  // fraction of the free space left of the text
  } cases[] = {{TextFormatAlign::LEFT, 0}, {TextFormatAlign::CENTER, 0.5}, {TextFormatAlign::RIGHT, 1}};
  for (const Case& c : cases) {
    // Latin and Arabic share the same expectations: left and right mean the sides of the box,
    // whatever the direction of the text.
    for (const char* text : {"abc", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7"}) {
      auto f = field(text);
      f->setWidth(300);
      f->setTextFormat(TextFormat(std::nullopt, std::nullopt, std::nullopt, std::nullopt, c.align));
      double left = 1e9;
      // The first letter of Arabic text stands at its right end, so the left edge is found as the
      // smallest x of all the letters.
      for (int i = 0; i < f->length(); ++i) left = std::min(left, f->getCharBoundaries(i)->x);
      // A text 56 wide would leave 240 free, so centred it starts at 2 + 120 = 122.
      double free = 300 - 4 - f->textWidth();
      EXPECT_NEAR(left, 2 + free * c.expectedLeft, 1.0) << text;
    }
  }
}

TEST(TextFieldLayout, CharBoundariesFollowReadingOrder) {
  struct Case {
    const char* text;
    bool rightToLeft;
  } cases[] = {
      {"Hello", false},
      {"\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", true},  // Arabic "marhaba"
      {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", true},          // Hebrew "shalom"
      {"\xE4\xBD\xA0\xE5\xA5\xBD", false},                  // Chinese "ni hao"
  };
  for (const Case& c : cases) {
    auto f = field(c.text);
    f->setWidth(400);
    int n = f->length();
    ASSERT_GT(n, 1) << c.text;
    for (int i = 0; i + 1 < n; ++i) {
      auto a = f->getCharBoundaries(i);
      auto b = f->getCharBoundaries(i + 1);
      ASSERT_TRUE(a && b) << c.text;
      EXPECT_GT(a->width, 0) << c.text << " char " << i;
      // From right to left the next letter ends where this one begins; otherwise it begins where
      // this one ends. Half a unit allows for rounding.
      if (c.rightToLeft)
        EXPECT_LE(b->right(), a->x + 0.5) << c.text << " char " << i;
      else
        EXPECT_GE(b->x, a->right() - 0.5) << c.text << " char " << i;
    }
    // Valid indexes run from 0 to n - 1; outside them there is no box, not an empty one.
    EXPECT_FALSE(f->getCharBoundaries(-1));
    EXPECT_FALSE(f->getCharBoundaries(n));
  }
}

TEST(TextFieldLayout, CharIndexAtPointFindsTheCharacterDrawnThere) {
  for (const char* text : {"Hello you", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", "ab\ncd"}) {
    auto f = field(text);
    f->setWidth(400);
    for (int i = 0; i < f->length(); ++i) {
      // Nothing is drawn for a line break, so there is nothing to hit. This looks at a byte, which
      // is enough here: the text with a break is plain ASCII, and no byte of an Arabic letter in
      // UTF-8 equals a line break.
      if (f->text()[static_cast<size_t>(i)] == '\n') continue;
      auto box = f->getCharBoundaries(i);
      ASSERT_TRUE(box);
      EXPECT_EQ(f->getCharIndexAtPoint(box->center().x, box->center().y), i) << text;
    }
  }
  auto f = field("abc");
  f->setWidth(400);
  EXPECT_EQ(f->getCharIndexAtPoint(300, 5), -1);   // right of the text
  EXPECT_EQ(f->getCharIndexAtPoint(10, 90), -1);   // below it
  EXPECT_EQ(f->getCharIndexAtPoint(-5, 5), -1);    // outside the box
}

TEST(TextFieldLayout, ScrollingShowsWholeLinesAndStopsAtTheLast) {
  auto f = field("1\n2\n3\n4\n5\n6\n7\n8\n9\n10");
  double line = field("1")->textHeight();
  f->setHeight(3 * line + 4 + 1);  // room for three lines and a bit
  EXPECT_EQ(f->numLines(), 10);
  // With three of ten lines in view, the last top line is 10 - 3 + 1 = 8. The spare unit of height
  // must not count as a fourth line.
  EXPECT_EQ(f->maxScrollV(), 8);

  struct Case {
    int set, scrollV, bottomScrollV;
  } cases[] = {{1, 1, 3}, {4, 4, 6}, {8, 8, 10}, {100, 8, 10}, {0, 1, 3}, {-3, 1, 3}};
  for (const Case& c : cases) {
    f->setScrollV(c.set);
    EXPECT_EQ(f->scrollV(), c.scrollV) << c.set;
    EXPECT_EQ(f->bottomScrollV(), c.bottomScrollV) << c.set;
  }

  // Scrolled text moves up by the lines above the top one.
  f->setScrollV(1);
  // Digits and line breaks take turns, so index 6 is "4" and index 4 is "3".
  double top = f->getCharBoundaries(6)->y;
  f->setScrollV(3);
  EXPECT_NEAR(f->getCharBoundaries(6)->y, top - 2 * line, 0.5);
  EXPECT_EQ(f->getCharIndexAtPoint(3, 2 + line / 2), 4);  // "3" is now the top line

  // Shrinking the text brings the scroll position back in range.
  f->setText("only");
  EXPECT_EQ(f->scrollV(), 1);
  EXPECT_EQ(f->maxScrollV(), 1);
}

TEST(TextFieldLayout, LeadingSpacesLines) {
  auto tight = field("a\nb\nc");
  auto loose = field("a\nb\nc");
  loose->setTextFormat(TextFormat(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 10));
  auto negative = field("a\nb\nc");
  negative->setTextFormat(TextFormat(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, -5));
  // Three lines have two gaps: 2 * 10 adds 20, and 2 * -5 takes 10 away in the next check. Nothing
  // is added after the last line.
  EXPECT_NEAR(loose->textHeight(), tight->textHeight() + 20, 0.5);
  EXPECT_NEAR(negative->textHeight(), tight->textHeight() - 10, 0.5);
}

TEST(TextFieldLayout, LetterSpacingWidensTheText) {
  auto plain = field("abcd");
  auto spaced = field("abcd");
  spaced->setTextFormat(TextFormat(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                   std::nullopt, 5));
  // The tolerance is less than one spacing, so a fourth gap after the last letter, 20 instead of
  // 15, would fail.
  EXPECT_NEAR(spaced->textWidth(), plain->textWidth() + 3 * 5, 1.0);  // between the four letters
}

}  // namespace
}  // namespace platform
