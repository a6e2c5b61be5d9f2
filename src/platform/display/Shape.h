#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform {

// A drawing that takes no presses itself: they go to its nearest interactive ancestor.
class Shape : public DisplayObject {
 public:
  Shape();
  Graphics& graphics() { return _graphics; }
  const Graphics& graphics() const { return _graphics; }

 protected:
  Rectangle contentBounds() const override { return _graphics.bounds(); }
  Rectangle contentRect() const override { return _graphics.rect(); }
  void drawContent(cairo_t* cr) const override { _graphics.draw(cr); }
  bool hitContent(double x, double y) const override { return _graphics.hits(x, y); }
  bool contentCacheable() const override { return !_graphics.hasBitmapFill(); }

 private:
  friend class Painter;
  Graphics _graphics;
};

}  // namespace platform
