/*
 * Draws the pieces that the art sheets share, such as text, cards, balls, icons and clocks, onto a
 * cairo context that the caller supplies. Small helpers build a path or set a colour; larger
 * painters stack them from back to front, as a rule shadow, face, rim, then shine or icon. Text is
 * measured by Pango first and throws when it cannot be drawn whole. The painters share no state
 * but the context itself, so a path, colour, pen width or line cap left by one call is seen by the
 * next unless a painter saves and restores it.
 */
#include "Paint.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace art {

namespace {

// The shift picks the channel: 16 red, 8 green, 0 blue. For 0xFF8A1F and shift 8 the result is 138
// / 255, about 0.54.
double channel(uint32_t rgb, int shift) { return ((rgb >> shift) & 0xFF) / 255.0; }

// A Pango layout is a reference-counted GObject. Dropping the one reference held here frees it on
// every way out, including the throws in the text painters.
struct LayoutDeleter {
  void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

LayoutPtr makeLayout(cairo_t* cr, const std::string& text, const std::string& families, bool bold, double px) {
  LayoutPtr layout(pango_cairo_create_layout(cr));
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, families.c_str());
  pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  // An absolute size is in device units, not points, so the font resolution does not change it.
  // Pango counts in 1/1024 of a unit: 40 px is passed as 40960.
  pango_font_description_set_absolute_size(font, px * PANGO_SCALE);
  pango_layout_set_font_description(layout.get(), font);
  // The layout has taken its own copy of the description.
  pango_font_description_free(font);
  pango_layout_set_text(layout.get(), text.c_str(), -1);
  return layout;
}

// Code point that ends just before a byte offset of UTF-8 text.
uint32_t codePointBefore(const std::string& text, int offset) {
  const char* start = text.c_str();
  // At the start of the text there is no earlier character and the result is 0, which
  // breaksInsideWords counts as a bad break.
  const char* prev = g_utf8_find_prev_char(start, start + offset);
  return prev ? g_utf8_get_char(prev) : 0;
}

// A line break is fine after a blank or a hyphen, or between two ideographs; a break inside a
// Latin, Cyrillic or Arabic word would read as two words.
bool breaksInsideWords(PangoLayout* layout, const std::string& text) {
  GSList* lines = pango_layout_get_lines_readonly(layout);
  // The first line starts the text rather than following a break, so it is skipped. Every later
  // line's start_index is the place of the break to judge.
  for (GSList* l = lines ? lines->next : nullptr; l; l = l->next) {
    auto* line = static_cast<PangoLayoutLine*>(l->data);
    uint32_t before = codePointBefore(text, line->start_index);
    // Only the character before the break is tested. The CJK blocks begin at 0x2E80, and anything
    // from there on passes.
    bool wideScript = before >= 0x2E80;
    if (before != ' ' && before != '-' && before != 0xA0 && !wideScript) return true;
  }
  return false;
}

}  // namespace

// Replaces the whole source, gradients included, so a painter has to fill with its gradient before
// it sets the colour of the rim.
void setColour(cairo_t* cr, uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, channel(rgb, 16), channel(rgb, 8), channel(rgb, 0), alpha);
}

// Blends channel by channel: t = 0 gives a, t = 1 gives b.
uint32_t mix(uint32_t a, uint32_t b, double t) {
  uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    double v = channel(a, shift) * (1 - t) + channel(b, shift) * t;
    // Without the clamp a t outside 0 to 1 could give a value above 255, whose extra bit would
    // spill into the neighbouring channel.
    out |= static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)) << shift;
  }
  return out;
}

uint32_t lighter(uint32_t rgb, double t) { return mix(rgb, 0xFFFFFF, t); }
// darker(0xFFC928, 0.4) keeps 60 % of each channel: 255, 201 and 40 become 153, 121 and 24, which
// is 0x997918.
uint32_t darker(uint32_t rgb, double t) { return mix(rgb, 0x000000, t); }

