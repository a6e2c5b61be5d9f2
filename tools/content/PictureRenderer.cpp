/*
 * Turns a picture description of the form "kind:value" into a square image and saves images as PNG
 * files. render splits the text at its first colon and hands the value to the drawing function for
 * that kind. Emoji and numerals go through layoutIn, which insists on the intended font, and then
 * centre, which fits the ink to the square by changing the context's matrix. Bad descriptions and
 * failed drawings end in exceptions, so a caller gets either a finished surface or none.
 */
#include "content/PictureRenderer.h"

#include "content/DrawnPicture.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace democontent {
namespace {

// Compared letter for letter in layoutIn with the family name Pango reports.
constexpr std::string_view EMOJI_FONT = "Noto Color Emoji";
constexpr std::string_view NUMERAL_FONT = "Comic Neue";
constexpr int EMOJI_FONT_PIXELS = 109;  // the colour font's own bitmap size
// Sets only the size of the layout; centre rescales the ink, so the finished numeral's size
// depends on NUMERAL_FILL.
constexpr int NUMERAL_FONT_PIXELS = 200;
constexpr double EMOJI_FILL = 0.86;  // share of the square the emoji spans
constexpr double NUMERAL_FILL = 0.80;
// A composed picture: the main emoji in the upper left of the square, its mark in the lower right.
constexpr double MAIN_SHARE = 0.82, MARK_SHARE = 0.5;
constexpr double SWATCH_MARGIN = 0.10;
constexpr double SWATCH_RADIUS = 0.12;
constexpr double OUTLINE = 0.025;  // of the square's side
constexpr std::array<unsigned, 6> NUMERAL_COLOURS = {0xE53935, 0x1E88E5, 0x43A047, 0xFB8C00, 0x8E24AA, 0x00ACC1};
constexpr unsigned OUTLINE_COLOUR = 0x333333;

struct CairoRelease {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
// Takes void* so that it fits any GObject; here it releases the PangoLayout.
struct ObjectRelease {
  void operator()(void* object) const { g_object_unref(object); }
};
struct FontRelease {
  void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
};
struct IterRelease {
  void operator()(PangoLayoutIter* iter) const { pango_layout_iter_free(iter); }
};
using Cairo = std::unique_ptr<cairo_t, CairoRelease>;
using Layout = std::unique_ptr<PangoLayout, ObjectRelease>;

void setColour(cairo_t* cr, unsigned rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// `from` and `to` serve for both axes. cairo_arc draws a line from the current point to its start,
// so the four arcs, clockwise from the upper right corner, also produce the straight sides.
void roundedSquare(cairo_t* cr, double from, double to, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, to - radius, from + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, to - radius, to - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, from + radius, to - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, from + radius, from + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Skips the first character and reads the rest as hexadecimal: "#FF8000" becomes 0xFF8000. An
// empty value throws std::out_of_range from substr, and text that does not start with a hex number
// std::invalid_argument from stoul.
void drawSwatch(cairo_t* cr, std::string_view hex, int size) {
  const unsigned rgb = std::stoul(std::string(hex.substr(1)), nullptr, 16);
  roundedSquare(cr, size * SWATCH_MARGIN, size * (1 - SWATCH_MARGIN), size * SWATCH_RADIUS);
  setColour(cr, rgb);
  cairo_fill_preserve(cr);
  setColour(cr, OUTLINE_COLOUR);
  cairo_set_line_width(cr, size * OUTLINE);
  cairo_stroke(cr);
}

// Every glyph of the text must come from the font asked for: a fallback font would draw a
// black-and-white look-alike, and a missing glyph a box.
Layout layoutIn(cairo_t* cr, std::string_view text, std::string_view family, bool bold, int pixels) {
  Layout layout(pango_cairo_create_layout(cr));
  cairo_font_options_t* options = cairo_font_options_create();
  // With hinting off, glyph sizes are not rounded to the pixel grid, so the shapes keep their
  // proportions when centre scales them.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout.get()), options);
  cairo_font_options_destroy(options);
  // The layout does not notice changes made to its context by itself; this makes it lay out again
  // with the new options.
  pango_layout_context_changed(layout.get());

  std::unique_ptr<PangoFontDescription, FontRelease> font(pango_font_description_new());
  pango_font_description_set_family(font.get(), std::string(family).c_str());
  pango_font_description_set_weight(font.get(), bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  // An absolute size is in device units times PANGO_SCALE and does not depend on a screen
  // resolution.
  pango_font_description_set_absolute_size(font.get(), pixels * PANGO_SCALE);
  pango_layout_set_font_description(layout.get(), font.get());
  // The length is passed because a string_view need not end in a zero byte.
  pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));

  const std::string what = "\"" + std::string(text) + "\"";
  if (pango_layout_get_unknown_glyphs_count(layout.get()) > 0)
    throw PictureError(what + " has characters that no installed font draws");
  std::unique_ptr<PangoLayoutIter, IterRelease> iter(pango_layout_get_iter(layout.get()));
  do {
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter.get());
    // A null run marks the end of a line. `continue` in a do-while goes to the condition, so the
    // iterator still advances.
    if (!run) continue;
    std::unique_ptr<PangoFontDescription, FontRelease> used(pango_font_describe(run->item->analysis.font));
    // Points into `used`, so it may be read only while that description lives.
    const char* usedFamily = pango_font_description_get_family(used.get());
    if (!usedFamily || family != usedFamily)
      throw PictureError(what + " is not drawn whole by " + std::string(family) + " (falls back to " +
                         (usedFamily ? usedFamily : "nothing") + ")");
  } while (pango_layout_iter_next_run(iter.get()));
  return layout;
}

// Scales and moves the drawing so that the layout's ink fills `fill` of the square, centred.
void centre(cairo_t* cr, PangoLayout* layout, int size, double fill) {
  // Ink is the area really painted; the logical box would include line spacing and push the
  // picture off centre.
  PangoRectangle ink;
  pango_layout_get_pixel_extents(layout, &ink, nullptr);
  // Catches empty text and text of blanks only, and keeps the division below from dividing by
  // zero.
  if (ink.width <= 0 || ink.height <= 0) throw PictureError("a picture draws nothing");
  // The longer side decides, so nothing is distorted: ink of 100 x 50 at size 200 and fill 0.8
  // gets scale 1.6 and becomes 160 x 80.
  const double scale = size * fill / std::max(ink.width, ink.height);
  // Cairo applies the latest transformation to a point first: the ink's centre moves to the
  // origin, is scaled there, then moves to the middle of the square. The matrix stays changed on
  // return, so a caller that draws more must save and restore around it.
  cairo_translate(cr, size / 2.0, size / 2.0);
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, -(ink.x + ink.width / 2.0), -(ink.y + ink.height / 2.0));
  pango_cairo_update_layout(cr, layout);
}

void drawOneEmoji(cairo_t* cr, std::string_view text, int size) {
  Layout layout = layoutIn(cr, text, EMOJI_FONT, false, EMOJI_FONT_PIXELS);
  centre(cr, layout.get(), size, EMOJI_FILL);
  pango_cairo_show_layout(cr, layout.get());
}

// "main+mark": the main emoji, with the mark (an ache, a flag, a companion) in its lower right
// corner, where no single emoji shows the meaning.
void drawEmoji(cairo_t* cr, std::string_view text, int size) {
  const auto plus = text.find('+');
  if (plus == std::string_view::npos) return drawOneEmoji(cr, text, size);
  const std::string_view main = text.substr(0, plus), mark = text.substr(plus + 1);
  // Refuses "a+", "+b" and "a+b+c".
  if (main.empty() || mark.empty() || mark.find('+') != std::string_view::npos)
    throw PictureError("\"" + std::string(text) + "\" is not of the form main+mark");
  cairo_save(cr);
  // At size 200 the main emoji gets the square from 0 to 164 and the mark the one from 100 to 200.
  // They overlap, so the mark must be drawn second to lie on top.
  cairo_scale(cr, MAIN_SHARE, MAIN_SHARE);
  drawOneEmoji(cr, main, size);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, size * (1 - MARK_SHARE), size * (1 - MARK_SHARE));
  cairo_scale(cr, MARK_SHARE, MARK_SHARE);
  drawOneEmoji(cr, mark, size);
  cairo_restore(cr);
}

