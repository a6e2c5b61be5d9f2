#include "WordattackSheet.h"

#include <cmath>
#include <vector>

#include "FrameSheet.h"
#include "Paint.h"

namespace art {

namespace {

// "+1" stands 50 px left of and 60 px above a box's centre: 100 x 60 centres it over the box.
constexpr int PLUS_WIDTH = 100, PLUS_HEIGHT = 60;
// Shown at 0.6 beside the input plate's right end: 72 px, the height of the plate and its edge.
constexpr int ENTER = 120;
// Centred on the plate at y 90 to 240, above the plate's top at 250; the white score field
// (y 155 of the stage, 65 of the badge) stands on its display.
constexpr int SCORER_WIDTH = 260, SCORER_HEIGHT = 150;
constexpr uint32_t GOLD = 0xFFC928, GREEN = 0x5CB82E, PURPLE = 0x8A4FE8;

void plusOne(cairo_t* cr) {
  TextStyle style;
  style.families = "Andika";
  style.maxSize = 56;
  style.colour = GOLD;
  style.outline = 4;
  style.outlineColour = 0x8A3C00;
  style.outlineAlpha = 0.9;
  drawFittedText(cr, "+1", {6, 4, PLUS_WIDTH - 12, PLUS_HEIGHT - 8}, style);
}

// A green ball with the white arrow of the Enter key.
void enterButton(cairo_t* cr) {
  roundButton(cr, ENTER, GREEN);
  for (int layer = 0; layer < 2; ++layer) {
    const double drop = layer == 0 ? 3 : 0;
    cairo_move_to(cr, 82, 36 + drop);
    cairo_line_to(cr, 82, 66 + drop);
    cairo_line_to(cr, 46, 66 + drop);
    if (layer == 0) setColour(cr, darker(GREEN, 0.45), 0.55); else setColour(cr, 0xFFFFFF);
    cairo_set_line_width(cr, 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, 30, 66 + drop);
    cairo_line_to(cr, 50, 50 + drop);
    cairo_line_to(cr, 50, 82 + drop);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 4);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
  }
}

void scorer(cairo_t* cr) {
  candyFace(cr, {4, 4, SCORER_WIDTH - 8, SCORER_HEIGHT - 6}, 30, PURPLE);
  darkDisplay(cr, {40, 56, SCORER_WIDTH - 80, 62}, 18);
  starRow(cr, SCORER_WIDTH / 2.0, 33, 38, 14);
}

}  // namespace

void WordattackSheet::write(const std::string& basePath) {
  writePackedSheet(basePath, 1024,
                   {{"plusOne", PLUS_WIDTH, PLUS_HEIGHT, plusOne},
                    {"enter_btn", ENTER, ENTER, enterButton},
                    {"scorer", SCORER_WIDTH, SCORER_HEIGHT, scorer}});
}

}  // namespace art
