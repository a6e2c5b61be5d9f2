#include "Canvas.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace art {

namespace {

// Writes an ARGB32 surface as an 8-bit RGBA PNG with its rows unfiltered: for these flat-coloured
// pictures that packs about as tightly as the writer's adaptive filters and decodes twice as fast,
// and the application decodes the largest of them while the user waits.
bool writePng(cairo_surface_t* surface, const std::string& path) {
  const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<unsigned char> row(std::size_t(width) * 4);
  bool ok = false;
  if (info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      const auto* in = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
      for (int x = 0; x < width; ++x) {
        const std::uint32_t p = in[x], a = p >> 24;
        // Cairo's colours are premultiplied by alpha; the file's are not.
        auto straight = [a](std::uint32_t c) { return a == 0 ? 0u : (c * 255 + a / 2) / a; };
        unsigned char* out = &row[std::size_t(x) * 4];
        out[0] = static_cast<unsigned char>(straight(p >> 16 & 0xFF));
        out[1] = static_cast<unsigned char>(straight(p >> 8 & 0xFF));
        out[2] = static_cast<unsigned char>(straight(p & 0xFF));
        out[3] = static_cast<unsigned char>(a);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, info ? &info : nullptr);
  return std::fclose(file) == 0 && ok;
}

}  // namespace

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
  if (!writePng(_surface, partial)) {
    throw std::runtime_error(path + ": cannot be written");
  }
  std::filesystem::rename(partial, target);
}

}  // namespace art
