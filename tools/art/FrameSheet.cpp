/*
 * Paints all frames onto one canvas, each in its own region, then saves the picture and an image
 * list built from those same regions.
 */
#include "FrameSheet.h"

#include <filesystem>

#include "Canvas.h"

namespace art {

void writeFrameSheet(const std::string& basePath, int width, int height, const std::vector<SheetFrame>& frames) {
  Canvas sheet(width, height);
  std::vector<Region> regions;
  for (const SheetFrame& f : frames) {
    cairo_t* cr = sheet.cr();
    cairo_save(cr);
    // The clip is set before the shift because the region is given in sheet coordinates.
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
