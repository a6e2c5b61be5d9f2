/*
 * Draws two small pictures with cairo and saves each as a PNG. A public method makes a canvas from
 * the size constants, hands its context to one painter and saves the result under the given path,
 * so the two calls share no state and can come in either order. The clock is painted back to
 * front.
 */
#include "CommonPictures.h"

#include <cmath>

#include "Canvas.h"
#include "Paint.h"

namespace art {

namespace {

// The clock writes its time text at (10, 45) in a 100 x 40 field, in white at 24 px.
constexpr int CLOCK_WIDTH = 120, CLOCK_HEIGHT = 92;
constexpr Rect CLOCK_BODY{2, 10, 116, 80};
// Leaves 2 px beside and above the text field: x runs from 8 to 112 against the text's 10 to 110.
constexpr Rect CLOCK_DISPLAY{8, 43, 104, 41};
constexpr uint32_t CLOCK_COLOUR = 0xFF8A1F, CLOCK_DISPLAY_COLOUR = 0x0E3F78;

constexpr int CHECK_SIZE = 100;

void stopwatchKnobs(cairo_t* cr) {
  // The crown on top and a small side button, as on a sports stopwatch.
  roundedRect(cr, {52, 0, 16, 8}, 3);
  roundedRect(cr, {56, 6, 8, 6}, 1);
  cairo_save(cr);
  cairo_translate(cr, 109, 12);
  cairo_rotate(cr, M_PI / 4);
  roundedRect(cr, {-6, -4, 12, 8}, 3);
  // The path outlives the restore, as cairo keeps it outside the saved state, so one fill and one
  // stroke cover the turned button too, with an unrotated pen.
  cairo_restore(cr);
  setColour(cr, 0xC85A00);
  cairo_fill_preserve(cr);
  setColour(cr, 0x8A3C00);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// A little dial with two hands and four ticks, at the top of the body.
void dial(cairo_t* cr, double cx, double cy, double r) {
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  setColour(cr, 0xFFFFFF);
  cairo_fill_preserve(cr);
  setColour(cr, 0xC85A00);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColour(cr, CLOCK_DISPLAY_COLOUR);
  cairo_set_line_width(cr, 1.8);
  for (int i = 0; i < 4; ++i) {
    double a = i * M_PI / 2;
    cairo_move_to(cr, cx + (r - 4) * std::cos(a), cy + (r - 4) * std::sin(a));
    cairo_line_to(cr, cx + (r - 1.5) * std::cos(a), cy + (r - 1.5) * std::sin(a));
  }
  cairo_stroke(cr);
  cairo_set_line_width(cr, 2.4);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx, cy - r + 5);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + r * 0.45, cy + r * 0.2);
  cairo_stroke(cr);
  setColour(cr, 0xEC1C24);
  cairo_arc(cr, cx, cy, 2, 0, 2 * M_PI);
  cairo_fill(cr);
}

void clockFace(cairo_t* cr) {
  // The knobs go first so that the body, whose top is at y 10, covers the foot of the stem, which
  // reaches y 12.
  stopwatchKnobs(cr);
  glossyCard(cr, CLOCK_BODY, 22, CLOCK_COLOUR);
  roundedRect(cr, CLOCK_BODY, 22);
  setColour(cr, 0xC85A00);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  dial(cr, 60, 27, 12);
  for (double x : {24.0, 96.0}) {
    cairo_arc(cr, x, 27, 3.5, 0, 2 * M_PI);
    setColour(cr, 0xFFFFFF, 0.7);
    cairo_fill(cr);
  }

  darkDisplay(cr, CLOCK_DISPLAY, 12);
}

void checkButton(cairo_t* cr) { tickBall(cr, CHECK_SIZE); }

}  // namespace

void CommonPictures::writeClockFace(const std::string& path) {
  Canvas canvas(CLOCK_WIDTH, CLOCK_HEIGHT);
  clockFace(canvas.cr());
  canvas.savePng(path);
}

void CommonPictures::writeCheckButton(const std::string& path) {
  Canvas canvas(CHECK_SIZE, CHECK_SIZE);
  checkButton(canvas.cr());
  canvas.savePng(path);
}

}  // namespace art
