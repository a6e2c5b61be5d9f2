#include "FlagPainter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace art {

namespace {

// Every flag is drawn in a unit space of w x h with the origin at its top left corner.
struct Space {
  cairo_t* cr;
  double w, h;
};

void band(Space s, uint32_t colour, double x, double y, double w, double h) {
  cairo_rectangle(s.cr, x, y, w, h);
  setColour(s.cr, colour);
  cairo_fill(s.cr);
}

void verticalTricolour(Space s, uint32_t a, uint32_t b, uint32_t c) {
  band(s, a, 0, 0, s.w / 3 + 0.5, s.h);
  band(s, b, s.w / 3, 0, s.w / 3 + 0.5, s.h);
  band(s, c, 2 * s.w / 3, 0, s.w / 3, s.h);
}

void horizontalBands(Space s, std::initializer_list<std::pair<uint32_t, double>> bands) {
  double y = 0;
  for (auto [colour, share] : bands) {
    band(s, colour, 0, y, s.w, share * s.h + 0.5);
    y += share * s.h;
  }
}

// A band of the given perpendicular width along the line from a to b, in a space that is later
// stretched; offsets from the centre line run from `from` to `to` on the counter-clockwise side.
void diagonalStrip(cairo_t* cr, double ax, double ay, double bx, double by, double from, double to) {
  double dx = bx - ax, dy = by - ay, len = std::hypot(dx, dy);
  double nx = dy / len, ny = -dx / len;  // counter-clockwise normal on screen (y down)
  cairo_move_to(cr, ax + nx * from, ay + ny * from);
  cairo_line_to(cr, bx + nx * from, by + ny * from);
  cairo_line_to(cr, bx + nx * to, by + ny * to);
  cairo_line_to(cr, ax + nx * to, ay + ny * to);
  cairo_close_path(cr);
}

// The Union flag in its own 60 x 30 design grid, stretched to the rectangle.
void unionFlag(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, w / 60.0, h / 30.0);
  cairo_rectangle(cr, 0, 0, 60, 30);
  setColour(cr, 0x012169);
  cairo_fill(cr);
  const double cx = 30, cy = 15;
  const double corners[4][2] = {{0, 0}, {60, 0}, {60, 30}, {0, 30}};
  const double quadrants[4][4] = {{0, 0, 30, 15}, {30, 0, 30, 15}, {30, 15, 30, 15}, {0, 15, 30, 15}};
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_rectangle(cr, quadrants[i][0], quadrants[i][1], quadrants[i][2], quadrants[i][3]);
    cairo_clip(cr);
    diagonalStrip(cr, cx, cy, corners[i][0], corners[i][1], -3, 3);
    setColour(cr, 0xFFFFFF);
    cairo_fill(cr);
    // The red saltire is counterchanged: on every arm it lies on the counter-clockwise side.
    diagonalStrip(cr, cx, cy, corners[i][0], corners[i][1], 0, 2);
    setColour(cr, 0xC8102E);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_rectangle(cr, 25, 0, 10, 30);
  cairo_rectangle(cr, 0, 10, 60, 10);
  setColour(cr, 0xFFFFFF);
  cairo_fill(cr);
  cairo_rectangle(cr, 27, 0, 6, 30);
  cairo_rectangle(cr, 0, 12, 60, 6);
  setColour(cr, 0xC8102E);
  cairo_fill(cr);
  cairo_restore(cr);
}

void england(Space s) { unionFlag(s.cr, 0, 0, s.w, s.h); }

