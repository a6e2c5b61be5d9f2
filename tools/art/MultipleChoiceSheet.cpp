#include "MultipleChoiceSheet.h"

#include <cmath>

#include "FrameSheet.h"
#include "Paint.h"

namespace art {

namespace {

// The score panel stands at (40, 130); the game writes the score (28 px) into a 100 x 70 field at
// x 60 that ends at y 225: the panel centres the field, its window under the number.
constexpr int SCORE_W = 140, SCORE_H = 120;
constexpr Rect SCORE_WINDOW{14, 50, 112, 55};
// The clock's dial is centred on its container, which stands at x 1450 - its width, y 200: a dial
// of 170 spans x 1195 to 1365 and y 115 to 285, below the mascot's corner.
constexpr int DIAL = 170;
// The hand turns about the middle of its bottom edge, the dial's centre.
constexpr int HAND_W = 16, HAND_H = 66;
// Two columns of 340 with a 20 px gap (405 to 1065) in rows at y 550 and 650: 80 high leaves 20
// between the rows and stays below the 260 picture box (y 250 to 510).
constexpr int BOX_W = 340, BOX_H = 80;
// Juts out 10 px right of and 5 px above a box's top right corner.
constexpr int TICK = 56;
// Three lives 14 px apart centred on x 725 at y 130, above the picture box: 298 wide, 76 high.
constexpr int LIFE_W = 90, LIFE_H = 76;
constexpr uint32_t PURPLE = 0x8A4FE8, ORANGE = 0xFF8A1F, SKY = 0x29A8E0, RED = 0xF0463C, NAVY = 0x0E3F78;

void dial(cairo_t* cr) {
  const double c = DIAL / 2.0;
  cairo_arc(cr, c, c + 4, c - 4, 0, 2 * M_PI);
  setColour(cr, 0x000000, 0.22);
  cairo_fill(cr);
  cairo_arc(cr, c, c, c - 4, 0, 2 * M_PI);
  cairo_pattern_t* rim = cairo_pattern_create_linear(0, 0, 0, DIAL);
  addStop(rim, 0, lighter(ORANGE, 0.3));
  addStop(rim, 1, darker(ORANGE, 0.1));
  cairo_set_source(cr, rim);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(rim);
  setColour(cr, 0xFFFFFF);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_arc(cr, c, c, c - 18, 0, 2 * M_PI);
  fillWithRim(cr, 0xFFFFFF, darker(ORANGE, 0.3), 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6, outer = c - 24, inner = i % 3 == 0 ? c - 40 : c - 32;
    cairo_move_to(cr, c + inner * std::sin(a), c - inner * std::cos(a));
    cairo_line_to(cr, c + outer * std::sin(a), c - outer * std::cos(a));
    setColour(cr, i % 3 == 0 ? NAVY : SKY);
    cairo_set_line_width(cr, i % 3 == 0 ? 5 : 3);
    cairo_stroke(cr);
  }
  cairo_arc(cr, c, c, 9, 0, 2 * M_PI);
  fillWithRim(cr, RED, 0xFFFFFF, 2.5);
}

void hand(cairo_t* cr) {
  const double c = HAND_W / 2.0;
  cairo_move_to(cr, c, 1);
  cairo_line_to(cr, HAND_W - 2, HAND_H - 8);
  cairo_arc(cr, c, HAND_H - 8, c - 2, 0, M_PI);
  cairo_close_path(cr);
  fillWithRim(cr, RED, darker(RED, 0.35), 1.5);
}

}  // namespace

void MultipleChoiceSheet::write(const std::string& basePath) {
  writePackedFrameSheet(
      basePath, BOX_W + 4 + DIAL,
      {
          {{"box_back.png", 0, 0, BOX_W, BOX_H, ""}, [](cairo_t* cr) { wordPlate(cr, {0, 0, BOX_W, BOX_H}, 24, SKY); }},
          {{"timer_back.png", 0, 0, DIAL, DIAL, ""}, dial},
          {{"scorePanel.png", 0, 0, SCORE_W, SCORE_H, ""},
           [](cairo_t* cr) { scorePanel(cr, {2, 2, SCORE_W - 4, SCORE_H - 4}, SCORE_WINDOW, PURPLE); }},
          {{"clock_hand.png", 0, 0, HAND_W, HAND_H, ""}, hand},
          {{"tick.png", 0, 0, TICK, TICK, ""}, [](cairo_t* cr) { tickBall(cr, TICK); }},
          {{"fish.png", 0, 0, LIFE_W, LIFE_H, ""}, [](cairo_t* cr) { happyFish(cr, {0, 0, LIFE_W, LIFE_H}); }},
          {{"cross.png", 0, 0, LIFE_W, LIFE_H, ""}, [](cairo_t* cr) { crossMark(cr, {8, 4, LIFE_W - 16, LIFE_H - 8}, 16, RED); }},
      });
}

}  // namespace art