// Only adds a closed outline to the current path; the caller fills or strokes it. The corners run
// clockwise from the top right, since y grows downwards.
void roundedRect(cairo_t* cr, Rect r, double radius) {
  // A radius above half the shorter side would make the corner arcs overlap. A 200 x 40 box asked
  // for 36 gets 20 and becomes a pill.
  radius = std::min({radius, r.w / 2, r.h / 2});
  // Starts a separate outline, so no line is drawn from an earlier current point and shapes
  // already in the path are kept.
  cairo_new_sub_path(cr);
  cairo_arc(cr, r.x + r.w - radius, r.y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, r.x + r.w - radius, r.y + r.h - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, r.x + radius, r.y + r.h - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, r.x + radius, r.y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void glossyCard(cairo_t* cr, Rect r, double radius, uint32_t rgb) {
  cairo_save(cr);
  // The lowest strip of r is left to the shadow, so the face is shorter than r. At a height of 152
  // the lift is 6.08 and the face 145.92 high. rimmedCard repeats this formula and must change
  // with it.
  double lift = std::max(2.0, r.h * 0.04);
  roundedRect(cr, {r.x + 1, r.y + lift, r.w - 2, r.h - lift}, radius);
  setColour(cr, 0x000000, 0.22);
  cairo_fill(cr);

  Rect face{r.x, r.y, r.w, r.h - lift};
  roundedRect(cr, face, radius);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, face.y, 0, face.y + face.h);
  uint32_t top = lighter(rgb, 0.22);
  cairo_pattern_add_color_stop_rgb(fill, 0, channel(top, 16), channel(top, 8), channel(top, 0));
  cairo_pattern_add_color_stop_rgb(fill, 1, channel(rgb, 16), channel(rgb, 8), channel(rgb, 0));
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);
  // The stroke is centred on the face's edge, so half of it lies outside r at the top and sides;
  // the caller leaves that margin.
  cairo_set_line_width(cr, std::max(1.5, r.h * 0.035));
  setColour(cr, 0xFFFFFF, 0.55);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Adds a closed star outline for the caller to paint. The corners alternate between the outer and
// inner radius, starting straight up when rotation is 0; rotation is in radians and turns
// clockwise. Five points give ten corners, 36 degrees apart.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, double rotation, int points) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    double radius = (i % 2 == 0) ? outer : inner;
    double angle = rotation - M_PI / 2 + i * M_PI / points;
    double x = cx + radius * std::cos(angle);
    double y = cy + radius * std::sin(angle);
    if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

// Tries sizes from maxSize down in half-pixel steps and draws the first that fits. From 34 down to
// 24 that is at most 21 layouts. It throws if a glyph is missing or no size fits, so text is never
// cut off or overfull.
void drawFittedText(cairo_t* cr, const std::string& text, Rect box, const TextStyle& style) {
  // The small tolerance lets minSize itself be tried in spite of rounding.
  for (double size = style.maxSize; size >= style.minSize - 1e-9; size -= 0.5) {
    LayoutPtr layout = makeLayout(cr, text, style.families, style.bold, size);
    pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
    // Only text that may wrap gets a width. Word wrapping does not split a word that is too long,
    // so such a word sticks out and the width test below sends the loop on to a smaller size.
    if (style.maxLines > 1) {
      pango_layout_set_width(layout.get(), static_cast<int>(box.w * PANGO_SCALE));
      pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD);
    }
    // A smaller size cannot supply a missing glyph, so this ends the search at once.
    if (pango_layout_get_unknown_glyphs_count(layout.get()) > 0) {
      throw std::runtime_error("no font draws every letter of \"" + text + "\"");
    }
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout.get(), &ink, &logical);
    int lines = pango_layout_get_line_count(layout.get());
    // Letters can lean out of their logical box. With a logical width of 100 and ink starting at
    // -3 and 106 wide, the right end is 103 and the width counted is 103 + 3 = 106.
    double width = std::max(logical.width, ink.x + ink.width) - std::min(0, ink.x);
    // Scripts differ a lot in line spacing, so the drawn ink decides what fits and how it is centred.
    double height = ink.height;
    bool fits = lines <= style.maxLines && width <= box.w && height <= box.h &&
                !(lines > 1 && breaksInsideWords(layout.get(), text));
    if (!fits) continue;

    double top = ink.y;
    // A wrapped layout is already as wide as the box and centres its own lines, so x is the box's
    // left edge. A single line has no set width and is centred here.
    double x = box.x + (box.w - (style.maxLines > 1 ? box.w : logical.width)) / 2;
    // Subtracting the ink's top centres the visible letters rather than the line. In a box at y
    // 104, 88 high, ink 60 high that starts at 12 gives 104 + 14 - 12 = 106.
    double y = box.y + (box.h - height) / 2 - top;
    cairo_save(cr);
    cairo_move_to(cr, x, y);
    if (style.outline > 0) {
      pango_cairo_layout_path(cr, layout.get());
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      // The pen is centred on the letter's edge and the letter is painted over its inner half, so
      // twice the width leaves the wanted outline outside.
      cairo_set_line_width(cr, style.outline * 2);
      setColour(cr, style.outlineColour, style.outlineAlpha);
      cairo_stroke(cr);
      // Stroking cleared the path and with it the current point that places the text.
      cairo_move_to(cr, x, y);
    }
    setColour(cr, style.colour);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
    return;
  }
  // Reached when every size was too big, or at once when maxSize is below minSize.
  throw std::runtime_error("\"" + text + "\" does not fit " + std::to_string(int(box.w)) + " x " +
                           std::to_string(int(box.h)) + " at " + std::to_string(style.minSize) + " px");
}

void drawEmoji(cairo_t* cr, const std::string& emoji, Rect box) {
  // 109 px is the size of the colour font's pictures, so they are scaled from their own pixels.
  LayoutPtr layout = makeLayout(cr, emoji, "Noto Color Emoji", false, 109);
  if (pango_layout_get_unknown_glyphs_count(layout.get()) > 0) {
    throw std::runtime_error("the emoji font has no picture for \"" + emoji + "\"");
  }
  PangoRectangle ink;
  pango_layout_get_pixel_extents(layout.get(), &ink, nullptr);
  // An emoji sequence that the font cannot join comes out as several pictures side by side. Two
  // square ones are about twice as wide as high and are refused here; empty ink is refused before
  // it can become a divisor below.
  if (ink.width <= 0 || ink.height <= 0 || ink.width > 1.4 * ink.height) {
    throw std::runtime_error("\"" + emoji + "\" is not drawn as one picture");
  }
  // One scale for both directions keeps the proportions. Ink of 120 x 100 in a 100 x 80 box is
  // scaled by 0.8 to 96 x 80, with 2 px left free on each side.
  double scale = std::min(box.w / ink.width, box.h / ink.height);
  cairo_save(cr);
  cairo_translate(cr, box.x + (box.w - ink.width * scale) / 2, box.y + (box.h - ink.height * scale) / 2);
  cairo_scale(cr, scale, scale);
  // Moves the ink's top left corner, not the layout's, to the translated origin.
  cairo_move_to(cr, -ink.x, -ink.y);
  pango_cairo_show_layout(cr, layout.get());
  cairo_restore(cr);
}

