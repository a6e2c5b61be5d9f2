#include "activity/Scorer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "support/HeadlessStage.h"

namespace {

using platform::Runtime;

const std::string FONT = "fonts/KOMIKAX_.ttf";

class ScorerTest : public ::testing::Test {
 protected:
  std::shared_ptr<Scorer> make() {
    auto background = std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(140, 70, true, 0xFFF2B600));
    return std::make_shared<Scorer>(background, format, platform::Point{30, 12});
  }
  static platform::TextField& text(Scorer& scorer) {
    return *dynamic_cast<platform::TextField*>(scorer.getChildAt(1));
  }
  // Leaves the clock `ms` before a frame, so that the frame `ms` after the next change reads the
  // count at exactly that point.
  void alignBeforeFrame(double ms) {
    const double now = Runtime::instance().now();
    const double frame = std::ceil((now + ms + 1) / Runtime::FRAME_MS) * Runtime::FRAME_MS;
    stage.advance(frame - ms - now);
  }
  // Moves the clock past the frame `ms` from now, but not to the next one.
  void after(double ms) { stage.advance(ms + 1); }

  platform::HeadlessStage stage;
  platform::TextFormat format{FONT, 30, 0x003399, {}, platform::TextFormatAlign::CENTER};
};

TEST_F(ScorerTest, StartsAtZeroWithItsNumberOverTheBackground) {
  auto scorer = make();
  EXPECT_EQ(scorer->getScore(), 0);
  ASSERT_EQ(scorer->numChildren(), 2);
  EXPECT_EQ(scorer->getChildAt(0)->width(), 140);
  platform::TextField& field = text(*scorer);
  EXPECT_EQ(field.text(), "0");
  EXPECT_EQ(field.x(), 30);
  EXPECT_EQ(field.y(), 12);
  EXPECT_EQ(field.width(), 100);
  EXPECT_EQ(field.height(), 50);
  EXPECT_TRUE(field.embedFonts());
  EXPECT_FALSE(field.selectable());
  EXPECT_EQ(field.defaultTextFormat().font, FONT);
}

// The shown score at a point of a count: the quadratic ease-out from the old score to the new one
// over 0.25 s, its fraction dropped, never below 0.
TEST_F(ScorerTest, CountsToTheNewScoreInAQuarterOfASecond) {
  struct Case {
    int start;
    int delta;  // 0: reset()
    double ms;  // after the change
    int shown;
  };
  const Case cases[] = {
      {0, 10, 0, 0},       // the first step comes with the next frame
      {0, 10, 50, 3},      // 3.6
      {0, 10, 125, 7},     // 7.5
      {0, 10, 250, 10},    {0, 10, 400, 10},
      {3, -5, 50, 1},      // 1.92, towards 0 and no further
      {3, -5, 250, 0},     {3, -5, 400, 0},
      {0, -5, 125, 0},     // nothing to count
      {80, 0, 100, 28},    // reset: 28.8
      {80, 0, 250, 0},
      {0, 0, 250, 0},      // reset at 0
      {25, 17, 200, 41},   // 41.32
  };
  for (const Case& c : cases) {
    auto scorer = make();
    if (c.start) {
      scorer->updateScore(c.start);
      stage.advance(300);
      ASSERT_EQ(scorer->getScore(), c.start);
    }
    alignBeforeFrame(c.ms);
    c.delta ? scorer->updateScore(c.delta) : scorer->reset();
    if (c.ms > 0) after(c.ms);
    EXPECT_EQ(scorer->getScore(), c.shown) << c.start << " by " << c.delta << " at " << c.ms << " ms";
    EXPECT_EQ(text(*scorer).text(), std::to_string(c.shown)) << c.start << " by " << c.delta;
  }
}

TEST_F(ScorerTest, AChangeDuringACountStartsFromTheNumberShown) {
  auto scorer = make();
  alignBeforeFrame(125);
  scorer->updateScore(10);
  after(125);
  ASSERT_EQ(scorer->getScore(), 7);
  scorer->updateScore(10);
  stage.advance(100);
  EXPECT_GT(scorer->getScore(), 7);
  EXPECT_LT(scorer->getScore(), 17);
  stage.advance(200);
  EXPECT_EQ(scorer->getScore(), 17);
  EXPECT_EQ(text(*scorer).text(), "17");
}

TEST_F(ScorerTest, ACountEndsWithItsBadge) {
  auto scorer = make();
  platform::TextField* field = &text(*scorer);
  auto keep = scorer->getChildAt(1)->shared_from_this();
  scorer->updateScore(50);
  stage.advance(50);
  const std::string shown = field->text();
  scorer.reset();
  stage.advance(500);
  EXPECT_EQ(field->text(), shown);
}

TEST_F(ScorerTest, IsDrawnWithItsNumber) {
  stage.stage().setColor(0xFFFFFF);
  auto* scorer = stage.add(make());
  scorer->setX(40);
  scorer->setY(30);
  scorer->updateScore(42);
  stage.advance(300);
  ASSERT_EQ(text(*scorer).text(), "42");
  std::string png = ::testing::TempDir() + "score_badge.png";
  ASSERT_EQ(stage.writePng(png), "");
  std::cout << "score badge drawn to " << png << "\n";

  const platform::Rectangle box = text(*scorer).getRect(nullptr);
  int ink = 0;
  for (int y = static_cast<int>(box.y); y < box.y + box.height; ++y)
    for (int x = static_cast<int>(box.x); x < box.x + box.width; ++x) ink += stage.pixel(x, y) == 0xFF003399;
  EXPECT_GT(ink, 30);
}

}  // namespace
