/*
 * Builds the games' boxes, plates, drop targets, labels, buttons and clock, and checks them as
 * display objects and as pixels. The fixture pairs a headless stage, which draws the pieces and
 * moves time forward on request, with one shared factory object. Clock tests create a clock,
 * advance the time and read the text field inside it; the counters belong to the factory, so they
 * outlive a single clock. Drawing tests place pieces on the stage first and then sample colours at
 * positions taken from the pieces themselves.
 */
#include "activity/VisualUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "support/HeadlessStage.h"

namespace {

using platform::Sprite;

constexpr std::uint32_t STAGE_COLOUR = 0x336699;
const std::string GAME_FONT = "fonts/comicbd.ttf";

class VisualUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Trace::setSink([this](const std::string& line) { trace.push_back(line); });
    stage.stage().setColor(STAGE_COLOUR);
  }
  // The sink holds a pointer to this fixture, so it has to go before the fixture does.
  void TearDown() override { platform::Trace::setSink({}); }

  bool traced(const std::string& line) const {
    for (const auto& l : trace)
      if (l == line) return true;
    return false;
  }
  // Puts a piece on the stage at (x, y) and returns it.
  template <class T>
  T* place(std::shared_ptr<T> piece, double x, double y) {
    piece->setX(x);
    piece->setY(y);
    return stage.add(std::move(piece));
  }
  std::string clockText() const { return clockField->text(); }
  // Remembers the text field, which is the clock's second child, without owning it. Another call
  // moves clockField to the newer clock, so a test that still needs the older field must save the
  // pointer first.
  std::shared_ptr<Sprite> makeClock() {
    auto clock = vu->createTimer();
    clockField = dynamic_cast<platform::TextField*>(clock->getChildAt(1));
    return clock;
  }
  // The stage counts in milliseconds. Nothing waits for real time, so long runs such as 7000
  // seconds cost little.
  void seconds(double count) { stage.advance(count * 1000); }

  platform::HeadlessStage stage;
  // Declared after the stage and therefore destroyed before it.
  std::shared_ptr<VisualUtils> vu = std::make_shared<VisualUtils>();
  platform::TextField* clockField = nullptr;
  std::vector<std::string> trace;
};

// A missing layer gives -1, which no expected alpha equals, so a renamed or absent layer fails the
// check instead of passing as hidden.
double layerAlpha(const Sprite& piece, const char* name) {
  auto* layer = piece.getChildByName(name);
  return layer ? layer->alpha() : -1;
}

std::vector<std::string> childNames(const Sprite& piece) {
  std::vector<std::string> names;
  for (const auto& child : piece.children()) names.push_back(child->name());
  return names;
}

// Compares blue, green and red one by one and ignores the alpha byte, so a stage pixel 0xFF0BA5DF
// matches 0x0BA5DF. The tolerance is inclusive: with 8, channel values 0x10 and 0x18 still match.
bool near(std::uint32_t argb, std::uint32_t rgb, int tolerance) {
  for (int shift : {0, 8, 16}) {
    int a = (argb >> shift) & 0xFF, b = (rgb >> shift) & 0xFF;
    if (std::abs(a - b) > tolerance) return false;
  }
  return true;
}

