#include "NoughtsSheet.h"

#include <cmath>

#include "FrameSheet.h"
#include "Paint.h"

namespace art {

namespace {

// A square is shown at 0.9: 219.6, three rows 10 apart from y 110 end at y 789, and a 200 px topic
// picture fits inside the rim. The square's number (20 px) goes into its top left corner.
constexpr int SQUARE = 244;
// A label is 300 x 60 (shown 65 high); nine homes 75 apart below y 165 end at y 800.
constexpr int LABEL_W = 300, LABEL_H = 60;
// Only places the column: its centre at 0.9 from x 700 puts the labels' centres at 853 in the
// board, 123 px right of the squares (1024 to 1324 on the stage); as high as the nine labels.
constexpr int LIST_W = 340, LIST_H = 690;
// Lights and marks lie centred on a square (219.6 shown).
constexpr int LIGHT = 220, MARK = 176;
// The turn display is centred on (100, 380), left of the board (which starts at x 218).
constexpr int DISPLAY = 170;
// The play-mode buttons stand 40 apart on the middle line of a 400 x 400 panel, under its title.
constexpr int MODE = 160;
constexpr uint32_t SKY = 0x29A8E0, PURPLE = 0x8A4FE8, ORANGE = 0xFF8A1F, RED = 0xF0463C, BLUE = 0x1E8FE0;
constexpr uint32_t GREEN = 0x5CC83A, SUN = 0xFFC928, NAVY = 0x0E3F78;

void square(cairo_t* cr) {
  whiteCard(cr, {5, 4, SQUARE - 10, SQUARE - 12}, 24, SKY, 7);
  // The number's badge.
  cairo_arc(cr, 22, 21, 17, 0, 2 * M_PI);
  fillWithRim(cr, SUN, 0xFFFFFF, 3);
}

void list(cairo_t* cr) {
  roundedRect(cr, {2, 2, LIST_W - 4, LIST_H - 4}, 30);
  fillWithRim(cr, lighter(SKY, 0.8), 0xFFFFFF, 4);
}

void nought(cairo_t* cr, double cx, double cy, double r, double thickness) {
  cairo_arc(cr, cx, cy + 2, r, 0, 2 * M_PI);
  setColour(cr, 0x000000, 0.25);
  cairo_set_line_width(cr, thickness);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  setColour(cr, 0xFFFFFF);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  setColour(cr, BLUE);
  cairo_set_line_width(cr, thickness - 6);
  cairo_stroke(cr);
}

// Whose turn: a glossy round plate with the player's mark. Both faces are opaque, so the noughts
// face hides the crosses face under it.
void display(cairo_t* cr, bool noughts) {
  const double c = DISPLAY / 2.0;
  glossyBall(cr, c, c - 6, noughts ? lighter(BLUE, 0.55) : lighter(RED, 0.55),
             {-18, -24, 8, 6, 3, 2, 0.55, 0.62, 0.26, 0.3});
  if (noughts) {
    nought(cr, c, c, 42, 24);
  } else {
    crossMark(cr, {c - 50, c - 50, 100, 100}, 26, RED);
  }
}

// The computer as opponent: a friendly robot head.
void cpuButton(cairo_t* cr) {
  glossyCard(cr, {4, 4, MODE - 8, MODE - 8}, 30, PURPLE);
  const double c = MODE / 2.0;
  cairo_move_to(cr, c, 44);
  cairo_line_to(cr, c, 30);
  setColour(cr, 0xFFFFFF);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_arc(cr, c, 26, 8, 0, 2 * M_PI);
  setColour(cr, SUN);
  cairo_fill(cr);
  roundedRect(cr, {c - 46, 44, 92, 74}, 18);
  setColour(cr, 0xFFFFFF);
  cairo_fill(cr);
  for (int side : {-1, 1}) {
    roundedRect(cr, {c + side * 46 - (side < 0 ? 10 : 0), 66, 10, 28}, 4);
    setColour(cr, 0xFFFFFF);
    cairo_fill(cr);
    cairo_arc(cr, c + side * 20, 72, 10, 0, 2 * M_PI);
    setColour(cr, SKY);
    cairo_fill(cr);
    cairo_arc(cr, c + side * 20 - 3, 69, 3.5, 0, 2 * M_PI);
    setColour(cr, 0xFFFFFF);
    cairo_fill(cr);
  }
  roundedRect(cr, {c - 24, 96, 48, 10}, 5);
  setColour(cr, ORANGE);
  cairo_fill(cr);
}

// Two friends playing each other: two round smiling faces.
void realButton(cairo_t* cr) {
  glossyCard(cr, {4, 4, MODE - 8, MODE - 8}, 30, ORANGE);
  const struct {
    double cx, cy, r;
    uint32_t colour;
  } faces[] = {{56, 74, 30, SUN}, {106, 86, 30, lighter(SKY, 0.35)}};
  for (const auto& f : faces) {
    cairo_arc(cr, f.cx, f.cy, f.r, 0, 2 * M_PI);
    fillWithRim(cr, f.colour, 0xFFFFFF, 4);
    for (int side : {-1, 1}) {
      cairo_arc(cr, f.cx + side * 10, f.cy - 6, 4, 0, 2 * M_PI);
      setColour(cr, NAVY);
      cairo_fill(cr);
    }
    cairo_arc(cr, f.cx, f.cy + 2, 14, 0.15 * M_PI, 0.85 * M_PI);
    setColour(cr, NAVY);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
}

void light(cairo_t* cr, uint32_t colour) { glowLight(cr, {2, 2, LIGHT - 4, LIGHT - 4}, 26, colour); }

}  // namespace

void NoughtsSheet::write(const std::string& basePath) {
  const double markCentre = MARK / 2.0;
  writePackedFrameSheet(
      basePath, LIST_W + 4 + SQUARE + 4 + LIGHT + 4 + LIGHT,
      {
          {{"drag_list_back", 0, 0, LIST_W, LIST_H, ""}, list},
          {{"img_box_back", 0, 0, SQUARE, SQUARE, ""}, square},
          {{"selection_light", 0, 0, LIGHT, LIGHT, ""}, [](cairo_t* cr) { light(cr, SUN); }},
          {{"red_light", 0, 0, LIGHT, LIGHT, ""}, [](cairo_t* cr) { light(cr, RED); }},
          {{"green_light", 0, 0, LIGHT, LIGHT, ""}, [](cairo_t* cr) { light(cr, GREEN); }},
          {{"cross_symbol", 0, 0, MARK, MARK, ""}, [](cairo_t* cr) { crossMark(cr, {8, 8, MARK - 16, MARK - 16}, 34, RED); }},
          {{"noughts_symbol", 0, 0, MARK, MARK, ""},
           [markCentre](cairo_t* cr) { nought(cr, markCentre, markCentre - 1, markCentre - 24, 34); }},
          {{"drag_box_back", 0, 0, LABEL_W, LABEL_H, ""}, [](cairo_t* cr) { wordPlate(cr, {0, 0, LABEL_W, LABEL_H}, 20, ORANGE); }},
          {{"display_cross", 0, 0, DISPLAY, DISPLAY, ""}, [](cairo_t* cr) { display(cr, false); }},
          {{"display_noughts", 0, 0, DISPLAY, DISPLAY, ""}, [](cairo_t* cr) { display(cr, true); }},
          {{"cpu_player", 0, 0, MODE, MODE, ""}, cpuButton},
          {{"real_player", 0, 0, MODE, MODE, ""}, realButton},
      });
}

}  // namespace art
