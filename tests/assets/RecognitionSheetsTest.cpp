// The recognition games' packaged sheets: every frame the games read is listed with its size and
// drawn, and the sizes fit the boards the games lay out on their 1450 x 860 stage.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "PackagedFiles.h"

namespace {

constexpr double STAGE_W = 1450, STAGE_H = 860;

struct Box {
  double x, y, w, h;
  double right() const { return x + w; }
  double bottom() const { return y + h; }
};

// The comparisons are strict, so boxes that only touch do not overlap: one ending at x 100 and one
// starting there are apart.
bool overlap(const Box& a, const Box& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// The edges belong to the stage, so a box whose right side is exactly 1450 still fits.
bool onStage(const Box& b) { return b.x >= 0 && b.y >= 0 && b.right() <= STAGE_W && b.bottom() <= STAGE_H; }

struct Frame {
  int x = -1, y = -1, width = 0, height = 0;
};

// Pairs a sheet's XML list with its picture. The constructor reports nothing when a file cannot be
// read, so each test asserts readable() before it relies on a size or a pixel.
class Sheet {
 public:
  explicit Sheet(const std::string& base) : _base(base) {
    _parsed = _xml.load_file(packaged::path(base + ".xml").c_str());
    _png = packaged::loadPng(base + ".png");
  }
  bool readable() const { return _parsed && _png; }
  const packaged::Image& png() const { return _png; }

  // Needs no check for an unknown name: pugixml gives empty attributes for a missing node, and
  // as_int then returns its default. Such a frame comes back as -1, -1, 0, 0.
  Frame frame(const std::string& name) const {
    pugi::xml_node n = _xml.document_element().find_child_by_attribute("image", "name", name.c_str());
    return {n.attribute("x").as_int(-1), n.attribute("y").as_int(-1), n.attribute("width").as_int(),
            n.attribute("height").as_int()};
  }
  // Returned as double so that scaling and halving in the layout sums keep their fractions. An
  // unlisted frame counts as 0 wide.
  double width(const std::string& name) const { return frame(name).width; }
  double height(const std::string& name) const { return frame(name).height; }

  // 0 .. 1 brightness of the opaque pixel at a point of a frame; -1 where it is transparent.
  double brightness(const std::string& name, double fx, double fy) const {
    // The frame must be listed and fx and fy must stay below 1, since 1 would land one pixel past
    // the frame. In a 210 px frame, 0.5 picks the pixel 105 from its left edge.
    Frame f = frame(name);
    uint32_t p = packaged::pixel(_png, f.x + static_cast<int>(fx * f.width), f.y + static_cast<int>(fy * f.height));
    double alpha = (p >> 24) / 255.0;
    // The cut falls at 242.25 of 255, so an alpha of 242 counts as transparent and 243 as opaque.
    if (alpha < 0.95) return -1;
    // Cairo stores colours multiplied by alpha; the last division undoes that. The weights add up
    // to 1, so white gives 1 and the opaque grey 0xFF808080 gives about 0.5.
    return (((p >> 16) & 0xFF) * 0.3 + ((p >> 8) & 0xFF) * 0.59 + (p & 0xFF) * 0.11) / 255.0 / alpha;
  }

 private:
  std::string _base;
  pugi::xml_document _xml;
  bool _parsed = false;
  packaged::Image _png;
};

struct Expected {
  std::string name;
  int width, height;
};

// The base has no extension, because the list and the picture differ only in ".xml" and ".png".
struct SheetCase {
  std::string base;
  std::vector<Expected> frames;
};

// The frames each game reads, by the names it reads them with, at the sizes in assets/ART.md (the
// what's-missing sheet's sizes are the ones that game has always had).
const std::vector<SheetCase>& sheets() {
  static const std::vector<SheetCase> table = {
      {"memorygame/img/memorygame_spritesheet",
       {{"closed_box_number.png", 210, 210}, {"open_box.png", 210, 210}, {"red_light.png", 210, 210},
        {"green_light.png", 210, 210}}},
      {"snap/img/snap_assets",
       {{"score_fish", 80, 72}, {"cross", 100, 56}, {"score_screen", 144, 120}, {"snap_btn", 460, 200},
        {"stopwatch_bg", 200, 110}}},
      {"multiplechoice/img/multichoice_spritesheet",
       {{"scorePanel.png", 140, 120}, {"timer_back.png", 170, 170}, {"clock_hand.png", 16, 66},
        {"box_back.png", 340, 80}, {"tick.png", 56, 56}, {"fish.png", 90, 76}, {"cross.png", 90, 76}}},
      {"blur/img/blur_spritesheet",
       {{"scorePanel.png", 140, 120}, {"cup.png", 150, 180}, {"box_back.png", 280, 80}, {"tick.png", 56, 56}}},
      {"noughts/img/noughts_assets",
       {{"img_box_back", 244, 244}, {"drag_box_back", 300, 60}, {"drag_list_back", 340, 690},
        {"selection_light", 220, 220}, {"red_light", 220, 220}, {"green_light", 220, 220},
        {"cross_symbol", 176, 176}, {"noughts_symbol", 176, 176}, {"display_cross", 170, 170},
        {"display_noughts", 170, 170}, {"cpu_player", 160, 160}, {"real_player", 160, 160}}},
      {"missing/img/whats_missing_assets", {{"btn", 251, 68}, {"progress_bar", 822, 62}, {"progress_bg", 822, 62}}},
  };
  return table;
}

// The asserts end the whole test at the first frame that cannot be measured, while a wrong size,
// an overlap or a thin drawing is reported and the loop goes on.
TEST(RecognitionSheets, EveryFrameIsListedWithItsSizeInsideThePictureAndDrawn) {
  for (const SheetCase& sheetCase : sheets()) {
    Sheet sheet(sheetCase.base);
    ASSERT_TRUE(sheet.readable()) << sheetCase.base << ".xml or .png is missing or unreadable";
    // Starts empty for each sheet, since frames can collide only within one picture. Comparing a
    // frame with those placed before it covers each pair once.
    std::vector<Box> placed;
    for (const Expected& e : sheetCase.frames) {
      const std::string where = sheetCase.base + " " + e.name;
      Frame f = sheet.frame(e.name);
      ASSERT_GE(f.x, 0) << where << " is not listed";
      ASSERT_GE(f.y, 0) << where;
      EXPECT_EQ(f.width, e.width) << where;
      EXPECT_EQ(f.height, e.height) << where;
      // A frame without area has no share of drawn pixels, so this must hold before coverage is
      // taken.
      ASSERT_GT(f.width, 0) << where;
      ASSERT_GT(f.height, 0) << where;
      // These two bounds must be asserted before coverage, which reads the rows directly and does
      // not check the rectangle itself.
      ASSERT_LE(f.x + f.width, packaged::width(sheet.png())) << where;
      ASSERT_LE(f.y + f.height, packaged::height(sheet.png())) << where;
      // For a 210 x 210 frame this asks for more than 6615 of its 44100 pixels.
      EXPECT_GT(packaged::coverage(sheet.png(), f.x, f.y, f.width, f.height), 0.15) << where << " is nearly empty";
      Box box{double(f.x), double(f.y), double(f.width), double(f.height)};
      for (const Box& other : placed) EXPECT_FALSE(overlap(box, other)) << where << " overlaps another frame";
      placed.push_back(box);
    }
  }
}

TEST(RecognitionSheets, TheListeningIconFitsBetweenTheTileCornerAndItsLetter) {
  packaged::Image icon = packaged::loadPng("listening/img/listen_btn.png");
  ASSERT_TRUE(icon) << "listening/img/listen_btn.png is missing or unreadable";
  // At (-10, -10) of a 100 x 50 tile whose letter field starts at x 65.
  EXPECT_LE(-10 + packaged::width(icon), 65);
  // With its top 10 px above the tile, the icon must be at least 45 px high to reach y 35. The
  // width limit above works the same way and allows up to 75 px.
  EXPECT_GE(-10 + packaged::height(icon), 50 / 2 + 10) << "too small to read beside the letter";
  EXPECT_GT(packaged::coverage(icon, 0, 0, packaged::width(icon), packaged::height(icon)), 0.5);
}

// Black words and letters are written on light art, white numbers on dark art.
TEST(RecognitionSheets, WordsStandOnArtThatShowsThem) {
  // A point to sample, given as fractions of the frame's width and height, and whether the art
  // there must be light or dark.
  struct Spot {
    std::string base, frame;
    double fx, fy;
    bool light;
  };
  // Offsets in pixels are divided by the frame's height to become fractions. For the cup, (90 -
  // 40) / 180 is about 0.28, some 50 px below its top; 75 / 120 is 0.625.
  const Spot spots[] = {
      {"memorygame/img/memorygame_spritesheet", "closed_box_number.png", 0.5, 0.5, true},
      {"memorygame/img/memorygame_spritesheet", "open_box.png", 0.5, 0.5, true},
      {"multiplechoice/img/multichoice_spritesheet", "box_back.png", 0.5, 0.5, true},
      {"blur/img/blur_spritesheet", "box_back.png", 0.5, 0.5, true},
      {"noughts/img/noughts_assets", "drag_box_back", 0.45, 0.5, true},
      {"missing/img/whats_missing_assets", "progress_bar", 0.5, 0.5, true},
      {"missing/img/whats_missing_assets", "progress_bg", 0.5, 0.5, true},
      // The prize is written 40 px above the cup's centre.
      {"blur/img/blur_spritesheet", "cup.png", 0.5, (180 / 2.0 - 40) / 180, true},
      // The score's window, 55 px below the top of its panel, and the stopwatch's time.
      {"snap/img/snap_assets", "score_screen", 0.5, 75.0 / 120, false},
      {"multiplechoice/img/multichoice_spritesheet", "scorePanel.png", 0.5, 75.0 / 120, false},
      {"blur/img/blur_spritesheet", "scorePanel.png", 0.5, 75.0 / 120, false},
      {"snap/img/snap_assets", "stopwatch_bg", 0.5, 0.5, false},
  };
  for (const Spot& s : spots) {
    Sheet sheet(s.base);
    ASSERT_TRUE(sheet.readable()) << s.base;
    double b = sheet.brightness(s.frame, s.fx, s.fy);
    // Must come before the brightness limits: the -1 for a transparent point would otherwise pass
    // as dark enough for white numbers.
    ASSERT_GE(b, 0) << s.base << " " << s.frame << " is transparent under its words";
    // The two limits leave a gap on purpose for neither kind: a mid-tone of 0.5 fails both as
    // light and as dark art.
    if (s.light) {
      EXPECT_GT(b, 0.8) << s.base << " " << s.frame << " is too dark for black words";
    } else {
      EXPECT_LT(b, 0.35) << s.base << " " << s.frame << " is too light for white numbers";
    }
  }
}

TEST(RecognitionSheets, MemoryCardsFillTheirGridOnTheStage) {
  Sheet sheet("memorygame/img/memorygame_spritesheet");
  ASSERT_TRUE(sheet.readable());
  // Cards are drawn at 0.9 of their frame, so 210 px becomes 189. Six with five gaps take 1234 of
  // 1450 px across.
  const double w = sheet.width("open_box.png") * 0.9, h = sheet.height("open_box.png") * 0.9;
  EXPECT_EQ(sheet.width("closed_box_number.png"), sheet.width("open_box.png")) << "the cover hides the face";
  EXPECT_EQ(sheet.height("closed_box_number.png"), sheet.height("open_box.png"));
  // Six columns with 20 px gaps centred on the stage, three rows from y 230.
  EXPECT_LE(6 * w + 5 * 20, STAGE_W);
  // With 189 px cards the last row ends at 230 + 567 + 40 = 837, which leaves 23 px below it.
  EXPECT_LE(230 + 3 * h + 2 * 20, STAGE_H);
  EXPECT_GE(h, w) << "everything in a card is placed on a square of its width";
  // The lights have their own scale, 0.846, and must not stick out of the scaled card: 210 px
  // becomes about 178, within 189.
  for (const char* light : {"red_light.png", "green_light.png"}) {
    EXPECT_LE(sheet.width(light) * 0.846, w) << light;
    EXPECT_LE(sheet.height(light) * 0.846, h) << light;
  }
}

TEST(RecognitionSheets, SnapBoardPiecesKeepTheirPlaces) {
  Sheet sheet("snap/img/snap_assets");
  ASSERT_TRUE(sheet.readable());
  // Each cross at 10 px left of and 8 px below its fish covers it, centred on it.
  EXPECT_NEAR(600 + sheet.width("score_fish") / 2, 590 + sheet.width("cross") / 2, 1);
  // Half the fish is 36 px and half the cross 28, so both centres lie at y 236. The 8 px offset
  // makes up the difference, so changing one height alone breaks the match.
  EXPECT_NEAR(200 + sheet.height("score_fish") / 2, 208 + sheet.height("cross") / 2, 1);
  EXPECT_LE(sheet.width("score_fish"), 85) << "the three fish stand 85 apart";
  // The SNAP button at 0.7 from (560, 700), centred under the cards (430 to 1010).
  Box snap{560, 700, sheet.width("snap_btn") * 0.7, sheet.height("snap_btn") * 0.7};
  EXPECT_TRUE(onStage(snap));
  EXPECT_NEAR(snap.x + snap.w / 2, (430 + 1010) / 2.0, 5);
  EXPECT_GE(snap.y, 480 + 130) << "below the cards";
  // The score field (182, 185, 100 x 100) starts inside its panel, centred across it.
  Box panel{160, 130, sheet.width("score_screen"), sheet.height("score_screen")};
  // The panel's centre is 160 + 72 = 232, the same as the field's. A panel of another width would
  // need another x.
  EXPECT_NEAR(panel.x + panel.w / 2, 182 + 50, 1);
  EXPECT_LT(185, panel.bottom());
  Box watch{1120, 130, sheet.width("stopwatch_bg"), sheet.height("stopwatch_bg")};
  EXPECT_TRUE(onStage(watch));
  EXPECT_GE(watch.y, 118) << "below the mascot";
}

TEST(RecognitionSheets, MultipleChoiceBoardPiecesDoNotCoverEachOther) {
  Sheet sheet("multiplechoice/img/multichoice_spritesheet");
  ASSERT_TRUE(sheet.readable());
  const double bw = sheet.width("box_back.png"), bh = sheet.height("box_back.png");
  const Box picture{725 - 130, 250, 260, 260};
  std::vector<Box> boxes;
  // Even boxes go left and odd ones right, two to a row. With 340 x 80 boxes the columns start at
  // x 365 and 725 and the rows at y 550 and 650, 20 px apart both ways.
  for (int i = 0; i < 4; ++i) boxes.push_back({725 - (1 - i % 2) * (bw + 20), i < 2 ? 550.0 : 650.0, bw, bh});
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_TRUE(onStage(boxes[i])) << "box " << i;
    EXPECT_FALSE(overlap(boxes[i], picture)) << "box " << i;
    for (size_t j = 0; j < i; ++j) EXPECT_FALSE(overlap(boxes[i], boxes[j])) << "boxes " << i << ", " << j;
  }
  const double lw = sheet.width("fish.png");
  // Three 90 px fish with two 14 px gaps make 298 px, centred on x 725. The row ends at y 206,
  // above the picture's top at 250.
  Box lives{725 - (3 * lw + 2 * 14) / 2, 130, 3 * lw + 2 * 14, sheet.height("fish.png")};
  EXPECT_FALSE(overlap(lives, picture));
  EXPECT_EQ(sheet.width("cross.png"), lw) << "a cross covers its life";
  const double dial = sheet.width("timer_back.png");
  // The dial's centre is one full dial width in from the right edge: 170 px art covers x 1195 to
  // 1365 and y 115 to 285.
  Box clock{STAGE_W - dial - dial / 2, 200 - sheet.height("timer_back.png") / 2, dial, sheet.height("timer_back.png")};
  EXPECT_TRUE(onStage(clock));
  EXPECT_FALSE(overlap(clock, picture));
  // The hand is measured against the dial's radius: 66 px against 85.
  EXPECT_LE(sheet.height("clock_hand.png"), sheet.height("timer_back.png") / 2) << "the hand stays on the dial";
  Box score{40, 130, sheet.width("scorePanel.png"), sheet.height("scorePanel.png")};
  EXPECT_NEAR(score.x + score.w / 2, 60 + 50, 1) << "the score's field is centred on its panel";
  // The panel has to start above y 190 and end below 225; at 120 px high it runs from 130 to 250.
  EXPECT_LT(score.y, 225 - 35);
  EXPECT_GT(score.bottom(), 225);
}

TEST(RecognitionSheets, BlurWordBoxesOnTheirEllipseStayApart) {
  Sheet sheet("blur/img/blur_spritesheet");
  ASSERT_TRUE(sheet.readable());
  const double bw = sheet.width("box_back.png"), bh = sheet.height("box_back.png");
  std::vector<Box> places;
  for (int k = 0; k < 10; ++k) {
    // Places 2 and 3 share a height, as do 7 and 8, and their centres on the ellipse are only
    // about 247 px apart, less than a 280 px box. Moving each pair apart by 100 px a side leaves a
    // gap of about 167.
    double d = (k == 2 || k == 8) ? 100 : (k == 3 || k == 7) ? -100 : 0;
    double a = 36 * k * M_PI / 180;
    // The ellipse point marks the middle of a box's bottom edge, hence the full bh. Place 0
    // therefore covers x 985 to 1265 and y 450 to 530.
    places.push_back({725 + 400 * std::cos(a) - bw / 2 + d, 530 + 260 * std::sin(a) - bh, bw, bh});
  }
  const Box picture{725 - 130, 390, 260, 260};
  const Box round{650, 330, 150, 70};
  const double cw = sheet.width("cup.png"), ch = sheet.height("cup.png");
  // Like the clock in the other game, the cup is placed by its centre: 150 x 180 art covers x 1270
  // to 1420 and y 110 to 290, just right of place 0's column.
  const Box cup{STAGE_W - cw / 2 - 30 - cw / 2, 200 - ch / 2, cw, ch};
  EXPECT_TRUE(onStage(cup));
  for (int k = 0; k < 10; ++k) {
    EXPECT_TRUE(onStage(places[k])) << "place " << k;
    EXPECT_FALSE(overlap(places[k], picture)) << "place " << k;
    EXPECT_FALSE(overlap(places[k], round)) << "place " << k;
    EXPECT_FALSE(overlap(places[k], cup)) << "place " << k;
    for (int j = 0; j < k; ++j) EXPECT_FALSE(overlap(places[k], places[j])) << "places " << k << ", " << j;
  }
}

TEST(RecognitionSheets, NoughtsBoardAndLabelColumnFitTheStage) {
  Sheet sheet("noughts/img/noughts_assets");
  ASSERT_TRUE(sheet.readable());
  // Squares are drawn at 0.9, so 244 px becomes 219.6, enough for the 210 px needed below.
  const double b = sheet.width("img_box_back") * 0.9, h = sheet.height("img_box_back") * 0.9;
  const double w = sheet.width("drag_box_back"), lh = sheet.height("drag_box_back");
  EXPECT_GE(std::min(b, h), 200 + 10) << "a 200 px topic picture fits a square";
  // The board's bounds in its own coordinates (origin at square 0's centre): the squares with their
  // number fields, and the label column right of them.
  const double labelX = 700 + 0.45 * sheet.width("drag_list_back");
  // With the listed sizes the left edge is -113.8, the label column's centre is 853 and the right
  // edge is 993.
  const double left = -b / 2 - 4, right = labelX + w / 2 - 10;
  const double top = std::min(-h / 2, -55 - lh / 2 - 4);
  // Whichever column reaches lower decides. The squares end at 569 and the labels at 576, so here
  // the labels set the height.
  const double bottom = std::max(2 * (h + 10) + h / 2, 8 * (lh + 15) - 55 - lh / 2 - 4 + lh + 5);
  // Turns the board's own coordinates into stage ones. The origin lands at about (331.4, 219.8),
  // which puts the board at x 217.6 to 1324.4 and y 110 to 795.8.
  const double containerX = 725 - (right - left) / 2 + b / 2 + 50, containerY = 110 + b / 2;
  Box board{containerX + left, containerY + top, right - left, bottom - top};
  EXPECT_TRUE(onStage(board)) << board.x << ", " << board.y << " to " << board.right() << ", " << board.bottom();
  EXPECT_GT(labelX - w / 2 - 10, 2 * (b + 10) + b / 2) << "the labels stand right of the squares";
  // Placed by its centre (100, 380), the 170 px face ends at x 185, about 33 px short of the
  // board.
  Box display{100 - sheet.width("display_cross") / 2, 380 - sheet.height("display_cross") / 2,
              sheet.width("display_cross"), sheet.height("display_cross")};
  EXPECT_TRUE(onStage(display));
  EXPECT_FALSE(overlap(display, board));
  EXPECT_EQ(sheet.width("display_noughts"), sheet.width("display_cross")) << "the noughts face hides the crosses face";
  for (const char* piece : {"selection_light", "red_light", "green_light", "cross_symbol", "noughts_symbol"}) {
    // The extra pixel matters: the lights are 220 px wide and the scaled square only 219.6.
    EXPECT_LE(sheet.width(piece), b + 1) << piece << " lies within its square";
    EXPECT_LE(sheet.height(piece), h + 1) << piece;
  }
  // The two play-mode buttons, 40 apart on the middle line of the 400 x 400 panel.
  EXPECT_LE(sheet.width("cpu_player") + sheet.width("real_player") + 40, 400);
  // Half the button may use at most the space between the middle line and the title; 160 px is
  // exactly the limit, so it cannot grow.
  EXPECT_LE(sheet.height("cpu_player"), 200 - 40) << "clear of the title above the middle line";
}

}  // namespace
