#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>

#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {

class Bitmap;
class DisplayObject;

// A rectangle of 32-bit pixels. Colours in and out are 0xAARRGGBB, not premultiplied; inside they
// are kept premultiplied as cairo wants them. A bitmap that is not transparent keeps every pixel
// opaque. Several bitmaps can share pixels: subRect gives a view onto a part of another bitmap's
// pixels, and writes through either show in both.
class BitmapData {
 public:
  BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);
  ~BitmapData();
  BitmapData(const BitmapData&) = delete;
  BitmapData& operator=(const BitmapData&) = delete;

  // Takes over an ARGB32 image surface (a decoded picture).
  static std::shared_ptr<BitmapData> adopt(cairo_surface_t* surface, bool transparent = true);
  // A view onto `area` of this bitmap's pixels (clipped to the bitmap).
  std::shared_ptr<BitmapData> subRect(const Rectangle& area) const;
  std::shared_ptr<BitmapData> clone() const;
  // A new bitmap owning a copy of the pixels of `area` clipped to this bitmap, so never larger than
  // it. An area wholly outside gives a bitmap of its size, at most this bitmap's, filled with
  // `blank` (0xAARRGGBB).
  std::shared_ptr<BitmapData> copyOfArea(const Rectangle& area, std::uint32_t blank) const;

  int width() const { return _width; }
  int height() const { return _height; }
  Rectangle rect() const { return {0, 0, double(_width), double(_height)}; }
  bool transparent() const { return _transparent; }

  // Outside the bitmap: 0.
  std::uint32_t getPixel32(int x, int y) const;
  std::uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
  void setPixel32(int x, int y, std::uint32_t argb);
  void setPixel(int x, int y, std::uint32_t rgb);
  void fillRect(const Rectangle& area, std::uint32_t argb);

  // Copies pixels exactly, alpha included; with mergeAlpha the source is drawn over the pixels
  // that are there. Source and destination may be the same pixels.
  void copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                  bool mergeAlpha = false);
  // Draws a display object and its children over these pixels, `matrix` taking its coordinates
  // to the bitmap's; its own position, scale, rotation, alpha and colour transform are left out.
  void draw(const DisplayObject& source, const Matrix& matrix = {}, const ColorTransform* colorTransform = nullptr,
            const Rectangle* clipRect = nullptr);

  // Frees the pixels; afterwards the bitmap is 0 x 0 and draws nothing.
  void dispose();
  bool disposed() const { return _surface == nullptr; }

  // The pixels as a cairo surface (null once disposed). After writing to it, call changed().
  cairo_surface_t* surface() const { return _surface; }
  // Tells the bitmaps showing these pixels (or any sharing them) to redraw.
  void changed();
  // Changes with every write to the shared pixels, for caches of scaled copies.
  std::uint64_t version() const;

 private:
  friend class Bitmap;
  struct Pixels;
  BitmapData(std::shared_ptr<Pixels> pixels, cairo_surface_t* view, bool transparent);
  std::uint32_t* row(int y) const;
  void addViewer(Bitmap* bitmap) const;
  void removeViewer(Bitmap* bitmap) const;
  void forceOpaque(const Rectangle& area);

  std::shared_ptr<Pixels> _pixels;
  cairo_surface_t* _surface = nullptr;
  int _width = 0, _height = 0;
  bool _transparent = true;
};

}  // namespace platform
