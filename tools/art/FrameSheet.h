#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "SheetXml.h"

namespace art {

// One frame of an activity's sheet: its place in the picture and how it draws itself in its own
// coordinates (clipped to its place).
struct SheetFrame {
  Region region;
  std::function<void(cairo_t*)> draw;
};

// Draws every frame into one picture of width x height, then writes basePath + ".png" and its
// image list basePath + ".xml".
void writeFrameSheet(const std::string& basePath, int width, int height, const std::vector<SheetFrame>& frames);

}  // namespace art

namespace art {

// Places the frames left to right in rows no wider than maxWidth, in the order given, 4 px apart
// (their x and y are overwritten), then writes them as writeFrameSheet does, in a picture just
// large enough.
void writePackedFrameSheet(const std::string& basePath, int maxWidth, std::vector<SheetFrame> frames);

}  // namespace art
