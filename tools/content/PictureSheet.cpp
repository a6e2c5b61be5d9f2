/*
 * Collects named pictures and, on write, paints them onto one cairo surface while the same loop
 * builds the XML description, so both use the same coordinates. The sheet owns the pictures once
 * they are added, and the order of adding decides their place in the grid.
 */
#include "content/PictureSheet.h"

#include <pugixml.hpp>
#include <algorithm>
#include <stdexcept>

namespace democontent {
namespace {
constexpr int COLUMNS = 5;
}

PictureSheet::PictureSheet(int frameSize) : _frameSize(frameSize) {}

void PictureSheet::add(std::string name, Surface picture) { _frames.emplace_back(std::move(name), std::move(picture)); }

void PictureSheet::write(const std::filesystem::path& base) const {
  if (_frames.empty()) throw std::runtime_error("a picture sheet needs at least one picture");
  // Fewer than five pictures narrow the sheet, and rows round up: 3 pictures give 3 columns and 1
  // row, 7 give 5 columns and (7 + 4) / 5 = 2 rows.
  const int columns = std::min<int>(COLUMNS, static_cast<int>(_frames.size()));
  const int rows = (static_cast<int>(_frames.size()) + columns - 1) / columns;
  Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * _frameSize, rows * _frameSize));
  cairo_t* cr = cairo_create(sheet.get());

  pugi::xml_document description;
  auto declaration = description.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "utf-8";
  auto root = description.append_child("data");
  for (size_t i = 0; i < _frames.size(); ++i) {
    const int x = static_cast<int>(i) % columns * _frameSize;
    const int y = static_cast<int>(i) / columns * _frameSize;
    // Nothing is scaled here, so a picture larger than _frameSize would spill over its neighbours.
    cairo_set_source_surface(cr, _frames[i].second.get(), x, y);
    cairo_paint(cr);
    auto image = root.append_child("image");
    image.append_attribute("name") = _frames[i].first.c_str();
    image.append_attribute("x") = x;
    image.append_attribute("y") = y;
    image.append_attribute("width") = _frameSize;
    image.append_attribute("height") = _frameSize;
  }
  cairo_destroy(cr);
  cairo_surface_flush(sheet.get());

  PictureRenderer::save(sheet, std::filesystem::path(base).concat(".png"));
  const auto xml = std::filesystem::path(base).concat(".xml");
  const auto partial = std::filesystem::path(xml).concat(".partial");
  if (!description.save_file(partial.c_str(), "  ", pugi::format_default, pugi::encoding_utf8))
    throw std::runtime_error("cannot write " + partial.string());
  // The description takes its final name only when complete, and after the PNG has been saved.
  std::filesystem::rename(partial, xml);
}

}  // namespace democontent
