/*
 * Walks a display tree and draws it with cairo. paint and paintSnapshot both enter paintInner,
 * which culls against _clip and opens a cairo group when a mask, a tint or shared fading calls for
 * one. paintBody then draws a bitmap, a kept picture, or the object's content followed by its
 * children, which go back through paintInner. Content and pictures are kept in ContentCache
 * entries on the objects, matched by matrix and version. coveringChild reads the content entries
 * without drawing, so its answer depends on what earlier paints left there.
 */
#include "platform/display/Painter.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Bitmap.h"
#include "platform/display/ContentCache.h"
#include "platform/display/DisplayObjectContainer.h"

namespace platform {

namespace {

// The order is that of cairo_matrix_t: xx, yx, xy, yy, x0, y0.
cairo_matrix_t toCairo(const Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

// Larger drawings are not kept as pixels (bytes: 4 per pixel).
constexpr double MAX_CACHED_PIXELS = 4096.0 * 2160;

// The transform with whole-pixel moves taken out: drawings that differ only by those look alike.
Matrix cacheKey(const Matrix& m) {
  // A tx of 12.25 leaves 0.25, and -0.25 leaves 0.75, since floor goes down to -1. Whoever places
  // a copy made with this key must add the same floor back, as paintCached and covers do.
  return {m.a, m.b, m.c, m.d, m.tx - std::floor(m.tx), m.ty - std::floor(m.ty)};
}

// Expects a flushed ARGB32 surface, whose alpha is the top byte of each 32-bit pixel. One pixel
// below 0xFF settles the answer.
bool allOpaque(cairo_surface_t* s) {
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  for (int y = 0; y < h; ++y) {
    // The stride counts bytes, so the row is found on the byte pointer before the cast to pixels.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
    for (int x = 0; x < w; ++x)
      if (row[x] >> 24 != 0xFF) return false;
  }
  return true;
}

// Rounds to nearest: 0x80400000 gives (64 * 255 + 64) / 128 = 128, so 0x80800000. Alpha 0 returns
// early to avoid dividing by zero, and min keeps a channel larger than its alpha from spilling
// into the next one.
std::uint32_t unpremultiply(std::uint32_t p) {
  const std::uint32_t a = p >> 24;
  if (a == 255 || a == 0) return p;
  auto c = [&](int shift) { return std::min<std::uint32_t>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a) << shift; };
  return a << 24 | c(16) | c(8) | c(0);
}

// The way back for the same pixel: (128 * 128 + 127) / 255 = 64, so 0x80800000 becomes 0x80400000
// again. At alpha 0 the colour is dropped, because a premultiplied channel may not exceed its
// alpha.
std::uint32_t premultiply(std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  if (a == 255) return argb;
  if (a == 0) return 0;
  auto c = [&](int shift) { return (((argb >> shift) & 0xFF) * a + 127) / 255 << shift; };
  return a << 24 | c(16) | c(8) | c(0);
}

// Applies a colour transform to every pixel of a group being drawn.
void tint(cairo_surface_t* surface, const ColorTransform& color) {
  if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return;
  // Pending drawing must reach memory before the pixels are read; mark_dirty after the loop tells
  // cairo that they were changed outside its own calls.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  // Runs of equal pixels are converted once. The pair starts out valid for pixel 0, so a group
  // that begins with transparent pixels needs no special case.
  std::uint32_t lastIn = 0, lastOut = premultiply(color.transformColor(0));
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride);
    for (int x = 0; x < w; ++x) {
      if (row[x] != lastIn) {
        lastIn = row[x];
        lastOut = premultiply(color.transformColor(unpremultiply(lastIn)));
      }
      row[x] = lastOut;
    }
  }
  cairo_surface_mark_dirty(surface);
}

}  // namespace

// cairo reports clip extents in user coordinates, so the matrix is reset for the call to get
// device pixels, then restored. The clip is read just once: a clip the caller sets on the context
// later does not change the culling.
Painter::Painter(cairo_t* cr) : _cr(cr) {
  cairo_save(cr);
  cairo_identity_matrix(cr);
  double x1, y1, x2, y2;
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  cairo_restore(cr);
  _clip = Rectangle::fromEdges(x1, y1, x2, y2);
}

