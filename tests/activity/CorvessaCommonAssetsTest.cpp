/*
 * Checks a process-wide asset store by listening to its trace output: the fixture discards the
 * shared instance before each test and records the trace lines that follow. The tests then fetch
 * the instance, ask it for bitmaps by frame name and compare both the returned objects and the
 * recorded lines.
 */
#include "activity/CorvessaCommonAssets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"

namespace {

class CorvessaCommonAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CorvessaCommonAssets::resetForTests();
    platform::Trace::setSink([this](const std::string& line) { trace.push_back(line); });
  }
  // The sink's lambda holds this fixture's address, so it must be removed before the fixture is
  // destroyed.
  void TearDown() override { platform::Trace::setSink({}); }
  int traced(const std::string& line) const {
    int times = 0;
    for (const auto& l : trace) times += l == line;
    return times;
  }
  std::vector<std::string> trace;
};

TEST_F(CorvessaCommonAssetsTest, IsASingletonThatReadsTheSheetOnce) {
  CorvessaCommonAssets& first = CorvessaCommonAssets::get_instance();
  CorvessaCommonAssets& second = CorvessaCommonAssets::get_instance();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(traced("element --> name: topbar_background"), 1);
  try {
    CorvessaCommonAssets other;
    FAIL() << "a second CorvessaCommonAssets was made";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Error: CorvessaCommonAssets is a singleton! ... call instance() instead.");
  }
}

TEST_F(CorvessaCommonAssetsTest, HasEveryFrameTheActivitiesUseSharingItsPixels) {
  const char* frames[] = {"fish_back",  "fish_instructions", "fish_vocab",         "fish_bad",
                          "fish_notbad", "fish_welldone",    "btn_left",           "btn_middle",
                          "btn_right",  "topbar_background", "mute_button",        "mute_button_off",
                          "fullscreen_button"};
  CorvessaCommonAssets& assets = CorvessaCommonAssets::get_instance();
  for (const char* frame : frames) {
    auto first = assets.getBitmap(frame);
    auto second = assets.getBitmap(frame);
    ASSERT_TRUE(first && first->bitmapData()) << frame;
    EXPECT_GT(first->width(), 0) << frame;
    EXPECT_TRUE(first->smoothing()) << frame;
    // Compares the pixel data and not the Bitmap objects, because the sharing promised here is of
    // pixels.
    EXPECT_EQ(first->bitmapData(), second->bitmapData()) << frame;
  }
  EXPECT_EQ(assets.getBitmap("topbar_background")->width(), 1428);
  EXPECT_EQ(traced("Error: Bitmap fish_back was not found."), 0);
}

// An unknown name still gives a non-null Bitmap, so callers must test bitmapData() to detect a
// miss.
TEST_F(CorvessaCommonAssetsTest, AFrameTheSheetLacksIsAnEmptyBitmap) {
  auto bitmap = CorvessaCommonAssets::get_instance().getBitmap("no_such_frame");
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->bitmapData(), nullptr);
  EXPECT_EQ(traced("Error: Bitmap no_such_frame was not found."), 1);
}

}  // namespace