// Pango takes a glyph from the first family in the list that has it, so the order decides the look
// of characters that several fonts share. A form not named here gets Andika first, with the other
// two as fallbacks.
std::string labelFamilies(const std::string& languageForm) {
  if (languageForm == "chinese_hanzi") return "Noto Sans CJK SC, Andika";
  if (languageForm == "arabic") return "Noto Sans Arabic, Andika";
  return "Andika, Noto Sans CJK SC, Noto Sans Arabic";
}

void addStop(cairo_pattern_t* pattern, double offset, uint32_t rgb) {
  cairo_pattern_add_color_stop_rgb(pattern, offset, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                                   (rgb & 0xFF) / 255.0);
}

// The centre is (c, c), so a ball elsewhere needs a translated context, as in roundStopwatch. The
// shadow lies 3 px lower and half the rim falls outside r, so r must be smaller than c by enough
// for both. The path should be empty on entry, or the first arc is joined to the old current
// point.
void glossyBall(cairo_t* cr, double c, double r, uint32_t rgb, const BallLook& look) {
  cairo_arc(cr, c, c + 3, r, 0, 2 * M_PI);
  setColour(cr, 0x000000, 0.22);
  cairo_fill(cr);

  cairo_arc(cr, c, c, r, 0, 2 * M_PI);
  // The light spot is a small circle moved off the centre; negative offsets put it at the upper
  // left.
  cairo_pattern_t* fill = cairo_pattern_create_radial(c + look.lightDx, c + look.lightDy, look.lightRadius, c, c, r);
  addStop(fill, 0, lighter(rgb, 0.45));
  addStop(fill, 1, rgb);
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);
  setColour(cr, 0xFFFFFF);
  cairo_set_line_width(cr, look.rimWidth);
  cairo_stroke(cr);
  cairo_arc(cr, c, c, r - look.innerInset, 0, 2 * M_PI);
  setColour(cr, darker(rgb, 0.3));
  cairo_set_line_width(cr, look.innerWidth);
  cairo_stroke(cr);

  cairo_save(cr);
  cairo_translate(cr, c, c - r * look.shineY);
  cairo_scale(cr, r * look.shineRx, r * look.shineRy);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // Cairo keeps the ellipse already built when the matrix is restored; only what follows is
  // unscaled.
  cairo_restore(cr);
  setColour(cr, 0xFFFFFF, look.shineAlpha);
  cairo_fill(cr);
}

// ---- Painters of the end-of-unit test's sheet and the pronunciation exercise's pieces ----

void fillVertical(cairo_t* cr, double y0, double y1, uint32_t top, uint32_t bottom) {
  verticalGradient(cr, y0, y1, top, bottom);
  // The path is kept so that the caller can stroke a rim on it.
  cairo_fill_preserve(cr);
}

// Unlike glossyCard, the shadow is not taken out of the given box: it ends `drop` px below the
// face, and half the rim also lies outside. The caller needs spare room for both.
void shadowedCard(cairo_t* cr, Rect face, double radius, uint32_t top, uint32_t bottom, uint32_t rim,
                  double rimWidth, double drop) {
  roundedRect(cr, {face.x, face.y + drop, face.w, face.h}, radius);
  setColour(cr, 0x1B5E8C, 0.25);
  cairo_fill(cr);
  roundedRect(cr, face, radius);
  fillVertical(cr, face.y, face.y + face.h, top, bottom);
  setColour(cr, rim);
  cairo_set_line_width(cr, rimWidth);
  cairo_stroke(cr);
}

void bubble(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  setColour(cr, 0xFFFFFF, 0.35);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The glint sits to the upper left: for r = 20 it is 7 px left and 7 px up, with a radius of 5.
  cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.25, 0, 2 * M_PI);
  setColour(cr, 0xFFFFFF, 0.5);
  cairo_fill(cr);
}

BallLook ballLook(double radius) {
  // The check button's ball has a radius of 46.
  const double k = radius / 46;
  // The first six values are pixels and grow with the ball; the last four are fractions of the
  // radius and an opacity, so they stay. A radius of 23 halves the pixels to -7, -9, 3, 2, 1 and
  // 0.75.
  return {-14 * k, -18 * k, 6 * k, 4 * k, 2 * k, 1.5 * k, 0.52, 0.62, 0.3, 0.3};
}

void iconBall(cairo_t* cr, double size, uint32_t rgb, void (*icon)(cairo_t*)) {
  // The 4 % margin makes a size of 100 give r = 46, the radius at which ballLook scales by 1.
  const double c = size / 2, r = c - 4 * size / 100;
  glossyBall(cr, c, r, rgb, ballLook(r));
  const struct {
    double drop;
    uint32_t colour;
    double alpha;
  } layers[] = {{0.065, darker(rgb, 0.45), 0.55}, {0, 0xFFFFFF, 1}};
  for (const auto& layer : layers) {
    // The icon is drawn opaque into a group and blended once. Painted straight at 0.55, its
    // overlapping fills and strokes would show darker where they cross.
    cairo_push_group(cr);
    cairo_save(cr);
    cairo_translate(cr, c, c + layer.drop * r);
    // One unit is now the ball's radius and the origin its centre. The icon functions rely on
    // that, and on the colour set below, since they set none themselves.
    cairo_scale(cr, r, r);
    setColour(cr, layer.colour);
    icon(cr);
    cairo_restore(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, layer.alpha);
  }
}

