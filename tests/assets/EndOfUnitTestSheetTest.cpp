#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PackagedFiles.h"

namespace {

class EndOfUnitTestSheet : public ::testing::Test {
 protected:
  packaged::Sheet sheet{"endofunittest/img/_test_assets"};

  // Mean colour of the opaque pixels of a frame, as (red, green, blue) in 0 .. 255.
  std::vector<double> meanColour(const packaged::Frame& f) const {
    std::vector<double> sum(3, 0);
    long opaque = 0;
    for (int y = f.y; y < f.y + f.height; ++y) {
      for (int x = f.x; x < f.x + f.width; ++x) {
        uint32_t p = packaged::pixel(sheet.image(), x, y);
        if ((p >> 24) != 0xFF) continue;
        ++opaque;
        for (int i = 0; i < 3; ++i) sum[i] += (p >> (16 - 8 * i)) & 0xFF;
      }
    }
    for (double& s : sum) s /= opaque ? opaque : 1;
    return sum;
  }
};

TEST_F(EndOfUnitTestSheet, EveryFrameTheTestReadsIsListedWithItsSizeAndDrawn) {
  struct Expected {
    std::string name;
    int width, height;
  };
  const Expected frames[] = {
      {"tab_reading_mc0001", 220, 77},   {"tab_reading_mc0000", 220, 78},   {"tab_writing_mc0001", 220, 77},
      {"tab_writing_mc0000", 220, 78},   {"tab_listening_mc0001", 220, 77}, {"tab_listening_mc0000", 220, 78},
      {"check_btn0001", 110, 109},       {"replay_btn0000", 144, 181},      {"print_btn0000", 144, 181},
      {"scorer_mc0000", 136, 139},       {"tick_mc0000", 140, 105},         {"cross_mc0000", 126, 93},
      {"listening_play_mc0000", 70, 71}, {"listening_dock_mc0000", 75, 75}, {"letter_mc0000", 100, 85},
      {"backbutton_mc0000", 98, 62},
  };
  ASSERT_TRUE(sheet.loaded());
  for (const Expected& e : frames) {
    packaged::Frame f = sheet.frame(e.name);
    ASSERT_GE(f.x, 0) << e.name << " is not listed";
    ASSERT_GE(f.y, 0) << e.name;
    EXPECT_EQ(f.width, e.width) << e.name;
    EXPECT_EQ(f.height, e.height) << e.name;
    ASSERT_LE(f.x + f.width, packaged::width(sheet.image())) << e.name;
    ASSERT_LE(f.y + f.height, packaged::height(sheet.image())) << e.name;
    EXPECT_GT(packaged::coverage(sheet.image(), f.x, f.y, f.width, f.height), 0.2) << e.name << " is mostly empty";
  }
}

TEST_F(EndOfUnitTestSheet, EachTabLooksDifferentOnAndOff) {
  ASSERT_TRUE(sheet.loaded());
  for (const char* tab : {"tab_reading_mc", "tab_writing_mc", "tab_listening_mc"}) {
    packaged::Frame on = sheet.frame(std::string(tab) + "0001"), off = sheet.frame(std::string(tab) + "0000");
    ASSERT_GE(on.x, 0) << tab;
    ASSERT_GE(off.x, 0) << tab;
    EXPECT_FALSE(packaged::sameAreas(sheet.image(), on.x, on.y, off.x, off.y, on.width, on.height)) << tab;
  }
}

// A right answer is marked green and a wrong one red, like the texts they stand beside.
TEST_F(EndOfUnitTestSheet, TheTickIsGreenAndTheCrossRed) {
  ASSERT_TRUE(sheet.loaded());
  std::vector<double> tick = meanColour(sheet.frame("tick_mc0000")), cross = meanColour(sheet.frame("cross_mc0000"));
  EXPECT_GT(tick[1], tick[0] * 1.2) << "the tick is not green";
  EXPECT_GT(tick[1], tick[2] * 1.2) << "the tick is not green";
  EXPECT_GT(cross[0], cross[1] * 1.2) << "the cross is not red";
  EXPECT_GT(cross[0], cross[2] * 1.2) << "the cross is not red";
}

// The key labels and the score are white text: where they stand the art is opaque and dark
// enough for white bold text (WCAG 3:1 for large text).
TEST_F(EndOfUnitTestSheet, WhiteKeyLabelsAndTheWhiteScoreStandOnOpaqueDarkArt) {
  struct Area {
    std::string frame;
    int left, top, width, height;  // within the frame
  };
  const Area areas[] = {
      {"letter_mc0000", 30, 20, 40, 36},  // a 28 pt letter 3 px above the key's middle
      {"scorer_mc0000", 43, 42, 50, 36},  // up to three 32 pt digits in the badge's middle
  };
  ASSERT_TRUE(sheet.loaded());
  for (const Area& a : areas) {
    packaged::Frame f = sheet.frame(a.frame);
    ASSERT_GE(f.x, 0) << a.frame;
    for (int y = f.y + a.top; y < f.y + a.top + a.height; ++y) {
      for (int x = f.x + a.left; x < f.x + a.left + a.width; ++x) {
        uint32_t p = packaged::pixel(sheet.image(), x, y);
        ASSERT_EQ(p >> 24, 0xFFu) << a.frame << " is see-through at " << x - f.x << ", " << y - f.y;
        ASSERT_GE(packaged::contrast(p, 0xFFFFFFFF), 3.0) << a.frame << ": white reads poorly at " << x - f.x
                                                          << ", " << y - f.y;
      }
    }
  }
}

}  // namespace
