/*
 * Checks matrices, rectangles and colour transforms against results worked out by hand. The order
 * in which two transforms combine gets special attention: a matrix applies itself before the one
 * passed to concat, while a colour transform applies the passed one first. The rectangle cases fix
 * how edges and empty rectangles count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

using namespace platform;

namespace {

constexpr double PI = 3.14159265358979323846;

// Compares with a small tolerance, because sines and cosines of multiples of PI do not come out
// exact.
void expectNear(const Point& actual, const Point& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

}  // namespace

TEST(MatrixTest, ConcatAppliesThisMatrixFirst) {
  Matrix m;
  m.translate(10, 0);
  m.concat({2, 0, 0, 3, 0, 0});  // then scale
  // Moving first gives 11,1 and scaling then gives 22,3. The other order would give 12,3.
  expectNear(m.transformPoint({1, 1}), {22, 3});

  Matrix r;
  r.rotate(PI / 2);
  r.translate(5, 5);
  // A positive quarter turn takes 1,0 to 0,1, and the move by 5,5 makes it 5,6.
  expectNear(r.transformPoint({1, 0}), {5, 6});
}

TEST(MatrixTest, InverseUndoesEveryTransform) {
  struct Case {
    const char* what;
    Matrix m;
  } cases[] = {
      {"move", {1, 0, 0, 1, 30, -7}},
      {"scale and mirror", {-2, 0, 0, 0.5, 4, 4}},
      {"rotate and skew", {0.6, 0.8, -1.2, 0.9, 10, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Point p{13, -4};
    // Goes there and back. The second case has a negative determinant and the third mixes both
    // axes, so a wrong sign or swapped terms would show.
    expectNear(c.m.inverted().transformPoint(c.m.transformPoint(p)), p);
  }
  // With a determinant of zero there is nothing to divide by, and the result is the identity.
  EXPECT_TRUE(Matrix(0, 0, 0, 0, 5, 5).inverted().isIdentity()) << "a flat matrix cannot be inverted";
}

TEST(MatrixTest, GradientBoxMapsTheUnitGradientOntoTheBox) {
  Matrix m;
  // The gradient runs from -819.2 to 819.2 around its centre. The box is 200x100 at 50,20, so its
  // centre is 150,70 and the ends fall at x 50 and 250.
  m.createGradientBox(200, 100, 0, 50, 20);
  expectNear(m.transformPoint({-819.2, 0}), {50, 70});
  expectNear(m.transformPoint({819.2, 0}), {250, 70});

  m.createGradientBox(200, 100, PI / 2, 0, 0);  // top to bottom
  expectNear(m.transformPoint({-819.2, 0}), {100, 0});
  expectNear(m.transformPoint({819.2, 0}), {100, 100});
}

TEST(MatrixTest, TransformBoundsHoldsTheTurnedCorners) {
  Matrix m;
  m.rotate(PI / 4);
  const Rectangle b = m.transformBounds({0, 0, 10, 10});
  // The turned corners reach from -7.07 to 7.07 in x, so the box around them is wider than the
  // square.
  EXPECT_NEAR(b.width, 10 * std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(b.x, -5 * std::sqrt(2.0), 1e-9);
  EXPECT_TRUE(m.transformBounds({}).isEmpty());
}

TEST(RectangleTest, SetOperations) {
  const Rectangle a{0, 0, 10, 10}, b{5, 5, 10, 10}, apart{20, 20, 1, 1}, empty;
  EXPECT_EQ(a.intersection(b), Rectangle(5, 5, 5, 5));
  EXPECT_EQ(a.unionWith(b), Rectangle(0, 0, 15, 15));
  EXPECT_TRUE(a.intersects(b));
  EXPECT_FALSE(a.intersects(apart));
  // The right edge belongs to no rectangle: a ends before 10, where the other begins.
  EXPECT_FALSE(a.intersects({10, 0, 5, 5})) << "touching edges do not overlap";
  EXPECT_EQ(a.unionWith(empty), a) << "an empty rectangle adds nothing";
  EXPECT_EQ(empty.unionWith(a), a);
  EXPECT_TRUE(a.intersection(apart).isEmpty());
}

TEST(RectangleTest, ContainsTakesLeftAndTopEdgesOnly) {
  const Rectangle r{10, 10, 5, 5};
  struct Case {
    double x, y;
    bool inside;
  } cases[] = {{10, 10, true}, {14.9, 14.9, true}, {15, 12, false}, {12, 15, false}, {9.9, 12, false}};
  for (const auto& c : cases) EXPECT_EQ(r.contains(c.x, c.y), c.inside) << c.x << "," << c.y;
  EXPECT_FALSE(Rectangle().contains(0, 0));
  // Left and top are rounded down, right and bottom up: 0.5 to 2.5 becomes 0 to 3.
  EXPECT_EQ(Rectangle(0.5, 0.2, 2, 2).roundedOut(), Rectangle(0, 0, 3, 3));
}

TEST(ColorTransformTest, ConcatAppliesTheSecondFirst) {
  // The four multipliers come first, then the four offsets.
  ColorTransform outer(0.5, 1, 1, 1, 100, 0, 0, 0);
  const ColorTransform inner(1, 1, 1, 1, 20, 0, 0, 0);
  outer.concat(inner);
  // red 100: inner gives 120, outer gives 60 + 100.
  EXPECT_EQ(outer.transformColor(0xFF640000) >> 16 & 0xFF, 160u);
  // The inner offset passes through the outer multiplier: 20 * 0.5 + 100 = 110.
  EXPECT_DOUBLE_EQ(outer.redOffset, 110);
}

TEST(ColorTransformTest, ColorAndClamping) {
  ColorTransform t;
  t.setColor(0x336699);
  EXPECT_EQ(t.color(), 0x336699u);
  EXPECT_EQ(t.transformColor(0x80FFFFFF), 0x80336699u) << "alpha untouched, colour replaced";
  const ColorTransform bright(2, 2, 2, 1, 0, 0, 0, -300);
  // Doubling 128 gives 256, held at 255. Alpha is 255 - 300, held at 0.
  EXPECT_EQ(bright.transformColor(0xFF808080), 0x00FFFFFFu) << "channels clamp to 0..255";
}