// An object serving as a mask is skipped here; its shapes are drawn when paintInner handles the
// object it masks.
void Painter::paint(const DisplayObject& object, const Matrix& parentToDevice) {
  if (!object._visible || object._maskedBy) return;
  paintInner(object, object.matrix().then(parentToDevice), object._colorTransform, false, true);
}

// The object's own mask is left out too, but masks on its descendants still apply, because
// paintBody asks for them again.
void Painter::paintSnapshot(const DisplayObject& object, const Matrix& localToDevice,
                            const ColorTransform* colorTransform) {
  paintInner(object, localToDevice, colorTransform ? *colorTransform : ColorTransform(), false, false);
}

namespace {

// Whether a child of the top, drawn at `toDevice`, fills `area` with opaque pixels: its own content
// alone, when it shows unchanged through no fading, tint or mask.
bool covers(const DisplayObject& o, const Matrix& toDevice, const Rectangle& area, const ContentCache* cache,
            std::uint64_t version) {
  if (const auto* bitmap = dynamic_cast<const Bitmap*>(&o)) {
    const BitmapData* data = bitmap->bitmapData().get();
    // Axis alignment matters because transformBounds gives an enclosing box: a square turned by 45
    // degrees would leave the corners of its box unfilled.
    return data && data->surface() && !data->transparent() && toDevice.isAxisAligned() &&
           toDevice.transformBounds(data->rect()).containsRect(area);
  }
  // The kept pixels count only if they show the current content at this same scale and fraction of
  // a pixel.
  if (!cache || !cache->surface || !cache->opaque || cache->version != version || !(cache->key == cacheKey(toDevice)))
    return false;
  // The same placement as in paintCached: with cache->x at -1 and tx at 12.25, the copy starts at
  // 11.
  const Rectangle copy(cache->x + std::floor(toDevice.tx), cache->y + std::floor(toDevice.ty),
                       cairo_image_surface_get_width(cache->surface), cairo_image_surface_get_height(cache->surface));
  return copy.containsRect(area);
}

}  // namespace

// Searches from the last child, which is drawn on top, downwards. Each child's own matrix is taken
// as its whole way to the device, so `top` must add no transform.
int Painter::coveringChild(const DisplayObjectContainer& top, const Rectangle& area) {
  const auto& children = top.children();
  for (int i = int(children.size()) - 1; i >= 0; --i) {
    const DisplayObject& o = *children[i];
    if (!o._visible || o._maskedBy || o.mask() || !o._colorTransform.isIdentity()) continue;
    if (covers(o, o.matrix(), area, o._contentCache.get(), o._contentVersion)) return i;
  }
  return -1;
}

void Painter::paintChildren(const DisplayObjectContainer& top, int first) {
  const auto& children = top.children();
  // The -1 that coveringChild returns for no cover becomes 0, so all children are drawn.
  for (int i = std::max(0, first); i < int(children.size()); ++i) paint(*children[i], {});
}

