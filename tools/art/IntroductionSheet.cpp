#include "IntroductionSheet.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include "Canvas.h"
#include "FrameSheet.h"
#include "Paint.h"
#include "SheetXml.h"

namespace art {

namespace {

// The toggle stands at (1330, 736) of the 1450 x 860 stage, under the grid's last labels. The
// arrows stand at x -105 and 555 beside the single view's 520-wide picture frame: 70 wide, each
// keeps the same 35 px from the frame.
constexpr int FACE = 100, ARROW = 70, GAP = 4;
constexpr int SHEET_WIDTH = 2 * FACE + 2 * ARROW + 3 * GAP, SHEET_HEIGHT = FACE;
// The arrow is drawn a little larger than its 34 x 32 design so that it still reads when the
// activity is shown at 900/1450 of its size.
constexpr double ARROW_SCALE = 1.12;
constexpr uint32_t TOGGLE_COLOUR = 0x8A4FE8, ARROW_COLOUR = 0xFF8A1F;
constexpr uint32_t SKY = 0x8FD3FF, HILL = 0x5CB82E, SUN = 0xFFC928;

// The shine is only faintly white, so the white of a face's picture stands out from it.
void shine(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  setColour(cr, 0xFFFFFF, 0.28);
  cairo_fill(cr);
}

// A glossy rounded square with a white rim, the same for both faces so that they read as one
// button whose picture changes.
void toggleBody(cairo_t* cr) {
  const Rect body{5, 4, FACE - 10, FACE - 12};
  glossyButton(cr, body, 24, TOGGLE_COLOUR, 5, 4);
  roundedRect(cr, {body.x + 2.5, body.y + 2.5, body.w - 5, body.h - 5}, 22);
  setColour(cr, darker(TOGGLE_COLOUR, 0.3));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  shine(cr, FACE / 2.0, body.y + 14, 32, 8);
}

// A white card with a soft dark edge under it, as the pictures stand on the page.
void card(cairo_t* cr, Rect r, double radius) {
  roundedRect(cr, {r.x, r.y + 2, r.w, r.h}, radius);
  setColour(cr, darker(TOGGLE_COLOUR, 0.5), 0.45);
  cairo_fill(cr);
  roundedRect(cr, r, radius);
  setColour(cr, 0xFFFFFF);
  cairo_fill(cr);
}

// Offers the grid: two rows of little picture cards.
void gridFace(cairo_t* cr) {
  toggleBody(cr);
  constexpr double CELL_W = 17, CELL_H = 20, STEP_X = 23, STEP_Y = 25, LEFT = 16.5, TOP = 26;
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 3; ++column) {
      card(cr, {LEFT + column * STEP_X, TOP + row * STEP_Y, CELL_W, CELL_H}, 4);
    }
  }
}

// Offers the single view: one big card with a picture of a sunny hill in it.
void singleFace(cairo_t* cr) {
  toggleBody(cr);
  const Rect outer{26, 22, 48, 54};
  card(cr, outer, 8);
  const Rect picture{outer.x + 6, outer.y + 6, outer.w - 12, outer.h - 12};
  cairo_save(cr);
  roundedRect(cr, picture, 4);
  cairo_clip(cr);
  setColour(cr, SKY);
  cairo_paint(cr);
  cairo_arc(cr, picture.x + 25, picture.y + 12, 6, 0, 2 * M_PI);
  setColour(cr, SUN);
  cairo_fill(cr);
  cairo_move_to(cr, picture.x - 4, picture.y + picture.h);
  cairo_curve_to(cr, picture.x + 6, picture.y + 18, picture.x + 20, picture.y + 22, picture.x + 26,
                 picture.y + 30);
  cairo_curve_to(cr, picture.x + 30, picture.y + 24, picture.x + 36, picture.y + 24, picture.x + picture.w + 4,
                 picture.y + 32);
  cairo_line_to(cr, picture.x + picture.w + 4, picture.y + picture.h + 4);
  cairo_close_path(cr);
  setColour(cr, HILL);
  cairo_fill(cr);
  cairo_restore(cr);
}

// A fat arrow pointing right, centred on (0, 0) by the eye: the head weighs more than the tail.
void arrowShape(cairo_t* cr) {
  cairo_move_to(cr, -16, -6.5);
  cairo_line_to(cr, 1, -6.5);
  cairo_line_to(cr, 1, -16);
  cairo_line_to(cr, 18, 0);
  cairo_line_to(cr, 1, 16);
  cairo_line_to(cr, 1, 6.5);
  cairo_line_to(cr, -16, 6.5);
  cairo_close_path(cr);
}

// An orange ball like the check button's, its white arrow pointing the way it goes (1 right,
// -1 left). The light falls from the top left on both, so only the arrow is mirrored.
void arrowButton(cairo_t* cr, int direction) {
  const double c = ARROW / 2.0, r = c - 4;
  glossyBall(cr, c, r, ARROW_COLOUR, {-10, -13, 4, 3.5, 1.75, 1.2, 0.55, 0.58, 0.26, 0.28});

  // A soft dark copy a little lower first, so the arrow stands off the ball; the stroke rounds
  // its corners.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 4);
  const struct {
    double drop;
    uint32_t colour;
    double alpha;
  } layers[] = {{2.5, darker(ARROW_COLOUR, 0.45), 0.5}, {0, 0xFFFFFF, 1}};
  for (const auto& layer : layers) {
    cairo_push_group(cr);
    cairo_save(cr);
    cairo_translate(cr, c + direction, c + layer.drop);
    cairo_scale(cr, direction * ARROW_SCALE, ARROW_SCALE);
    arrowShape(cr);
    cairo_restore(cr);
    setColour(cr, layer.colour);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, layer.alpha);
  }
}

}  // namespace

void IntroductionSheet::write(const std::string& basePath) {
  const std::vector<SheetFrame> frames = {
      {{"grid", 0, 0, FACE, FACE, ""}, gridFace},
      {{"single", FACE + GAP, 0, FACE, FACE, ""}, singleFace},
      {{"next", 2 * (FACE + GAP), 0, ARROW, ARROW, ""}, [](cairo_t* cr) { arrowButton(cr, 1); }},
      {{"prev", 2 * (FACE + GAP) + ARROW + GAP, 0, ARROW, ARROW, ""}, [](cairo_t* cr) { arrowButton(cr, -1); }},
  };
  writeFrameSheet(basePath, SHEET_WIDTH, SHEET_HEIGHT, frames);
}

}  // namespace art
