/*
 * Draws self-painting frames into one picture and saves it with an XML list of their regions.
 * writePackedSheet wraps its frames for writePackedFrameSheet, which chooses the places and leaves
 * the drawing to writeFrameSheet.
 */
#include "FrameSheet.h"

#include <algorithm>
#include <filesystem>

#include "Canvas.h"

namespace art {

void writeFrameSheet(const std::string& basePath, int width, int height, const std::vector<SheetFrame>& frames) {
  Canvas sheet(width, height);
  std::vector<Region> regions;
  for (const SheetFrame& f : frames) {
    cairo_t* cr = sheet.cr();
    cairo_save(cr);
    // The clip is in sheet coordinates, so it comes before the translate. Clips only shrink, so
    // without the restore the next frame would be cut away.
    cairo_rectangle(cr, f.region.x, f.region.y, f.region.width, f.region.height);
    cairo_clip(cr);
    cairo_translate(cr, f.region.x, f.region.y);
    f.draw(cr);
    cairo_restore(cr);
    regions.push_back(f.region);
  }
  sheet.savePng(basePath + ".png");
  writeImageXml(basePath + ".xml", std::filesystem::path(basePath).filename().string() + ".png", regions);
}

}  // namespace art

namespace art {

std::vector<SheetFrame> writePackedFrameSheet(const std::string& basePath, int maxWidth, std::vector<SheetFrame> frames) {
  constexpr int GAP = 4;
  int x = 0, y = 0, rowHeight = 0, width = 0;
  for (SheetFrame& f : frames) {
    // A frame wider than maxWidth still gets placed at the start of a row, and the picture then
    // grows past maxWidth.
    if (x > 0 && x + f.region.width > maxWidth) {
      x = 0;
      y += rowHeight + GAP;
      rowHeight = 0;
    }
    f.region.x = x;
    f.region.y = y;
    x += f.region.width + GAP;
    rowHeight = std::max(rowHeight, f.region.height);
    width = std::max(width, f.region.x + f.region.width);
  }
  writeFrameSheet(basePath, width, y + rowHeight, frames);
  return frames;
}

std::vector<SheetFrame> writePackedSheet(const std::string& basePath, int maxWidth, const std::vector<PackedFrame>& frames) {
  std::vector<SheetFrame> unplaced;
  for (const PackedFrame& f : frames) unplaced.push_back({{f.name, 0, 0, f.width, f.height, ""}, f.draw});
  return writePackedFrameSheet(basePath, maxWidth, std::move(unplaced));
}

}  // namespace art
