/*
 * Holds pixels as premultiplied 32-bit ARGB in cairo image surfaces, while callers pass and get
 * plain ARGB. Several BitmapData can be views of one Pixels block, each with its own surface, so a
 * change through one shows in the others. Methods that write flush cairo, touch the memory, then
 * call changed(), which raises the shared version and tells the bitmaps showing any view. After
 * dispose() the surface is null and the size 0, which the pixel methods test before they use the
 * memory.
 */
#include "platform/display/BitmapData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Painter.h"

namespace platform {

// The memory several views share, and the bitmaps on screen that show any of them.
struct BitmapData::Pixels {
  // Owns one reference, which is given up when the last view lets go of the block.
  cairo_surface_t* surface;
  std::uint64_t version = 0;
  struct Viewer {
    Bitmap* bitmap;
    // The view the bitmap was registered with, so that disposing of one view leaves the viewers of
    // the others in place.
    const BitmapData* through;
  };
  std::vector<Viewer> viewers;

  explicit Pixels(cairo_surface_t* s) : surface(s) {}
  ~Pixels() { cairo_surface_destroy(surface); }
};

namespace {

// Scales each channel by alpha, rounding to the nearest: 0x80FF0000 becomes 0x80800000, as (255 *
// 128 + 127) / 255 is 128.
std::uint32_t premultiply(std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  if (a == 255) return argb;
  if (a == 0) return 0;
  auto c = [&](int shift) { return (((argb >> shift) & 0xFF) * a + 127) / 255 << shift; };
  return a << 24 | c(16) | c(8) | c(0);
}

// Not an exact inverse at low alpha: 0x01640000 is stored as 0x01000000, so its red reads back as
// 0. The cap at 255 covers channels that rounding carries too high.
std::uint32_t unpremultiply(std::uint32_t p) {
  const std::uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  auto c = [&](int shift) { return std::min<std::uint32_t>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a) << shift; };
  return a << 24 | c(16) | c(8) | c(0);
}

// Premultiplied source over destination, as cairo's OVER does it.
std::uint32_t over(std::uint32_t s, std::uint32_t d) {
  // The share of the destination that shows through. Half red 0x80800000 over white leaves 127 of
  // each white channel and gives 0xFFFF7F7F.
  const std::uint32_t inv = 255 - (s >> 24);
  if (inv == 0) return s;
  auto c = [&](int shift) {
    const std::uint32_t v = ((s >> shift) & 0xFF) + (((d >> shift) & 0xFF) * inv + 127) / 255;
    return std::min<std::uint32_t>(255, v) << shift;
  };
  return c(24) | c(16) | c(8) | c(0);
}

// x1 and y1 lie one past the last pixel, so the width is x1 - x0.
struct Span {
  int x0, y0, x1, y1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

Span clipped(const Rectangle& area, int width, int height) {
  const Rectangle r = area.roundedOut().intersection({0, 0, double(width), double(height)});
  if (r.isEmpty()) return {0, 0, 0, 0};
  return {int(r.left()), int(r.top()), int(r.right()), int(r.bottom())};
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : _width(std::max(0, width)), _height(std::max(0, height)), _transparent(transparent) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _width, _height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    // Too large for cairo: an error surface has no pixel memory to write to.
    Trace::line("BitmapData: cannot hold " + std::to_string(_width) + " x " + std::to_string(_height) + " pixels");
    cairo_surface_destroy(s);
    _width = _height = 0;
    s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
  }
  // Must be set before fillRect(), whose changed() raises the version in it. The block and this
  // view each hold a reference of their own.
  _pixels = std::make_shared<Pixels>(s);
  _surface = cairo_surface_reference(s);
  fillRect(rect(), fillColor);
}

// Takes over the caller's reference to the view.
BitmapData::BitmapData(std::shared_ptr<Pixels> pixels, cairo_surface_t* view, bool transparent)
    : _pixels(std::move(pixels)), _surface(view), _width(cairo_image_surface_get_width(view)),
      _height(cairo_image_surface_get_height(view)), _transparent(transparent) {}

BitmapData::~BitmapData() {
  // The view goes first, since a sub-rectangle's surface points into memory that _pixels keeps
  // alive until the members are destroyed.
  if (_surface) cairo_surface_destroy(_surface);
}

// Takes ownership of the surface: it is either kept in the new block or destroyed once converted.
std::shared_ptr<BitmapData> BitmapData::adopt(cairo_surface_t* surface, bool transparent) {
  // The code here reads 4 bytes a pixel with alpha on top, so other formats are repainted into
  // that one.
  if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
    cairo_surface_t* converted = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface),
                                                            cairo_image_surface_get_height(surface));
    cairo_t* cr = cairo_create(converted);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    surface = converted;
  }
  auto pixels = std::make_shared<Pixels>(surface);
  auto bitmap = std::shared_ptr<BitmapData>(new BitmapData(pixels, cairo_surface_reference(surface), transparent));
  if (!transparent) bitmap->forceOpaque(bitmap->rect());
  return bitmap;
}

