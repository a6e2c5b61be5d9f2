/*
 * Finds files under the TOLVINA_ASSETS folder, loads PNGs and sheet lists from there, and measures
 * their pixels and colours. Pictures travel as an owning Image, and the measuring functions hand
 * its pointer straight to cairo, so callers test for null first. Reads of pixel data go through
 * row(), which finds a line by cairo's stride.
 */
#include "PackagedFiles.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace packaged {

std::string path(const std::string& relative) {
  const char* root = std::getenv("TOLVINA_ASSETS");
  if (!root) throw std::runtime_error("TOLVINA_ASSETS is not set: run the tests through ctest");
  return std::string(root) + "/" + relative;
}

// Cairo returns a surface object even when reading fails, so the status decides. The Image already
// owns it by then and frees it on the null return.
Image loadPng(const std::string& relative) {
  std::string file = path(relative);
  if (!std::filesystem::exists(file)) return nullptr;
  Image image(cairo_image_surface_create_from_png(file.c_str()));
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return image;
}

int width(const Image& image) { return cairo_image_surface_get_width(image.get()); }
int height(const Image& image) { return cairo_image_surface_get_height(image.get()); }

namespace {

// The stride counts bytes and may exceed four per pixel times the width, so it is applied before
// the cast to 32-bit pixels.
const uint32_t* row(const Image& image, int y) {
  const unsigned char* data = cairo_image_surface_get_data(image.get());
  return reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(image.get()));
}

}  // namespace

uint32_t pixel(const Image& image, int x, int y) {
  cairo_surface_flush(image.get());
  return row(image, y)[x];
}

// The rectangle must lie inside the picture and have an area, as an empty one would divide 0 by 0.
// In a 10 x 10 area, 25 pixels with any alpha give 0.25.
double coverage(const Image& image, int x, int y, int w, int h) {
  cairo_surface_flush(image.get());
  long seen = 0;
  for (int j = y; j < y + h; ++j) {
    const uint32_t* pixels = row(image, j);
    for (int i = x; i < x + w; ++i) seen += (pixels[i] >> 24) != 0;
  }
  return double(seen) / (double(w) * h);
}

bool samePixels(const Image& a, const Image& b, int x, int y, int w, int h) {
  for (int j = y; j < y + h; ++j) {
    if (std::memcmp(row(a, j) + x, row(b, j) + x, sizeof(uint32_t) * w) != 0) return false;
  }
  return true;
}

bool sameAreas(const Image& image, int x1, int y1, int x2, int y2, int w, int h) {
  for (int j = 0; j < h; ++j) {
    if (std::memcmp(row(image, y1 + j) + x1, row(image, y2 + j) + x2, sizeof(uint32_t) * w) != 0) return false;
  }
  return true;
}

// ---- A packaged sprite sheet and colour contrast ----

Sheet::Sheet(const std::string& base) {
  _listed = static_cast<bool>(_xml.load_file(path(base + ".xml").c_str()));
  _image = loadPng(base + ".png");
}

// An entry without a position also reports -1, and one without a size reports 0.
Frame Sheet::frame(const std::string& name) const {
  pugi::xml_node n = _xml.document_element().find_child_by_attribute("image", "name", name.c_str());
  if (!n) return {};
  return {n.attribute("x").as_int(-1), n.attribute("y").as_int(-1), n.attribute("width").as_int(),
          n.attribute("height").as_int()};
}

// The shifts 16, 8 and 0 pick red, green and blue; alpha is ignored. Pure red gives 0.2126 and
// white gives 1.
double luminance(uint32_t argb) {
  double sum = 0;
  const double weights[] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    double c = ((argb >> (16 - 8 * i)) & 0xFF) / 255.0;
    sum += weights[i] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return sum;
}

// Taking the larger value as numerator makes the argument order irrelevant: black and white give
// 1.05 / 0.05 = 21 either way.
double contrast(uint32_t a, uint32_t b) {
  double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace packaged

namespace packaged {

void expectPicture(const std::string& file, int w, int h, double drawn) {
  Image png = loadPng(file);
  ASSERT_TRUE(png) << file << " is missing or unreadable";
  EXPECT_EQ(width(png), w) << file;
  EXPECT_EQ(height(png), h) << file;
  EXPECT_GT(coverage(png, 0, 0, w, h), drawn) << file << " is too empty";
}

double contrastWithWhite(uint32_t argb) { return contrast(argb, 0xFFFFFFFF); }

}  // namespace packaged
