/*
 * Draws a BitmapData directly, or resampled through a cached surface, and stays registered as a
 * viewer of that data so that writes to the pixels lead to a redraw. Registration follows
 * _bitmapData: it is added and removed together with the pointer, and ends in the destructor. The
 * cached copy is rebuilt on demand when its recorded inputs no longer match.
 */
#include "platform/display/Bitmap.h"

namespace platform {

// A copy of the pixels at the size they are shown, mirrored as shown.
struct Bitmap::ScaledCopy {
  cairo_surface_t* surface = nullptr;
  // Compared by address and not followed. setBitmapData() drops the copy, so a new bitmap at an
  // old address cannot match it.
  const BitmapData* source = nullptr;
  std::uint64_t version = 0;
  int width = 0, height = 0;
  bool mirrorX = false, mirrorY = false, smooth = false;
  ~ScaledCopy() {
    if (surface) cairo_surface_destroy(surface);
  }
};

Bitmap::Bitmap(std::shared_ptr<BitmapData> bitmapData, bool smoothing) : _smoothing(smoothing) {
  setBitmapData(std::move(bitmapData));
}

Bitmap::~Bitmap() {
  // The viewer list holds raw pointers, and BitmapData::changed() would otherwise call a destroyed
  // object.
  if (_bitmapData) _bitmapData->removeViewer(this);
}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> value) {
  if (value == _bitmapData) return;
  // Called on both sides of the swap: first with the old picture's bounds, then with the new
  // one's, as the two may differ in size.
  changing();
  if (_bitmapData) _bitmapData->removeViewer(this);
  _bitmapData = std::move(value);
  if (_bitmapData) _bitmapData->addViewer(this);
  _scaled.reset();
  changing();
}

void Bitmap::setSmoothing(bool value) {
  if (value == _smoothing) return;
  _smoothing = value;
  changing();
}

Rectangle Bitmap::contentBounds() const {
  if (!_bitmapData) return {};
  return _bitmapData->rect();
}

void Bitmap::drawContent(cairo_t* cr) const {
  if (!_bitmapData || !_bitmapData->surface()) return;
  cairo_set_source_surface(cr, _bitmapData->surface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), _smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, _bitmapData->width(), _bitmapData->height());
  cairo_fill(cr);
}

// The surface stays owned by _scaled. A later call with other arguments, or after a write to the
// pixels, frees it.
cairo_surface_t* Bitmap::scaledCopy(int width, int height, bool mirrorX, bool mirrorY) const {
  const BitmapData* source = _bitmapData.get();
  if (!source || !source->surface() || width <= 0 || height <= 0) return nullptr;
  ScaledCopy* c = _scaled.get();
  if (c && c->source == source && c->version == source->version() && c->width == width && c->height == height &&
      c->mirrorX == mirrorX && c->mirrorY == mirrorY && c->smooth == _smoothing)
    return c->surface;

  _scaled = std::make_unique<ScaledCopy>();
  c = _scaled.get();
  c->source = source;
  c->version = source->version();
  c->width = width;
  c->height = height;
  c->mirrorX = mirrorX;
  c->mirrorY = mirrorY;
  c->smooth = _smoothing;
  c->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(c->surface);
  // Mirroring moves the origin to the far edge and scales backwards: a source 10 wide shown at 20
  // sends x = 0 to 20 and x = 10 to 0.
  cairo_translate(cr, mirrorX ? width : 0, mirrorY ? height : 0);
  cairo_scale(cr, (mirrorX ? -1.0 : 1.0) * width / source->width(), (mirrorY ? -1.0 : 1.0) * height / source->height());
  cairo_set_source_surface(cr, source->surface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), _smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  // Edge pixels repeat outward so that the copy's borders are not faded by the filter.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  return c->surface;
}

}  // namespace platform
