#pragma once

#include <string>

#include "platform/geom/Point.h"

namespace platform {

// An axis-aligned rectangle. A width or height of 0 or less makes it empty; an empty rectangle
// contains nothing, intersects nothing and adds nothing to a union.
struct Rectangle {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  Rectangle() = default;
  Rectangle(double x, double y, double width, double height) : x(x), y(y), width(width), height(height) {}
  static Rectangle fromEdges(double left, double top, double right, double bottom);

  double left() const { return x; }
  double top() const { return y; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  Point topLeft() const { return {x, y}; }
  Point bottomRight() const { return {right(), bottom()}; }
  Point center() const { return {x + width / 2, y + height / 2}; }

  bool isEmpty() const { return !(width > 0 && height > 0); }
  void setEmpty() { x = y = width = height = 0; }

  // Left and top edges inside, right and bottom edges outside.
  bool contains(double px, double py) const;
  bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
  bool containsRect(const Rectangle& r) const;
  bool intersects(const Rectangle& r) const;
  Rectangle intersection(const Rectangle& r) const;
  Rectangle unionWith(const Rectangle& r) const;

  void offset(double dx, double dy) { x += dx; y += dy; }
  void inflate(double dx, double dy);
  // The smallest rectangle with whole-pixel edges that holds this one.
  Rectangle roundedOut() const;

  bool operator==(const Rectangle&) const = default;
  std::string toString() const;
};

}  // namespace platform
