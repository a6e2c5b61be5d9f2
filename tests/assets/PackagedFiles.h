#pragma once

#include <cairo.h>
#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>

// Reading the generated application folder (${CMAKE_BINARY_DIR}/app, given to the tests as
// TOLVINA_ASSETS) and the pictures in it.
namespace packaged {

std::string path(const std::string& relative);

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Image = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Null when the file is missing or is no PNG.
Image loadPng(const std::string& relative);
int width(const Image& image);
int height(const Image& image);
// The pixel as cairo holds it: premultiplied 0xAARRGGBB.
uint32_t pixel(const Image& image, int x, int y);
// Share of the pixels of the rectangle that are not fully transparent, 0 .. 1.
double coverage(const Image& image, int x, int y, int w, int h);
// Whether two rectangles of the same size hold the same pixels.
bool samePixels(const Image& a, const Image& b, int x, int y, int w, int h);
// Whether two rectangles of one image hold the same pixels.
bool sameAreas(const Image& image, int x1, int y1, int x2, int y2, int w, int h);

// ---- A packaged sprite sheet (base + ".xml" and base + ".png") and colour contrast ----

struct Frame {
  int x = -1, y = -1, width = 0, height = 0;
};

class Sheet {
 public:
  explicit Sheet(const std::string& base);
  // Both files were read.
  bool loaded() const { return _listed && _image; }
  // The first frame of that name; x -1 when the list has none.
  Frame frame(const std::string& name) const;
  const Image& image() const { return _image; }

 private:
  pugi::xml_document _xml;
  bool _listed = false;
  Image _image;
};

// WCAG relative luminance of an opaque pixel, and the contrast ratio of two of them.
double luminance(uint32_t argb);
double contrast(uint32_t a, uint32_t b);

}  // namespace packaged

namespace packaged {

// Checks that the packaged picture is there with its size and at least the given share of it
// drawn; failures name the file.
void expectPicture(const std::string& file, int width, int height, double drawn);
// The contrast ratio of white text on an opaque pixel (WCAG), 1 .. 21.
double contrastWithWhite(uint32_t argb);

}  // namespace packaged
