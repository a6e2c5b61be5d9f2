#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace platform {

// Shows a BitmapData. Takes no presses itself: they go to its nearest interactive ancestor.
// Drawn scaled, it is blitted from a scaled copy kept until the scale or the pixels change.
class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(std::shared_ptr<BitmapData> bitmapData = nullptr, bool smoothing = false);
  ~Bitmap() override;

  const std::shared_ptr<BitmapData>& bitmapData() const { return _bitmapData; }
  void setBitmapData(std::shared_ptr<BitmapData> value);
  bool smoothing() const { return _smoothing; }
  void setSmoothing(bool value);

 protected:
  Rectangle contentBounds() const override;
  void drawContent(cairo_t* cr) const override;

 private:
  friend class Painter;
  friend class BitmapData;
  struct ScaledCopy;
  void pixelsChanged() { invalidate(); }
  // The pixels resampled to width x height (mirrored as asked), made once and kept until the size
  // or the pixels change. Null when there is nothing to show.
  cairo_surface_t* scaledCopy(int width, int height, bool mirrorX, bool mirrorY) const;
  std::shared_ptr<BitmapData> _bitmapData;
  bool _smoothing = false;
  mutable std::unique_ptr<ScaledCopy> _scaled;
};

}  // namespace platform
