/*
 * Checks the common sheet, the fish tiles and the clip pictures against the sizes and places
 * written here. Most tests load a picture, assert that it is there and then look at its pixels;
 * the plain size checks are left to packaged::expectPicture. Positions and sizes are asserted
 * before pixels are read, because the pixel helpers do not check bounds. A changed picture or list
 * therefore needs its numbers here changed with it.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "PackagedFiles.h"

namespace {

TEST(CommonSheet, ListsEveryFrameTheFrameworkDrawsInsideItsImage) {
  const std::vector<std::string> frames = {
      "fish_back", "fish_instructions", "fish_vocab", "fish_bad", "fish_notbad", "fish_welldone",
      "btn_left", "btn_middle", "btn_right", "topbar_background", "mute_button", "mute_button_off",
      "fullscreen_button"};
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(packaged::path("common/spritesheet_common.xml").c_str()));
  packaged::Image png = packaged::loadPng("common/spritesheet_common.png");
  ASSERT_TRUE(png);
  std::map<std::string, pugi::xml_node> byName;
  // The nodes are handles into doc, which must outlive the map. If a name is listed twice, the
  // later entry replaces the earlier.
  for (pugi::xml_node image : doc.document_element().children("image")) byName[image.attribute("name").value()] = image;
  for (const std::string& name : frames) {
    // Checked first because operator[] on the map would quietly add an empty node for an unknown
    // name.
    ASSERT_TRUE(byName.count(name)) << name;
    pugi::xml_node n = byName[name];
    // The default -1 tells a missing position from a real 0 at the sheet's edge.
    int x = n.attribute("x").as_int(-1), y = n.attribute("y").as_int(-1);
    int w = n.attribute("width").as_int(), h = n.attribute("height").as_int();
    ASSERT_GE(x, 0) << name;
    ASSERT_GE(y, 0) << name;
    ASSERT_GT(w, 0) << name;
    ASSERT_GT(h, 0) << name;
    ASSERT_LE(x + w, packaged::width(png)) << name;
    ASSERT_LE(y + h, packaged::height(png)) << name;
    EXPECT_GT(packaged::coverage(png, x, y, w, h), 0.05) << name << " is empty";
  }
}

TEST(CommonSheet, TopBarBackgroundSpansTheBar) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(packaged::path("common/spritesheet_common.xml").c_str()));
  // A missing entry needs no check of its own: its attributes read as 0 and both sizes below fail.
  pugi::xml_node bar = doc.document_element().find_child_by_attribute("image", "name", "topbar_background");
  EXPECT_EQ(bar.attribute("width").as_int(), 1428);
  EXPECT_EQ(bar.attribute("height").as_int(), 62);
}

TEST(FishSheet, IsTwelveByEightyFourTilesWithEveryUsedTileDrawnAndDistinct) {
  packaged::Image png = packaged::loadPng("common/fish.png");
  ASSERT_TRUE(png);
  // The grid is 2004 x 1183 px. Both sizes are asserted because the tile sums below would
  // otherwise read outside the picture.
  ASSERT_EQ(packaged::width(png), 12 * 167);
  ASSERT_EQ(packaged::height(png), 7 * 169);
  for (int tile = 0; tile < 84; ++tile) {
    // Tiles are numbered along the rows: tile 13 is in column 1 of row 1, at x 167 and y 169.
    int x = 167 * (tile % 12), y = 169 * (tile / 12);
    double drawn = packaged::coverage(png, x, y, 167, 169);
    // Tiles 0 to 81 belong to the runs below; 82 and 83 fill up the last row and must not hold a
    // single visible pixel.
    if (tile <= 81) {
      EXPECT_GT(drawn, 0.15) << "tile " << tile;
    } else {
      EXPECT_EQ(drawn, 0.0) << "tile " << tile << " is not used and stays clear";
    }
  }
  // Within each animation's run of tiles the fish moves: no tile repeats the one before it.
  const std::vector<std::pair<int, int>> runs = {{0, 10}, {11, 22}, {23, 29}, {30, 39}, {40, 44}, {45, 52},
                                                 {53, 58}, {59, 64}, {65, 70}, {71, 75}, {76, 81}};
  for (auto [first, last] : runs) {
    // Starts at the second tile, so a run may open with the picture that ended the one before.
    // Only neighbours are compared, and a run may return to an earlier pose.
    for (int tile = first + 1; tile <= last; ++tile) {
      int x = 167 * (tile % 12), y = 169 * (tile / 12);
      int px = 167 * ((tile - 1) % 12), py = 169 * ((tile - 1) / 12);
      bool same = packaged::sameAreas(png, x, y, px, py, 167, 169);
      EXPECT_FALSE(same) << "tile " << tile << " repeats tile " << tile - 1;
    }
  }
}

// The file is given with its extension, relative to the asset folder.
struct Piece {
  std::string file;
  int width, height;
};

TEST(ClipArt, EveryPieceOfTheShellClipsHasItsSize) {
  std::vector<Piece> pieces = {
      {"clips/MainContainer/background.png", 1024, 768}, {"clips/MainContainer/footer_1.png", 1024, 120},
      {"clips/MainContainer/footer_2.png", 1024, 120},   {"clips/MainContainer/footer_3.png", 1024, 120},
      {"clips/MainContainer/exitButton.png", 56, 56},    {"clips/FlagsContainer/highlights.png", 60, 12},
      {"clips/DebugButtonClass/button.png", 90, 44},     {"clips/MicDeniedPopup/notice.png", 560, 300}};
  for (const char* flag : {"french", "german", "italian", "spanish", "english", "russian", "maori", "arabic",
                           "chinese", "welsh", "gaelic", "polish", "portuguese"}) {
    pieces.push_back({std::string("clips/FlagsContainer/") + flag + ".png", 60, 40});
  }
  for (const char* topic : {"colours", "numbers", "tens", "pets", "housing", "clothes1", "clothes2", "body", "face",
                            "aches", "facedescriptions", "physical", "personality", "family", "weather", "house",
                            "furniture", "bedroom", "countries", "nationalities", "town", "shops", "zoo", "farm",
                            "recycling", "routine", "transport", "subjects", "pencilcase", "classroom", "time",
                            "cosmetics", "lostproperty", "sports1", "sports2", "films", "tv", "hobbies",
                            "instruments", "computer", "fruit", "vegetables", "breakfast", "snacks", "kitchen",
                            "jobs1", "jobs2", "work", "housework", "carnival", "christmas", "gifts", "easter",
                            "halloween", "valentine"}) {
    pieces.push_back({std::string("clips/IconsNoBack/") + topic + ".png", 100, 100});
  }
  // An assert inside expectPicture leaves only that call, so one missing picture does not keep the
  // rest from being checked. The low share suits small drawings: a 60 x 40 flag needs more than
  // 120 visible pixels.
  for (const Piece& p : pieces) packaged::expectPicture(p.file, p.width, p.height, 0.05);
}

TEST(CommonPictures, TheClockFaceAndTheCheckButtonHaveTheirSizes) {
  const Piece pieces[] = {{"common/timer.png", 120, 92}, {"common/btn_check.png", 100, 100}};
  for (const Piece& p : pieces) packaged::expectPicture(p.file, p.width, p.height, 0.5);
}

TEST(CommonPictures, TheClocksWhiteDigitsStandOnAnOpaqueDarkDisplay) {
  packaged::Image png = packaged::loadPng("common/timer.png");
  ASSERT_TRUE(png);
  // Where the 24 px digits of the clock's field (10, 45, 100 x 40) are drawn.
  for (int y = 49; y < 81; ++y) {
    // Covers x 16 to 103 and y 49 to 80, inside the field on every side, and looks at each pixel,
    // since one light spot could hide part of a digit.
    for (int x = 16; x < 104; ++x) {
      uint32_t p = packaged::pixel(png, x, y);
      // Opacity comes first because the contrast sum ignores alpha and would judge a see-through
      // pixel by its stored colour alone.
      ASSERT_EQ(p >> 24, 0xFFu) << "see-through at " << x << ", " << y;
      double contrast = packaged::contrastWithWhite(p);
      // White has luminance 1, so 1.05 / (L + 0.05) reaches 4.5 only while the display's luminance
      // stays at about 0.183 or less.
      ASSERT_GE(contrast, 4.5) << "white reads poorly at " << x << ", " << y;
    }
  }
}

TEST(ClipArt, TheMicrophoneNoticeIsAnOpaqueCardSoItReadsOverAnyPage) {
  packaged::Image png = packaged::loadPng("clips/MicDeniedPopup/notice.png");
  ASSERT_TRUE(png);
  // Samples every second pixel in both directions and leaves out a margin of the 560 x 300 card,
  // so its outer edge may be transparent.
  for (int y = 30; y < 260; y += 2) {
    for (int x = 30; x < 530; x += 2) ASSERT_EQ(packaged::pixel(png, x, y) >> 24, 0xFFu) << x << ", " << y;
  }
}

}  // namespace