// Draws in units of the ball's radius with the current colour, as iconBall expects; the overload
// with a position brings its own colours and shadow.
void speakerIcon(cairo_t* cr) {
  cairo_move_to(cr, -0.58, -0.2);
  cairo_line_to(cr, -0.33, -0.2);
  cairo_line_to(cr, -0.04, -0.48);
  cairo_line_to(cr, -0.04, 0.48);
  cairo_line_to(cr, -0.33, 0.2);
  cairo_line_to(cr, -0.58, 0.2);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 0.08);
  // Filling and then stroking the same outline with round joins softens the corners.
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 0.11);
  for (double radius : {0.26, 0.5}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.02, 0, radius, -0.8, 0.8);
    cairo_stroke(cr);
  }
}

void microphoneIcon(cairo_t* cr) {
  roundedRect(cr, {-0.21, -0.62, 0.42, 0.74}, 0.21);
  cairo_fill(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 0.1);
  cairo_new_sub_path(cr);
  // The arc passes through the bottom, because angles grow clockwise with y downwards, and so
  // forms a cradle that is open at the top.
  cairo_arc(cr, 0, -0.12, 0.36, 0.2, M_PI - 0.2);
  cairo_move_to(cr, 0, 0.25);
  cairo_line_to(cr, 0, 0.46);
  cairo_move_to(cr, -0.22, 0.5);
  cairo_line_to(cr, 0.22, 0.5);
  cairo_stroke(cr);
}

void playIcon(cairo_t* cr) {
  // The triangle reaches farther right than left so that its weight is centred: the mean x of the
  // corners is (-0.26 - 0.26 + 0.46) / 3 = -0.02.
  cairo_move_to(cr, -0.26, -0.42);
  cairo_line_to(cr, 0.46, 0);
  cairo_line_to(cr, -0.26, 0.42);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 0.14);
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
}

void tickIcon(cairo_t* cr) {
  cairo_move_to(cr, -0.5, 0.04);
  cairo_line_to(cr, -0.15, 0.39);
  cairo_line_to(cr, 0.5, -0.35);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 0.26);
  cairo_stroke(cr);
}

namespace {

constexpr uint32_t NOTICE_RIM = 0xFF8A1F, NOTICE_INK = 0x0E3F78, NO_RED = 0xEC1C24;

void studioMicrophone(cairo_t* cr, double cx, double cy) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Holder, stem and foot under the head.
  cairo_arc(cr, cx, cy - 8, 36, 0.15, M_PI - 0.15);
  // Each move_to starts a new piece, so holder, stem and foot are stroked together without joining
  // lines.
  cairo_move_to(cr, cx, cy + 28);
  cairo_line_to(cr, cx, cy + 48);
  cairo_move_to(cr, cx - 22, cy + 50);
  cairo_line_to(cr, cx + 22, cy + 50);
  setColour(cr, 0x455A64);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);

  // The head goes from cy - 66 to cy + 14 and hides what it overlaps of the holder. The whole
  // microphone stays within the ring of radius 74 that microphoneNotice puts round it.
  Rect head{cx - 22, cy - 66, 44, 80};
  roundedRect(cr, head, 22);
  cairo_pattern_t* metal = cairo_pattern_create_linear(head.x, 0, head.x + head.w, 0);
  cairo_pattern_add_color_stop_rgb(metal, 0, 0.62, 0.72, 0.80);
  cairo_pattern_add_color_stop_rgb(metal, 0.4, 0.93, 0.96, 0.98);
  cairo_pattern_add_color_stop_rgb(metal, 1, 0.47, 0.56, 0.64);
  cairo_set_source(cr, metal);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(metal);
  setColour(cr, 0x455A64);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  setColour(cr, 0x455A64, 0.55);
  cairo_set_line_width(cr, 3);
  for (double y : {-46.0, -34.0, -22.0}) {
    cairo_move_to(cr, cx - 12, cy + y);
    cairo_line_to(cr, cx + 12, cy + y);
  }
  cairo_stroke(cr);
}

// A red "not allowed" ring with its slash, drawn over the microphone.
void noSign(cairo_t* cr, double cx, double cy, double r) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Puts the ends of the slash on the ring at 45 degrees; for r = 74 they are 52.3 px from the
  // centre in x and y.
  double d = r * std::cos(M_PI / 4);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_move_to(cr, cx - d, cy - d);
  cairo_line_to(cr, cx + d, cy + d);
  setColour(cr, 0xFFFFFF);
  cairo_set_line_width(cr, 18);
  // The same path is stroked again in red. 18 px of white under 11 px of red leaves a 3.5 px white
  // edge on both sides.
  cairo_stroke_preserve(cr);
  setColour(cr, NO_RED);
  cairo_set_line_width(cr, 11);
  cairo_stroke(cr);
}

}  // namespace