void Painter::paintInner(const DisplayObject& object, const Matrix& localToDevice, const ColorTransform& color,
                         bool asMask, bool useMask) {
  const DisplayObject* mask = !asMask && useMask ? object.mask() : nullptr;
  // A transform that is just an alpha multiplier is handled by painting with alpha. Anything more
  // goes through tint pixel by pixel, and alpha is then not applied a second time.
  const bool tinted = !asMask && !color.onlyAlphaMultiplier();
  const double alpha = asMask ? 1 : std::clamp(color.alphaMultiplier, 0.0, 1.0);
  // A tinted object goes on even with an alpha multiplier of 0, since its transform may still give
  // pixels some alpha.
  if (!tinted && alpha <= 0) return;

  Rectangle area = object.subtreeBounds(localToDevice, true);
  if (area.isEmpty()) return;
  // For example, edges at 10.2 and 20.7 become 9.2 and 21.7, then 9 and 22.
  area.inflate(1, 1);  // antialiased edges
  area = area.roundedOut().intersection(_clip);
  if (area.isEmpty()) return;

  const bool isBitmap = dynamic_cast<const Bitmap*>(&object) != nullptr;
  const bool asPicture = object._cacheAsBitmapMatrix && !asMask && &object != _picturing;
  // A bitmap or a picture is laid down by one paint call that takes alpha itself, so fading it
  // needs no group. paintBody uses its alpha argument for these two alone.
  if (!mask && !tinted && (alpha >= 1 || isBitmap || asPicture)) {
    paintBody(object, localToDevice, alpha, asMask);
    return;
  }

  // Drawn as one group so that overlapping children blend once.
  cairo_save(_cr);
  // `area` is in device pixels, so the clip rectangle must be set without any transform.
  cairo_identity_matrix(_cr);
  cairo_rectangle(_cr, area.x, area.y, area.width, area.height);
  cairo_clip(_cr);
  const Rectangle outerClip = _clip;
  // Narrowed along with cairo's clip, so descendants outside the area are culled while the group
  // is filled.
  _clip = area;
  // Without a group, two overlapping children under alpha 0.5 would be 0.75 opaque where they
  // overlap; here they are drawn in full and faded together.
  cairo_push_group(_cr);
  paintBody(object, localToDevice, 1, asMask);
  if (tinted) tint(cairo_get_group_target(_cr), color);
  cairo_pattern_t* content = cairo_pop_group(_cr);
  if (mask) {
    // maskMatrix leads to the coordinates of the object's parent; the inverse of the object's
    // matrix brings those to its local ones, and localToDevice does the rest. This keeps mask and
    // content aligned whatever localToDevice is.
    const Matrix maskToDevice = object.maskMatrix().then(object.matrix().inverted()).then(localToDevice);
    cairo_push_group(_cr);
    paintInner(*mask, maskToDevice, ColorTransform(), true, false);
    cairo_pattern_t* shapes = cairo_pop_group(_cr);
    // cairo_mask takes no alpha, so the masked result goes into one more group that can be painted
    // faded.
    const bool fade = !tinted && alpha < 1;
    if (fade) cairo_push_group(_cr);
    cairo_set_source(_cr, content);
    cairo_mask(_cr, shapes);
    if (fade) {
      cairo_pop_group_to_source(_cr);
      cairo_paint_with_alpha(_cr, alpha);
    }
    cairo_pattern_destroy(shapes);
  } else {
    cairo_set_source(_cr, content);
    if (tinted)
      cairo_paint(_cr);
    else
      cairo_paint_with_alpha(_cr, alpha);
  }
  // cairo_pop_group hands over a reference, so both `content` and `shapes` must be destroyed here.
  cairo_pattern_destroy(content);
  // Must go back together with cairo's state, or later siblings would be culled against this
  // object's area.
  _clip = outerClip;
  cairo_restore(_cr);
}

void Painter::paintBody(const DisplayObject& object, const Matrix& localToDevice, double alpha, bool asMask) {
  if (const auto* bitmap = dynamic_cast<const Bitmap*>(&object)) {
    paintBitmap(*bitmap, localToDevice, alpha);
    return;
  }
  // When no picture can be kept, control falls through to drawing content and children directly.
  if (object._cacheAsBitmapMatrix && !asMask && &object != _picturing && paintPicture(object, localToDevice, alpha))
    return;
  if (!object.contentBounds().isEmpty()) paintContent(object, localToDevice);
  if (const DisplayObjectContainer* container = object.asContainer())
    for (const auto& child : container->children()) {
      if (!child->_visible || child->_maskedBy) continue;
      // Inside a mask the children get an identity colour, and paintInner ignores their masks
      // despite useMask being true.
      paintInner(*child, child->matrix().then(localToDevice), asMask ? ColorTransform() : child->_colorTransform,
                 asMask, true);
    }
}