// Shares the pixels rather than copying them; writing to the result changes this bitmap too. An
// area with nothing inside gives a 0 x 0 bitmap, not null.
std::shared_ptr<BitmapData> BitmapData::subRect(const Rectangle& area) const {
  const Span s = clipped(area, _width, _height);
  if (!_surface || s.empty()) return std::shared_ptr<BitmapData>(new BitmapData(0, 0, _transparent, 0));
  // The view keeps the whole bitmap's stride, so its rows step over the pixels outside it. For x0
  // = 10 and y0 = 2 it starts 2 strides and 40 bytes in.
  const int stride = cairo_image_surface_get_stride(_surface);
  auto* data = reinterpret_cast<unsigned char*>(row(s.y0) + s.x0);
  cairo_surface_t* view =
      cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, s.x1 - s.x0, s.y1 - s.y0, stride);
  // Cairo does not own memory passed in this way; sharing _pixels is what keeps it valid.
  return std::shared_ptr<BitmapData>(new BitmapData(_pixels, view, _transparent));
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
  auto copy = std::make_shared<BitmapData>(_width, _height, _transparent, 0);
  copy->copyPixels(*this, rect(), {0, 0});
  return copy;
}

std::shared_ptr<BitmapData> BitmapData::copyOfArea(const Rectangle& area, std::uint32_t blank) const {
  const Span s = clipped(area, _width, _height);
  if (s.empty()) {
    // An area that misses the bitmap still gives a blank picture of about the wanted size, each
    // side capped at this bitmap's. Over a 30 pixel wide bitmap, a width of 12.4 gives 12 and 80
    // gives 30.
    auto side = [](double wanted, int most) { return wanted > 0 ? int(std::min<double>(std::round(wanted), most)) : 0; };
    return std::make_shared<BitmapData>(side(area.width, _width), side(area.height, _height), true, blank);
  }
  auto copy = std::make_shared<BitmapData>(s.x1 - s.x0, s.y1 - s.y0, true, blank);
  copy->copyPixels(*this, {double(s.x0), double(s.y0), double(s.x1 - s.x0), double(s.y1 - s.y0)}, {0, 0});
  return copy;
}

std::uint32_t* BitmapData::row(int y) const {
  unsigned char* data = cairo_image_surface_get_data(_surface);
  // The stride counts bytes, so the step is taken before the cast. There is no range check:
  // callers clip y first.
  return reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * cairo_image_surface_get_stride(_surface));
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
  if (!_surface || x < 0 || y < 0 || x >= _width || y >= _height) return 0;
  // Drawing that cairo still holds back must reach the memory before it is read directly.
  cairo_surface_flush(_surface);
  return unpremultiply(row(y)[x]);
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
  if (!_surface || x < 0 || y < 0 || x >= _width || y >= _height) return;
  if (!_transparent) argb |= 0xFF000000;
  cairo_surface_flush(_surface);
  row(y)[x] = premultiply(argb);
  changed();
}

void BitmapData::setPixel(int x, int y, std::uint32_t rgb) {
  // Keeps the pixel's alpha. On a fully transparent pixel the colour is lost, because
  // premultiplying by 0 stores 0.
  const std::uint32_t alpha = _transparent ? getPixel32(x, y) & 0xFF000000 : 0xFF000000;
  setPixel32(x, y, alpha | (rgb & 0xFFFFFF));
}

