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

std::vector<SheetFrame> writePackedSheet(const std::string& basePath, int maxWidth, const std::vector<PackedFrame>& frames) {
  constexpr int GAP = 4;
  std::vector<SheetFrame> placed;
  int x = 0, y = 0, rowHeight = 0, width = 0;
  for (const PackedFrame& f : frames) {
    if (x > 0 && x + f.width > maxWidth) {
      x = 0;
      y += rowHeight + GAP;
      rowHeight = 0;
    }
    placed.push_back({{f.name, x, y, f.width, f.height, ""}, f.draw});
    width = std::max(width, x + f.width);
    rowHeight = std::max(rowHeight, f.height);
    x += f.width + GAP;
  }
  writeFrameSheet(basePath, width, y + rowHeight, placed);
  return placed;
}

}  // namespace art
