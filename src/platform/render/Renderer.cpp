/*
 * Repaints a stage's rectangles onto a cairo surface, each clipped to itself. render() takes the
 * rectangles from the stage's dirty area, while renderFull() and writePng() pass one covering the
 * whole stage and leave the dirty area as it was. All of them end in draw().
 */
#include "platform/render/Renderer.h"

#include "platform/display/Painter.h"
#include "platform/display/Stage.h"

namespace platform {

std::vector<Rectangle> Renderer::render(Stage& stage, cairo_surface_t* target) {
  const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
  // A new surface, or one of another size, holds nothing of the previous frames.
  if (target != _lastTarget || w != _lastWidth || h != _lastHeight) {
    _lastTarget = target;
    _lastWidth = w;
    _lastHeight = h;
    stage.invalidateAll();
  }
  // Copied before the clearing, since both the drawing and the caller still need the list.
  std::vector<Rectangle> areas = stage.dirtyRects();
  stage.clearDirty();
  draw(stage, target, areas);
  return areas;
}

void Renderer::renderFull(Stage& stage, cairo_surface_t* target) {
  draw(stage, target, {{0, 0, double(stage.stageWidth()), double(stage.stageHeight())}});
}

std::string Renderer::writePng(Stage& stage, const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, stage.stageWidth(), stage.stageHeight());
  renderFull(stage, surface);
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) return "cannot write " + path + ": " + cairo_status_to_string(status);
  return {};
}

void Renderer::draw(Stage& stage, cairo_surface_t* target, const std::vector<Rectangle>& areas) {
  if (areas.empty()) return;
  cairo_t* cr = cairo_create(target);
  const std::uint32_t bg = stage.color();
  for (const Rectangle& area : areas) {
    // Clips only ever shrink, so without this save and its restore a second, separate area would
    // draw nothing.
    cairo_save(cr);
    cairo_rectangle(cr, area.x, area.y, area.width, area.height);
    cairo_clip(cr);
    // What lies under an opaque full-area background is never seen.
    const int first = Painter::coveringChild(stage, area);
    if (first < 0) {
      cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
      // The colour is 0xRRGGBB: 0x336699 gives 51, 102 and 153, so 0.2, 0.4 and 0.6. SOURCE
      // replaces the old pixels instead of blending over them.
      cairo_set_source_rgb(cr, ((bg >> 16) & 0xFF) / 255.0, ((bg >> 8) & 0xFF) / 255.0, (bg & 0xFF) / 255.0);
      cairo_paint(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    Painter(cr).paintChildren(stage, first);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(target);
}

}  // namespace platform