void Painter::paintContent(const DisplayObject& object, const Matrix& localToDevice) {
  if (object.contentCacheable() && paintCached(object, localToDevice)) return;
  cairo_save(_cr);
  const cairo_matrix_t m = toCairo(localToDevice);
  cairo_set_matrix(_cr, &m);
  object.drawContent(_cr);
  cairo_restore(_cr);
}

bool Painter::paintCached(const DisplayObject& object, const Matrix& localToDevice) {
  if (!object._contentCache) object._contentCache = std::make_unique<ContentCache>();
  ContentCache& c = *object._contentCache;
  const Matrix key = cacheKey(localToDevice);
  // The first paint with a new key or version just records it and draws directly; a second one
  // with the same pair makes the copy. Content that changes every frame thus never pays for one.
  // Moving from x 10.25 to 14.25 keeps the key, moving to 10.5 does not.
  const bool same = c.seen && c.key == key && c.version == object._contentVersion;
  if (!same) {
    c.drop();
    c.key = key;
    c.version = object._contentVersion;
    c.seen = true;
    return false;
  }
  if (!c.surface && !fillCache(object, c)) return false;

  // The copy sits where the drawing would, moved by the whole pixels taken out of the key.
  const int x = c.x + int(std::floor(localToDevice.tx)), y = c.y + int(std::floor(localToDevice.ty));
  const int w = cairo_image_surface_get_width(c.surface), h = cairo_image_surface_get_height(c.surface);
  cairo_save(_cr);
  cairo_identity_matrix(_cr);
  // Replacing pixels instead of blending gives the same result only because every pixel of the
  // copy is opaque and the rectangle lies on whole pixels.
  if (c.opaque) cairo_set_operator(_cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(_cr, c.surface, x, y);
  cairo_rectangle(_cr, x, y, w, h);
  cairo_fill(_cr);
  cairo_restore(_cr);
  return true;
}

bool Painter::fillCache(const DisplayObject& object, ContentCache& c) {
  // Drawn at the key's fraction of a pixel, so the copy matches the direct drawing exactly.
  const Rectangle area = c.key.transformBounds(object.contentBounds()).roundedOut();
  // A refusal leaves the surface null, so the object is drawn directly and the size is checked
  // again at the next paint.
  if (area.isEmpty() || area.width * area.height > MAX_CACHED_PIXELS) return false;
  c.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(area.width), int(area.height));
  cairo_t* cr = cairo_create(c.surface);
  // cairo applies the transform added last first: drawing goes through the key, then is shifted so
  // that the area's corner lands at 0, 0.
  cairo_translate(cr, -area.x, -area.y);
  const cairo_matrix_t m = toCairo(c.key);
  cairo_transform(cr, &m);
  object.drawContent(cr);
  cairo_destroy(cr);
  // allOpaque reads the memory directly, so the drawing has to be flushed first.
  cairo_surface_flush(c.surface);
  c.x = int(area.x);
  c.y = int(area.y);
  c.opaque = allOpaque(c.surface);
  return true;
}

