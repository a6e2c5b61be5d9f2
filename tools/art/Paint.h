#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace art {

struct Rect {
  double x, y, w, h;
};

// 0xRRGGBB colours, as the shell's tables give them.
void setColour(cairo_t* cr, uint32_t rgb, double alpha = 1.0);
uint32_t mix(uint32_t a, uint32_t b, double t);  // t = 0 gives a, 1 gives b
uint32_t lighter(uint32_t rgb, double t);
uint32_t darker(uint32_t rgb, double t);

// A colour stop of a gradient, in 0xRRGGBB.
void addStop(cairo_pattern_t* pattern, double offset, uint32_t rgb);

void roundedRect(cairo_t* cr, Rect r, double radius);
// A rounded card: soft shadow, vertical gradient from a lighter tint of the colour, thin highlight.
void glossyCard(cairo_t* cr, Rect r, double radius, uint32_t rgb);
// How a glossy round button is lit and rimmed, in pixels of its own size.
struct BallLook {
  double lightDx, lightDy, lightRadius;  // the bright spot of the radial fill, from the centre
  double rimWidth;                       // the white rim
  double innerInset, innerWidth;         // the thin dark line inside the rim
  double shineY, shineRx, shineRy;       // the shine across the top, as fractions of the radius
  double shineAlpha;
};
// A round button of radius r centred on (c, c): drop shadow, radial fill from a lighter tint of
// the colour, white rim, dark inner line and a shine across its top.
void glossyBall(cairo_t* cr, double c, double r, uint32_t rgb, const BallLook& look);

void star(cairo_t* cr, double cx, double cy, double outer, double inner, double rotation, int points = 5);

struct TextStyle {
  std::string families = "Andika";  // pango family list; later families fill glyphs the first lacks
  bool bold = true;
  double maxSize = 40;              // pixels
  double minSize = 12;
  int maxLines = 1;
  uint32_t colour = 0xFFFFFF;
  double outline = 0;               // width of a dark outline under the text, pixels
  uint32_t outlineColour = 0x000000;
  double outlineAlpha = 0.35;
};

// Draws the text centred in the box at the largest size (maxSize down to minSize) at which it
// fits the box in at most maxLines lines. Throws when it fits at no size or when a glyph is
// missing from every font, so a label is never cut off and never shows an empty box.
void drawFittedText(cairo_t* cr, const std::string& text, Rect box, const TextStyle& style);

// Draws one emoji picture (a colour glyph) scaled to fit the box, centred. Throws when the
// emoji font lacks it or when a joined sequence falls apart into several pictures.
void drawEmoji(cairo_t* cr, const std::string& emoji, Rect box);

// The families that draw a label of the given language form clearly.
std::string labelFamilies(const std::string& languageForm);

// ---- Painters of the end-of-unit test's sheet and the pronunciation exercise's pieces ----

// Fills the current path, keeping it, with a vertical gradient from `top` at y0 to `bottom` at y1.
void fillVertical(cairo_t* cr, double y0, double y1, uint32_t top, uint32_t bottom);
// A rounded card on a soft blue-grey shadow `drop` px lower: a vertical gradient from `top` to
// `bottom` (the same colour twice for a flat card) inside a rim of the given colour and width.
void shadowedCard(cairo_t* cr, Rect face, double radius, uint32_t top, uint32_t bottom, uint32_t rim,
                  double rimWidth, double drop = 4);
// A soap bubble: a thin white ring with a bright spot at its top left.
void bubble(cairo_t* cr, double x, double y, double r);

// The light and rim of a glossy ball of the given radius: the check button's look, scaled.
BallLook ballLook(double radius);
// A glossy ball filling a square of the given size at the current origin, its white icon drawn
// by `icon` in coordinates centred on the ball, where the ball's radius is 1. A dark copy of the
// icon a little lower makes it stand off the ball.
void iconBall(cairo_t* cr, double size, uint32_t rgb, void (*icon)(cairo_t*));
// Icons for iconBall, white, in units of the ball's radius.
void speakerIcon(cairo_t* cr);
void microphoneIcon(cairo_t* cr);
void playIcon(cairo_t* cr);
void tickIcon(cairo_t* cr);