void newZealand(Space s) {
  cairo_rectangle(s.cr, 0, 0, s.w, s.h);
  setColour(s.cr, 0x00247D);
  cairo_fill(s.cr);
  unionFlag(s.cr, 0, 0, s.w / 2, s.h / 2);
  // The Southern Cross, red stars edged in white.
  struct Star { double x, y, r; };
  const Star stars[] = {{0.75, 0.22, 0.070}, {0.64, 0.47, 0.064}, {0.86, 0.41, 0.058}, {0.75, 0.80, 0.076}};
  for (const Star& st : stars) {
    double r = st.r * s.h * 1.25;
    star(s.cr, st.x * s.w, st.y * s.h, r, r * 0.42, 0);
    setColour(s.cr, 0xFFFFFF);
    cairo_fill(s.cr);
    star(s.cr, st.x * s.w, st.y * s.h, r * 0.72, r * 0.72 * 0.42, 0);
    setColour(s.cr, 0xCC142B);
    cairo_fill(s.cr);
  }
}

void china(Space s) {
  cairo_rectangle(s.cr, 0, 0, s.w, s.h);
  setColour(s.cr, 0xEE1C25);
  cairo_fill(s.cr);
  // In a grid of 30 x 20 cells: the large star at (5, 5), the small ones pointing at it.
  double u = s.w / 30.0, v = s.h / 20.0;
  setColour(s.cr, 0xFFDE00);
  star(s.cr, 5 * u, 5 * v, 3 * v, 3 * v * 0.382, 0);
  cairo_fill(s.cr);
  const double small[4][2] = {{10, 2}, {12, 4}, {12, 7}, {10, 9}};
  for (auto& p : small) {
    double angle = std::atan2(5 - p[1], 5 - p[0]) + M_PI / 2;
    star(s.cr, p[0] * u, p[1] * v, v, v * 0.382, angle);
    cairo_fill(s.cr);
  }
}

void scotland(Space s) {
  cairo_rectangle(s.cr, 0, 0, s.w, s.h);
  setColour(s.cr, 0x005EB8);
  cairo_fill(s.cr);
  double half = s.h * 0.1;
  setColour(s.cr, 0xFFFFFF);
  diagonalStrip(s.cr, 0, 0, s.w, s.h, -half * 1.2, half * 1.2);
  cairo_fill(s.cr);
  diagonalStrip(s.cr, s.w, 0, 0, s.h, -half * 1.2, half * 1.2);
  cairo_fill(s.cr);
}

// A simplified red dragon, passant towards the hoist, in a 100 x 70 design box.
void dragon(cairo_t* cr) {
  static const double body[][2] = {
      // snout and open jaws
      {6, 24}, {14, 18}, {20, 12}, {27, 10}, {31, 4}, {33, 11}, {36, 14}, {34, 20}, {30, 25},
      // neck down to the chest
      {33, 30}, {38, 33},
      // back, under the wing root, to the tail
      {56, 32}, {70, 33}, {80, 30}, {86, 22}, {84, 14}, {90, 8}, {97, 12}, {92, 14}, {96, 20},
      {89, 18}, {91, 26}, {85, 36}, {76, 42},
      // hind leg
      {78, 50}, {86, 56}, {88, 62}, {82, 60}, {78, 63}, {76, 58}, {68, 50},
      // belly
      {52, 50}, {44, 49},
      // foreleg
      {40, 56}, {33, 60}, {30, 66}, {26, 62}, {22, 64}, {24, 58}, {31, 52}, {33, 44},
      // throat back to the lower jaw
      {26, 36}, {22, 30}, {14, 30}, {10, 34}, {6, 31}, {12, 27}};
  static const double wing[][2] = {{42, 34}, {38, 18}, {44, 6}, {50, 14}, {54, 4}, {60, 14},
                                   {66, 5},  {70, 16}, {78, 10}, {74, 26}, {62, 32}};
  auto poly = [&](const double (*pts)[2], size_t n) {
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    for (size_t i = 1; i < n; ++i) cairo_line_to(cr, pts[i][0], pts[i][1]);
    cairo_close_path(cr);
  };
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  poly(body, std::size(body));
  poly(wing, std::size(wing));
  setColour(cr, 0xD30731);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // eye
  cairo_arc(cr, 25, 15, 1.6, 0, 2 * M_PI);
  setColour(cr, 0xFFFFFF);
  cairo_fill(cr);
}

