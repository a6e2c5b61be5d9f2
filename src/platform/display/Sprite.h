#pragma once

#include <optional>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace platform {

// A container with its own drawing under its children.
class Sprite : public DisplayObjectContainer {
 public:
  Sprite();
  ~Sprite() override;

  Graphics& graphics() { return _graphics; }
  const Graphics& graphics() const { return _graphics; }

  // With buttonMode and useHandCursor the pointer is a hand over this sprite.
  bool buttonMode() const { return _buttonMode; }
  void setButtonMode(bool value) { _buttonMode = value; }
  bool useHandCursor() const { return _useHandCursor; }
  void setUseHandCursor(bool value) { _useHandCursor = value; }
  MouseCursor cursor() const override;

  // Follows the pointer until stopDrag, keeping the point where it was grabbed under the pointer
  // (or its origin, with lockCenter), its position kept inside `bounds` (parent coordinates).
  // Only one sprite is dragged at a time; only a sprite on the stage can be dragged.
  void startDrag(bool lockCenter = false, std::optional<Rectangle> bounds = std::nullopt);
  void stopDrag();

 protected:
  Rectangle contentBounds() const override { return _graphics.bounds(); }
  Rectangle contentRect() const override { return _graphics.rect(); }
  void drawContent(cairo_t* cr) const override { _graphics.draw(cr); }
  bool hitContent(double x, double y) const override { return _graphics.hits(x, y); }
  bool contentCacheable() const override { return !_graphics.hasBitmapFill(); }

 private:
  friend class Painter;
  Graphics _graphics;
  bool _buttonMode = false;
  bool _useHandCursor = true;
};

}  // namespace platform
