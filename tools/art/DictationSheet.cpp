#include "DictationSheet.h"

#include <cmath>
#include <vector>

#include "FrameSheet.h"
#include "Paint.h"

namespace art {

namespace {

constexpr uint32_t GREEN = 0x5CB82E, BLUE = 0x1E90E6, ORANGE = 0xFF8A1F, PURPLE = 0x8A4FE8;

// Draws a round button centred in a w x h frame (the sheet gives some frames a pixel more one way).
void centredButton(cairo_t* cr, double w, double h, uint32_t rgb) {
  const double side = std::min(w, h);
  cairo_translate(cr, (w - side) / 2, (h - side) / 2);
  roundButton(cr, side, rgb);
}

void checkButton(cairo_t* cr) {
  centredButton(cr, 113, 112, GREEN);
  tickIcon(cr, 56, 56, 62, GREEN);
}

void listenButton(cairo_t* cr) {
  roundButton(cr, 90, BLUE);
  speakerIcon(cr, 47, 45, 54, BLUE);
}

// Two white triangles and a bar: skip to the next word.
void skipButton(cairo_t* cr) {
  roundButton(cr, 112, ORANGE);
  for (int layer = 0; layer < 2; ++layer) {
    const double drop = layer == 0 ? 3 : 0;
    for (double x : {30.0, 54.0}) {
      cairo_move_to(cr, x, 38 + drop);
      cairo_line_to(cr, x + 24, 56 + drop);
      cairo_line_to(cr, x, 74 + drop);
      cairo_close_path(cr);
    }
    roundedRect(cr, {79, 38 + drop, 7, 36}, 2);
    if (layer == 0) setColour(cr, darker(ORANGE, 0.45), 0.5); else setColour(cr, 0xFFFFFF);
    cairo_fill(cr);
  }
}

// The score stands in white on a purple ball ringed by gold stars.
void scoreFace(cairo_t* cr) {
  roundButton(cr, 142, PURPLE);
  darkDisplay(cr, {26, 48, 90, 48}, 14);
  starRow(cr, 71, 33, 25, 10);
}

// The clock: a round orange stopwatch whose dark display holds the white time in the middle of
// the picture, where the clock centres it.
void clockFace(cairo_t* cr) {
  roundStopwatch(cr, 81.5, 88, 68, {29, 58, 105, 47});
}

}  // namespace

void DictationSheet::write(const std::string& basePath) {
  writePackedSheet(basePath, 1024,
                   {{"enter_btn", 113, 112, checkButton},
                    {"listen_btn", 90, 90, listenButton},
                    {"score_btn", 142, 142, scoreFace},
                    {"skip_btn", 112, 112, skipButton},
                    {"time", 163, 163, clockFace}});
}

}  // namespace art
