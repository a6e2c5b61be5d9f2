#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace democontent {

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// A picture that cannot be drawn whole, for example an emoji the colour font lacks.
class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Draws the picture of a word (see WordForm::picture) on a transparent square: a colour emoji
// (or one with a smaller mark in its lower right corner), a rounded colour swatch, a big numeral
// or one of the pictures drawn here where no emoji fits, centred and filling most of the square.
class PictureRenderer {
 public:
  static Surface render(const std::string& picture, int size);

  // Writes the picture as a PNG file, replacing any earlier one whole. Throws std::runtime_error.
  static void save(const Surface& picture, const std::filesystem::path& file);
};

}  // namespace democontent