// The order of the layer names matters as well as their presence, since the whole list is
// compared. With mouseChildren off, a press reports the piece itself and not one of its layers,
// which is what the box and the plate need; the drop target lets presses through.
TEST_F(VisualUtilsTest, BoxesAndPlatesStartWithTheirAnswerLayersHidden) {
  struct Case {
    std::string piece;
    std::function<std::shared_ptr<Sprite>()> make;
    std::vector<std::string> layers;
    bool pressesReachLayers;
  };
  const Case cases[] = {
      {"picture box", [&] { return vu->drawEmptyBoxWithBlackOutline(260, 260, 20); },
       {"bg", "bg_red", "bg_green"}, false},
      {"plate", [&] { return vu->createDrag(260, 50, 20); }, {"bg_shadow", "bg", "bg_red", "bg_green"}, false},
      {"drop target", [&] { return vu->drawEmptyBoxWithGradientOutline(100, 50, 20, 0x0BA5DF, 0x105C9C); },
       {"bg"}, true},
  };
  for (const Case& c : cases) {
    auto piece = c.make();
    EXPECT_EQ(childNames(*piece), c.layers) << c.piece;
    EXPECT_EQ(piece->mouseChildren(), c.pressesReachLayers) << c.piece;
    // The drop target has no answer layers, so the alpha checks apply only to pieces that have
    // them.
    if (piece->getChildByName("bg_red")) {
      EXPECT_EQ(layerAlpha(*piece, "bg_red"), 0) << c.piece;
      EXPECT_EQ(layerAlpha(*piece, "bg_green"), 0) << c.piece;
    }
  }
  auto plate = vu->createDrag(260, 50, 20);
  EXPECT_DOUBLE_EQ(layerAlpha(*plate, "bg_shadow"), 0.15);
  // Measured in the plate's own coordinates, the drawing reaches from -1 to 263 across and from -1
  // to 53 down, so it extends past the nominal 260 x 50 on every side. Layouts that use the
  // measured size must allow for that.
  EXPECT_EQ(plate->getBounds(plate.get()), (platform::Rectangle{-1, -1, 264, 54}));
}

// Draws the board of the games' pieces in each answer state, checks the colour that shows in
// the middle and at the edge of each piece, and leaves the board as a PNG to look at.
TEST_F(VisualUtilsTest, APieceShowsItsFaceOrTheAnswerColourFadedIn) {
  struct Case {
    std::string piece;
    std::function<std::shared_ptr<Sprite>()> make;
    const char* shownLayer;  // faded in to alpha 1, or none
    std::uint32_t middle;
    std::uint32_t topEdge;  // the colour on the top line, at mid-width
  };
  const Case cases[] = {
      {"box", [&] { return vu->drawEmptyBoxWithBlackOutline(200, 200, 20); }, nullptr, 0xFFFFFF, 0x000000},
      {"box wrong", [&] { return vu->drawEmptyBoxWithBlackOutline(200, 200, 20); }, "bg_red", VisualUtils::RED,
       0x000000},
      {"box right", [&] { return vu->drawEmptyBoxWithBlackOutline(200, 200, 20); }, "bg_green", VisualUtils::GREEN,
       0x000000},
      {"plate", [&] { return vu->createDrag(200, 50, 20, 0xCEEBF7); }, nullptr, 0xCEEBF7, 0xCEEBF7},
      {"plate wrong", [&] { return vu->createDrag(200, 50, 20, 0xCEEBF7); }, "bg_red", VisualUtils::RED,
       VisualUtils::RED},
      {"plate right", [&] { return vu->createDrag(200, 50, 20, 0xCEEBF7); }, "bg_green", VisualUtils::GREEN,
       VisualUtils::GREEN},
      {"drop target", [&] { return vu->drawEmptyBoxWithGradientOutline(200, 50, 20, 0x0BA5DF, 0x105C9C); }, nullptr,
       0x105C9C, 0x0BA5DF},
      {"default drop target", [&] { return vu->drawEmptyBoxWithGradientOutline(200, 50, 20); }, nullptr, 0xFFE500,
       0xFF760F},
  };
  // Boxes on the first row, plates on the second, drop targets on the third.
  const double rowY[] = {20, 250, 330, 410};
  std::vector<std::pair<const Case*, Sprite*>> placed;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    auto piece = cases[i].make();
    // Jumps straight to the end state of the fade, so no time has to pass before the colours are
    // read.
    if (cases[i].shownLayer) piece->getChildByName(cases[i].shownLayer)->setAlpha(1);
    // Three pieces to a row, 240 apart: index 4 lands in column 1 of row 1, at x 260 and y 250. A
    // further row of cases would need its own entry in rowY and would collide with the clock's
    // row.
    placed.emplace_back(&cases[i], place(piece, 20 + 240 * (i % 3), rowY[i / 3]));
  }
  // Takes the free third place of the drop target row, x 500, because the eight cases fill only
  // two places there. It is not in the list of placed pieces, so it is drawn for the picture but
  // its colours are not checked.
  auto* labelPlate = place(vu->createDrag(200, 50, 20), 500, rowY[2]);
  labelPlate->addChild(vu->createTextField("bonjour", 28, GAME_FONT, 200, 50));
  place(vu->createTimer(), 20, rowY[3]);

  for (auto [c, piece] : placed) {
    // The bg layer is measured, not the whole piece, because a shadow would shift the middle and
    // the top edge. The rectangle is used directly as stage pixel positions.
    const platform::Rectangle face = piece->getChildByName("bg")->getRect(nullptr);
    const int midX = static_cast<int>(face.x + face.width / 2);
    // The stage is opaque, so a full alpha byte is added to the expected colour. The middle must
    // match exactly, while the edge below gets a tolerance for smoothing and shading.
    EXPECT_EQ(stage.pixel(midX, static_cast<int>(face.y + face.height / 2)), 0xFF000000 | c->middle) << c->piece;
    // The drop target's rim shades from the outer colour at the top towards white.
    const std::uint32_t edge = stage.pixel(midX, static_cast<int>(face.y));
    EXPECT_TRUE(near(edge, c->topEdge, 8)) << c->piece << std::hex << " shows " << edge;
  }
  // The last case is a drop target 200 wide and 50 high, so this samples mid-width, two pixels
  // above the bottom. A tolerance of 40 asks for at least 215 in each channel. A case added after
  // it would change what is measured here.
  const platform::Rectangle target = placed.back().second->getRect(nullptr);
  EXPECT_TRUE(near(stage.pixel(static_cast<int>(target.x + 100), static_cast<int>(target.y + 48)), 0xFFFFFF, 40))
      << "the rim is nearly white at the bottom";

  std::string png = ::testing::TempDir() + "visual_utils_board.png";
  ASSERT_EQ(stage.writePng(png), "");
  std::cout << "board drawn to " << png << "\n";
}

