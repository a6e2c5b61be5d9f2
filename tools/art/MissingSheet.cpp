#include "MissingSheet.h"

#include "FrameSheet.h"
#include "Paint.h"

namespace art {

namespace {

// The places and sizes the game's sheet has always had: the bar and its track at (312, 92), 822 x 62, under the black
// prompts at y 100; the button 251 x 68.
constexpr int BAR_W = 822, BAR_H = 62, BUTTON_W = 251, BUTTON_H = 68;
constexpr uint32_t SKY = 0x29A8E0, GREEN = 0x7ED03A, SUN = 0xFFC928, ORANGE = 0xFF8A1F;

// The track: a white rounded trough with a sky-blue rim.
void track(cairo_t* cr) { whiteCard(cr, {3, 2, BAR_W - 6, BAR_H - 7}, 27, SKY, 5); }

// The running bar: a light green-to-yellow band inside the trough, light enough for black words.
void bar(cairo_t* cr) {
  const Rect band{9, 8, BAR_W - 18, BAR_H - 19};
  roundedRect(cr, band, 21);
  cairo_pattern_t* fill = cairo_pattern_create_linear(band.x, 0, band.x + band.w, 0);
  addStop(fill, 0, lighter(GREEN, 0.45));
  addStop(fill, 1, lighter(SUN, 0.4));
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);
  roundedRect(cr, {band.x + 12, band.y + 4, band.w - 24, band.h * 0.3}, 8);
  setColour(cr, 0xFFFFFF, 0.45);
  cairo_fill(cr);
}

}  // namespace

void MissingSheet::write(const std::string& basePath) {
  writeFrameSheet(basePath, BAR_W, BUTTON_H + 2 * BAR_H,
                  {
                      {{"btn", 0, 0, BUTTON_W, BUTTON_H, ""},
                       [](cairo_t* cr) { wordPlate(cr, {0, 0, BUTTON_W, BUTTON_H}, 22, ORANGE); }},
                      {{"progress_bar", 0, BUTTON_H, BAR_W, BAR_H, ""}, bar},
                      {{"progress_bg", 0, BUTTON_H + BAR_H, BAR_W, BAR_H, ""}, track},
                  });
}

}  // namespace art
