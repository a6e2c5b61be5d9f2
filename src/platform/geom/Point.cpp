/*
 * Measures and blends points, using hypot so that squaring large coordinates does not overflow.
 */
#include "platform/geom/Point.h"

#include <cmath>

namespace platform {

double Point::length() const { return std::hypot(x, y); }

double Point::distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// f is not limited: 2 with a at 10 and b at 0 gives 20.
Point Point::interpolate(const Point& a, const Point& b, double f) {
  return {b.x + (a.x - b.x) * f, b.y + (a.y - b.y) * f};
}

}  // namespace platform