void drawNumeral(cairo_t* cr, std::string_view digits, int size) {
  Layout layout = layoutIn(cr, digits, NUMERAL_FONT, true, NUMERAL_FONT_PIXELS);
  // The number picks its colour, repeating after six: 7 % 6 = 1 gives 0x1E88E5, the same as for 1
  // and 13.
  const unsigned colour = NUMERAL_COLOURS[std::stoul(std::string(digits)) % NUMERAL_COLOURS.size()];
  PangoRectangle ink;
  pango_layout_get_pixel_extents(layout.get(), &ink, nullptr);
  // Repeats the formula in centre, which does not return its scale; the two must stay equal for
  // the outline width below to come out right.
  const double scale = size * NUMERAL_FILL / std::max(ink.width, ink.height);
  centre(cr, layout.get(), size, NUMERAL_FILL);
  // Takes the glyphs as a path instead of painting them, so that they can be filled and then
  // outlined.
  pango_cairo_layout_path(cr, layout.get());
  setColour(cr, colour);
  cairo_fill_preserve(cr);
  setColour(cr, OUTLINE_COLOUR);
  // Line widths are scaled by the matrix too, so dividing by the scale gives the same outline at
  // any glyph size: 5 pixels at size 200.
  cairo_set_line_width(cr, size * OUTLINE / scale);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

}  // namespace

Surface PictureRenderer::render(const std::string& picture, int size) {
  // A new ARGB32 surface starts fully transparent, and what no drawing covers stays so.
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
  Cairo cr(cairo_create(surface.get()));
  const std::string_view spec = picture;
  const auto colon = spec.find(':');
  const auto kind = spec.substr(0, colon);
  // Without a colon the whole text is the kind and the value is empty.
  const auto value = colon == std::string_view::npos ? std::string_view() : spec.substr(colon + 1);
  // A "drawn" name that DrawnPicture does not know falls through to the error at the end instead
  // of giving a blank image.
  if (kind == "emoji")
    drawEmoji(cr.get(), value, size);
  else if (kind == "swatch")
    drawSwatch(cr.get(), value, size);
  else if (kind == "numeral")
    drawNumeral(cr.get(), value, size);
  else if (kind == "drawn" && DrawnPicture::has(value))
    DrawnPicture::draw(cr.get(), value, size);
  else
    throw PictureError("unknown picture \"" + picture + "\"");
  cairo_surface_flush(surface.get());
  // A cairo context keeps its first error and ignores later drawing, so one check here covers all
  // the calls above.
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
    throw PictureError("cannot draw \"" + picture + "\": " + cairo_status_to_string(cairo_status(cr.get())));
  return surface;
}

void PictureRenderer::save(const Surface& picture, const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  // "cat.png" is written as "cat.png.partial" in the same folder, so the rename stays within one
  // file system.
  const auto partial = std::filesystem::path(file).concat(".partial");
  const auto status = cairo_surface_write_to_png(picture.get(), partial.c_str());
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + partial.string() + ": " + cairo_status_to_string(status));
  // Reached only after a complete write, so a failed one never leaves a half-written picture under
  // the final name.
  std::filesystem::rename(partial, file);
}

}  // namespace democontent
