#include "WordsearchSheet.h"

#include <cmath>
#include <vector>

#include "FrameSheet.h"
#include "Paint.h"

namespace art {

namespace {

// The game stretches the background 25 px taller (to 790) and centres its 1020 x 680 grid on it:
// 55 px stay above the grid for the white line of selected letters and 55 below. The letters
// are black, so the grid stands on a pale panel inside a blue frame.
constexpr int BACK_WIDTH = 1060, BACK_HEIGHT = 765, STRETCH = 25;
constexpr int CLOCK_WIDTH = 180, CLOCK_HEIGHT = 192, MARK = 96;
constexpr uint32_t FRAME_BLUE = 0x1E7FD6, PANEL = 0xFFFDF4, GREEN = 0x5CB82E;

void matrixBack(cairo_t* cr) {
  // In the stretched picture the panel covers y 46 to 750 around the grid's 55 to 735 (10 px
  // more above for the grid that "arabic" raises), x 12 to 1048 around its 20 to 1040.
  const double k = double(BACK_HEIGHT) / (BACK_HEIGHT + STRETCH);
  roundedRect(cr, {2, 2, BACK_WIDTH - 4, BACK_HEIGHT - 4}, 28);
  verticalGradient(cr, 0, BACK_HEIGHT, lighter(FRAME_BLUE, 0.25), darker(FRAME_BLUE, 0.15));
  cairo_fill_preserve(cr);
  setColour(cr, 0xFFFFFF);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  const Rect panel{12, 46 * k, BACK_WIDTH - 24, 704 * k};
  roundedRect(cr, {panel.x, panel.y - 2, panel.w, panel.h + 2}, 16);
  setColour(cr, darker(FRAME_BLUE, 0.45), 0.6);
  cairo_fill(cr);
  roundedRect(cr, panel, 16);
  verticalGradient(cr, panel.y, panel.y + panel.h, PANEL, mix(PANEL, 0xE3F2FF, 0.6));
  cairo_fill(cr);
  // A soft shade under the panel's top edge, and bubbles along the frame's bottom band, as on
  // the shell's background.
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, panel.y, 0, panel.y + 14);
  cairo_pattern_add_color_stop_rgba(shade, 0, 0.05, 0.25, 0.5, 0.18);
  cairo_pattern_add_color_stop_rgba(shade, 1, 0.05, 0.25, 0.5, 0);
  roundedRect(cr, panel, 16);
  cairo_set_source(cr, shade);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
  const double bandMiddle = (panel.y + panel.h + BACK_HEIGHT) / 2;
  cairo_set_line_width(cr, 2);
  for (int i = 0; i < 9; ++i) {
    const double x = 60 + i * 117.5, r = i % 3 == 1 ? 8 : 5;
    cairo_arc(cr, x, bandMiddle + (i % 2 == 0 ? -2 : 3), r, 0, 2 * M_PI);
    setColour(cr, 0xFFFFFF, 0.75);
    cairo_stroke(cr);
  }
}

// The game centres its white time on the picture, 8 px below the middle.
void clockBack(cairo_t* cr) {
  const double middle = CLOCK_HEIGHT / 2.0 + 8;
  roundStopwatch(cr, CLOCK_WIDTH / 2.0, middle, 78, {CLOCK_WIDTH / 2.0 - 62, middle - 28, 124, 56});
}

void doneMark(cairo_t* cr) {
  roundButton(cr, MARK, GREEN);
  tickIcon(cr, MARK / 2.0, MARK / 2.0, MARK * 0.58, GREEN);
}

}  // namespace

void WordsearchSheet::write(const std::string& basePath) {
  writePackedSheet(basePath, 1400,
                   {{"matrix_back.png", BACK_WIDTH, BACK_HEIGHT, matrixBack},
                    {"clockBack.png", CLOCK_WIDTH, CLOCK_HEIGHT, clockBack},
                    {"done_mark.png", MARK, MARK, doneMark}});
}

}  // namespace art