void Painter::paintBitmap(const Bitmap& bitmap, const Matrix& m, double alpha) {
  const BitmapData* data = bitmap.bitmapData().get();
  if (!data || !data->surface() || data->width() == 0 || data->height() == 0) return;
  cairo_save(_cr);
  const double w = data->width() * m.a, h = data->height() * m.d;
  // The cap at 1e9 keeps the conversion to int in range at huge scales; w and h themselves stay
  // signed, negative for a flip.
  const int pw = int(std::min(1e9, std::round(std::abs(w)))), ph = int(std::min(1e9, std::round(std::abs(h))));
  // Compared after rounding: 100 pixels at scale 1.004 come to 100.4, so 100, and the bitmap's own
  // pixels are used. No copy is needed then, so the size limit does not apply.
  const bool asIs = pw == data->width() && ph == data->height() && m.a > 0 && m.d > 0;
  // A copy at a huge scale would cost its whole size for the part on screen, and past cairo's
  // limit it fails and takes the frame's drawing down with it: such a bitmap is drawn transformed.
  if (m.isAxisAligned() && (asIs || double(pw) * ph <= MAX_CACHED_PIXELS)) {
    // Blitted at whole pixels, from a copy at the shown size when scaled.
    if (pw > 0 && ph > 0) {
      cairo_surface_t* pixels = asIs ? data->surface() : bitmap.scaledCopy(pw, ph, m.a < 0, m.d < 0);
      // In a flipped bitmap tx is the right edge: with m.a -1, width 100 and tx 300, w is -100 and
      // x becomes 200.
      const double x = std::round(std::min(m.tx, m.tx + w)), y = std::round(std::min(m.ty, m.ty + h));
      cairo_identity_matrix(_cr);
      cairo_set_source_surface(_cr, pixels, x, y);
      // The filter belongs to the source pattern, so it has to be set after the source.
      cairo_pattern_set_filter(cairo_get_source(_cr), CAIRO_FILTER_NEAREST);
      cairo_rectangle(_cr, x, y, pw, ph);
      cairo_clip(_cr);
      cairo_paint_with_alpha(_cr, alpha);
    }
  } else {
    const cairo_matrix_t cm = toCairo(m);
    cairo_set_matrix(_cr, &cm);
    cairo_set_source_surface(_cr, data->surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(_cr), bitmap.smoothing() ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    // The rectangle is in the bitmap's own pixels; the matrix set above carries it to the device.
    cairo_rectangle(_cr, 0, 0, data->width(), data->height());
    cairo_clip(_cr);
    cairo_paint_with_alpha(_cr, alpha);
  }
  cairo_restore(_cr);
}

bool Painter::paintPicture(const DisplayObject& object, const Matrix& localToDevice, double alpha) {
  const Matrix& made = *object._cacheAsBitmapMatrix;
  // The sum changes when either counter goes up, so a change in the object or below it makes the
  // picture out of date.
  const std::uint64_t version = object._contentVersion + object._subtreeVersion;
  if (!object._pictureCache) object._pictureCache = std::make_unique<ContentCache>();
  ContentCache& c = *object._pictureCache;
  // The key is the whole matrix the picture was made with. localToDevice is not part of it, so
  // moving, scaling or fading the object reuses the same pixels.
  if (!c.surface || c.version != version || !(c.key == made)) {
    c.drop();
    Rectangle area = object.subtreeBounds(made, true);
    area.inflate(1, 1);  // antialiased edges
    area = area.roundedOut();
    if (area.isEmpty() || area.width * area.height > MAX_CACHED_PIXELS) return false;
    c.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(area.width), int(area.height));
    cairo_t* cr = cairo_create(c.surface);
    Painter inside(cr);
    // Without this the inner painter would ask for the very picture it is making and recurse
    // without end. Descendants with pictures of their own still use them.
    inside._picturing = &object;
    inside.paintSnapshot(object, made.then(Matrix(1, 0, 0, 1, -area.x, -area.y)));
    cairo_destroy(cr);
    cairo_surface_flush(c.surface);
    c.key = made;
    c.version = version;
    // The picture's corner in the space of `made`. If `made` doubles and x is -1, picture pixel 21
    // lies at 20 there and at 10 in local coordinates.
    c.x = int(area.x);
    c.y = int(area.y);
  }
  // The picture's pixels back to local coordinates, then as the object is shown.
  const Matrix shown = Matrix(1, 0, 0, 1, c.x, c.y).then(made.inverted()).then(localToDevice);
  cairo_save(_cr);
  const cairo_matrix_t m = toCairo(shown);
  cairo_set_matrix(_cr, &m);
  cairo_set_source_surface(_cr, c.surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(_cr), CAIRO_FILTER_BILINEAR);
  cairo_rectangle(_cr, 0, 0, cairo_image_surface_get_width(c.surface), cairo_image_surface_get_height(c.surface));
  cairo_clip(_cr);
  cairo_paint_with_alpha(_cr, alpha);
  cairo_restore(_cr);
  return true;
}

}  // namespace platform
