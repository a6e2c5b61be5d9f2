#pragma once

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty. Angles are in radians.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Matrix() = default;
  Matrix(double a, double b, double c, double d, double tx, double ty) : a(a), b(b), c(c), d(d), tx(tx), ty(ty) {}

  void identity() { *this = Matrix(); }
  bool isIdentity() const { return *this == Matrix(); }

  // Afterwards this matrix applies itself first, then `m`.
  void concat(const Matrix& m);
  // This matrix followed by `m`, leaving this one as it is.
  Matrix then(const Matrix& m) const;
  // Becomes the inverse. A matrix that cannot be inverted (a scale of 0) becomes the identity.
  void invert();
  Matrix inverted() const;

  void translate(double dx, double dy);
  void scale(double sx, double sy);
  void rotate(double radians);
  void createBox(double scaleX, double scaleY, double rotation = 0, double tx = 0, double ty = 0);
  // The matrix for a gradient fill over a box of `width` x `height` at (tx, ty), turned by `rotation`.
  void createGradientBox(double width, double height, double rotation = 0, double tx = 0, double ty = 0);

  Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
  // The axis-aligned bounds of a transformed rectangle (empty stays empty).
  Rectangle transformBounds(const Rectangle& r) const;

  // Whether the matrix only scales and moves (no rotation or skew).
  bool isAxisAligned() const { return b == 0 && c == 0; }

  bool operator==(const Matrix&) const = default;
};

}  // namespace platform
