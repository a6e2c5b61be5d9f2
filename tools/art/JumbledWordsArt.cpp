#include "JumbledWordsArt.h"

#include <cmath>
#include <functional>

#include "Canvas.h"
#include "FrameSheet.h"
#include "Paint.h"

namespace art {

namespace {

// Buttons are laid out c = floor(1160 / width) to a row: 80 px gives rows of 14 letters.
constexpr int LETTER = 80;
constexpr int LISTEN = 90;
constexpr int NEXT_WIDTH = 220, NEXT_HEIGHT = 84;
// The clock centres its white time on the picture, 4 px below the middle.
constexpr int CLOCK_WIDTH = 160, CLOCK_HEIGHT = 112;
// The score's 100 x 50 field goes at (90, 25), on the badge's display.
constexpr int SCORE_WIDTH = 200, SCORE_HEIGHT = 100;
constexpr uint32_t BLUE = 0x1E90E6, PURPLE = 0x8A4FE8, GREEN = 0x5CB82E, ORANGE = 0xFF8A1F;

void listenButton(cairo_t* cr) {
  roundButton(cr, LISTEN, BLUE);
  speakerIcon(cr, LISTEN / 2.0 + 2, LISTEN / 2.0, LISTEN * 0.6, BLUE);
}

// The white letter stands on a purple candy square.
void letterButton(cairo_t* cr) { candyFace(cr, {3, 3, LETTER - 6, LETTER - 4}, 18, PURPLE); }

// A green pill: "next" and an arrow.
void nextButton(cairo_t* cr) {
  candyFace(cr, {4, 4, NEXT_WIDTH - 8, NEXT_HEIGHT - 6}, 36, GREEN);
  TextStyle style;
  style.maxSize = 40;
  style.outline = 2;
  style.outlineColour = darker(GREEN, 0.5);
  drawFittedText(cr, "next", {24, 12, 120, 52}, style);
  for (int layer = 0; layer < 2; ++layer) {
    const double drop = layer == 0 ? 2.5 : 0;
    cairo_move_to(cr, 152, 24 + drop);
    cairo_line_to(cr, 186, 40 + drop);
    cairo_line_to(cr, 152, 56 + drop);
    cairo_close_path(cr);
    if (layer == 0) setColour(cr, darker(GREEN, 0.5), 0.5); else setColour(cr, 0xFFFFFF);
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
  }
}

void stopwatch(cairo_t* cr) {
  stopwatchBody(cr, {6, 16, CLOCK_WIDTH - 12, CLOCK_HEIGHT - 18}, {18, CLOCK_HEIGHT / 2.0 + 4 - 23, CLOCK_WIDTH - 36, 46});
}

// A purple badge: a gold star on the left, the dark display for the white score on the right.
void scorerBack(cairo_t* cr) {
  candyFace(cr, {3, 3, SCORE_WIDTH - 6, SCORE_HEIGHT - 5}, 26, PURPLE);
  darkDisplay(cr, {86, 20, 106, 56}, 16);
  star(cr, 46, 47, 32, 14, 0);
  setColour(cr, 0xFFC928);
  cairo_fill_preserve(cr);
  setColour(cr, darker(0xFFC928, 0.4));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void picture(const std::string& path, int w, int h, const std::function<void(cairo_t*)>& draw) {
  Canvas canvas(w, h);
  draw(canvas.cr());
  canvas.savePng(path);
}

}  // namespace

void JumbledWordsArt::write(const std::string& folder) {
  writePackedSheet(folder + "/_test_assets", 256, {{"listening_play_mc0000", LISTEN, LISTEN, listenButton}});
  picture(folder + "/letter_button.png", LETTER, LETTER, letterButton);
  picture(folder + "/next_question.png", NEXT_WIDTH, NEXT_HEIGHT, nextButton);
  picture(folder + "/stopwatch.png", CLOCK_WIDTH, CLOCK_HEIGHT, stopwatch);
  picture(folder + "/scorerback.png", SCORE_WIDTH, SCORE_HEIGHT, scorerBack);
}

}  // namespace art
