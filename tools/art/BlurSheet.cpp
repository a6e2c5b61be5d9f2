#include "BlurSheet.h"

#include <cmath>

#include "FrameSheet.h"
#include "Paint.h"

namespace art {

namespace {

// The score panel and its field stand as in the multiple-choice game: (40, 130), the score in a
// 100 x 70 field at x 60 ending at y 225.
constexpr int SCORE_W = 140, SCORE_H = 120;
constexpr Rect SCORE_WINDOW{14, 50, 112, 55};
// The ten places of the word boxes lie on an ellipse round (725, 530), radii 400 and 260; places 3
// and 4 (and 2 and 1) stand 100 apart across and 94.5 apart down, so a box 80 high clears its
// neighbour; 280 wide, places 3 and 2 (centres 501 and 949) and 5 and 6 keep clear, and no place
// reaches the picture box (595 to 855, y 390 to 650).
constexpr int BOX_W = 280, BOX_H = 80;
constexpr int TICK = 56;
// The cup is centred on its container at (1450 - 75 - 30, 200): x 1270 to 1420, y 110 to 290, right
// of the boxes at places 8, 9 and 0. The game writes the prize (28 px, black) 40 px above the
// cup's centre, on the plate in the bowl.
constexpr int CUP_W = 150, CUP_H = 180;
constexpr uint32_t PURPLE = 0x8A4FE8, ORANGE = 0xFF8A1F, GOLD = 0xFFC928;

void cup(cairo_t* cr) {
  const double c = CUP_W / 2.0, prizeY = CUP_H / 2.0 - 40;
  auto gold = [cr](double top, double bottom) {
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, top, 0, bottom);
    addStop(fill, 0, lighter(GOLD, 0.35));
    addStop(fill, 1, darker(GOLD, 0.18));
    cairo_set_source(cr, fill);
    cairo_pattern_destroy(fill);
  };
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Handles.
  cairo_set_line_width(cr, 12);
  for (int side : {-1, 1}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, c + side * 50, 46, 17, side < 0 ? M_PI * 0.5 : -M_PI * 0.5, side < 0 ? M_PI * 1.5 : M_PI * 0.5);
    setColour(cr, 0xFFFFFF);
    cairo_set_line_width(cr, 16);
    cairo_stroke_preserve(cr);
    setColour(cr, darker(GOLD, 0.15));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
  }
  // Base and stem.
  roundedRect(cr, {c - 48, CUP_H - 34, 96, 28}, 8);
  fillWithRim(cr, darker(ORANGE, 0.1), 0xFFFFFF, 4);
  cairo_move_to(cr, c - 12, 112);
  cairo_line_to(cr, c + 12, 112);
  cairo_line_to(cr, c + 22, CUP_H - 34);
  cairo_line_to(cr, c - 22, CUP_H - 34);
  cairo_close_path(cr);
  gold(112, CUP_H - 34);
  cairo_fill_preserve(cr);
  setColour(cr, 0xFFFFFF);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The bowl.
  cairo_move_to(cr, c - 50, 8);
  cairo_line_to(cr, c + 50, 8);
  cairo_curve_to(cr, c + 50, 72, c + 36, 112, c, 118);
  cairo_curve_to(cr, c - 36, 112, c - 50, 72, c - 50, 8);
  cairo_close_path(cr);
  gold(8, 118);
  cairo_fill_preserve(cr);
  setColour(cr, 0xFFFFFF);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // A pale plate under the prize, and a shine.
  cairo_save(cr);
  cairo_translate(cr, c, prizeY);
  cairo_scale(cr, 40, 27);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  fillWithRim(cr, 0xFFF6D6, darker(GOLD, 0.25), 2.5);
  roundedRect(cr, {c - 42, 14, 10, 56}, 5);
  setColour(cr, 0xFFFFFF, 0.55);
  cairo_fill(cr);
  star(cr, c, 100, 10, 4.5, 0);
  setColour(cr, 0xFFFFFF);
  cairo_fill(cr);
}

}  // namespace

void BlurSheet::write(const std::string& basePath) {
  writePackedFrameSheet(
      basePath, BOX_W + 4 + CUP_W,
      {
          {{"box_back.png", 0, 0, BOX_W, BOX_H, ""}, [](cairo_t* cr) { wordPlate(cr, {0, 0, BOX_W, BOX_H}, 24, ORANGE); }},
          {{"cup.png", 0, 0, CUP_W, CUP_H, ""}, cup},
          {{"scorePanel.png", 0, 0, SCORE_W, SCORE_H, ""},
           [](cairo_t* cr) { scorePanel(cr, {2, 2, SCORE_W - 4, SCORE_H - 4}, SCORE_WINDOW, PURPLE); }},
          {{"tick.png", 0, 0, TICK, TICK, ""}, [](cairo_t* cr) { tickBall(cr, TICK); }},
      });
}

}  // namespace art