// The notice that a microphone is missing or refused: an opaque white card with an orange rim, a
// microphone under a red "not allowed" sign on the left and three lines of text on the right.
struct NoticeTexts {
  std::string title, message, hint;
};
void microphoneNotice(cairo_t* cr, double width, double height, const NoticeTexts& texts);

}  // namespace art

// Painters of the spelling games' sheets.
namespace art {

// Sets a vertical gradient from `top` at y0 to `bottom` at y1 as the source.
void verticalGradient(cairo_t* cr, double y0, double y1, uint32_t top, uint32_t bottom);
// A glossy round button filling a square of the given side, lit from the top left like the
// check button.
void roundButton(cairo_t* cr, double side, uint32_t rgb);
// A dark blue display window under white digits (clock and score faces).
void darkDisplay(cairo_t* cr, Rect r, double radius);
// White icons, drawn centred on (cx, cy) and s pixels across, with a soft dark copy under them.
void tickIcon(cairo_t* cr, double cx, double cy, double s, uint32_t shadow);
void crossIcon(cairo_t* cr, double cx, double cy, double s, uint32_t shadow);
void speakerIcon(cairo_t* cr, double cx, double cy, double s, uint32_t shadow);
// An orange stopwatch: crown and side button on top, round body, and a dark display centred on
// (cx, cy) of the given width and height.
void stopwatchBody(cairo_t* cr, Rect body, Rect display);
// The same stopwatch with a round body of radius r centred on (cx, cy), white minute ticks
// around its rim.
void roundStopwatch(cairo_t* cr, double cx, double cy, double r, Rect display);
// Three gold stars centred on cx, the middle one larger and raised: a badge's crown.
void starRow(cairo_t* cr, double cx, double y, double spacing, double outer);
// A candy-coloured rounded face: drop edge, vertical gradient, darker rim and a shine band.
void candyFace(cairo_t* cr, Rect r, double radius, uint32_t rgb);

}  // namespace art

// ---- Painters shared by the recognition games' sheets ----
namespace art {

// A white rounded plate with a coloured rim and a soft shadow under it: black words stand out on it.
void wordPlate(cairo_t* cr, Rect r, double radius, uint32_t rim);
// A glossy rounded panel with a gold star in its top part and a dark blue display window, under the
// white number a game writes into that window.
void scorePanel(cairo_t* cr, Rect panel, Rect window, uint32_t rgb);
// A coloured glow filling a rounded square, strongest at its edge, laid under a picture.
void glowLight(cairo_t* cr, Rect r, double radius, uint32_t rgb);
// A fat rounded X with a white edge and a soft dark shadow, filling the box.
void crossMark(cairo_t* cr, Rect box, double thickness, uint32_t rgb);
// A green ball with a white rim and a white tick, size x size.
void tickBall(cairo_t* cr, double size);
// The mascot fish, smiling, scaled to fit the box.
void happyFish(cairo_t* cr, Rect box);
// The white speaker of the mute button in its 56 x 48 design space (its body from (8, 8) to
// (28, 40)); with waves, two arcs of sound in front of it, out to x 47.
void speaker(cairo_t* cr, bool waves);
// A glossy button body: a soft shadow drop px lower, a gradient from a light tint of the colour
// down to a slightly darker one, and a white rim.
void glossyButton(cairo_t* cr, Rect body, double radius, uint32_t rgb, double drop, double rimWidth);
// glossyCard with a white rim along its face.
void rimmedCard(cairo_t* cr, Rect r, double radius, uint32_t rgb, double rimWidth);
// A white card with a soft navy shadow under it and a coloured rim.
void whiteCard(cairo_t* cr, Rect r, double radius, uint32_t rim, double rimWidth);
// A dark blue glass window with a white edge, under white time or score text.
void displayWindow(cairo_t* cr, Rect r, double radius, double edge);
// Fills the current path with the colour and strokes it with the rim colour.
void fillWithRim(cairo_t* cr, uint32_t fill, uint32_t rim, double width);

}  // namespace art