void wales(Space s) {
  horizontalBands(s, {{0xFFFFFF, 0.5}, {0x00AD36, 0.5}});
  cairo_save(s.cr);
  double scale = std::min(s.w * 0.86 / 100.0, s.h * 0.9 / 70.0);
  cairo_translate(s.cr, (s.w - 100 * scale) / 2, (s.h - 70 * scale) / 2);
  cairo_scale(s.cr, scale, scale);
  dragon(s.cr);
  cairo_restore(s.cr);
}

void portugal(Space s) {
  band(s, 0x006600, 0, 0, s.w * 0.4 + 0.5, s.h);
  band(s, 0xFF0000, s.w * 0.4, 0, s.w * 0.6, s.h);
  cairo_t* cr = s.cr;
  double cx = s.w * 0.4, cy = s.h * 0.5, r = s.h * 0.26;
  // The armillary sphere: a yellow ring with its bands.
  cairo_set_line_width(cr, std::max(1.0, r * 0.14));
  setColour(cr, 0xFFE400);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1, 0.35);
  cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_stroke(cr);
  // The shield: red with a white centre holding five blue shields.
  double sw = r * 1.05, sh = r * 1.2;
  auto shield = [&](double x, double y, double w, double h) {
    cairo_move_to(cr, x - w / 2, y - h / 2);
    cairo_line_to(cr, x + w / 2, y - h / 2);
    cairo_line_to(cr, x + w / 2, y + h * 0.1);
    cairo_curve_to(cr, x + w / 2, y + h * 0.45, x, y + h / 2, x, y + h / 2);
    cairo_curve_to(cr, x, y + h / 2, x - w / 2, y + h * 0.45, x - w / 2, y + h * 0.1);
    cairo_close_path(cr);
  };
  shield(cx, cy, sw, sh);
  setColour(cr, 0xFF0000);
  cairo_fill_preserve(cr);
  setColour(cr, 0xFFE400);
  cairo_set_line_width(cr, std::max(0.6, r * 0.06));
  cairo_stroke(cr);
  shield(cx, cy, sw * 0.62, sh * 0.62);
  setColour(cr, 0xFFFFFF);
  cairo_fill(cr);
  double d = sw * 0.15;
  const double spots[5][2] = {{0, -1.2}, {-1.1, 0}, {0, 0}, {1.1, 0}, {0, 1.2}};
  setColour(cr, 0x003399);
  for (auto& p : spots) {
    cairo_arc(cr, cx + p[0] * d, cy + p[1] * d * 0.95, d * 0.42, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

// The flag of the league of Arab states: a white crescent with the league's name, in an olive
// wreath and a ring of chain, on green.
void arabLeague(Space s) {
  cairo_t* cr = s.cr;
  cairo_rectangle(cr, 0, 0, s.w, s.h);
  setColour(cr, 0x00843D);
  cairo_fill(cr);
  double cx = s.w / 2, cy = s.h / 2, r = s.h * 0.36;
  setColour(cr, 0xFFFFFF);
  // ring of chain links
  for (int i = 0; i < 28; ++i) {
    double a = i * 2 * M_PI / 28;
    cairo_arc(cr, cx + r * std::cos(a), cy + r * std::sin(a), r * 0.05, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // olive wreath: leaves along two arcs meeting at the bottom
  for (int side : {-1, 1}) {
    for (int i = 0; i < 7; ++i) {
      double a = M_PI / 2 + side * (0.35 + i * 0.33);
      double lx = cx + r * 0.82 * std::cos(a), ly = cy + r * 0.82 * std::sin(a);
      cairo_save(cr);
      cairo_translate(cr, lx, ly);
      cairo_rotate(cr, a + M_PI / 2);
      cairo_scale(cr, r * 0.13, r * 0.06);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      cairo_fill(cr);
    }
  }
  // crescent opening upwards: a white disc with a green one over its upper part
  cairo_arc(cr, cx, cy + r * 0.06, r * 0.56, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy - r * 0.1, r * 0.52, 0, 2 * M_PI);
  setColour(cr, 0x00843D);
  cairo_fill(cr);
  if (s.h >= 60) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Noto Sans Arabic Bold");
    pango_font_description_set_absolute_size(font, r * 0.17 * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, "جامعة الدول العربية", -1);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    double fit = std::min(1.0, r * 0.9 / ink.width);
    cairo_save(cr);
    cairo_translate(cr, cx, cy + r * 0.12);
    cairo_scale(cr, fit, fit);
    cairo_move_to(cr, -ink.width / 2.0 - ink.x, -ink.height / 2.0 - ink.y);
    setColour(cr, 0xFFFFFF);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    pango_font_description_free(font);
    g_object_unref(layout);
  }
}

using Painter = std::function<void(Space)>;

const std::map<std::string, Painter>& painters() {
  static const std::map<std::string, Painter> table = {
      {"french", [](Space s) { verticalTricolour(s, 0x0055A4, 0xFFFFFF, 0xEF4135); }},
      {"german", [](Space s) { horizontalBands(s, {{0x000000, 1 / 3.0}, {0xDD0000, 1 / 3.0}, {0xFFCE00, 1 / 3.0}}); }},
      {"italian", [](Space s) { verticalTricolour(s, 0x009246, 0xFFFFFF, 0xCE2B37); }},
      {"spanish", [](Space s) { horizontalBands(s, {{0xAA151B, 0.25}, {0xF1BF00, 0.5}, {0xAA151B, 0.25}}); }},
      {"english", england},
      {"russian", [](Space s) { horizontalBands(s, {{0xFFFFFF, 1 / 3.0}, {0x0039A6, 1 / 3.0}, {0xD52B1E, 1 / 3.0}}); }},
      {"maori", newZealand},
      {"arabic", arabLeague},
      {"chinese", china},
      {"welsh", wales},
      {"gaelic", scotland},
      {"polish", [](Space s) { horizontalBands(s, {{0xFFFFFF, 0.5}, {0xDC143C, 0.5}}); }},
      {"portuguese", portugal},
  };
  return table;
}

}  // namespace

const std::vector<std::string>& FlagPainter::languages() {
  static const std::vector<std::string> list = {"french", "german", "italian", "spanish", "english",
                                                "russian", "maori", "arabic", "chinese", "welsh",
                                                "gaelic", "polish", "portuguese"};
  return list;
}

void FlagPainter::draw(cairo_t* cr, const std::string& language, Rect r) {
  auto painter = painters().find(language);
  if (painter == painters().end()) throw std::runtime_error("no flag for \"" + language + "\"");
  double radius = r.h * 0.12;
  cairo_save(cr);
  roundedRect(cr, r, radius);
  cairo_clip(cr);
  cairo_translate(cr, r.x, r.y);
  painter->second(Space{cr, r.w, r.h});
  // a soft shine across the top half
  cairo_pattern_t* shine = cairo_pattern_create_linear(0, 0, 0, r.h);
  cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, 0.28);
  cairo_pattern_add_color_stop_rgba(shine, 0.5, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(shine, 1, 0, 0, 0, 0.10);
  cairo_rectangle(cr, 0, 0, r.w, r.h);
  cairo_set_source(cr, shine);
  cairo_fill(cr);
  cairo_pattern_destroy(shine);
  cairo_restore(cr);
  roundedRect(cr, {r.x + 0.5, r.y + 0.5, r.w - 1, r.h - 1}, radius);
  cairo_set_line_width(cr, std::max(1.0, r.h * 0.025));
  setColour(cr, 0x000000, 0.35);
  cairo_stroke(cr);
}

}  // namespace art
