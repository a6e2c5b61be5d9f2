/*
 * Draws three fixed pictures as cairo vector paths. The public draw scales a 100-unit square to
 * the size wanted and picks a drawing by name, so the coordinates below are all in those units
 * with y pointing down. The helpers share the context's current path: a drawing builds a path,
 * then fillShaded or line paints it and leaves the path empty for the next part. Parts are painted
 * back to front, so their order decides what covers what.
 */
#include "content/DrawnPicture.h"

#include <cmath>

namespace democontent {
namespace {

// The drawings are made on a square 100 units wide.
constexpr double UNITS = 100;
// In drawing units, so it grows with the picture: 4.4 pixels at a size of 200.
constexpr double OUTLINE = 2.2;
constexpr unsigned OUTLINE_COLOUR = 0x3E2723;

// Splits 0xRRGGBB into cairo's 0 to 1 channels: 0x3E2723 gives 62, 39 and 35, each over 255.
void colour(cairo_t* cr, unsigned rgb, double alpha = 1) {
  cairo_set_source_rgba(cr, (rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

// Fills the current path with a light-to-dark top-down gradient and outlines it.
void fillShaded(cairo_t* cr, unsigned light, unsigned dark, double top, double bottom) {
  // `top` and `bottom` are in drawing units and should span the shape; beyond them the gradient
  // goes on in its end colours.
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, top, 0, bottom);
  auto stop = [&](double at, unsigned rgb) {
    cairo_pattern_add_color_stop_rgb(shade, at, (rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
  };
  stop(0, light);
  stop(1, dark);
  cairo_set_source(cr, shade);
  // Keeps the path, which the stroke below needs for the outline and then clears.
  cairo_fill_preserve(cr);
  // Drops only this function's reference; the context holds its own while the pattern is its
  // source.
  cairo_pattern_destroy(shade);
  colour(cr, OUTLINE_COLOUR);
  cairo_set_line_width(cr, OUTLINE);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Only adds to the path. A unit circle is stretched into shape, and the matrix is restored before
// anyone strokes it, so the outline keeps an even width. `turn` is in radians.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double turn = 0) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, turn);
  cairo_scale(cr, rx, ry);
  // Without this, cairo would join an existing current point to the start of the arc with a line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void line(cairo_t* cr, double width, unsigned rgb) {
  colour(cr, rgb);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void drawKiwi(cairo_t* cr) {
  // Legs and toes under the body.
  for (double x : {44.0, 58.0}) {
    // Leg and toes are separate pieces of one path, stroked together. For x = 44 the leg runs from
    // (44, 66) to (42, 84); its upper end is later covered by the body.
    cairo_move_to(cr, x, 66);
    cairo_line_to(cr, x - 2, 84);
    cairo_move_to(cr, x - 9, 86);
    cairo_line_to(cr, x - 2, 84);
    cairo_line_to(cr, x + 6, 87);
    cairo_move_to(cr, x - 2, 84);
    cairo_line_to(cr, x + 1, 88);
    line(cr, 3.2, 0xC8A060);
  }
  // The long, thin, slightly curved bill.
  cairo_move_to(cr, 26, 44);
  cairo_curve_to(cr, 18, 52, 11, 62, 6, 74);
  cairo_curve_to(cr, 12, 64, 20, 55, 30, 49);
  cairo_close_path(cr);
  fillShaded(cr, 0xF3D9A4, 0xCFA862, 44, 74);
  // The round body, and the head in one with it.
  cairo_move_to(cr, 30, 38);
  cairo_curve_to(cr, 36, 24, 60, 22, 76, 32);
  cairo_curve_to(cr, 94, 44, 92, 66, 74, 72);
  cairo_curve_to(cr, 60, 77, 42, 75, 34, 64);
  cairo_curve_to(cr, 28, 56, 26, 46, 30, 38);
  cairo_close_path(cr);
  fillShaded(cr, 0x9C6B3E, 0x5D3A1A, 24, 76);
  // Feather strokes.
  for (int i = 0; i < 7; ++i) {
    // Seven strokes from x 46 to 85, starting at y 40 and 49 in turn.
    const double x = 46 + i * 6.5, y = 40 + (i % 2) * 9;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + 3, y + 4, x + 4, y + 8, x + 2, y + 12);
    line(cr, 1.6, 0x4A2C12);
  }
  // The small eye.
  ellipse(cr, 35, 39, 2.4, 2.4);
  colour(cr, 0x1B1B1B);
  cairo_fill(cr);
  ellipse(cr, 34.2, 38.2, 0.8, 0.8);
  colour(cr, 0xFFFFFF);
  cairo_fill(cr);
}

void drawDates(cairo_t* cr) {
  // The stalks the fruit hang from.
  const double fruit[][3] = {{30, 62, -0.5}, {44, 70, -0.15}, {58, 70, 0.15}, {72, 62, 0.5}, {37, 46, -0.3},
                             {51, 52, 0.0},  {65, 46, 0.3}};
  for (const auto& f : fruit) {
    cairo_move_to(cr, 51, 14);
    // Ends 11 above the fruit's centre, inside the oval of half-height 13.5 painted later, so the
    // joint stays hidden.
    cairo_curve_to(cr, 51, 26, f[0], f[1] - 24, f[0], f[1] - 11);
    line(cr, 2.4, 0xC9A23F);
  }
  cairo_move_to(cr, 51, 6);
  cairo_line_to(cr, 51, 16);
  line(cr, 4, 0xA57F24);
  // The fruit: glossy brown ovals, the back row first.
  for (int i = 6; i >= 0; --i) {
    // Counting down paints the upper fruit (6 to 4) first, so the lower row (3 to 0) overlaps
    // them.
    const auto& f = fruit[i];
    ellipse(cr, f[0], f[1], 8.5, 13.5, f[2]);
    fillShaded(cr, 0xB5652B, 0x5E2A0E, f[1] - 13, f[1] + 13);
    ellipse(cr, f[0] - 3, f[1] - 5, 2, 4.5, f[2]);
    colour(cr, 0xFFFFFF, 0.45);
    cairo_fill(cr);
  }
}

void drawMoustache(cairo_t* cr) {
  // One half, mirrored: from the middle under the nose out to a curled tip.
  auto half = [cr](double side) {
    // Points are transformed as they are added, so the mirrored path stays after the restore. Both
    // halves then share one gradient and an outline of even width.
    cairo_save(cr);
    cairo_translate(cr, 50, 0);
    cairo_scale(cr, side, 1);
    cairo_move_to(cr, 0, 44);
    cairo_curve_to(cr, 8, 36, 20, 36, 30, 44);
    cairo_curve_to(cr, 36, 49, 41, 50, 44, 45);
    cairo_curve_to(cr, 46, 41, 43, 36, 39, 38);
    cairo_curve_to(cr, 45, 31, 52, 40, 48, 50);
    cairo_curve_to(cr, 43, 62, 26, 64, 14, 58);
    cairo_curve_to(cr, 8, 55, 3, 55, 0, 58);
    cairo_close_path(cr);
    cairo_restore(cr);
  };
  half(1);
  half(-1);
  fillShaded(cr, 0x6D4C41, 0x2E1B12, 36, 64);
  // Strands of hair.
  for (double side : {1.0, -1.0})
    for (int i = 0; i < 4; ++i) {
      const double x = 50 + side * (10 + i * 7);
      cairo_move_to(cr, x, 45 + i * 0.6);
      cairo_line_to(cr, x + side * 3, 54 - i * 0.4);
      line(cr, 1.3, 0x8D6E63);
    }
}

}  // namespace

// Must list the same names as the chain in draw, which paints nothing for a name it does not know.
bool DrawnPicture::has(std::string_view name) { return name == "kiwi" || name == "dates" || name == "moustache"; }

void DrawnPicture::draw(cairo_t* cr, std::string_view name, int size) {
  cairo_save(cr);
  // UNITS is a double, so the division keeps its fraction: size 250 scales by 2.5.
  cairo_scale(cr, size / UNITS, size / UNITS);
  if (name == "kiwi")
    drawKiwi(cr);
  else if (name == "dates")
    drawDates(cr);
  else if (name == "moustache")
    drawMoustache(cr);
  cairo_restore(cr);
}

}  // namespace democontent
