/*
 * Drives text fitting, format cloning and Arabic shaping through real text fields. The fitting
 * tests build a field, let the code under test shrink it, then read back the size, the formats and
 * the layout, often against a second field made one point larger. A fixture records trace output
 * per test, so the exact log lines can be checked as well.
 */
#include "activity/TextUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ArabicApp.h"
#include "activity/AppCaller.h"
#include "platform/core/Trace.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace {

using activity_test::ArabicApp;

const std::string FONT = "DejaVu Sans";

std::unique_ptr<platform::TextField> field(const std::string& text, double width, double height, double size,
                                           bool wordWrap = false) {
  auto f = std::make_unique<platform::TextField>();
  f->setWidth(width);
  f->setHeight(height);
  f->setWordWrap(wordWrap);
  f->setMultiline(wordWrap);
  f->setDefaultTextFormat(platform::TextFormat(FONT, size, 0x000000));
  f->setText(text);
  return f;
}

// The fit rule the tests expect: the width may be used in full, but 10 pixels of the height must
// stay free. A field 50 high therefore holds text at most 40 high.
bool fits(const platform::TextField& f) {
  return f.textWidth() <= f.width() && f.textHeight() <= f.height() - 10;
}

class TextUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Trace::setSink([this](const std::string& line) { trace.push_back(line); });
  }
  // The sink captures this fixture, so it must be removed before the fixture and its vector are
  // destroyed.
  void TearDown() override { platform::Trace::setSink({}); }
  std::vector<std::string> trace;
};

TEST_F(TextUtilsTest, FitShrinksByWholePointsToTheFirstSizeThatFits) {
  struct Case {
    std::string name;
    std::string text;
    double width, height, size;
    bool wordWrap;
    int maxSteps, maxSize;
  };
  const Case cases[] = {
      {"long word, narrow field", "Encyclopaedia", 180, 60, 40, false, 20, -1},
      {"single line 50 high", "Word", 400, 50, 50, false, 20, -1},
      {"wrapping field: the height decides", "the quick brown fox jumps over", 160, 90, 40, true, 20, -1},
      {"more steps allowed", "Encyclopaedia", 120, 60, 40, false, 30, -1},
      {"start above the field's size", "Encyclopaedia", 150, 60, 10, false, 20, 35},
  };
  for (const Case& c : cases) {
    auto f = field(c.text, c.width, c.height, c.size, c.wordWrap);
    // A positive maximum replaces the field's own size and the search begins one point above it:
    // for maxSize 35 the start is 36, although the field is set to 10. With -1 the field's size is
    // the start.
    double start = c.maxSize > 0 ? c.maxSize + 1 : c.size;
    double size = TextUtils::fitTextInField(*f, c.maxSteps, c.maxSize);

    EXPECT_EQ(f->defaultTextFormat().size, size) << c.name;
    // Strictly smaller, so each case must need at least one step; a text that fits at once belongs
    // in another test.
    EXPECT_LT(size, start) << c.name;
    EXPECT_GE(size, start - c.maxSteps) << c.name;
    EXPECT_EQ(size, static_cast<int>(size)) << c.name;
    EXPECT_TRUE(fits(*f)) << c.name << " at " << size;
    // One point larger would not have fitted, so the loop stopped as soon as it could.
    auto larger = field(c.text, c.width, c.height, size + 1, c.wordWrap);
    EXPECT_FALSE(fits(*larger)) << c.name << " at " << size + 1;
  }
}

TEST_F(TextUtilsTest, FitInAWrappingFieldShrinksUntilNoWordIsCut) {
  // A memory card's label: at the largest size the long word would be cut over two lines.
  auto f = field("les informations", 180, 180, 28, true);
  // 29 is where a maximum of 28 starts. The two asserts below show that this size passes the width
  // and height rule while cutting a word, so only a check for broken words can make the size go
  // down.
  auto largest = field("les informations", 180, 180, 29, true);
  ASSERT_TRUE(largest->breaksAWord());
  ASSERT_TRUE(fits(*largest));

  const double size = TextUtils::fitTextInField(*f, 30, 28);
  EXPECT_LT(size, 29);
  EXPECT_FALSE(f->breaksAWord()) << "at " << size;
  EXPECT_EQ(f->numLines(), 2);
  EXPECT_TRUE(field("les informations", 180, 180, size + 1, true)->breaksAWord()) << "stopped late at " << size;
}

