#include "Canvas.h"

#include <filesystem>
#include <stdexcept>

namespace art {

Canvas::Canvas(int width, int height)
    : _width(width),
      _height(height),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      _cr(cairo_create(_surface)) {
  if (cairo_surface_status(_surface) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot make an image of " + std::to_string(width) + " x " + std::to_string(height));
  }
}

Canvas::~Canvas() {
  cairo_destroy(_cr);
  cairo_surface_destroy(_surface);
}

void Canvas::savePng(const std::string& path) const {
  std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
  cairo_surface_flush(_surface);
  // Written beside the target and renamed, so an interrupted build never leaves half a PNG that
  // looks up to date.
  std::string partial = path + ".part";
  if (cairo_surface_write_to_png(_surface, partial.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(path + ": cannot be written");
  }
  std::filesystem::rename(partial, target);
}

}  // namespace art
