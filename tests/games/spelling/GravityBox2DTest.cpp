/*
 * Drops boxes into a chosen column of the pit, steps the world by hand and reads back positions,
 * body types and child sprites. Sprites are measured in pixels, bodies and checkLimit in metres,
 * with 1 px = 0.05 m; y grows downwards, so a higher box has the smaller y. _boxBodyArray keeps
 * the boxes in the order they were dropped, and the tests index it that way. Destroying boxes only
 * records a threshold and a flag; the next updateWorld frees the boxes above it. The "+1" effects
 * follow the clock that advance() moves, not the world steps.
 */
#include "games/spelling/GravityBox2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GravityBox2DFixture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/LiveWork.h"
#include "platform/physics/PhysicsBody.h"

namespace gravity_test {
namespace {

// Where settled boxes of 150 px stand in a column of the game's pit (floor top at 482.5 px), from
// the bottom up, in pixels; the engine keeps them a hair apart.
const std::vector<double> SETTLED_Y = {407.5, 257.5, 107.5, -42.5, -192.5, -342.5};
constexpr double SETTLED_TOLERANCE = 3;
// Centres of the columns in pixels, 155 apart: boxes of 150 px leave 5 px between neighbours, so a
// column falls and stacks without touching the next.
const double COLUMN_X[] = {85, 240, 395, 550};

TEST_F(GravityBox2DTest, BoxesDropIntoFourColumnsAndSettleOnTheFloorAsStaticBodies) {
  // No settling between the drops: the four boxes fall at the same time. The id equals both the
  // column and the index in _boxBodyArray, which the checks below rely on.
  for (int column = 0; column < GravityBox2D::COLUMNS; ++column) dropInColumn(column, column);
  settle();
  ASSERT_EQ(pit->boxesOnScreenCount(), 4);
  for (int column = 0; column < GravityBox2D::COLUMNS; ++column) {
    SCOPED_TRACE("column " + std::to_string(column));
    const GravityBox2D::BoxRecord& box = pit->_boxBodyArray[column];
    EXPECT_EQ(box.id, column);
    EXPECT_NEAR(box.sprite->x(), COLUMN_X[column], 1e-3) << "boxes fall straight down";
    EXPECT_NEAR(box.sprite->y(), SETTLED_Y[0], SETTLED_TOLERANCE);
    EXPECT_EQ(box.body->type(), platform::BodyType::Static);
    EXPECT_EQ(box.sprite->rotation(), 0);
  }
}

TEST_F(GravityBox2DTest, AColumnStacksItsBoxesOneOnAnother) {
  for (int i = 0; i < 6; ++i) {
    // Each box must be at rest before the next one drops, otherwise the stack would be measured
    // while it is still moving.
    dropInColumn(i, 2);
    settle();
  }
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("box " + std::to_string(i));
    EXPECT_NEAR(pit->_boxBodyArray[i].sprite->y(), SETTLED_Y[i], SETTLED_TOLERANCE);
    EXPECT_NEAR(pit->_boxBodyArray[i].sprite->x(), COLUMN_X[2], 1e-3);
  }
  // The game's line lies at -10 m: five boxes stay under it, a sixth stands above it.
  EXPECT_NEAR(pit->checkLimit(), -17.125, SETTLED_TOLERANCE * GravityBox2D::PHYSICS_SCALE);
  // Leaving out the newest box makes the fifth the highest: -192.5 px x 0.05 = -9.625 m. The
  // tolerance of 3 px is 0.15 m, so even its upper end, -9.775 m, stays under the line.
  EXPECT_NEAR(pit->checkLimit(1), -9.625, SETTLED_TOLERANCE * GravityBox2D::PHYSICS_SCALE);
  EXPECT_GT(pit->checkLimit(1), -10);
}

TEST_F(GravityBox2DTest, ANewBoxStartsAtTheDropHeightAndPassesTheLineWithinAThirdOfTheShortestDropInterval) {
  dropInColumn(0, 0);
  const GravityBox2D::BoxRecord& box = pit->_boxBodyArray[0];
  EXPECT_NEAR(box.sprite->y(), -400, 1e-3);
  EXPECT_NEAR(box.body->velocityY(), GravityBox2D::INITIAL_SPEED, 1e-3);
  // -20 m + 10 t + 5 t² passes -10 m at t = 0.73 s, 44 steps of 1/60 s.
  steps(40);
  // After 40 steps (0.67 s) the sum above gives about -11.1 m, still over the line; after 46 steps
  // (0.77 s) about -9.4 m, past it.
  EXPECT_LT(pit->checkLimit(), -10);
  steps(6);
  EXPECT_GT(pit->checkLimit(), -10);
}

TEST_F(GravityBox2DTest, DestroyingAnIdRemovesEachOfItsBoxesWithARisingPlusOne) {
  // Column 0: ids 7, 1, 7 from the bottom; column 1: 7, 2; column 3: 3.
  for (const auto& [id, column] : std::vector<std::pair<int, int>>{{7, 0}, {7, 1}, {3, 3}, {1, 0}, {2, 1}, {7, 0}}) {
    dropInColumn(id, column);
    settle();
  }
  // Taken before the destroy, because the records go with their boxes. The order is that of
  // _boxBodyArray, and the effects are expected in the same order.
  std::vector<platform::Point> centres;
  for (const auto& box : pit->_boxBodyArray)
    if (box.id == 7) centres.push_back({box.sprite->x(), box.sprite->y()});
  // Box 0 lies on the floor of column 0. As y grows downwards, the deepest destroyed box is the
  // one with the greatest y.
  const double deepest = pit->_boxBodyArray[0].body->y();

  EXPECT_EQ(pit->destroyBoxWithId(7), 3);
  ASSERT_EQ(pit->boxesOnScreenCount(), 3);
  EXPECT_EQ(ids(), (std::vector<int>{3, 1, 2})) << "the others keep their order";
  EXPECT_TRUE(pit->_allAwake);
  EXPECT_DOUBLE_EQ(pit->_max_y_destroied, deepest);

  const std::vector<platform::Sprite*> effects = plusOnes();
  ASSERT_EQ(effects.size(), 3u);
  for (std::size_t i = 0; i < effects.size(); ++i) {
    EXPECT_DOUBLE_EQ(effects[i]->x(), centres[i].x - 50);
    EXPECT_DOUBLE_EQ(effects[i]->y(), centres[i].y - 60);
  }

  // The next update frees every box higher than the deepest destroyed one, in every column; the
  // box on the floor of column 3 is no higher.
  pit->updateWorld();
  for (int i : {1, 2}) EXPECT_EQ(pit->_boxBodyArray[i].body->type(), platform::BodyType::Dynamic) << ids()[i];
  EXPECT_FALSE(pit->_allAwake);
  EXPECT_EQ(pit->_max_y_destroied, 0);

  settle();
  // One box is left in each of columns 0, 1 and 3, so all three must end at floor height.
  for (const auto& box : pit->_boxBodyArray) {
    SCOPED_TRACE("id " + std::to_string(box.id));
    EXPECT_NEAR(box.sprite->y(), SETTLED_Y[0], SETTLED_TOLERANCE) << "each fell into the gap below it";
    EXPECT_EQ(box.body->type(), platform::BodyType::Static);
  }

  // The effects rise 30 px and fade out in 1.5 s, then leave the pit.
  advance(750);
  ASSERT_EQ(plusOnes().size(), 3u);
  EXPECT_LT(plusOnes()[0]->y(), centres[0].y - 60);
  EXPECT_LT(plusOnes()[0]->alpha(), 1);
  // 750 + 800 = 1550 ms, just past the 1.5 s of the effect. The steps made by settle() do not
  // count towards it.
  advance(800);
  EXPECT_TRUE(plusOnes().empty());
  EXPECT_TRUE(platform::liveWorkOf(*pit).empty());
}

TEST_F(GravityBox2DTest, ADestroyedBoxLeavesNothingOfItsOutlineOnScreen) {
  pit->setX(100);
  // Read while the pit is still empty, as the colour to compare with later. Column 0 is centred at
  // 85, so with the pit moved by 100 the box covers x 110 to 260 and its left edge falls on pixel
  // 111.
  const std::uint32_t empty = stage->pixel(111, 407);
  dropInColumn(1, 0);
  settle();
  // The left edge of the box on the floor of column 0 (x 110 to 260 on the stage).
  ASSERT_NE(stage->pixel(111, 407), empty);
  pit->destroyBoxWithId(1);
  advance(1600);  // the "+1" gone as well
  EXPECT_EQ(stage->pixel(111, 407), empty);
  // The middle of the top edge: x = 100 + 85, y = 407.5 - 75 = 332.5.
  EXPECT_EQ(stage->pixel(185, 333), empty);
}

TEST_F(GravityBox2DTest, AnIdWithoutBoxesChangesNothing) {
  dropInColumn(1, 0);
  settle();
  EXPECT_EQ(pit->destroyBoxWithId(5), 0);
  EXPECT_EQ(pit->boxesOnScreenCount(), 1);
  EXPECT_TRUE(plusOnes().empty());
  // The updates inside settle() have already cleared the flag, so true here could only come from
  // the destroy call.
  EXPECT_FALSE(pit->_allAwake);
  pit->updateWorld();
  EXPECT_EQ(pit->_boxBodyArray[0].body->type(), platform::BodyType::Static);
}

TEST_F(GravityBox2DTest, TheWakeRuleFreesOnlyBoxesStrictlyAboveItsThreshold) {
  // Column 0 holds 1, 2, 7, 8 from the bottom; column 3 holds 3, 4, 5, 6. The fourth box of a
  // column stands above the pit's origin.
  for (const auto& [id, column] :
       std::vector<std::pair<int, int>>{{1, 0}, {3, 3}, {2, 0}, {4, 3}, {5, 3}, {7, 0}, {6, 3}, {8, 0}}) {
    dropInColumn(id, column);
    settle();
  }
  // Looks a box up by id because indexes shift when a box is destroyed. The reference points into
  // _boxBodyArray, so fetch it anew after a removal; asking for a destroyed id throws.
  auto box = [&](int id) -> const GravityBox2D::BoxRecord& {
    for (const auto& b : pit->_boxBodyArray)
      if (b.id == id) return b;
    throw std::logic_error("no box " + std::to_string(id));
  };
  auto type = [&](int id) { return box(id).body->type(); };
  using platform::BodyType;
  ASSERT_GT(box(5).body->y(), 0);
  ASSERT_LT(box(6).body->y(), 0);
  ASSERT_LT(box(8).body->y(), 0);

  // Every destroyed box above the origin: the threshold is 0, in every column.
  pit->destroyBoxWithId(6);
  // Box 6 stood at about -42.5 px, or -2.1 m. The threshold starts at 0 and only a greater y
  // raises it, so a negative one leaves it at 0.
  EXPECT_EQ(pit->_max_y_destroied, 0);
  pit->updateWorld();
  EXPECT_EQ(type(8), BodyType::Dynamic) << "above the origin, in another column";
  for (int id : {1, 2, 3, 4, 5, 7}) EXPECT_EQ(type(id), BodyType::Static) << id;
  settle();

  // A box exactly at the threshold stays; those above it are freed.
  pit->_allAwake = true;
  // Sets the state a destroy would leave, with the threshold equal to the height of box 2 to the
  // last bit, which tells "above" from "at or above". Box 4 stands in the same row of column 3,
  // where a hair decides its side, so it is not checked.
  pit->_max_y_destroied = box(2).body->y();
  pit->updateWorld();
  EXPECT_EQ(type(2), BodyType::Static);
  EXPECT_EQ(type(7), BodyType::Dynamic);
  EXPECT_EQ(type(8), BodyType::Dynamic);
  EXPECT_EQ(type(1), BodyType::Static);
  EXPECT_EQ(type(3), BodyType::Static);
}

TEST_F(GravityBox2DTest, APictureIsCentredAndScaledToFitTheBoxNeverEnlarged) {
  struct Case {
    int width, height;
    double shownWidth, shownHeight;
  };
  // The scales are 0.45, 0.9 and 0.6. The longer side of a large picture becomes 135 px, nine
  // tenths of the box, and the other side keeps the proportion: 200 x 0.45 = 90.
  const Case cases[] = {{300, 200, 135, 90}, {150, 150, 135, 135}, {100, 80, 60, 48}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    pit->removeAllBoxes();
    auto pixels = std::make_shared<platform::BitmapData>(c.width, c.height, false, 0xFF3366CC);
    auto picture = std::make_shared<platform::Bitmap>(pixels);
    // The raw pointer stays valid because the test keeps its own share in picture; only a copy of
    // the shared pointer goes to the pit.
    platform::Bitmap* shown = picture.get();
    dropInColumn(0, 0, picture);
    EXPECT_NEAR(shown->width(), c.shownWidth, 1e-9);
    EXPECT_NEAR(shown->height(), c.shownHeight, 1e-9);
    EXPECT_DOUBLE_EQ(shown->x(), -c.shownWidth / 2);
    EXPECT_DOUBLE_EQ(shown->y(), -c.shownHeight / 2);
    EXPECT_TRUE(shown->smoothing());
    EXPECT_EQ(shown->bitmapData(), pixels) << "the caller's pixels, not a copy";

    const GravityBox2D::BoxRecord& box = pit->_boxBodyArray[0];
    ASSERT_NE(box.bitmap, nullptr);
    EXPECT_EQ(box.sprite->getChildIndex(box.bitmap), 0) << "the background lies under the picture";
    // The copy is scaled from the 152 px of the shared background down to the 150 px of the box,
    // then centred by -75.
    EXPECT_DOUBLE_EQ(box.bitmap->width(), 150);
    EXPECT_DOUBLE_EQ(box.bitmap->height(), 150);
    EXPECT_DOUBLE_EQ(box.bitmap->x(), -75);
    EXPECT_DOUBLE_EQ(box.bitmap->y(), -75);
    EXPECT_NE(box.bitmap->bitmapData(), pit->_boxBgBitmap) << "each box has its own copy";
  }
  // The background: white inside a black outline, in a picture of the square's outer extent.
  EXPECT_EQ(pit->_boxBgBitmap->width(), 152);
  EXPECT_EQ(pit->_boxBgBitmap->getPixel32(76, 76), 0xFFFFFFFFu);
  EXPECT_EQ(pit->_boxBgBitmap->getPixel32(76, 1), 0xFF000000u);
  EXPECT_EQ(pit->_boxBgBitmap->getPixel32(0, 0) >> 24, 0u) << "round corners";
}

TEST_F(GravityBox2DTest, ABoxWithoutAPictureIsSimulatedButDrawsNothing) {
  // With no child sprites the record must still carry a body, since falling and destroying work on
  // that alone.
  dropInColumn(4, 1, nullptr);
  settle();
  const GravityBox2D::BoxRecord& box = pit->_boxBodyArray[0];
  EXPECT_EQ(box.bitmap, nullptr);
  EXPECT_EQ(box.sprite->numChildren(), 0);
  EXPECT_NEAR(box.sprite->y(), SETTLED_Y[0], SETTLED_TOLERANCE);
  EXPECT_EQ(pit->destroyBoxWithId(4), 1);
  EXPECT_EQ(pit->boxesOnScreenCount(), 0);
}

TEST_F(GravityBox2DTest, TheHeightQueryLeavesOutTheNewestBoxes) {
  // 900 lies far below the floor, which is at about 24 m. As smaller means higher, an empty pit
  // can never read as having crossed the line at -10.
  EXPECT_EQ(pit->checkLimit(), 900) << "an empty pit";
  dropInColumn(0, 0);
  settle();
  dropInColumn(1, 0);
  settle();
  const double lower = pit->_boxBodyArray[0].body->y(), upper = pit->_boxBodyArray[1].body->y();
  EXPECT_DOUBLE_EQ(pit->checkLimit(), upper);
  EXPECT_DOUBLE_EQ(pit->checkLimit(1), lower);
  // Leaving out as many boxes as there are, or more, counts as an empty pit.
  EXPECT_EQ(pit->checkLimit(2), 900);
  EXPECT_EQ(pit->checkLimit(5), 900);
}

TEST_F(GravityBox2DTest, EmptyingThePitLeavesTheRunningEffectsToFinish) {
  dropInColumn(1, 0);
  dropInColumn(2, 3);
  settle();
  pit->destroyBoxWithId(1);
  pit->removeAllBoxes();
  EXPECT_EQ(pit->boxesOnScreenCount(), 0);
  EXPECT_EQ(pit->checkLimit(), 900);
  EXPECT_TRUE(pit->_allAwake) << "left as it was";
  EXPECT_EQ(plusOnes().size(), 1u);
  advance(1550);
  EXPECT_TRUE(plusOnes().empty());
  // Without the debug layer the pit has no lasting child, so boxes and effects together must bring
  // the count back to 0.
  EXPECT_EQ(pit->numChildren(), 0);
}

TEST_F(GravityBox2DTest, TheSamePlayMovesTheBoxesTheSameWay) {
  auto play = [&] {
    pit = std::make_shared<GravityBox2D>(700, 1200, 150);
    // A box needs about 2 s, some 120 steps, to reach the floor, so with a drop every 50 steps
    // several are in the air at once. dropInColumn seeds the draws anew each time, so both runs
    // get the same ones.
    for (int i = 0; i < 5; ++i) {
      dropInColumn(i, i % 2);
      steps(50);
    }
    pit->destroyBoxWithId(0);
    steps(100);
    std::vector<double> heights;
    for (const auto& box : pit->_boxBodyArray) heights.push_back(box.body->y());
    return heights;
  };
  // Exact equality of the doubles, with no tolerance: the smallest difference in the order of the
  // calculations would show.
  EXPECT_EQ(play(), play());
}

TEST_F(GravityBox2DTest, TheFirstUpdateAppliesTheWakeRuleAtTheOrigin) {
  EXPECT_TRUE(pit->_allAwake);
  EXPECT_EQ(pit->_max_y_destroied, 0);
  // A new pit starts with the flag up and the threshold at 0, so the first update runs the rule
  // even with no boxes and then clears the flag.
  pit->updateWorld();
  EXPECT_FALSE(pit->_allAwake);
  EXPECT_EQ(pit->boxesOnScreenCount(), 0);
}

TEST_F(GravityBox2DTest, TheDebugLayerDrawsTheShapesUnderEverything) {
  EXPECT_EQ(pit->_physicsDebug, nullptr);
  pit = std::make_shared<GravityBox2D>(700, 1200, 150, true);
  ASSERT_NE(pit->_physicsDebug, nullptr);
  EXPECT_EQ(pit->getChildIndex(pit->_physicsDebug), 0);
  dropInColumn(0, 0);
  pit->updateWorld();
  // The floor, the two walls and the box.
  const platform::Rectangle drawn = pit->_physicsDebug->graphics().rect();
  // The walls reach 5 px beyond the pit's 0 to 700, and the lowest edge is 15 px under the floor
  // top. The box is still near its drop height, from about -475 to -325, so it widens none of the
  // four edges.
  EXPECT_NEAR(drawn.x, -5, 1e-6);
  EXPECT_NEAR(drawn.y, -710, 1e-6);
  EXPECT_NEAR(drawn.x + drawn.width, 705, 1e-6);
  EXPECT_NEAR(drawn.y + drawn.height, 497.5, 1e-6);
  EXPECT_EQ(pit->_physicsDebug->numChildren(), 0);
}

}  // namespace
}  // namespace gravity_test