TEST_F(VisualUtilsTest, ALabelIsShrunkToItsBoxAndCentredInIt) {
  struct Case {
    std::string text;
    int size, width, height;
    bool shrinks;
  };
  const Case cases[] = {
      {"cat", 20, 250, 50, false},
      {"hippopotamus and crocodile", 28, 250, 50, true},
      {"", 40, 120, 30, false},  // no fitting for an empty label
  };
  for (const Case& c : cases) {
    auto field = vu->createTextField(c.text, c.size, GAME_FONT, c.width, c.height, 0x003399, false);
    // A reference to the field's own format, so it stays valid only while the field lives.
    const platform::TextFormat& format = field->defaultTextFormat();
    EXPECT_EQ(field->text(), c.text);
    EXPECT_EQ(format.align, platform::TextFormatAlign::CENTER);
    EXPECT_EQ(format.color, 0x003399u);
    EXPECT_EQ(format.font, GAME_FONT);
    EXPECT_FALSE(field->embedFonts());
    EXPECT_FALSE(field->selectable());
    EXPECT_FALSE(field->mouseEnabled());
    // Fitting changes the font size and the position, never the box: width and height stay as
    // asked, even for a shrunk text.
    EXPECT_EQ(field->width(), c.width) << c.text;
    EXPECT_EQ(field->height(), c.height) << c.text;
    if (c.shrinks) {
      EXPECT_LT(*format.size, c.size) << c.text;
      EXPECT_LE(field->textWidth(), c.width) << c.text;
    } else {
      EXPECT_EQ(*format.size, c.size) << c.text;
    }
    // An empty label still reports the height of a line, and the centring below relies on that.
    EXPECT_GT(field->textHeight(), 0) << c.text;
    // The field itself is moved down, since the text starts at its top. In a box 50 high, text 30
    // high gives y = 25 - 15 = 10.
    EXPECT_DOUBLE_EQ(field->y(), c.height / 2.0 - field->textHeight() / 2) << c.text;
    EXPECT_EQ(field->x(), 0);
  }
  EXPECT_TRUE(vu->createTextField("x", 20, GAME_FONT, 50, 50)->embedFonts());
}