TEST_F(TextUtilsTest, FitStopsAfterMaxStepsEvenWhenTheTextStillOverflows) {
  struct Case {
    int maxSteps;
  };
  for (Case c : {Case{20}, Case{5}, Case{0}}) {
    auto f = field("Supercalifragilisticexpialidocious", 40, 40, 60);
    // The step limit wins over fitting: 60 becomes 40, 55 and, with no steps allowed, stays 60.
    EXPECT_EQ(TextUtils::fitTextInField(*f, c.maxSteps), 60 - c.maxSteps);
    EXPECT_FALSE(fits(*f));
  }
}

TEST_F(TextUtilsTest, FitLeavesAFittingFieldUntouched) {
  auto f = field("Hi", 200, 60, 30);
  // One character gets its own colour, so that rewriting the format, even at the same size, would
  // change the HTML and show up below.
  f->setTextFormat(platform::TextFormat({}, {}, 0xFF0000), 0, 1);
  std::string before = f->htmlText();

  EXPECT_EQ(TextUtils::fitTextInField(*f), 30);
  EXPECT_EQ(f->htmlText(), before);
  EXPECT_EQ(trace, (std::vector<std::string>{"fitTextInField -->PRE tf.size: 30", "fitTextInField -->POST tf.size: 30"}));
}

TEST_F(TextUtilsTest, FitWithAMaximumStartsOnePointAboveIt) {
  auto f = field("Hi", 300, 90, 12);
  // The text fits at the start, so no step is taken and the size grows from 12 to 44 + 1.
  EXPECT_EQ(TextUtils::fitTextInField(*f, 20, 44), 45);
  EXPECT_EQ(f->defaultTextFormat().size, 45);
  EXPECT_EQ(f->getTextFormat(0, 2).size, 45);
}

TEST_F(TextUtilsTest, FitReplacesPerCharacterFormatsButKeepsTheCharacters) {
  auto f = field("", 150, 60, 40);
  f->setHtmlText("<font color=\"#FF0000\">Encyclo</font>paedia");
  double size = TextUtils::fitTextInField(*f);
  EXPECT_LT(size, 40);
  EXPECT_EQ(f->text(), "Encyclopaedia");
  EXPECT_EQ(f->getTextFormat(0, 1).color, 0x000000u);
  // The range covers all 13 characters, so both former runs must now share the fitted size.
  EXPECT_EQ(f->getTextFormat(0, 13).size, size);
}

TEST_F(TextUtilsTest, CloneKeepsOnlyFontSizeAndColour) {
  platform::TextFormat format("Komika Axis", 31, 0x123456, true, platform::TextFormatAlign::CENTER, 4, 1.2);
  platform::TextFormat clone = TextUtils::cloneTF(format);
  // Equality with a format built from three values means that everything else is back at its
  // default.
  EXPECT_EQ(clone, platform::TextFormat("Komika Axis", 31, 0x123456));
  EXPECT_FALSE(clone.bold);
  EXPECT_FALSE(clone.align);
}

TEST_F(TextUtilsTest, ArabicShapingGoesThroughTheAppAndIsTraced) {
  ArabicApp app;
  platform::TextField f;
  std::string html = TextUtils::getArabicMobile("مرحبا", f, platform::TextFormat("fonts/ARIALBD.ttf"), &app);
  EXPECT_EQ(html, "<font face=\"fonts/ARIALBD.ttf\">مرحبا</font>");
  EXPECT_EQ(app.texts, std::vector<std::string>{"مرحبا"});
  EXPECT_EQ(trace, (std::vector<std::string>{"getArabicMobile --> text: مرحبا", "getArabicMobile --> result: " + html}));

  // Without an app the text is not shaped, but it still comes back as HTML, with its markup
  // characters escaped.
  EXPECT_EQ(TextUtils::getArabicMobile("a<b", f, {}, nullptr), "a&lt;b");
}

}  // namespace
