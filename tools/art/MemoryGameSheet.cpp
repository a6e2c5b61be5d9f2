#include "MemoryGameSheet.h"

#include <cmath>

#include "FrameSheet.h"
#include "Paint.h"

namespace art {

namespace {

// Cards are shown at 0.9: 189 x 189, six across with 20 px gaps (1234 of the 1450 stage) and three
// rows from y 230 (to y 837). Square, since everything in a card is placed on a square of its width.
constexpr int CARD = 210;
// The lights are shown at 0.846 (179 px), inside the face's rim.
constexpr int LIGHT = 210;
constexpr uint32_t COVER = 0x8A4FE8, FACE_RIM = 0x8FD3FF, SUN = 0xFFC928;
constexpr uint32_t RED = 0xF0463C, GREEN = 0x5CC83A;

// The back of a card: a purple card with a white rim, little stars round a white disc on which the
// game writes the card's black letter (50 px, at 0.9).
void cover(cairo_t* cr) {
  const Rect card{4, 3, CARD - 8, CARD - 8};
  rimmedCard(cr, card, 26, COVER, 5);
  roundedRect(cr, {card.x + 12, card.y + 12, card.w - 24, card.h - 32}, 16);
  setColour(cr, lighter(COVER, 0.5), 0.7);
  cairo_set_line_width(cr, 2);
  const double dash[] = {7, 6};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);

  const double c = CARD / 2.0, discY = c - 3;
  const double corners[][2] = {{40, 40}, {CARD - 40, 40}, {40, CARD - 48}, {CARD - 40, CARD - 48}};
  for (const auto& p : corners) {
    star(cr, p[0], p[1], 14, 6.5, 0.2);
    setColour(cr, SUN);
    cairo_fill(cr);
  }
  cairo_arc(cr, c, discY + 3, 52, 0, 2 * M_PI);
  setColour(cr, darker(COVER, 0.45), 0.45);
  cairo_fill(cr);
  cairo_arc(cr, c, discY, 52, 0, 2 * M_PI);
  fillWithRim(cr, 0xFFFFFF, SUN, 5);
}

// The open face: a white card with a sky-blue rim, for the word's picture or its black written form.
void face(cairo_t* cr) { whiteCard(cr, {7, 5, CARD - 14, CARD - 14}, 24, FACE_RIM, 6); }

void light(cairo_t* cr, uint32_t colour) { glowLight(cr, {3, 3, LIGHT - 6, LIGHT - 6}, 28, colour); }

}  // namespace

void MemoryGameSheet::write(const std::string& basePath) {
  writePackedFrameSheet(basePath, 2 * CARD + 4,
                        {
                            {{"closed_box_number.png", 0, 0, CARD, CARD, ""}, cover},
                            {{"open_box.png", 0, 0, CARD, CARD, ""}, face},
                            {{"red_light.png", 0, 0, LIGHT, LIGHT, ""}, [](cairo_t* cr) { light(cr, RED); }},
                            {{"green_light.png", 0, 0, LIGHT, LIGHT, ""}, [](cairo_t* cr) { light(cr, GREEN); }},
                        });
}

}  // namespace art
