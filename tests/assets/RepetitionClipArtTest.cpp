#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PackagedFiles.h"

namespace {

struct Piece {
  std::string file;
  int width, height;
};

packaged::Image piece(const std::string& clip, const std::string& name) {
  return packaged::loadPng("clips/" + clip + "/" + name + ".png");
}

TEST(RepetitionClipArt, EveryPieceOfTheExerciseIsThereWithItsSizeAndDrawn) {
  const Piece pieces[] = {
      {"RepetitionMain/start_screen", 900, 490},      {"RepetitionMain/loading_screen", 900, 490},
      {"RepetitionMain/practice_screen", 900, 490},   {"RepetitionMain/titleClip_english", 420, 52},
      {"RepetitionMain/loadbar_track", 210, 34},      {"RepetitionMain/loadbar_goo", 200, 24},
      {"RepetitionMain/blue_back", 1800, 980},        {"RepetitionMain/bar_vocab", 140, 48},
      {"RepetitionMain/bar_instructions", 196, 48},   {"FullScreenButton/button", 48, 48},
      {"MicAlertWindow/notice", 560, 300},            {"holder_mc/card", 120, 190},
      {"holder_mc/wordholder", 112, 42},              {"holder_mc/wave", 38, 30},
      {"holder_mc/nativeplay", 38, 38},               {"holder_mc/userrecord_off", 34, 34},
      {"holder_mc/userrecord_on", 34, 34},            {"holder_mc/userplay", 34, 34},
      {"window_mc/window", 640, 380},                 {"imageSub_mc/picture", 192, 192},
  };
  for (const Piece& p : pieces) {
    packaged::Image png = packaged::loadPng("clips/" + p.file + ".png");
    ASSERT_TRUE(png) << p.file << " is missing or unreadable";
    EXPECT_EQ(packaged::width(png), p.width) << p.file;
    EXPECT_EQ(packaged::height(png), p.height) << p.file;
    EXPECT_GT(packaged::coverage(png, 0, 0, p.width, p.height), 0.3) << p.file << " is mostly empty";
  }
}

// The ten cells stand centred at x 120 + 180 column and y 185 + 210 row of the 900 x 490 area.
TEST(RepetitionClipArt, TheTenCellsStayInsideTheExerciseArea) {
  packaged::Image card = piece("holder_mc", "card");
  ASSERT_TRUE(card);
  const int w = packaged::width(card), h = packaged::height(card);
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 5; ++column) {
      double x = 30 + column * 180 + 90 - w / 2.0, y = 80 + row * 210 + 105 - h / 2.0;
      EXPECT_GE(x, 0) << "column " << column;
      EXPECT_LE(x + w, 900) << "column " << column;
      EXPECT_GE(y, 80) << "row " << row << " reaches into the top band";
      EXPECT_LE(y + h, 490) << "row " << row;
    }
    EXPECT_LE(w, 180) << "neighbouring cells overlap";
  }
}

// The window is centred on the area 30 lower, its last 3 px being its shadow.
TEST(RepetitionClipArt, TheInformationWindowFitsTheAreaWhereItIsShown) {
  packaged::Image window = piece("window_mc", "window");
  ASSERT_TRUE(window);
  const int w = packaged::width(window), h = packaged::height(window);
  double x = 450 - (w - 3) / 2.0, y = 245 - (h - 3) / 2.0 + 30;
  EXPECT_GE(x, 0);
  EXPECT_LE(x + w, 900);
  EXPECT_GE(y, 0);
  EXPECT_LE(y + h, 490);
  // Ten lines of the 20 pt window text, 5 pt apart, fit inside.
  EXPECT_GE(h, 10 * 25 + 40);
}

// The fill goes from x -195 at 0 % to x 5 at 100 %: as wide as the track's inside, so it fills
// the track at 100 % and is hidden at 0 %.
TEST(RepetitionClipArt, TheLoadingBarsFillCoversTheTrackOnlyAtTheEnd) {
  packaged::Image track = piece("RepetitionMain", "loadbar_track"), goo = piece("RepetitionMain", "loadbar_goo");
  ASSERT_TRUE(track);
  ASSERT_TRUE(goo);
  EXPECT_EQ(-195 + packaged::width(goo), 5) << "at 0 % the fill ends where the track's inside starts";
  EXPECT_LE(5 + packaged::width(goo), packaged::width(track) - 5) << "at 100 % it stays inside the rim";
  EXPECT_LE(5 + packaged::height(goo), packaged::height(track) - 5);
  // The track's inside is drawn where the fill does not cover it, so an empty bar still shows.
  EXPECT_EQ(packaged::pixel(track, 100, 17) >> 24, 0xFFu);
}

TEST(RepetitionClipArt, TheScreensAndTheNoticeAreOpaqueSoNothingShowsThrough) {
  for (const char* name : {"RepetitionMain/start_screen", "RepetitionMain/loading_screen",
                           "RepetitionMain/practice_screen", "MicAlertWindow/notice"}) {
    packaged::Image png = packaged::loadPng(std::string("clips/") + name + ".png");
    ASSERT_TRUE(png) << name;
    const int w = packaged::width(png), h = packaged::height(png);
    for (int y = 30; y < h - 40; y += 3) {
      for (int x = 30; x < w - 30; x += 3) ASSERT_EQ(packaged::pixel(png, x, y) >> 24, 0xFFu) << name << " " << x << ", " << y;
    }
  }
}

// The word is written in #003399 on the label's box and the waveform drawn in #003399 in its box.
TEST(RepetitionClipArt, TheWordAndTheWaveformReadOnTheirBoxes) {
  for (const char* name : {"wordholder", "wave"}) {
    packaged::Image png = piece("holder_mc", name);
    ASSERT_TRUE(png) << name;
    uint32_t middle = packaged::pixel(png, packaged::width(png) / 2, packaged::height(png) / 2 - 3);
    ASSERT_EQ(middle >> 24, 0xFFu) << name;
    EXPECT_GE(packaged::contrast(middle, 0xFF003399), 4.5) << name;
  }
}

// A label starts at 22 pt and is fitted into the box's height less 2; a 22 pt line with the text
// field's 2 px gutters above and below is about 30 high, so a word shrinks only when it is long.
TEST(RepetitionClipArt, TheWordsBoxTakesOneLineAtTheLabelsFullSize) {
  packaged::Image box = piece("holder_mc", "wordholder");
  ASSERT_TRUE(box);
  EXPECT_GE(packaged::height(box) - 2, 30);
}

TEST(RepetitionClipArt, TheRecordButtonShowsWhenItIsRecording) {
  packaged::Image on = piece("holder_mc", "userrecord_on"), off = piece("holder_mc", "userrecord_off");
  ASSERT_TRUE(on);
  ASSERT_TRUE(off);
  EXPECT_FALSE(packaged::samePixels(on, off, 0, 0, packaged::width(on), packaged::height(on)));
}

}  // namespace
