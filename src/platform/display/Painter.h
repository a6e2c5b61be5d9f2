#pragma once

#include <cairo.h>

#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace platform {

class Bitmap;
class DisplayObject;
class DisplayObjectContainer;
struct ContentCache;

// Draws a display object and its subtree onto a cairo context: transforms, visibility, group
// alpha, colour transforms, masks, and scaled bitmaps from their cached copies. Objects outside
// the context's clip are passed by.
class Painter {
 public:
  explicit Painter(cairo_t* cr);

  // Draws `object` as its parent sees it; `parentToDevice` takes the parent's coordinates to
  // the context's device pixels.
  void paint(const DisplayObject& object, const Matrix& parentToDevice);
  // Draws the content and children of `object` at `localToDevice`, without its own transform,
  // alpha, colour transform or visibility (a snapshot, as BitmapData::draw takes).
  void paintSnapshot(const DisplayObject& object, const Matrix& localToDevice,
                     const ColorTransform* colorTransform = nullptr);
  // The index of the topmost child (in device coordinates, as on a stage) that already covers
  // `area` with opaque pixels as drawn last time, so that nothing under it needs drawing; -1 when
  // none does.
  static int coveringChild(const DisplayObjectContainer& top, const Rectangle& area);
  // Draws the children from `first` up, as the top's parent would see them.
  void paintChildren(const DisplayObjectContainer& top, int first);

 private:
  // A mask is drawn as plain shapes: no alpha, colour transform or mask of its own.
  void paintInner(const DisplayObject& object, const Matrix& localToDevice, const ColorTransform& color,
                  bool asMask, bool useMask);
  void paintBody(const DisplayObject& object, const Matrix& localToDevice, double alpha, bool asMask);
  void paintContent(const DisplayObject& object, const Matrix& localToDevice);
  // Blits the drawing from its kept pixels; false when it must be drawn directly this time.
  bool paintCached(const DisplayObject& object, const Matrix& localToDevice);
  bool fillCache(const DisplayObject& object, ContentCache& cache);
  void paintBitmap(const Bitmap& bitmap, const Matrix& localToDevice, double alpha);
  // Shows an object's picture (see DisplayObject::setCacheAsBitmapMatrix), made first when it is
  // missing or out of date; false when it cannot be kept and the object is drawn directly.
  bool paintPicture(const DisplayObject& object, const Matrix& localToDevice, double alpha);

  cairo_t* _cr;
  Rectangle _clip;
  // The object whose picture this painter is making: drawn directly, not from its picture.
  const DisplayObject* _picturing = nullptr;
};

}  // namespace platform
