#pragma once

namespace platform {

// A position or a displacement, in pixels.
struct Point {
  double x = 0;
  double y = 0;

  Point() = default;
  Point(double x, double y) : x(x), y(y) {}

  double length() const;
  static double distance(const Point& a, const Point& b);
  // The point `f` of the way from b to a (f = 1 gives a, f = 0 gives b).
  static Point interpolate(const Point& a, const Point& b, double f);

  Point add(const Point& p) const { return {x + p.x, y + p.y}; }
  Point subtract(const Point& p) const { return {x - p.x, y - p.y}; }
  void offset(double dx, double dy) { x += dx; y += dy; }

  Point operator+(const Point& p) const { return add(p); }
  Point operator-(const Point& p) const { return subtract(p); }
  bool operator==(const Point&) const = default;
};

}  // namespace platform
