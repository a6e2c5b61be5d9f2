/*
 * Saves a cairo surface as a PNG and turns cairo's status into a message; the bitmap overload
 * rules out a disposed bitmap, then passes its surface on.
 */
#include "platform/image/PngWriter.h"

#include "platform/display/BitmapData.h"

namespace platform {

std::string PngWriter::write(cairo_surface_t* surface, const std::string& path) {
  if (!surface) return "nothing to write to " + path;
  // Completes pending drawing before the pixels are read.
  cairo_surface_flush(surface);
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) return "cannot write " + path + ": " + cairo_status_to_string(status);
  return {};
}

std::string PngWriter::write(const BitmapData& bitmap, const std::string& path) {
  if (bitmap.disposed()) return "the bitmap to write to " + path + " was disposed";
  return write(bitmap.surface(), path);
}

}  // namespace platform