// A short Latin, Arabic or Chinese word keeps about the size asked for in the labels of the
// introduction's grid (250 x 50) and of its single view (500 x 100): the fitting is bounded by the
// word, not by a face whose lines are much taller than its letters.
TEST_F(VisualUtilsTest, AShortWordOfEachScriptKeepsAboutItsSizeInALabel) {
  struct Case {
    const char* text;
    const char* font;
    int size, width, height;
  };
  const Case cases[] = {
      {"le chat", "fonts/comicbd.ttf", 28, 250, 50},
      {"ǘ Ŵŷ Ął", "fonts/comicbd.ttf", 28, 250, 50},
      {"der Hund", "fonts/comicbd.ttf", 56, 500, 100},
      {"قطة", "fonts/AdobeArabic.ttf", 38, 250, 50},
      {"كلب", "fonts/AdobeArabic.ttf", 66, 500, 100},
      {"猫", "fonts/ARIALBD.ttf", 38, 250, 50},
      {"老师", "fonts/ARIALBD.ttf", 66, 500, 100},
  };
  for (const Case& c : cases) {
    auto field = vu->createTextField(c.text, c.size, c.font, c.width, c.height, 0, false);
    // Allows three points of shrinking, so 28 may become 25 and 66 may become 63.
    EXPECT_GE(*field->defaultTextFormat().size, c.size - 3) << c.text << " in " << c.font;
    // Leaves the fitting rule's margin of 10 pixels: 40 for the grid's labels and 90 for the
    // single view's.
    EXPECT_LE(field->textHeight(), c.height - 10) << c.text;
  }
}

TEST_F(VisualUtilsTest, AButtonIsFilledWithItsThreePicturesAndPlaced) {
  Sprite target;
  // The button is built into the sprite passed in, and the returned reference is that same sprite.
  // The third picture does not exist on purpose.
  Sprite& button = vu->createButton(target, "common/fish.png", "common/spritesheet_common.png",
                                    "common/no_such_picture.png", 1110, 750, false, 0.1);
  EXPECT_EQ(&button, &target);
  EXPECT_TRUE(traced("createButton ..."));
  // Three children are expected although one picture is missing, so the indexes and names of the
  // layers do not depend on what could be loaded.
  ASSERT_EQ(target.numChildren(), 3);
  auto* normal = dynamic_cast<platform::Bitmap*>(target.getChildAt(0));
  ASSERT_TRUE(normal && normal->bitmapData());
  // The two pictures differ in width, which shows that each went to its own layer.
  EXPECT_EQ(normal->bitmapData()->width(), 2004);
  EXPECT_TRUE(normal->smoothing());
  auto* rollover = dynamic_cast<Sprite*>(target.getChildByName("rollover"));
  ASSERT_TRUE(rollover);
  EXPECT_EQ(rollover->alpha(), 0);
  auto* rolloverPicture = dynamic_cast<platform::Bitmap*>(rollover->getChildAt(0));
  ASSERT_TRUE(rolloverPicture && rolloverPicture->bitmapData());
  EXPECT_EQ(rolloverPicture->bitmapData()->width(), 1428);
  // A picture that is not packaged leaves its layer empty rather than stopping the game.
  auto* image = dynamic_cast<Sprite*>(target.getChildByName("img"));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width(), 0);
  EXPECT_EQ(target.x(), 1110);
  EXPECT_EQ(target.y(), 750);
  EXPECT_DOUBLE_EQ(target.alpha(), 0.1);
  EXPECT_FALSE(target.buttonMode());
  Sprite other;
  // Even with no picture at all the button is completed and its hand cursor flag is set.
  vu->createButton(other, "common/none.png", "common/none.png", "common/none.png", 0, 0, true, 1);
  EXPECT_TRUE(other.buttonMode());
}

