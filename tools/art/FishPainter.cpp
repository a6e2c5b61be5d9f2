/*
 * Draws a cartoon fish, facing left, from the numbers in a FishPose, and a plain silhouette of it.
 * drawFish() works in two coordinate systems, both with the body's centre as origin: one moves,
 * tilts and stretches with the fish, the other stays at the resting place for props above it.
 * Parts are painted from back to front, so the order of calls matters. Some props are switched off
 * by a negative value, because 0 is their first phase, others by zero. The helpers set the colours
 * and line widths they need and leave the path empty.
 */
#include "FishPainter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "Paint.h"

namespace art {

namespace {

// Where the body rests in the tile, and the mouth relative to the body's centre.
constexpr double BODY_X = 82, BODY_Y = 104;
// Negative x because the fish faces left. The gum bubble, cookie and crumbs are placed from this
// point too, so they follow when it moves.
constexpr double MOUTH_X = -38, MOUTH_Y = 13;

constexpr uint32_t BODY = 0xFFA62B;
constexpr uint32_t BODY_LIGHT = 0xFFD166;
constexpr uint32_t BELLY = 0xFFF1C1;
constexpr uint32_t FIN = 0xFF6B3D;
constexpr uint32_t LINE = 0xB8461B;
constexpr uint32_t MOUTH_DARK = 0x7A1F2B;
constexpr uint32_t TONGUE = 0xFF7A9A;

// Needs a finished path, which the closing stroke uses up.
void outlineAndFill(cairo_t* cr, uint32_t fill, double width = 2.6) {
  setColour(cr, fill);
  cairo_fill_preserve(cr);
  setColour(cr, LINE);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Only adds the outline, from the nose at (-52, 4) over the back to (44, 0) and along the belly.
// body() and drawSilhouette() share it.
void bodyPath(cairo_t* cr) {
  cairo_move_to(cr, -52, 4);
  cairo_curve_to(cr, -50, -26, -22, -40, 2, -39);
  cairo_curve_to(cr, 28, -38, 44, -18, 44, 0);
  cairo_curve_to(cr, 44, 20, 26, 37, 0, 38);
  cairo_curve_to(cr, -26, 38, -52, 28, -52, 4);
  cairo_close_path(cr);
}

// Turns about (38, 0), a point inside the body's rear edge at 44, so the body painted afterwards
// hides the joint at small swings. A positive swing moves the tip down.
void tail(cairo_t* cr, double swing) {
  cairo_save(cr);
  cairo_translate(cr, 38, 0);
  cairo_rotate(cr, swing);
  cairo_move_to(cr, 0, -6);
  cairo_curve_to(cr, 14, -14, 24, -30, 36, -30);
  cairo_curve_to(cr, 42, -30, 38, -12, 33, 0);
  cairo_curve_to(cr, 38, 12, 42, 30, 36, 30);
  cairo_curve_to(cr, 24, 30, 14, 14, 0, 6);
  cairo_close_path(cr);
  outlineAndFill(cr, FIN);
  setColour(cr, 0xFFFFFF, 0.35);
  cairo_set_line_width(cr, 2);
  for (double y : {-14.0, 0.0, 14.0}) {
    cairo_move_to(cr, 8, y * 0.3);
    cairo_line_to(cr, 28, y);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// The wave moves the first two control points in opposite directions while both ends stay fixed,
// so the fin ripples without leaving the back. The body later covers its base.
void dorsalFin(cairo_t* cr, double wave) {
  cairo_move_to(cr, -22, -34);
  cairo_curve_to(cr, -16, -52 - wave, 0, -58 + wave, 12, -52);
  cairo_curve_to(cr, 22, -48, 26, -40, 28, -30);
  cairo_close_path(cr);
  outlineAndFill(cr, FIN);
}

// The fin points backwards from its pivot at (4, 12). The angle is negated, so a larger value
// lifts the tip.
void sideFin(cairo_t* cr, double angle) {
  cairo_save(cr);
  cairo_translate(cr, 4, 12);
  cairo_rotate(cr, -angle);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, 8, -4, 22, 0, 24, 10);
  cairo_curve_to(cr, 22, 18, 8, 16, 0, 6);
  cairo_close_path(cr);
  outlineAndFill(cr, FIN, 2.2);
  cairo_restore(cr);
}

void body(cairo_t* cr) {
  bodyPath(cr);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, -40, 0, 40);
  cairo_pattern_add_color_stop_rgb(fill, 0, 1.0, 0.82, 0.40);
  cairo_pattern_add_color_stop_rgb(fill, 0.55, 1.0, 0.65, 0.17);
  cairo_pattern_add_color_stop_rgb(fill, 1, 0.97, 0.55, 0.12);
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);
  // belly and the three scales on the back, clipped to the body
  cairo_save(cr);
  // The belly ellipse reaches down to y 48, but the body ends at 38; the clip trims it until the
  // matching restore.
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, -10, 30);
  // An ellipse is a unit circle under a stretched scale. The restore that follows keeps the path
  // and brings back the normal scale.
  cairo_scale(cr, 42, 18);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  setColour(cr, BELLY, 0.9);
  cairo_fill(cr);
  setColour(cr, BODY_LIGHT, 0.9);
  cairo_set_line_width(cr, 2.4);
  for (int i = 0; i < 3; ++i) {
    // Right half circles at x 12, 21 and 30, the middle one 10 px lower.
    cairo_arc(cr, 12 + i * 9, -14 + (i % 2) * 10, 6, -M_PI / 2, M_PI / 2);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  setColour(cr, LINE);
  cairo_set_line_width(cr, 2.8);
  cairo_stroke(cr);
  // shine
  cairo_save(cr);
  cairo_translate(cr, -6, -26);
  cairo_rotate(cr, -0.25);
  cairo_scale(cr, 16, 5);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  setColour(cr, 0xFFFFFF, 0.45);
  cairo_fill(cr);
}

void shutEye(cairo_t* cr, double x, double y, double r, bool smiling) {
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColour(cr, 0x3A2410);
  // A smiling eye runs over the top of its circle and forms an arch; the other case runs through
  // the bottom and looks like a lowered lid.
  if (smiling) cairo_arc_negative(cr, x, y + r * 0.35, r * 0.7, -0.25, -M_PI + 0.25);
  else cairo_arc(cr, x, y - r * 0.1, r * 0.7, 0.35, M_PI - 0.35);
  cairo_stroke(cr);
}

void eye(cairo_t* cr, double x, double y, double r, const FishPose& p) {
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  outlineAndFill(cr, 0xFFFFFF, 2.2);
  // At a full look to one side the pupil's edge is 0.38 + 0.52 = 0.9 of the radius from the
  // centre, so it just stays in the white. Diagonal looks may go further and are clipped.
  double px = x + p.lookX * r * 0.38, py = y + p.lookY * r * 0.38;
  cairo_save(cr);
  // A little smaller than the eye, so neither pupil nor lid paints over the outline.
  cairo_arc(cr, x, y, r - 1.2, 0, 2 * M_PI);
  cairo_clip(cr);
  cairo_arc(cr, px, py, r * 0.52, 0, 2 * M_PI);
  setColour(cr, 0x2B1B3D);
  cairo_fill(cr);
  cairo_arc(cr, px - r * 0.18, py - r * 0.2, r * 0.18, 0, 2 * M_PI);
  setColour(cr, 0xFFFFFF);
  cairo_fill(cr);
  if (p.eyeOpen < 1) {
    // The lid's lower edge, falling from the eye's top as eyeOpen shrinks. For y -11, r 13 and
    // eyeOpen 0.7 it is -24 + 26 * 0.3 = -16.2. The body-coloured box above it hides the rest.
    double lid = y - r + 2 * r * (1 - std::clamp(p.eyeOpen, 0.0, 1.0));
    cairo_rectangle(cr, x - r - 2, y - r - 2, 2 * r + 4, lid - (y - r) + 2);
    setColour(cr, BODY);
    cairo_fill(cr);
    cairo_move_to(cr, x - r, lid);
    cairo_line_to(cr, x + r, lid);
    setColour(cr, LINE);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void eyes(cairo_t* cr, const FishPose& p) {
  struct E { double x, y, r; };
  // The far eye comes first, as the two overlap between x -17.5 and -14 and the near one belongs
  // in front.
  const E farEye{-6, -15, 11.5}, nearEye{-27, -11, 13};
  for (const E& e : {farEye, nearEye}) {
    bool near = &e == &nearEye;
    // Happy eyes win over the other eye settings. At 0.2 or less the eye is drawn as a closed line
    // instead of a very thin slit.
    if (p.happyEyes || p.eyeOpen <= 0.2) shutEye(cr, e.x, e.y, e.r, p.happyEyes);
    else if (p.wink && near) shutEye(cr, e.x, e.y, e.r, true);
    else eye(cr, e.x, e.y, e.r, p);
    // Zero means no brows at all. A positive value raises them by up to 5 px at 1; 0.4 gives 2 px.
    if (p.brows != 0) {
      double lift = p.brows > 0 ? 5 * p.brows : 0;
      double inner = p.brows < 0 ? -6 * p.brows : 0;  // worried brows rise towards the middle
      double bx = e.x, by = e.y - e.r - 5 - lift;
      bool innerIsRight = near;
      cairo_move_to(cr, bx - 7, by + (innerIsRight ? 0 : -inner));
      cairo_line_to(cr, bx + 7, by + (innerIsRight ? -inner : 0));
      setColour(cr, LINE);
      cairo_set_line_width(cr, 3);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
  }
  if (p.laughTears > 0) {
    setColour(cr, 0x6EC6FF, 0.9);
    for (double x : {-40.0, -14.0}) {
      // The drops sink and grow with the value: at 1 they are 4 px lower and have radius 4.
      cairo_arc(cr, x, -6 + 4 * p.laughTears, 2.5 + 1.5 * p.laughTears, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  }
}

// The tip is 1.6 sizes above y and the round end one size below, so (x, y) lies inside the drop.
void tearDrop(cairo_t* cr, double x, double y, double size) {
  cairo_move_to(cr, x, y - size * 1.6);
  cairo_curve_to(cr, x + size, y - size * 0.3, x + size, y + size, x, y + size);
  cairo_curve_to(cr, x - size, y + size, x - size, y - size * 0.3, x, y - size * 1.6);
  cairo_close_path(cr);
  setColour(cr, 0x6EC6FF);
  cairo_fill_preserve(cr);
  setColour(cr, 0x2F80C0);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

void mouth(cairo_t* cr, const FishPose& p) {
  const double mx = MOUTH_X, my = MOUTH_Y;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  switch (p.mouth) {
    case FishPose::Mouth::Smile:
    case FishPose::Mouth::Tongue: {
      // Curve and corners move in opposite directions. A smile of 1 pulls the middle's control
      // points down 7 and lifts the left corner 2.1; -0.8 puts them 5.6 up and that corner 1.68
      // down, a frown.
      double bend = 7 * p.smile;
      if (p.mouth == FishPose::Mouth::Tongue && p.tongue > 0) {
        double len = 4 + 12 * p.tongue;
        double wag = 4 * p.tongueWag;
        cairo_move_to(cr, mx - 5, my + 1);
        // Wagging shifts only the control points, so the root stays in the mouth. The mouth line
        // is drawn afterwards and covers the root.
        cairo_curve_to(cr, mx - 7 + wag, my + len, mx + 5 + wag, my + len, mx + 5, my + 1);
        cairo_close_path(cr);
        setColour(cr, TONGUE);
        cairo_fill_preserve(cr);
        setColour(cr, 0xC0395A);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        cairo_move_to(cr, mx + wag * 0.5, my + 3);
        cairo_line_to(cr, mx + wag * 0.7, my + len * 0.6);
        cairo_stroke(cr);
      }
      cairo_move_to(cr, mx - 9, my - bend * 0.3);
      cairo_curve_to(cr, mx - 4, my + bend, mx + 4, my + bend, mx + 9, my - bend * 0.3 - 1);
      setColour(cr, MOUTH_DARK);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      break;
    }
    case FishPose::Mouth::Round: {
      double r = 3 + 4 * p.open;
      cairo_save(cr);
      cairo_translate(cr, mx - 2, my);
      cairo_scale(cr, 1, 1.15);
      cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
      cairo_restore(cr);
      setColour(cr, MOUTH_DARK);
      cairo_fill_preserve(cr);
      setColour(cr, LINE);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      break;
    }
    case FishPose::Mouth::Open:
    case FishPose::Mouth::Yawn: {
      bool yawn = p.mouth == FishPose::Mouth::Yawn;
      // Half the width, with the depth below. At open 1 a yawn is 11 and 18, an open mouth 13 and
      // 13, so yawns grow tall and laughs wide.
      double w = yawn ? 8 + 3 * p.open : 9 + 4 * p.open;
      double h = yawn ? 3 + 15 * p.open : 3 + 10 * p.open;
      cairo_save(cr);
      if (yawn) {
        cairo_translate(cr, mx, my + h * 0.3);
        cairo_scale(cr, w, h);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      } else {
        cairo_move_to(cr, mx - w, my - 2);
        cairo_line_to(cr, mx + w, my - 3);
        cairo_curve_to(cr, mx + w, my + h, mx - w, my + h, mx - w, my - 2);
        cairo_close_path(cr);
      }
      cairo_restore(cr);
      setColour(cr, MOUTH_DARK);
      cairo_fill_preserve(cr);
      cairo_save(cr);
      // The tongue's ellipse is larger than the space left for it and hangs over the lower lip;
      // the clip keeps it inside the mouth.
      cairo_clip_preserve(cr);
      cairo_new_path(cr);
      cairo_save(cr);
      cairo_translate(cr, mx + 1, my + (yawn ? h * 1.1 : h * 0.8));
      cairo_scale(cr, w * 0.7, h * 0.5);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      setColour(cr, TONGUE);
      cairo_fill(cr);
      cairo_restore(cr);
      setColour(cr, LINE);
      cairo_set_line_width(cr, 2.2);
      cairo_stroke(cr);
      break;
    }
  }
  if (p.blush > 0) {
    cairo_save(cr);
    cairo_translate(cr, -22, 8);
    cairo_scale(cr, 7, 4);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // The value is the opacity itself, so it should lie between 0 and 1.
    setColour(cr, 0xFF5E7E, p.blush);
    cairo_fill(cr);
  }
}

void gumBubble(cairo_t* cr, double r) {
  // The centre moves away as the bubble grows, so it seems to swell out of the mouth: with r 10 it
  // sits at x -45 and the right edge at -35, still over the mouth at -38.
  double cx = MOUTH_X - r * 0.7, cy = MOUTH_Y - r * 0.25;
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  setColour(cr, 0xFF8FC7, 0.92);
  cairo_fill_preserve(cr);
  setColour(cr, 0xE0508F);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  cairo_arc(cr, cx - r * 0.35, cy - r * 0.35, r * 0.22, 0, 2 * M_PI);
  setColour(cr, 0xFFFFFF, 0.8);
  cairo_fill(cr);
}

void cookie(cairo_t* cr, const FishPose& p) {
  double cx = MOUTH_X + p.cookieX, cy = MOUTH_Y + p.cookieY, r = 12;
  // The cookie is built on a layer of its own, because the bites erase pixels. Drawn directly,
  // they would cut holes in the fish and the picture behind it.
  cairo_push_group(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  setColour(cr, 0xD9A05B);
  cairo_fill_preserve(cr);
  setColour(cr, 0x8B5A2B);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  setColour(cr, 0x4A2C17);
  const double chips[5][2] = {{-5, -4}, {4, -6}, {6, 3}, {-3, 5}, {1, 0}};
  for (auto& c : chips) {
    cairo_arc(cr, cx + c[0], cy + c[1], 1.8, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  for (int i = 0; i < p.cookieBites; ++i) {
    double a = -2.4 + i * 0.9;  // bites taken from the side nearest the mouth
    cairo_arc(cr, cx + r * std::cos(a), cy + r * std::sin(a), 6, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // Also brings back the operator in force before the group, so the paint below blends normally
  // instead of clearing.
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

void crumbs(cairo_t* cr, double phase) {
  setColour(cr, 0xB07A3E);
  for (int i = 0; i < 4; ++i) {
    // Four crumbs a quarter of a cycle apart; the remainder sends a crumb back to the mouth after
    // a full cycle. They drift left evenly but fall with t squared, like something dropped. At
    // phase 0.5 the third crumb has t 0 and starts anew.
    double t = std::fmod(phase + i * 0.25, 1.0);
    double x = MOUTH_X - 6 - 14 * t - i * 2;
    double y = MOUTH_Y + 4 + 22 * t * t + (i % 2) * 3;
    cairo_arc(cr, x, y, 1.8, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

void jugglingBalls(cairo_t* cr, double phase) {
  const uint32_t colours[3] = {0xEC1C24, 0x0098D9, 0x009D4D};
  for (int i = 0; i < 3; ++i) {
    // The balls stay a third of a turn apart, and whole phases look alike, so a loop from 0 to 1
    // has no jump. At phase 0 the first ball is at (22, -76).
    double a = 2 * M_PI * (phase + i / 3.0);
    double x = -8 + 30 * std::cos(a);
    double y = -70 + 22 * std::sin(a) - 6 * std::cos(2 * a);
    cairo_arc(cr, x, y, 8, 0, 2 * M_PI);
    setColour(cr, colours[i]);
    cairo_fill_preserve(cr);
    setColour(cr, darker(colours[i], 0.35));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_arc(cr, x - 2.5, y - 2.5, 2.2, 0, 2 * M_PI);
    setColour(cr, 0xFFFFFF, 0.7);
    cairo_fill(cr);
  }
}

void letter(cairo_t* cr, const char* text, double x, double y, double px, uint32_t colour, double alpha) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Andika Bold");
  // An absolute size makes px real pixels, whatever resolution the font system assumes. Pango
  // counts in units of 1/PANGO_SCALE.
  pango_font_description_set_absolute_size(font, px * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, text, -1);
  PangoRectangle ink;
  pango_layout_get_pixel_extents(layout, &ink, nullptr);
  // Centres the visible ink on (x, y) and not the line box, whose empty space would push a small
  // "z" off centre.
  cairo_move_to(cr, x - ink.x - ink.width / 2.0, y - ink.y - ink.height / 2.0);
  pango_cairo_layout_path(cr, layout);
  setColour(cr, 0xFFFFFF, alpha);
  cairo_set_line_width(cr, 3);
  // Leaves a white edge 1.5 px wide once the letter is filled on top.
  cairo_stroke_preserve(cr);
  setColour(cr, colour, alpha);
  cairo_fill(cr);
  pango_font_description_free(font);
  g_object_unref(layout);
}

void sleepyLetters(cairo_t* cr, double pulse) {
  // From 0.85 at pulse 0 to 1.15 at pulse 1, so the largest letter goes from 18.7 to 25.3 px. The
  // centres do not move.
  double grow = 0.85 + 0.3 * pulse;
  letter(cr, "z", 18, -46, 13 * grow, 0x3D5A80, 0.9);
  letter(cr, "z", 32, -60, 17 * grow, 0x3D5A80, 0.9);
  letter(cr, "Z", 50, -76, 22 * grow, 0x3D5A80, 0.9);
}

// The origin is the centre of the first head, and s scales the line width too. A pair gets a
// second head and stem 11 px to the right and 3 px higher, joined by a beam; a single note gets a
// curved flag.
void note(cairo_t* cr, double x, double y, double s, bool pair) {
  setColour(cr, 0x5B3FA0);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  auto head = [&](double hx, double hy) {
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, -0.4);
    cairo_scale(cr, 4.2, 3);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
  };
  head(0, 0);
  cairo_rectangle(cr, 2.8, -16, 1.8, 16);
  cairo_fill(cr);
  if (pair) {
    head(11, -3);
    cairo_rectangle(cr, 13.8, -19, 1.8, 16);
    cairo_fill(cr);
    cairo_move_to(cr, 2.8, -16);
    cairo_line_to(cr, 15.6, -19);
    cairo_line_to(cr, 15.6, -14.5);
    cairo_line_to(cr, 2.8, -11.5);
    cairo_close_path(cr);
    cairo_fill(cr);
  } else {
    cairo_move_to(cr, 4.6, -16);
    cairo_curve_to(cr, 10, -12, 10, -8, 7, -4);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void sparkles(cairo_t* cr, double amount) {
  const double spots[5][3] = {{-52, -40, 7}, {-30, -62, 9}, {6, -66, 6}, {40, -50, 8}, {58, -22, 6}};
  for (auto& s : spots) {
    double r = s[2] * amount;
    // Tiny stars are left out before any path is built. At amount 0.07 those of size 6 come to
    // 0.42 and vanish, while the one of size 8 is drawn.
    if (r < 0.5) continue;
    star(cr, s[0], s[1], r, r * 0.4, 0.2, 4);
    setColour(cr, 0xFFD23F);
    cairo_fill_preserve(cr);
    setColour(cr, 0xE8A100);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
}

void openBook(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, -56, 26);
  cairo_rotate(cr, -0.15);
  // One page is drawn twice, with side mirroring the x values about the spine.
  for (int side : {-1, 1}) {
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, side * 10, -5, side * 20, -4, side * 26, -1);
    cairo_line_to(cr, side * 26, 22);
    cairo_curve_to(cr, side * 20, 19, side * 10, 18, 0, 23);
    cairo_close_path(cr);
    setColour(cr, 0xFFFFFF);
    cairo_fill_preserve(cr);
    setColour(cr, 0x0098D9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    setColour(cr, 0x9CC9E6);
    cairo_set_line_width(cr, 1.4);
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, side * 5, 5 + i * 5);
      cairo_line_to(cr, side * 21, 5 + i * 5 - 1);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
}

void infoBubble(cairo_t* cr) {
  roundedRect(cr, {-78, -82, 40, 34}, 12);
  // The pointer is left open: the fill closes it by itself, and the stroke draws no line across
  // its top.
  cairo_move_to(cr, -50, -50);
  cairo_line_to(cr, -44, -40);
  cairo_line_to(cr, -58, -49);
  setColour(cr, 0xFFFFFF);
  cairo_fill_preserve(cr);
  setColour(cr, 0x0098D9);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // (-58, -65) is the centre of the bubble's box, so keep the two together.
  letter(cr, "?", -58, -65, 26, 0x0098D9, 1);
}

void drawFish(cairo_t* cr, const FishPose& p) {
  cairo_save(cr);
  cairo_translate(cr, BODY_X + p.dx, BODY_Y + p.dy);
  // Moving first makes the body's centre the pivot. A positive tilt lowers the nose. The stretch
  // acts on height only and must not be 0, since cairo puts the context into an error state for a
  // scale that cannot be inverted.
  cairo_rotate(cr, -p.tilt);
  cairo_scale(cr, 1, p.stretch);
  tail(cr, p.tail);
  // Ties the ripple to the tail: none at rest, and at most 4 either way.
  dorsalFin(cr, 4 * std::sin(p.tail * 4));
  body(cr);
  eyes(cr, p);
  mouth(cr, p);
  // Runs from 0 to 1 down the cheek: at 0.6 the drop is at (-31.2, 13.6) with size 3.68. Zero
  // already shows it; only a negative value hides it.
  if (p.tear >= 0) tearDrop(cr, -30 - 2 * p.tear, 4 + 16 * p.tear, 3.2 + 0.8 * p.tear);
  sideFin(cr, p.fin);
  if (p.gumBubble > 0) gumBubble(cr, p.gumBubble);
  if (p.cookieBites >= 0) cookie(cr, p);
  if (p.crumbs >= 0) crumbs(cr, p.crumbs);
  if (p.sleepBubble > 0) {
    cairo_arc(cr, -54 - p.sleepBubble * 0.6, -2, p.sleepBubble, 0, 2 * M_PI);
    setColour(cr, 0xBFE9FF, 0.75);
    cairo_fill_preserve(cr);
    setColour(cr, 0x6EC6FF);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  if (p.book) openBook(cr);
  cairo_restore(cr);

  // Props above the fish stay upright whatever the body does.
  cairo_save(cr);
  cairo_translate(cr, BODY_X, BODY_Y);
  if (p.juggle >= 0) jugglingBalls(cr, p.juggle);
  if (p.zzz >= 0) sleepyLetters(cr, p.zzz);
  if (p.notes >= 0) {
    // Out to 6 px and back as the value goes from 0 to 1. The notes take different shares and
    // signs of it, so they do not move as one block.
    double sway = std::sin(p.notes * M_PI) * 6;
    note(cr, -58 - sway * 0.5, -14 - sway, 1.0, false);
    note(cr, -44 + sway * 0.4, -44 + sway * 0.6, 1.15, true);
    note(cr, -66 + sway, -58 - sway * 0.3, 0.9, false);
  }
  if (p.sparkle > 0) sparkles(cr, p.sparkle);
  if (p.infoBubble) infoBubble(cr);
  for (int i = 0; i < p.medalStars; ++i) {
    // The stars stand at x -34, -8 and 18, the second 8 px higher. With fewer than three the row
    // starts at the left and is not centred.
    double x = -34 + i * 26, y = -62 - (i == 1 ? 8 : 0);
    star(cr, x, y, 13, 5.5, 0);
    setColour(cr, 0xFFD23F);
    cairo_fill_preserve(cr);
    setColour(cr, 0xE08E00);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

}  // namespace

// Both halves of drawFish run between a save and a restore, so the caller's transform, clip and
// colour come back unchanged.
void FishPainter::draw(cairo_t* cr, const FishPose& pose) { drawFish(cr, pose); }

void FishPainter::drawSilhouette(cairo_t* cr, double size) {
  cairo_save(cr);
  // The shape is laid out in a 136 unit square with the body's centre at (55, 68); size 114 gives
  // a scale of about 0.84.
  double scale = size / 136.0;
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, 55, 68);
  bodyPath(cr);
  setColour(cr, 0x8FD3F4, 0.55);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, 38, 0);
  // The same curve as in tail(), without a swing; a change to one should be made in both. It is
  // filled apart from the body, so the half-transparent colour is denser where they overlap.
  cairo_move_to(cr, 0, -6);
  cairo_curve_to(cr, 14, -14, 24, -30, 36, -30);
  cairo_curve_to(cr, 42, -30, 38, -12, 33, 0);
  cairo_curve_to(cr, 38, 12, 42, 30, 36, 30);
  cairo_curve_to(cr, 24, 30, 14, 14, 0, 6);
  cairo_close_path(cr);
  cairo_restore(cr);
  setColour(cr, 0x8FD3F4, 0.55);
  cairo_fill(cr);
  cairo_arc(cr, -26, -10, 9, 0, 2 * M_PI);
  setColour(cr, 0xFFFFFF, 0.75);
  cairo_fill(cr);
  cairo_arc(cr, -28, -10, 4, 0, 2 * M_PI);
  setColour(cr, 0x4A90B8, 0.75);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace art
