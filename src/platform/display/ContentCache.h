#pragma once

#include <cairo.h>

#include <cstdint>

#include "platform/geom/Matrix.h"

namespace platform {

// An object's own drawing as pixels at one device transform, so that a drawing shown unchanged
// frame after frame is blitted instead of drawn again. It is made the second time the drawing is
// painted with the same transform and version: a drawing that moves by fractions of a pixel or
// changes every frame keeps being drawn directly and costs no copies.
struct ContentCache {
  cairo_surface_t* surface = nullptr;
  Matrix key;  // the device transform, whole-pixel moves taken out
  std::uint64_t version = 0;
  int x = 0, y = 0;     // device position of the copy
  bool opaque = false;  // every pixel opaque: copied over the frame rather than blended
  bool seen = false;    // painted once with `key` and `version`, not yet copied

  ContentCache() = default;
  ContentCache(const ContentCache&) = delete;
  ContentCache& operator=(const ContentCache&) = delete;
  ~ContentCache() { drop(); }
  void drop() {
    if (surface) cairo_surface_destroy(surface);
    surface = nullptr;
  }
};

}  // namespace platform
