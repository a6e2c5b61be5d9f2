/*
 * Builds, combines and inverts affine transforms and maps rectangles through them. Scaling and
 * rotating go through then(), so they act after what the matrix already does.
 */
#include "platform/geom/Matrix.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// The unit gradient runs from -819.2 to 819.2 along x before the gradient box is applied.
constexpr double GRADIENT_SPAN = 1638.4;
}  // namespace

void Matrix::concat(const Matrix& m) { *this = then(m); }

// Order matters: a move by 10 followed by a scale of 2 gives tx 20, the other way round 10.
Matrix Matrix::then(const Matrix& m) const {
  return {a * m.a + b * m.c,          a * m.b + b * m.d,          c * m.a + d * m.c,
          c * m.b + d * m.d,          tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty};
}

void Matrix::invert() { *this = inverted(); }

Matrix Matrix::inverted() const {
  const double det = a * d - b * c;
  if (det == 0 || !std::isfinite(det)) return {};
  const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The translation is undone through the inverted scale and rotation: scale 2 with tx 10 becomes
  // scale 0.5 with tx -5.
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

void Matrix::translate(double dx, double dy) {
  tx += dx;
  ty += dy;
}

void Matrix::scale(double sx, double sy) { concat({sx, 0, 0, sy, 0, 0}); }

void Matrix::rotate(double radians) {
  const double cs = std::cos(radians), sn = std::sin(radians);
  concat({cs, sn, -sn, cs, 0, 0});
}

// Equals rotating first, then scaling, then moving to (x, y).
void Matrix::createBox(double scaleX, double scaleY, double rotation, double x, double y) {
  const double cs = std::cos(rotation), sn = std::sin(rotation);
  *this = {cs * scaleX, sn * scaleY, -sn * scaleX, cs * scaleY, x, y};
}

// The gradient is centred on its origin, so the translation is the middle of the box. For width
// 200 at x 0 without rotation, 819.2 maps to 819.2 * 200 / 1638.4 + 100 = 200, the right edge.
void Matrix::createGradientBox(double width, double height, double rotation, double x, double y) {
  const double cs = std::cos(rotation), sn = std::sin(rotation);
  *this = {cs * width / GRADIENT_SPAN,  sn * height / GRADIENT_SPAN, -sn * width / GRADIENT_SPAN,
           cs * height / GRADIENT_SPAN, x + width / 2,               y + height / 2};
}

Rectangle Matrix::transformBounds(const Rectangle& r) const {
  if (r.isEmpty()) return {};
  // Under rotation or a negative scale a different corner can become the outermost, so all four
  // are compared.
  const Point corners[] = {transformPoint(r.topLeft()), transformPoint({r.right(), r.y}),
                           transformPoint({r.x, r.bottom()}), transformPoint(r.bottomRight())};
  double l = corners[0].x, t = corners[0].y, rt = l, bt = t;
  for (const Point& p : corners) {
    l = std::min(l, p.x);
    t = std::min(t, p.y);
    rt = std::max(rt, p.x);
    bt = std::max(bt, p.y);
  }
  return Rectangle::fromEdges(l, t, rt, bt);
}

}  // namespace platform
