/*
 * Drives a Stopwatch through simulated time and checks the text it shows, how its controls change
 * its state, where it places the text and what pixels it paints. The fixture owns a headless stage
 * whose clock moves only when a test advances it, so minutes pass without waiting. Each test
 * builds its own watch over a blue 180 by 80 bitmap and reads the time through getTimeString or
 * through the text field that is the watch's second child. The text format is shared by the
 * watches made within one test, and making a watch writes to it.
 */
#include "activity/Stopwatch.h"

#include <gtest/gtest.h>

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

const std::string FONT = "fonts/KOMIKAX_.ttf";
constexpr int BG_WIDTH = 180, BG_HEIGHT = 80;

std::shared_ptr<platform::Bitmap> background() {
  return std::make_shared<platform::Bitmap>(
      std::make_shared<platform::BitmapData>(BG_WIDTH, BG_HEIGHT, true, 0xFF1E6FB5));
}

class StopwatchTest : public ::testing::Test {
 protected:
  std::unique_ptr<Stopwatch> make(double offset = 0) {
    auto watch = std::make_unique<Stopwatch>(background(), format, offset);
    return watch;
  }
  // Relies on the order of the watch's children: the background is child 0 and the time is child
  // 1. The cast result is dereferenced unchecked, so a changed order crashes the test instead of
  // failing an expectation.
  static platform::TextField& text(Stopwatch& watch) {
    return *dynamic_cast<platform::TextField*>(watch.getChildAt(1));
  }
  // The stage counts in milliseconds, so 62 seconds advance it by 62000.
  void seconds(double count) { stage.advance(count * 1000); }

  platform::HeadlessStage stage;
  platform::TextFormat format{FONT, 26, 0xFFFFFF, {}, platform::TextFormatAlign::CENTER};
};

TEST_F(StopwatchTest, ShowsMinutesAndSecondsAndStartsMinutesAgainAfter99) {
  struct Case {
    double seconds;
    std::string shown;
  };
  // Times must ascend, because the loop advances only by the difference from the previous case.
  // 425 s is 7 min 5 s. 6061 s is 101 min 1 s and 6121 s is 102 min 1 s, yet both are expected to
  // show 00:01: past 99 minutes the minutes read 00 at each time checked here and do not count up
  // again.
  const Case cases[] = {{0, "00:00"},    {1, "00:01"},    {59, "00:59"},   {60, "01:00"},  {425, "07:05"},
                        {5999, "99:59"}, {6000, "00:00"}, {6061, "00:01"}, {6121, "00:01"}};
  auto watch = make();
  watch->start();
  double at = 0;
  for (const Case& c : cases) {
    seconds(c.seconds - at);
    at = c.seconds;
    EXPECT_EQ(watch->getTimeString(), c.shown) << "after " << c.seconds << " s";
    EXPECT_EQ(text(*watch).text(), c.shown) << "after " << c.seconds << " s";
  }
}

TEST_F(StopwatchTest, StartsStopsResetsAndEndsForGood) {
  struct Step {
    std::string action;
    double seconds;  // waited after the action
    std::string shown;
  };
  // One watch runs through all the steps, so each expected time builds on the one before: 3 s, a
  // stop that ignores 10 s, then 2 s more give 00:05. Reset also stops the watch, since the 4 s
  // after it leave 00:00. After dispose neither start nor reset changes the text. "none" matches
  // no action and only waits.
  const Step steps[] = {
      {"none", 5, "00:00"},    // made stopped
      {"start", 3, "00:03"},   {"stop", 10, "00:03"},  {"start", 2, "00:05"},
      {"start", 1, "00:06"},   // a second start does not count twice
      {"reset", 0, "00:00"},   {"none", 4, "00:00"},   {"start", 62, "01:02"},
      {"dispose", 5, "01:02"}, {"start", 5, "01:02"},  {"reset", 1, "01:02"},
  };
  auto watch = make();
  for (const Step& s : steps) {
    if (s.action == "start") watch->start();
    if (s.action == "stop") watch->stop();
    if (s.action == "reset") watch->reset();
    if (s.action == "dispose") watch->dispose();
    seconds(s.seconds);
    EXPECT_EQ(watch->getTimeString(), s.shown) << "after " << s.action;
  }
}

