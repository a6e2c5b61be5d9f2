#pragma once

#include <cairo.h>

#include <string>

namespace art {

// A transparent ARGB image with its cairo context, written out as PNG.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return _cr; }
  cairo_surface_t* surface() const { return _surface; }
  int width() const { return _width; }
  int height() const { return _height; }

  // Creates the parent folders; throws when the file cannot be written.
  void savePng(const std::string& path) const;

 private:
  int _width;
  int _height;
  cairo_surface_t* _surface;
  cairo_t* _cr;
};

}  // namespace art
