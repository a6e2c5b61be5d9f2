#pragma once

#include <cairo.h>

#include <string>

namespace platform {

class BitmapData;

// Writes pixels to PNG files. Each returns an empty string or what went wrong.
class PngWriter {
 public:
  static std::string write(cairo_surface_t* surface, const std::string& path);
  static std::string write(const BitmapData& bitmap, const std::string& path);
};

}  // namespace platform