TEST_F(VisualUtilsTest, TheClockCountsMinutesAndSecondsAndStopsAt9959) {
  struct Case {
    double seconds;
    std::string shown;
  };
  // Total times since the start, in ascending order. 425 seconds are 7 x 60 + 5, shown as 07:05,
  // and 5999 are 99 x 60 + 59, the last value four digits can show; later times keep it.
  const Case cases[] = {{0, "00:00"}, {1, "00:01"}, {59, "00:59"}, {60, "01:00"}, {61, "01:01"},
                        {425, "07:05"}, {5999, "99:59"}, {6000, "99:59"}, {7000, "99:59"}};
  auto clock = makeClock();
  ASSERT_TRUE(clock->getChildByName("bmp"));
  EXPECT_EQ(clockField->x(), 10);
  EXPECT_EQ(clockField->y(), 45);
  EXPECT_EQ(clockField->defaultTextFormat().size, 24);
  EXPECT_EQ(clockField->defaultTextFormat().color, 0xFFFFFFu);
  double at = 0;
  for (const Case& c : cases) {
    // Advances only by the difference from the previous case: from 59 to 60 the clock moves one
    // second.
    seconds(c.seconds - at);
    at = c.seconds;
    EXPECT_EQ(clockText(), c.shown) << "after " << c.seconds << " s";
    EXPECT_EQ(vu->currentTime(), c.shown);
  }
}

TEST_F(VisualUtilsTest, TheClockPausesResumesResetsAndGoesQuiet) {
  struct Step {
    std::string action;
    double seconds;  // waited after the action
    std::string shown;
  };
  // Each row continues from the state the row before left, so the order is fixed. The wait of 186
  // seconds takes 6 to 192, which is 03:12. After the reset, five seconds pass without a change,
  // so a reset also stops the clock until the next start.
  const Step steps[] = {
      {"create", 3.5, "00:03"},  {"stop", 10, "00:03"},   {"start", 2, "00:05"},
      {"start", 1, "00:06"},     // a second start does not count twice
      {"wait", 186, "03:12"},    {"reset", 0, "00:00"},   {"wait", 5, "00:00"},
      {"start", 61, "01:01"},    {"dispose", 20, "01:01"},
  };
  // An action that matches none of the names, such as wait, only lets time pass.
  for (const Step& s : steps) {
    if (s.action == "create") makeClock();
    if (s.action == "stop") vu->stopTimer();
    if (s.action == "start") vu->startTimer();
    if (s.action == "reset") vu->resetTimer();
    if (s.action == "dispose") vu->disposeTimer();
    seconds(s.seconds);
    EXPECT_EQ(clockText(), s.shown) << "after " << s.action;
  }
}

TEST_F(VisualUtilsTest, ANewClockGoesOnFromTheCountersAtOneSecondASecond) {
  auto firstClock = makeClock();
  seconds(4);
  // Saved before the next makeClock call points clockField at the new field.
  auto* first = clockField;
  auto secondClock = makeClock();
  // The new field shows its initial text until the next tick, although the counters already stand
  // at 4.
  EXPECT_EQ(clockText(), "00:00");
  seconds(3);
  // 4 + 3 seconds. If the first clock's ticking had gone on beside the second's, the counters
  // would have run twice as fast and shown 00:10.
  EXPECT_EQ(clockText(), "00:07");
  EXPECT_EQ(first->text(), "00:04");
  vu->resetTimer();
  makeClock();
  seconds(2);
  EXPECT_EQ(clockText(), "00:02");
}

TEST(VisualUtilsLifetime, TheClockStopsWithItsOwner) {
  // There is no stage here, so the test switches the runtime to virtual time itself, before the
  // clock is created.
  platform::Runtime::instance().useVirtualClock();
  auto vu = std::make_shared<VisualUtils>();
  auto clock = vu->createTimer();
  auto* field = dynamic_cast<platform::TextField*>(clock->getChildAt(1));
  platform::Runtime::instance().advance(2000);
  EXPECT_EQ(field->text(), "00:02");
  // Drops the test's only reference to the factory, while the clock sprite keeps the field alive
  // to be read. A tick that still got through would move the text on from 00:02.
  vu.reset();
  platform::Runtime::instance().advance(5000);
  EXPECT_EQ(field->text(), "00:02");
}

}  // namespace
