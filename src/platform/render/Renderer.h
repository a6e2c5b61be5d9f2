#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "platform/geom/Rectangle.h"

namespace platform {

class Stage;

// Turns a stage into pixels on a cairo image surface of the stage's size. The surface keeps its
// pixels between frames, so a frame redraws only the stage's dirty area; the first frame on a
// surface (or after a resize) is drawn whole.
class Renderer {
 public:
  // Draws what changed and returns the stage rectangles that were redrawn (for the window layer
  // to upload); clears the stage's dirty area.
  std::vector<Rectangle> render(Stage& stage, cairo_surface_t* target);
  // Draws the whole stage.
  void renderFull(Stage& stage, cairo_surface_t* target);
  // Draws the whole stage into a new PNG file; returns an empty string or what went wrong.
  std::string writePng(Stage& stage, const std::string& path);

 private:
  void draw(Stage& stage, cairo_surface_t* target, const std::vector<Rectangle>& areas);

  cairo_surface_t* _lastTarget = nullptr;
  int _lastWidth = 0, _lastHeight = 0;
};

}  // namespace platform
