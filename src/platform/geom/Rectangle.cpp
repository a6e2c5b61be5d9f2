/*
 * Does rectangle arithmetic on edges and converts back to position and size. Empty inputs are
 * sorted out first, so their positions do not affect a result.
 */
#include "platform/geom/Rectangle.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace platform {

Rectangle Rectangle::fromEdges(double left, double top, double right, double bottom) {
  return {left, top, right - left, bottom - top};
}

bool Rectangle::contains(double px, double py) const {
  // Because right and bottom are outside, a point on the shared edge of two neighbours belongs to
  // one of them.
  return !isEmpty() && px >= x && py >= y && px < right() && py < bottom();
}

bool Rectangle::containsRect(const Rectangle& r) const {
  return !isEmpty() && !r.isEmpty() && r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom();
}

bool Rectangle::intersects(const Rectangle& r) const { return !intersection(r).isEmpty(); }

Rectangle Rectangle::intersection(const Rectangle& r) const {
  if (isEmpty() || r.isEmpty()) return {};
  Rectangle out = fromEdges(std::max(x, r.x), std::max(y, r.y), std::min(right(), r.right()),
                            std::min(bottom(), r.bottom()));
  // Rectangles apart give a negative size, as 0..10 and 20..30 give width -10; this becomes the
  // plain zero rectangle.
  return out.isEmpty() ? Rectangle{} : out;
}

Rectangle Rectangle::unionWith(const Rectangle& r) const {
  if (isEmpty()) return r.isEmpty() ? Rectangle{} : r;
  if (r.isEmpty()) return *this;
  return fromEdges(std::min(x, r.x), std::min(y, r.y), std::max(right(), r.right()), std::max(bottom(), r.bottom()));
}

// Negative amounts shrink. An empty rectangle can become non-empty, so callers such as
// Stage::addDirty test for emptiness beforehand.
void Rectangle::inflate(double dx, double dy) {
  x -= dx;
  y -= dy;
  width += 2 * dx;
  height += 2 * dy;
}

Rectangle Rectangle::roundedOut() const {
  if (isEmpty()) return {};
  // Floor and ceil also move negative edges outwards: -0.5 as a left edge becomes -1.
  return fromEdges(std::floor(x), std::floor(y), std::ceil(right()), std::ceil(bottom()));
}

std::string Rectangle::toString() const {
  std::ostringstream out;
  out << "(x=" << x << ", y=" << y << ", w=" << width << ", h=" << height << ")";
  return out.str();
}

}  // namespace platform