// Only the card and the text width follow the given size; the circle, sign and text rows are
// fixed. The hint's box ends at y 262 and the card at height - 10, so a height below 272 would let
// the box leave the card. Throws through drawFittedText when a text does not fit.
void microphoneNotice(cairo_t* cr, double width, double height, const NoticeTexts& texts) {
  const Rect card{6, 4, width - 12, height - 14};
  roundedRect(cr, {card.x + 2, card.y + 8, card.w - 4, card.h}, 36);
  setColour(cr, 0x1B5E8C, 0.3);
  cairo_fill(cr);
  roundedRect(cr, card, 36);
  setColour(cr, 0xFFFFFF);
  cairo_fill_preserve(cr);
  setColour(cr, NOTICE_RIM);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);

  const double micX = 140, micY = card.y + card.h / 2;
  cairo_arc(cr, micX, micY, 96, 0, 2 * M_PI);
  setColour(cr, 0xDDF3FF);
  cairo_fill(cr);
  studioMicrophone(cr, micX, micY);
  noSign(cr, micX, micY, 74);

  // The text column keeps 30 px from the card's right edge.
  const double left = 254, textWidth = width - left - 30;
  TextStyle title;
  title.maxSize = 52;
  title.colour = NO_RED;
  drawFittedText(cr, texts.title, {left, 34, textWidth, 60}, title);
  TextStyle message;
  message.maxSize = 34;
  message.minSize = 24;
  message.maxLines = 2;
  message.colour = NOTICE_INK;
  drawFittedText(cr, texts.message, {left, 104, textWidth, 88}, message);
  // Copying the message's style carries over its limit of two lines.
  TextStyle hint = message;
  hint.maxSize = 22;
  hint.minSize = 16;
  hint.colour = 0x455A64;
  drawFittedText(cr, texts.hint, {left, 204, textWidth, 58}, hint);
}

}  // namespace art

// Painters of the spelling games' sheets.
namespace art {

namespace {

// Strokes (width > 0) or fills the path twice: a soft dark copy a little lower, then white.
void whiteWithShadow(cairo_t* cr, double s, uint32_t shadow, double width, void (*path)(cairo_t*)) {
  for (int layer = 0; layer < 2; ++layer) {
    cairo_save(cr);
    cairo_translate(cr, 0, layer == 0 ? s * 0.05 : 0);
    cairo_scale(cr, s, s);
    path(cr);
    cairo_restore(cr);
    // The path is painted after the restore, so the pen width is no longer scaled and has to be
    // multiplied by s: 0.17 at s = 40 is 6.8 px.
    if (layer == 0) setColour(cr, darker(shadow, 0.45), 0.55); else setColour(cr, 0xFFFFFF);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (width > 0) {
      cairo_set_line_width(cr, width * s);
      cairo_stroke(cr);
    } else {
      cairo_fill(cr);
    }
  }
}

}  // namespace

// Only sets the source; nothing is painted. Beyond y0 and y1 the end colours simply continue, so a
// gradient may be shorter than the area it fills.
void verticalGradient(cairo_t* cr, double y0, double y1, uint32_t top, uint32_t bottom) {
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, y0, 0, y1);
  addStop(fill, 0, top);
  addStop(fill, 1, bottom);
  cairo_set_source(cr, fill);
  // The context holds its own reference, so the gradient stays usable as the source.
  cairo_pattern_destroy(fill);
}

void roundButton(cairo_t* cr, double side, uint32_t rgb) {
  // The margin of at least 3 px holds the shadow that glossyBall draws 3 px lower. A side of 90
  // gives a margin of 4.05 and a radius of 40.95.
  const double c = side / 2, r = c - std::max(3.0, side * 0.045);
  const double u = side / 100;
  glossyBall(cr, c, r, rgb, {-14 * u, -18 * u, 6 * u, 4 * u, 2 * u, 1.5 * u, 0.52, 0.62, 0.3, 0.3});
}

void darkDisplay(cairo_t* cr, Rect r, double radius) { displayWindow(cr, r, radius, std::max(2.0, r.h * 0.05)); }

// Centres the tick on (cx, cy) at s px per unit and paints it white; `shadow` is the colour under
// the icon, which is darkened for the copy below.
void tickIcon(cairo_t* cr, double cx, double cy, double s, uint32_t shadow) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  whiteWithShadow(cr, s, shadow, 0.17, [](cairo_t* c) {
    cairo_move_to(c, -0.36, 0.02);
    cairo_line_to(c, -0.12, 0.26);
    cairo_line_to(c, 0.36, -0.26);
  });
  cairo_restore(cr);
}

void crossIcon(cairo_t* cr, double cx, double cy, double s, uint32_t shadow) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  whiteWithShadow(cr, s, shadow, 0.17, [](cairo_t* c) {
    cairo_move_to(c, -0.28, -0.28);
    cairo_line_to(c, 0.28, 0.28);
    cairo_move_to(c, 0.28, -0.28);
    cairo_line_to(c, -0.28, 0.28);
  });
  cairo_restore(cr);
}

void speakerIcon(cairo_t* cr, double cx, double cy, double s, uint32_t shadow) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // A width of 0 selects filling. The waves need a stroke and so take a second call.
  whiteWithShadow(cr, s, shadow, 0, [](cairo_t* c) {
    cairo_move_to(c, -0.46, -0.15);
    cairo_line_to(c, -0.26, -0.15);
    cairo_line_to(c, -0.02, -0.38);
    cairo_line_to(c, -0.02, 0.38);
    cairo_line_to(c, -0.26, 0.15);
    cairo_line_to(c, -0.46, 0.15);
    cairo_close_path(c);
  });
  whiteWithShadow(cr, s, shadow, 0.09, [](cairo_t* c) {
    for (double r : {0.2, 0.36}) {
      // Both waves are in one path here, and without this a line would join the end of the first
      // to the start of the second.
      cairo_new_sub_path(c);
      cairo_arc(c, 0.04, 0, r, -0.85, 0.85);
    }
  });
  cairo_restore(cr);
}

