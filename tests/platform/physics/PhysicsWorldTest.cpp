/*
 * Drives the physics world through falling, stacking, sleeping and refused shapes at a fixed step
 * of 1/60 s. Pit sets up a world with a static floor; drop() adds a box above it, and settle()
 * steps until the given boxes sleep. The y axis points down: gravity is +10, and a box higher in a
 * stack has the smaller y.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

using platform::BodyType;
using platform::Material;
using platform::PhysicsBody;
using platform::PhysicsWorld;

namespace {

// The falling-box pit of the word-attack game, in metres: a floor whose top is at 24.125, boxes of
// 7.5 dropped from -20 at 10 m/s.
constexpr double STEP = 1.0 / 60;
constexpr double FLOOR_Y = 24.5;
constexpr double FLOOR_HALF_HEIGHT = 0.375;
// Gives the resting heights used below: the floor's top at 24.125 less 3.75 is 20.375, and each
// box on top takes off another 7.5, so 12.875 and then 5.375.
constexpr double BOX_HALF = 3.75;
constexpr double DROP_Y = -20;
// The values are density, friction and bounce, in that order, as the refused cases at the end vary
// them.
const Material FLOOR{100, 1, 0};
const Material BOX{0.01, 1, 0.2};

struct Pit {
  PhysicsWorld world{0, 10};
  Pit() { world.createBody(BodyType::Static, 17.5, FLOOR_Y)->addBox(17.5, FLOOR_HALF_HEIGHT, FLOOR); }

  // The world keeps the body; the pointer is good until destroyBody().
  PhysicsBody* drop(double x = 4.25) {
    PhysicsBody* box = world.createBody(BodyType::Dynamic, x, DROP_Y);
    box->addBox(BOX_HALF, BOX_HALF, BOX);
    // Without rotation the angle stays exactly 0, which the first test checks.
    box->setFixedRotation(true);
    box->setLinearVelocity(0, 10);
    return box;
  }
  // Steps until every box sleeps; returns the world time that took, or -1.
  double settle(const std::vector<PhysicsBody*>& boxes, double limit = 20) {
    // The time is taken before the step, so boxes asleep after the first step give 0. Callers ask
    // for more than 0, which rules out both that and the -1.
    for (double t = 0; t < limit; t += STEP) {
      world.step(STEP, 10, 10);
      bool asleep = true;
      for (auto* b : boxes) asleep = asleep && !b->isAwake();
      if (asleep) return t;
    }
    return -1;
  }
};

}  // namespace

TEST(PhysicsWorld, ABoxDroppedOnTheFloorComesToRestOnIt) {
  Pit pit;
  PhysicsBody* box = pit.drop();
  // 40.375 m at 10 m/s under 10 m/s²: about 2.01 s of fall, then the bounce dies out.
  double fell = -1;
  for (double t = 0; t < 5 && fell < 0; t += STEP) {
    pit.world.step(STEP, 10, 10);
    // Just short of the resting 20.375, so the first landing counts and not the end of the bounce.
    if (box->y() > 20.3) fell = t;
  }
  EXPECT_NEAR(fell, 2.01, 0.1);
  EXPECT_GT(pit.settle({box}), 0);
  EXPECT_NEAR(box->y(), 20.375, 0.02);
  EXPECT_NEAR(box->x(), 4.25, 1e-6);
  EXPECT_DOUBLE_EQ(box->angle(), 0);
  EXPECT_NEAR(box->velocityY(), 0, 1e-3);
}

TEST(PhysicsWorld, StacksAndTheirSupport) {
  struct Case {
    const char* name;
    int boxes;
    int destroyed;  // index of the box destroyed after settling, -1 for none
    std::vector<double> restingY;  // of the remaining boxes, oldest first
  };
  const std::vector<Case> cases = {
      {"two boxes stack", 2, -1, {20.375, 12.875}},
      {"three boxes stack", 3, -1, {20.375, 12.875, 5.375}},
      {"the upper box falls into the gap", 2, 0, {20.375}},
      {"both upper boxes close the gap", 3, 0, {20.375, 12.875}},
      {"the top box leaves the stack standing", 3, 2, {20.375, 12.875}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pit pit;
    std::vector<PhysicsBody*> boxes;
    for (int i = 0; i < c.boxes; ++i) {
      boxes.push_back(pit.drop());
      // Every box starts at the same spot, so the one before must have landed first. This also
      // makes index 0 the lowest box.
      ASSERT_GT(pit.settle(boxes), 0);
    }
    if (c.destroyed >= 0) {
      pit.world.destroyBody(boxes[c.destroyed]);
      // The pointer is dead after destroyBody(), and settle() would read it.
      boxes.erase(boxes.begin() + c.destroyed);
      ASSERT_GT(pit.settle(boxes), 0);
    }
    ASSERT_EQ(boxes.size(), c.restingY.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) EXPECT_NEAR(boxes[i]->y(), c.restingY[i], 0.05) << i;
    // The extra body is the floor.
    EXPECT_EQ(pit.world.bodyCount(), boxes.size() + 1);
  }
}

TEST(PhysicsWorld, StaticBodiesStayAndDynamicOnesWakeAtOnce) {
  Pit pit;
  PhysicsBody* box = pit.drop();
  box->setType(BodyType::Static);
  EXPECT_EQ(box->type(), BodyType::Static);
  for (int i = 0; i < 60; ++i) pit.world.step(STEP, 10, 10);
  EXPECT_DOUBLE_EQ(box->y(), DROP_Y);

  // Put to sleep first, so that being awake afterwards can only come from the change of type.
  box->setAwake(false);
  box->setType(BodyType::Dynamic);
  EXPECT_EQ(box->type(), BodyType::Dynamic);
  EXPECT_TRUE(box->isAwake());
  pit.world.step(STEP, 10, 10);
  EXPECT_GT(box->y(), DROP_Y);

  box->setAwake(false);
  pit.world.step(STEP, 10, 10);
  // Nothing supports the box in mid-air, so an unchanged y shows that gravity skips a sleeping
  // body.
  const double asleepAt = box->y();
  pit.world.step(STEP, 10, 10);
  EXPECT_DOUBLE_EQ(box->y(), asleepAt);
}

TEST(PhysicsWorld, ABoxTheEngineCannotTakeIsRefusedAndHarmsNoOther) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    double halfWidth;
    double halfHeight;
    Material material;
    bool added;
  };
  // The plank has an area of 4 * 0.02 = 0.08 and is taken; a square of 2e-5 has 4e-10 and is not.
  // Two negative halves multiply to a positive area, so testing the area alone would let them
  // through.
  const std::vector<Case> cases = {
      {"the game's box", BOX_HALF, BOX_HALF, BOX, true},
      {"a thin plank", 2, 0.01, BOX, true},
      {"no width", 0, BOX_HALF, BOX, false},
      {"no size at all", 0, 0, BOX, false},
      {"a negative half height", BOX_HALF, -BOX_HALF, BOX, false},
      {"both halves negative", -BOX_HALF, -BOX_HALF, BOX, false},
      {"too small to have an area", 1e-5, 1e-5, BOX, false},
      {"an endless width", inf, BOX_HALF, BOX, false},
      {"a size that is no number", nan, BOX_HALF, BOX, false},
      {"too large to weigh", 1e10, 1e10, BOX, false},
      {"a negative density", BOX_HALF, BOX_HALF, {-1, 1, 0.2}, false},
      {"a density that is no number", BOX_HALF, BOX_HALF, {nan, 1, 0.2}, false},
      {"a friction that is no number", BOX_HALF, BOX_HALF, {0.01, nan, 0.2}, false},
      {"an endless bounce", BOX_HALF, BOX_HALF, {0.01, 1, inf}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pit pit;
    // The body exists even if its box is refused. At x = 20 it is clear of the other box, which
    // spans 0.5 to 8.
    PhysicsBody* odd = pit.world.createBody(BodyType::Dynamic, 20, DROP_Y);
    EXPECT_EQ(odd->addBox(c.halfWidth, c.halfHeight, c.material), c.added);
    PhysicsBody* box = pit.drop();
    // 300 steps are 5 s, well past the fall of about 2 s.
    for (int i = 0; i < 300; ++i) pit.world.step(STEP, 10, 10);
    EXPECT_TRUE(std::isfinite(odd->x()) && std::isfinite(odd->y()));
    EXPECT_NEAR(box->y(), 20.375, 0.05) << "the box beside it still lands on the floor";
  }
}
