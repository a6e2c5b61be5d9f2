/*
 * Pins the geometry of display objects: bounds in their own, a parent's and the stage's
 * coordinates, the scale that results from setting a size, and hits by point or by object. The
 * tests build small trees, largely from one filled 100 x 50 box, transform them and compare the
 * result with figures worked out by hand. Results of rotation are compared within 1e-9, since
 * sines and cosines round. Each test builds its own objects, so none depends on what another left
 * behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform;

namespace {

// A 100 x 50 box at the origin of its own coordinates.
std::shared_ptr<Shape> box(double thickness = NAN) {
  auto s = std::make_shared<Shape>();
  // A NaN thickness gives no outline, so the default box measures exactly 100 x 50; a real
  // thickness widens getBounds.
  s->graphics().lineStyle(thickness, 0);
  s->graphics().beginFill(0x00FF00);
  s->graphics().drawRect(0, 0, 100, 50);
  return s;
}

void expectRect(const Rectangle& actual, const Rectangle& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.width, expected.width, 1e-9);
  EXPECT_NEAR(actual.height, expected.height, 1e-9);
}

}  // namespace

// inParent is the upright rectangle around the transformed box. Mirrored at x 10, the box runs
// from 10 - 100 = -90 to 10. A quarter turn takes (x, y) to (-y, x), giving -50..0 across and
// 0..100 down. Turned by 180 and mirrored in y, the two flips of y cancel and only x is negated.
TEST(BoundsTest, SizeFollowsTheTransform) {
  // At 45 degrees a w x h box spans (w + h) / sqrt(2) both ways, here 150 / 1.414, about 106.07.
  const double diagonal = 150 / std::sqrt(2.0);
  struct Case {
    const char* what;
    std::function<void(DisplayObject&)> transform;
    Rectangle inParent;
  } cases[] = {
      {"moved", [](DisplayObject& o) { o.setX(10); o.setY(5); }, {10, 5, 100, 50}},
      {"scaled", [](DisplayObject& o) { o.setScaleX(2); o.setScaleY(0.5); }, {0, 0, 200, 25}},
      {"mirrored", [](DisplayObject& o) { o.setX(10); o.setScaleX(-1); }, {-90, 0, 100, 50}},
      {"turned a quarter", [](DisplayObject& o) { o.setRotation(90); }, {-50, 0, 50, 100}},
      {"turned an eighth", [](DisplayObject& o) { o.setRotation(45); }, {-50 / std::sqrt(2.0), 0, diagonal, diagonal}},
      {"turned and mirrored", [](DisplayObject& o) { o.setRotation(180); o.setScaleY(-1); }, {-100, 0, 100, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto parent = std::make_shared<Sprite>();
    auto* shape = parent->addChild(box());
    c.transform(*shape);
    expectRect(shape->getBounds(parent.get()), c.inParent);
    // Width and height are measured in the parent's coordinates; the bounds in the shape's own
    // coordinates, checked below, ignore its transform.
    EXPECT_NEAR(shape->width(), c.inParent.width, 1e-9);
    EXPECT_NEAR(shape->height(), c.inParent.height, 1e-9);
    expectRect(shape->getBounds(shape), {0, 0, 100, 50});
  }
}

TEST(BoundsTest, ContainersHoldHiddenChildrenAndEmptyObjectsMeasureNothing) {
  auto page = std::make_shared<Sprite>();
  EXPECT_EQ(page->width(), 0);
  EXPECT_EQ(page->height(), 0);
  // No scale turns a width of 0 into 300, so the request changes nothing.
  page->setWidth(300);
  EXPECT_EQ(page->scaleX(), 1) << "an empty object keeps its scale";

  auto* shown = page->addChild(box());
  auto* hidden = page->addChild(box());
  hidden->setX(200);
  hidden->setY(100);
  hidden->setVisible(false);
  // The hidden box counts: it ends at 200 + 100 = 300 and 100 + 50 = 150. Once the shown box moves
  // to -20, the page spans -20 to 300, hence 320.
  expectRect(page->getBounds(page.get()), {0, 0, 300, 150});
  shown->setX(-20);
  EXPECT_EQ(page->width(), 320);
}

// A line lies half on either side of the edge, so thickness 4 adds 2 on each side: 100 + 2 + 2 =
// 104.
TEST(BoundsTest, LinesWidenBoundsButNotRect) {
  auto shape = box(4);
  expectRect(shape->getBounds(shape.get()), {-2, -2, 104, 54});
  expectRect(shape->getRect(shape.get()), {0, 0, 100, 50});
}

// The new scale is the wanted size over the unscaled size, with the old sign kept: from scale -1,
// width 50 gives -(50 / 100) = -0.5.
TEST(BoundsTest, SettingSizeChangesScaleAndKeepsMirroring) {
  struct Case {
    double scaleX, newWidth, expectScaleX;
  } cases[] = {
      {1, 50, 0.5},
      {-1, 50, -0.5},
      {2, 300, 3},
  };
  for (const auto& c : cases) {
    auto shape = box();
    shape->setScaleX(c.scaleX);
    shape->setWidth(c.newWidth);
    EXPECT_NEAR(shape->scaleX(), c.expectScaleX, 1e-9);
    EXPECT_NEAR(shape->width(), c.newWidth, 1e-9);
  }
  auto shape = box();
  shape->setHeight(200);
  EXPECT_NEAR(shape->scaleY(), 4, 1e-9);
  // Setting a property by name takes the same path to the scale, 25 / 100 = 0.25; an unknown name
  // is reported by false.
  EXPECT_TRUE(shape->setNumber("width", 25));
  EXPECT_NEAR(*shape->getNumber("scaleX"), 0.25, 1e-9);
  EXPECT_FALSE(shape->setNumber("volume", 1));
}

// At scale 0 the current size is 0 and gives no ratio, so the unscaled size has to serve: height
// 100 over 50 gives scale 2. The other axis keeps its scale, even when that is 0.
TEST(BoundsTest, SettingSizeOnAnObjectScaledToZeroScalesFromItsOwnSize) {
  struct Case {
    const char* name;
    double scaleX, scaleY;
    bool setWidth;  // else the height
    double value;
    double expectScaleX, expectScaleY;
  } cases[] = {
      {"parked at height 0, shown again", 1, 0, false, 50, 1, 1},
      {"parked at height 0, doubled", 3, 0, false, 100, 3, 2},
      {"parked at width 0", 0, 1, true, 25, 0.25, 1},
      {"both scales 0: only the axis set comes back", 0, 0, false, 25, 0, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto keyboard = std::make_shared<Sprite>();
    keyboard->addChild(box());  // 100 x 50
    keyboard->setScaleX(c.scaleX);
    keyboard->setScaleY(c.scaleY);
    if (c.setWidth)
      keyboard->setWidth(c.value);
    else
      keyboard->setHeight(c.value);
    EXPECT_NEAR(keyboard->scaleX(), c.expectScaleX, 1e-9);
    EXPECT_NEAR(keyboard->scaleY(), c.expectScaleY, 1e-9);
    // The row whose scaleX stays 0 remains collapsed across, so its measured size is not checked.
    if (c.expectScaleX != 0) EXPECT_NEAR(c.setWidth ? keyboard->width() : keyboard->height(), c.value, 1e-9);
  }
  // With nothing in it there is no size to scale from.
  auto empty = std::make_shared<Sprite>();
  empty->setScaleY(0);
  empty->setHeight(40);
  EXPECT_EQ(empty->scaleY(), 0);
}

TEST(BoundsTest, CoordinatesThroughNestedTransforms) {
  Stage stage(800, 600);
  auto page = std::make_shared<Sprite>();
  page->setX(100);
  page->setScaleX(2);
  page->setScaleY(2);
  auto* shape = page->addChild(box());
  shape->setX(5);
  shape->setY(5);
  stage.addChild(page);

  // Scales apply before the outer offset: x is 100 + 2 * 5 = 110, y is 2 * 5 = 10, and the size
  // doubles. A null target gives the same result as the stage here.
  expectRect(shape->getBounds(&stage), {110, 10, 200, 100});
  expectRect(shape->getBounds(nullptr), {110, 10, 200, 100});
  const Point global = shape->localToGlobal({10, 10});
  EXPECT_NEAR(global.x, 130, 1e-9);
  EXPECT_NEAR(global.y, 30, 1e-9);
  const Point back = shape->globalToLocal(global);
  EXPECT_NEAR(back.x, 10, 1e-9);

  // With a rotation in the chain, only the round trip is checked: out to the stage and back must
  // return the starting point.
  page->setRotation(30);
  const Point turned = shape->globalToLocal(shape->localToGlobal({42, -7}));
  EXPECT_NEAR(turned.x, 42, 1e-9);
  EXPECT_NEAR(turned.y, -7, 1e-9);
  EXPECT_NEAR(page->rotation(), 30, 1e-9);
  page->setRotation(270);
  EXPECT_NEAR(page->rotation(), -90, 1e-9) << "rotation reads back within -180..180";
}

// The circle's box covers 100..200 by 0..100 on the stage. Point (105, 5) is inside it but about
// 63.6 from the centre at (150, 50), beyond the radius of 50, so only the box test hits.
TEST(BoundsTest, HitTestsByBoxAndByShape) {
  Stage stage(400, 400);
  auto circle = std::make_shared<Shape>();
  circle->graphics().beginFill(0xFF0000);
  circle->graphics().drawCircle(50, 50, 50);
  circle->setX(100);
  stage.addChild(circle);
  auto near = box();
  near->setX(195);
  near->setY(95);
  stage.addChild(near);

  struct Case {
    double x, y;
    bool byBox, byShape;
  } cases[] = {
      {150, 50, true, true},    // centre
      {105, 5, true, false},    // corner of the box, outside the circle
      {99, 50, false, false},   // left of it
  };
  for (const auto& c : cases) {
    EXPECT_EQ(circle->hitTestPoint(c.x, c.y, false), c.byBox) << c.x << "," << c.y;
    EXPECT_EQ(circle->hitTestPoint(c.x, c.y, true), c.byShape) << c.x << "," << c.y;
  }
  // Objects are compared by their boxes, not their drawing: the overlap is just 195..200 by
  // 95..100, where the circle has no ink. At x 201 the box starts past 200 and the hit ends.
  EXPECT_TRUE(circle->hitTestObject(*near)) << "the boxes overlap at the corner";
  near->setX(201);
  EXPECT_FALSE(circle->hitTestObject(*near));
}

TEST(BoundsTest, CurvesMeasureToTheirTurningPoint) {
  auto shape = std::make_shared<Shape>();
  shape->graphics().lineStyle(0, 0);
  shape->graphics().moveTo(0, 0);
  // Halfway along, y is 2 * 0.5 * 0.5 * 100 = 50. Measuring to the control point instead would
  // give a height of 100.
  shape->graphics().curveTo(50, 100, 100, 0);  // peaks at y = 50
  expectRect(shape->getRect(shape.get()), {0, 0, 100, 50});
}