void BitmapData::fillRect(const Rectangle& area, std::uint32_t argb) {
  const Span s = clipped(area, _width, _height);
  if (!_surface || s.empty()) return;
  if (!_transparent) argb |= 0xFF000000;
  const std::uint32_t p = premultiply(argb);
  cairo_surface_flush(_surface);
  for (int y = s.y0; y < s.y1; ++y) std::fill(row(y) + s.x0, row(y) + s.x1, p);
  changed();
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                            bool mergeAlpha) {
  if (!_surface || !source._surface) return;
  // Clip the source to its bitmap, then the destination to ours, moving both together.
  Span src = clipped(sourceRect, source._width, source._height);
  if (src.empty()) return;
  const Rectangle r = sourceRect.roundedOut();
  // What was cut off the source's left or top moves the destination by as much: a source from x =
  // -3 copied to 10 starts at source 0 and lands at 13.
  int dx = int(std::lround(destPoint.x)) + (src.x0 - int(r.x));
  int dy = int(std::lround(destPoint.y)) + (src.y0 - int(r.y));
  const Span dst = clipped({double(dx), double(dy), double(src.x1 - src.x0), double(src.y1 - src.y0)}, _width, _height);
  if (dst.empty()) return;
  // The reverse step: with dx = -2 the destination starts at 0, so the first two source columns
  // are skipped.
  src.x0 += dst.x0 - dx;
  src.y0 += dst.y0 - dy;
  const int w = dst.x1 - dst.x0, h = dst.y1 - dst.y0;

  cairo_surface_flush(source._surface);
  cairo_surface_flush(_surface);
  // Shared pixels may overlap: copy the source rows out first.
  std::vector<std::uint32_t> rows(std::size_t(w) * h);
  for (int y = 0; y < h; ++y) std::memcpy(&rows[std::size_t(y) * w], source.row(src.y0 + y) + src.x0, std::size_t(w) * 4);
  for (int y = 0; y < h; ++y) {
    std::uint32_t* out = row(dst.y0 + y) + dst.x0;
    const std::uint32_t* in = &rows[std::size_t(y) * w];
    if (mergeAlpha)
      for (int x = 0; x < w; ++x) out[x] = over(in[x], out[x]);
    else
      std::memcpy(out, in, std::size_t(w) * 4);
  }
  // Copied pixels may bring alpha below 255, which an opaque bitmap must not keep.
  if (!_transparent) forceOpaque({double(dst.x0), double(dst.y0), double(w), double(h)});
  changed();
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix, const ColorTransform* colorTransform,
                      const Rectangle* clipRect) {
  if (!_surface) return;
  cairo_t* cr = cairo_create(_surface);
  if (clipRect) {
    cairo_rectangle(cr, clipRect->x, clipRect->y, clipRect->width, clipRect->height);
    cairo_clip(cr);
  }
  Painter(cr).paintSnapshot(source, matrix, colorTransform);
  // The context is finished with before forceOpaque() works on the memory directly.
  cairo_destroy(cr);
  if (!_transparent) forceOpaque(rect());
  changed();
}

// Sets alpha to 255 and leaves the premultiplied channels alone, which equals laying the pixels
// over black: 0x80800000 becomes 0xFF800000.
void BitmapData::forceOpaque(const Rectangle& area) {
  const Span s = clipped(area, _width, _height);
  cairo_surface_flush(_surface);
  for (int y = s.y0; y < s.y1; ++y)
    for (std::uint32_t* p = row(y) + s.x0; p != row(y) + s.x1; ++p) *p |= 0xFF000000;
}

void BitmapData::dispose() {
  if (!_surface) return;
  // Keeps the block alive to the end of the call, since this may be its last view.
  auto pixels = _pixels;
  std::vector<Bitmap*> showing;
  for (const auto& v : pixels->viewers)
    if (v.through == this) showing.push_back(v.bitmap);
  std::erase_if(pixels->viewers, [&](const Pixels::Viewer& v) { return v.through == this; });
  cairo_surface_destroy(_surface);
  _surface = nullptr;
  _pixels.reset();
  _width = _height = 0;
  // Told last, when this bitmap is already empty and off the viewer list, so a bitmap that looks
  // at it finds no half-disposed state.
  for (Bitmap* b : showing) b->pixelsChanged();
}

void BitmapData::changed() {
  if (!_surface) return;
  // Tells cairo that the memory was written behind its back, so it drops what it has cached of the
  // surface.
  cairo_surface_mark_dirty(_surface);
  ++_pixels->version;
  // Walks a copy, so a viewer joining or leaving during the calls does not upset the loop.
  const auto viewers = _pixels->viewers;
  for (const auto& v : viewers) v.bitmap->pixelsChanged();
}

void BitmapData::addViewer(Bitmap* bitmap) const {
  // Stored as a plain pointer, so the bitmap has to be taken off again before it is destroyed.
  if (_pixels) _pixels->viewers.push_back({bitmap, this});
}

void BitmapData::removeViewer(Bitmap* bitmap) const {
  if (_pixels) std::erase_if(_pixels->viewers, [&](const Pixels::Viewer& v) { return v.bitmap == bitmap && v.through == this; });
}

// Counts changes through any view of the block, so an equal number means the shared pixels have
// not been reported changed since.
std::uint64_t BitmapData::version() const { return _pixels ? _pixels->version : 0; }

}  // namespace platform