namespace {

constexpr uint32_t WATCH_ORANGE = 0xFF8A1F, WATCH_DEEP = 0xC85A00;

// The crown above (cx, top) and a side button at `side`, turned 45 degrees; u is 1 % of the
// watch's width.
void watchKnobs(cairo_t* cr, double cx, double top, double sideX, double sideY, double u) {
  roundedRect(cr, {cx - 9 * u, top - 13 * u, 18 * u, 8 * u}, 3 * u);
  roundedRect(cr, {cx - 4.5 * u, top - 7 * u, 9 * u, 10 * u}, 1.5 * u);
  // The rotation applies only while the side button's outline is built. The outline stays turned
  // after the restore, and one fill paints all three pieces.
  cairo_save(cr);
  cairo_translate(cr, sideX, sideY);
  cairo_rotate(cr, M_PI / 4);
  roundedRect(cr, {-6 * u, -5 * u, 12 * u, 10 * u}, 3 * u);
  cairo_restore(cr);
  setColour(cr, WATCH_DEEP);
  cairo_fill(cr);
}

}  // namespace

void stopwatchBody(cairo_t* cr, Rect body, Rect display) {
  const double u = body.w / 100, radius = std::min(body.w, body.h) * 0.42;
  // The side button sits on the body's upper-right rounded corner.
  const double corner = radius * (1 - M_SQRT1_2);
  // The knobs go first so that the body covers their inner ends. A rounded corner's midpoint lies
  // radius * 0.293 in from the box's corner in x and y: for a 148 x 94 body the radius is 39.48
  // and that distance 11.56.
  watchKnobs(cr, body.x + body.w / 2, body.y, body.x + body.w - corner + 2 * u, body.y + corner - 2 * u, u);
  glossyCard(cr, body, radius, WATCH_ORANGE);
  // glossyCard has used up its path, so the outline is built again. It runs round the whole body,
  // including the strip that glossyCard leaves to its shadow.
  roundedRect(cr, body, radius);
  setColour(cr, WATCH_DEEP);
  cairo_set_line_width(cr, std::max(2.0, 2 * u));
  cairo_stroke(cr);
  darkDisplay(cr, display, std::min(display.w, display.h) * 0.3);
}

void roundStopwatch(cairo_t* cr, double cx, double cy, double r, Rect display) {
  const double u = r / 50;
  watchKnobs(cr, cx, cy - r, cx + r * M_SQRT1_2 + 3 * u, cy - r * M_SQRT1_2 - 3 * u, u);
  cairo_save(cr);
  // glossyBall draws round (r + 3, r + 3), and this shift brings that point to (cx, cy). For cx =
  // 100 and r = 50 the shift is 47, and 47 + 53 = 100.
  cairo_translate(cr, cx - r - 3, cy - r - 3);
  glossyBall(cr, r + 3, r, WATCH_ORANGE, {-10 * u, -14 * u, 5 * u, 3.5 * u, 2 * u, 1.5 * u, 0.6, 0.55, 0.22, 0.3});
  cairo_restore(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 12; ++i) {
    // Twelve marks 30 degrees apart, every third one longer. At r = 50 they start at 44 and end at
    // 37 or 40 from the centre.
    const double a = i * M_PI / 6, outer = r - 6 * u, inner = r - (i % 3 == 0 ? 13 : 10) * u;
    cairo_move_to(cr, cx + outer * std::cos(a), cy + outer * std::sin(a));
    cairo_line_to(cr, cx + inner * std::cos(a), cy + inner * std::sin(a));
  }
  setColour(cr, 0xFFFFFF, 0.9);
  cairo_set_line_width(cr, 2.5 * u);
  cairo_stroke(cr);
  darkDisplay(cr, display, std::min(display.w, display.h) * 0.3);
}

void starRow(cairo_t* cr, double cx, double y, double spacing, double outer) {
  constexpr uint32_t GOLD = 0xFFC928;
  for (int i = 0; i < 3; ++i) {
    // The middle star is bigger and higher: with outer = 20 the radii are 20, 26 and 20, and the
    // middle one is raised by 7.
    const double r = i == 1 ? outer * 1.3 : outer, lift = i == 1 ? outer * 0.35 : 0;
    star(cr, cx + (i - 1) * spacing, y - lift, r, r * 0.42, 0);
    setColour(cr, GOLD);
    cairo_fill_preserve(cr);
    setColour(cr, darker(GOLD, 0.4));
    cairo_set_line_width(cr, std::max(1.5, outer * 0.14));
    cairo_stroke(cr);
  }
}

