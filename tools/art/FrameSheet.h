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