TEST_F(StopwatchTest, TheTimeSitsCentredOnTheBackgroundInALeftAlignedCopyOfTheFormat) {
  auto watch = make();
  // The fixture builds this format with CENTER, so finding LEFT here shows that the constructor
  // changed the object passed to it.
  EXPECT_EQ(format.align, platform::TextFormatAlign::LEFT) << "the caller's format is changed";
  EXPECT_EQ(watch->getChildAt(0)->width(), BG_WIDTH);
  platform::TextField& field = text(*watch);
  EXPECT_EQ(field.text(), "00:00");
  EXPECT_TRUE(field.embedFonts());
  EXPECT_FALSE(field.selectable());
  EXPECT_EQ(field.defaultTextFormat().align, platform::TextFormatAlign::LEFT);
  EXPECT_EQ(field.defaultTextFormat().size, 26) << "the text fits, so it is not shrunk";
  // Centring uses the measured text, not the field, which is 1.3 times as wide. With a text 100
  // wide, x is 90 - 50 = 40 and the field reaches from 40 to 170.
  EXPECT_NEAR(field.x(), BG_WIDTH / 2.0 - field.textWidth() / 2, 1e-9);
  EXPECT_NEAR(field.y(), BG_HEIGHT / 2.0 - field.textHeight() / 2, 1e-9);
  EXPECT_NEAR(field.width(), 1.3 * field.textWidth(), 1e-9);
  EXPECT_NEAR(field.height(), 1.8 * 1.2 * field.textHeight(), 1e-9);

  struct Case {
    double offset;
  };
  // The constructor's offset shifts the text vertically only; x must stay exactly the same.
  for (Case c : {Case{4}, Case{-6}}) {
    auto moved = make(c.offset);
    EXPECT_NEAR(text(*moved).y(), field.y() + c.offset, 1e-9) << c.offset;
    EXPECT_EQ(text(*moved).x(), field.x()) << c.offset;
  }

  // The two offsets count from the centred position. The third argument turns the border on, and
  // leaving it out turns the border off again.
  watch->adjustTextPosition(5, 8, true);
  EXPECT_NEAR(field.x(), BG_WIDTH / 2.0 - field.textWidth() / 2 + 5, 1e-9);
  EXPECT_NEAR(field.y(), BG_HEIGHT / 2.0 - field.textHeight() / 2 + 8, 1e-9);
  EXPECT_TRUE(field.border());
  watch->adjustTextPosition(0, 0);
  EXPECT_FALSE(field.border());
}

TEST_F(StopwatchTest, IsDrawnOverItsBackground) {
  stage.stage().setColor(0xFFFFFF);
  auto* watch = stage.add(std::make_shared<Stopwatch>(background(), format));
  watch->setX(40);
  watch->setY(30);
  watch->start();
  seconds(83);
  ASSERT_EQ(watch->getTimeString(), "01:23");
  std::string png = ::testing::TempDir() + "stopwatch.png";
  ASSERT_EQ(stage.writePng(png), "");
  std::cout << "stopwatch drawn to " << png << "\n";

  // White digits on the blue background, inside the text's box.
  const platform::Rectangle box = text(*watch).getRect(nullptr);
  // Each comparison adds 0 or 1. The box is in stage coordinates, as stage.pixel needs, because
  // getRect is given no target object.
  int white = 0;
  for (int y = static_cast<int>(box.y); y < box.y + box.height; ++y)
    for (int x = static_cast<int>(box.x); x < box.x + box.width; ++x) white += stage.pixel(x, y) == 0xFFFFFFFF;
  EXPECT_GT(white, 50);
  // The watch sits at (40, 30), so this pixel is 5 in from its corner, where the background shows
  // without digits.
  EXPECT_EQ(stage.pixel(45, 35), 0xFF1E6FB5u);
}

}  // namespace