void candyFace(cairo_t* cr, Rect r, double radius, uint32_t rgb) {
  // The darker base shows below the face and is taken out of r, so face and base together fill its
  // height. At a height of 76 the drop is 5.32 and the face 70.68 high.
  const double drop = std::max(3.0, r.h * 0.07);
  roundedRect(cr, {r.x, r.y + drop, r.w, r.h - drop}, radius);
  setColour(cr, darker(rgb, 0.35));
  cairo_fill(cr);
  const Rect face{r.x, r.y, r.w, r.h - drop};
  roundedRect(cr, face, radius);
  verticalGradient(cr, face.y, face.y + face.h, lighter(rgb, 0.45), rgb);
  cairo_fill_preserve(cr);
  setColour(cr, darker(rgb, 0.22));
  cairo_set_line_width(cr, std::max(2.0, r.h * 0.03));
  cairo_stroke(cr);
  // The shine is drawn in from the sides by 0.45 of the radius, which keeps it clear of the round
  // corners; r.w must be more than 0.9 of the radius.
  roundedRect(cr, {r.x + radius * 0.45, r.y + face.h * 0.08, r.w - radius * 0.9, face.h * 0.3}, face.h * 0.14);
  setColour(cr, 0xFFFFFF, 0.38);
  cairo_fill(cr);
}

}  // namespace art

// ---- Painters shared by the recognition games' sheets ----
#include "FishPainter.h"

