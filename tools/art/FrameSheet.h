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
// large enough. Returns the frames with their places.
std::vector<SheetFrame> writePackedFrameSheet(const std::string& basePath, int maxWidth, std::vector<SheetFrame> frames);

// A frame whose place the packer chooses.
struct PackedFrame {
  std::string name;
  int width, height;
  std::function<void(cairo_t*)> draw;
};

// Lays the frames out in rows no wider than maxWidth, in their order with 4 px between them, and
// writes the sheet as writePackedFrameSheet does. Returns the frames with their places.
std::vector<SheetFrame> writePackedSheet(const std::string& basePath, int maxWidth, const std::vector<PackedFrame>& frames);

}  // namespace art