namespace art {

namespace {

}  // namespace

void wordPlate(cairo_t* cr, Rect r, double radius, uint32_t rim) {
  const double lift = std::max(3.0, r.h * 0.06), line = std::max(3.0, r.h * 0.07);
  roundedRect(cr, {r.x + 1, r.y + lift, r.w - 2, r.h - lift}, radius);
  setColour(cr, darker(rim, 0.55), 0.35);
  cairo_fill(cr);
  // Insetting by half the line keeps the whole rim inside r. A plate 60 high has a lift of 3.6 and
  // a line of 4.2: the rim ends at 56.4 and the shadow takes the rest.
  const Rect face{r.x + line / 2, r.y + line / 2, r.w - line, r.h - lift - line};
  roundedRect(cr, face, radius);
  verticalGradient(cr, face.y, face.y + face.h, 0xFFFFFF, lighter(rim, 0.86));
  cairo_fill_preserve(cr);
  setColour(cr, rim);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
  // A thin shine along the top edge, inside the rim.
  roundedRect(cr, {face.x + line, face.y + line * 0.9, face.w - 2 * line, face.h * 0.22}, radius * 0.6);
  setColour(cr, 0xFFFFFF, 0.8);
  cairo_fill(cr);
}

void scorePanel(cairo_t* cr, Rect panel, Rect window, uint32_t rgb) {
  rimmedCard(cr, panel, 22, rgb, 3);
  // Centres the star in the space above the window, so the window must start below the panel's
  // top. Both boxes use the same coordinates: a panel at y 2 with its window at y 50 puts the star
  // at y 27 with a radius of 17.28.
  const double starY = panel.y + (window.y - panel.y) / 2 + 1, starR = (window.y - panel.y) * 0.36;
  star(cr, panel.x + panel.w / 2, starY + 2, starR, starR * 0.48, 0);
  setColour(cr, darker(rgb, 0.4), 0.5);
  cairo_fill(cr);
  star(cr, panel.x + panel.w / 2, starY, starR, starR * 0.48, 0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  fillWithRim(cr, 0xFFC928, 0xFFFFFF, 2.5);
  displayWindow(cr, window, 14, 2.5);
}

void glowLight(cairo_t* cr, Rect r, double radius, uint32_t rgb) {
  const double cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, std::min(r.w, r.h) * 0.15, cx, cy, std::max(r.w, r.h) * 0.62);
  // The opacity rises from 0.35 in the middle towards 1 at the outside, so what lies under the
  // light stays visible. The stops are written out because addStop takes no opacity.
  cairo_pattern_add_color_stop_rgba(glow, 0, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                                    (rgb & 0xFF) / 255.0, 0.35);
  cairo_pattern_add_color_stop_rgba(glow, 1, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                                    (rgb & 0xFF) / 255.0, 1.0);
  roundedRect(cr, r, radius);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  const double line = std::max(4.0, r.w * 0.035);
  // The border is moved in by half its width to stay inside r, and its radius shrinks by as much
  // to stay parallel to the edge.
  roundedRect(cr, {r.x + line / 2, r.y + line / 2, r.w - line, r.h - line}, radius - line / 2);
  setColour(cr, lighter(rgb, 0.55));
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
}

void crossMark(cairo_t* cr, Rect box, double thickness, uint32_t rgb) {
  // Half the thickness holds the round caps and 3 px more leaves room for the shadow, which lies 2
  // px lower.
  const double inset = thickness / 2 + 3;
  auto strokes = [&](double dy) {
    cairo_move_to(cr, box.x + inset, box.y + inset + dy);
    cairo_line_to(cr, box.x + box.w - inset, box.y + box.h - inset + dy);
    cairo_move_to(cr, box.x + box.w - inset, box.y + inset + dy);
    cairo_line_to(cr, box.x + inset, box.y + box.h - inset + dy);
  };
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  strokes(2);
  setColour(cr, 0x000000, 0.25);
  cairo_set_line_width(cr, thickness);
  cairo_stroke(cr);
  strokes(0);
  setColour(cr, 0xFFFFFF);
  cairo_set_line_width(cr, thickness);
  cairo_stroke(cr);
  strokes(0);
  setColour(cr, rgb);
  // Leaves 3 px of white on both sides, so the thickness must be more than 6: a cross of 26 has a
  // coloured core of 20.
  cairo_set_line_width(cr, thickness - 6);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void tickBall(cairo_t* cr, double size) {
  constexpr double DESIGN = 100;
  constexpr uint32_t GREEN = 0x5CB82E;
  auto tick = [cr](double offsetY) {
    cairo_move_to(cr, 27, 52 + offsetY);
    cairo_line_to(cr, 43, 68 + offsetY);
    cairo_line_to(cr, 73, 34 + offsetY);
  };
  cairo_save(cr);
  // Everything below uses a 100 x 100 design, pen widths included; a size of 56 scales it by 0.56.
  cairo_scale(cr, size / DESIGN, size / DESIGN);
  glossyBall(cr, DESIGN / 2, DESIGN / 2 - 4, GREEN, {-14, -18, 6, 4, 2, 1.5, 0.52, 0.62, 0.3, 0.3});
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  tick(3);
  setColour(cr, darker(GREEN, 0.45), 0.6);
  cairo_set_line_width(cr, 13);
  cairo_stroke(cr);
  tick(0);
  setColour(cr, 0xFFFFFF);
  cairo_set_line_width(cr, 12);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void happyFish(cairo_t* cr, Rect box) {
  // Drawn once into a recording, so the fish's own outline (not its tile's margins) fills the box.
  FishPose pose;
  pose.smile = 0.9;
  // Without given extents the recording is unbounded, so its ink can be measured wherever the fish
  // is drawn. It replays drawing commands instead of pixels, which keeps scaled shapes sharp.
  cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* rc = cairo_create(recording);
  FishPainter::draw(rc, pose);
  cairo_destroy(rc);
  double x, y, w, h;
  cairo_recording_surface_ink_extents(recording, &x, &y, &w, &h);
  // The ink must not be empty, since its size is the divisor.
  const double scale = std::min(box.w / w, box.h / h);
  cairo_save(cr);
  cairo_translate(cr, box.x + (box.w - w * scale) / 2, box.y + (box.h - h * scale) / 2);
  cairo_scale(cr, scale, scale);
  // The offset brings the ink's top left corner to the origin, where the translation above has
  // already centred it.
  cairo_set_source_surface(cr, recording, -x, -y);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(recording);
}

// Uses fixed coordinates, so the caller moves and scales the context first. It must start with no
// open path.
void speaker(cairo_t* cr, bool waves) {
  cairo_move_to(cr, 8, 18);
  cairo_line_to(cr, 17, 18);
  cairo_line_to(cr, 28, 8);
  cairo_line_to(cr, 28, 40);
  cairo_line_to(cr, 17, 30);
  cairo_line_to(cr, 8, 30);
  cairo_close_path(cr);
  setColour(cr, 0xFFFFFF);
  cairo_fill(cr);
  if (!waves) return;
  cairo_set_line_width(cr, 3.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double r : {8.0, 15.0}) {
    cairo_arc(cr, 30, 24, r, -0.8, 0.8);
    cairo_stroke(cr);
  }
}

// The shadow ends `drop` px below the body and half the rim lies outside it, so the caller leaves
// room for both.
void glossyButton(cairo_t* cr, Rect body, double radius, uint32_t rgb, double drop, double rimWidth) {
  roundedRect(cr, {body.x, body.y + drop, body.w, body.h}, radius);
  setColour(cr, 0x000000, 0.22);
  cairo_fill(cr);
  roundedRect(cr, body, radius);
  verticalGradient(cr, body.y, body.y + body.h, lighter(rgb, 0.35), darker(rgb, 0.08));
  cairo_fill_preserve(cr);
  setColour(cr, 0xFFFFFF);
  cairo_set_line_width(cr, rimWidth);
  cairo_stroke(cr);
}

void rimmedCard(cairo_t* cr, Rect r, double radius, uint32_t rgb, double rimWidth) {
  glossyCard(cr, r, radius, rgb);
  // Must equal the lift in glossyCard. The rim then follows the face and not the shadow strip
  // below it.
  const double lift = std::max(2.0, r.h * 0.04);
  roundedRect(cr, {r.x + rimWidth / 2, r.y + rimWidth / 2, r.w - rimWidth, r.h - lift - rimWidth},
              radius - rimWidth / 2);
  setColour(cr, 0xFFFFFF);
  cairo_set_line_width(cr, rimWidth);
  cairo_stroke(cr);
}

void whiteCard(cairo_t* cr, Rect r, double radius, uint32_t rim, double rimWidth) {
  // The shadow is 1 px wider on each side and ends 4 px below r; the rim adds half its width all
  // round, so r needs a margin.
  roundedRect(cr, {r.x - 1, r.y + 4, r.w + 2, r.h}, radius + 1);
  setColour(cr, 0x0E3F78, 0.28);
  cairo_fill(cr);
  roundedRect(cr, r, radius);
  fillWithRim(cr, 0xFFFFFF, rim, rimWidth);
}

void displayWindow(cairo_t* cr, Rect r, double radius, double edge) {
  constexpr uint32_t NAVY = 0x0E3F78;
  roundedRect(cr, r, radius);
  // Darker at the top than at the bottom, which makes the window look sunk in.
  verticalGradient(cr, r.y, r.y + r.h, darker(NAVY, 0.35), lighter(NAVY, 0.12));
  cairo_fill_preserve(cr);
  setColour(cr, 0xFFFFFF, 0.8);
  cairo_set_line_width(cr, edge);
  cairo_stroke(cr);
}

// Paints the path the caller has built and clears it. The rim is centred on the edge, so it covers
// half its width of the fill and adds the other half outside.
void fillWithRim(cairo_t* cr, uint32_t fill, uint32_t rim, double width) {
  setColour(cr, fill);
  cairo_fill_preserve(cr);
  setColour(cr, rim);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

}  // namespace art
