/*
 * Paints the gallows scene, the parts of the figure and the key faces with cairo, and has
 * writePackedSheet place and save them. The six parts share one frame size and one coordinate
 * system, so laying their frames over each other at the same spot assembles the figure. The
 * scene's rope is computed from that same system, so a change to the head's position or the piece
 * size must be carried over to the rope.
 */
#include "HangmanSheet.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "FrameSheet.h"
#include "Paint.h"

namespace art {

namespace {

constexpr int SCENE = 368, PIECE_WIDTH = 101, PIECE_HEIGHT = 225, KEY_WIDTH = 85, KEY_HEIGHT = 72;
// The game shows the scene at 0.73 and the pieces at 0.66: a piece laid at (200, 84) of the
// scene's own pixels hangs from the rope's end.
constexpr double PIECE_SCALE_IN_SCENE = 0.66 / 0.73;
// With a scale of about 0.904 this gives x = 245.7, the middle of a piece, and y = 96.7. The 14 is
// the top of the head's circle, 36 - 22.
constexpr double ROPE_X = 200 + PIECE_WIDTH / 2.0 * PIECE_SCALE_IN_SCENE, ROPE_END = 84 + 14 * PIECE_SCALE_IN_SCENE;
constexpr uint32_t SKY = 0x8FD3FF, HILL = 0x5CB82E, SUN = 0xFFC928, WOOD = 0xA0642D, ROPE = 0xD9B26F;
constexpr uint32_t INK = 0x2B3A67, SKIN = 0xFFD9A8, CHEEK = 0xFF9A8A, SHIRT = 0xFF8A1F;
constexpr uint32_t KEY_YELLOW = 0xFFD23F, KEY_GREEN = 0x6FD14A, KEY_RED = 0xFF6F5E;

void beam(cairo_t* cr, Rect r) {
  roundedRect(cr, r, 5);
  setColour(cr, WOOD);
  cairo_fill_preserve(cr);
  setColour(cr, darker(WOOD, 0.35));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// A sunny hill under a blue sky, a wooden frame on it and the rope hanging from its arm.
void scene(cairo_t* cr) {
  const Rect card{6, 6, SCENE - 12, SCENE - 12};
  roundedRect(cr, {card.x, card.y + 4, card.w, card.h}, 30);
  setColour(cr, 0x000000, 0.2);
  cairo_fill(cr);
  cairo_save(cr);
  roundedRect(cr, card, 30);
  // Keeps the path for the gradient fill below, while the clip trims the hill, which runs out to
  // the scene's square corners.
  cairo_clip_preserve(cr);
  verticalGradient(cr, card.y, card.y + card.h, lighter(SKY, 0.2), lighter(SKY, 0.6));
  cairo_fill(cr);
  cairo_arc(cr, 318, 66, 24, 0, 2 * M_PI);
  setColour(cr, SUN);
  cairo_fill(cr);
  for (auto [x, y, r] : {std::array<double, 3>{306, 150, 12}, {325, 142, 16}, {343, 152, 11}}) {
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    setColour(cr, 0xFFFFFF, 0.9);
    cairo_fill(cr);
  }
  cairo_move_to(cr, 0, 320);
  cairo_curve_to(cr, 90, 286, 250, 290, SCENE, 318);
  cairo_line_to(cr, SCENE, SCENE);
  cairo_line_to(cr, 0, SCENE);
  cairo_close_path(cr);
  setColour(cr, HILL);
  cairo_fill(cr);
  cairo_restore(cr);
  // Stroked after the restore, as the clip would cut off the outer half of the rim.
  roundedRect(cr, card, 30);
  setColour(cr, 0xFFFFFF);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);

  beam(cr, {70, 300, 120, 16});        // foot
  beam(cr, {104, 40, 16, 268});        // post
  beam(cr, {100, 36, 170, 16});        // arm
  // Runs from the post's right edge (104 + 16) to the arm's underside (36 + 16).
  cairo_move_to(cr, 120, 86);          // brace
  cairo_line_to(cr, 154, 52);
  setColour(cr, darker(WOOD, 0.1));
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  cairo_move_to(cr, ROPE_X, 52);
  cairo_line_to(cr, ROPE_X, ROPE_END);
  setColour(cr, ROPE);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

// Leaves its colour, width and cap set on the context; writeFrameSheet's restore undoes them after
// each frame.
void inkLine(cairo_t* cr, double x1, double y1, double x2, double y2) {
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  setColour(cr, INK);
  cairo_set_line_width(cr, 9);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// A friendly round face; each later piece joins it where the figure's body needs it.
void head(cairo_t* cr) {
  cairo_arc(cr, 50.5, 36, 22, 0, 2 * M_PI);
  setColour(cr, SKIN);
  cairo_fill_preserve(cr);
  setColour(cr, INK);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // The eyes are filled with the ink colour still set from the outline.
  for (double x : {42.5, 58.5}) {
    cairo_arc(cr, x, 33, 3, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  for (double x : {37.0, 64.0}) {
    cairo_arc(cr, x, 42, 4, 0, 2 * M_PI);
    setColour(cr, CHEEK, 0.7);
    cairo_fill(cr);
  }
  // Angles grow clockwise on screen because y points down, so 45 to 135 degrees is the lower part
  // of the circle: a smile.
  cairo_arc(cr, 50.5, 40, 8, 0.25 * M_PI, 0.75 * M_PI);
  setColour(cr, INK);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// A bright T-shirt for the body.
void body(cairo_t* cr) {
  roundedRect(cr, {36.5, 60, 28, 84}, 12);
  setColour(cr, SHIRT);
  cairo_fill_preserve(cr);
  setColour(cr, INK);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}
void leftArm(cairo_t* cr) { inkLine(cr, 38, 76, 12, 118); }
void rightArm(cairo_t* cr) { inkLine(cr, 63, 76, 89, 118); }
// Limbs mirror each other about x = 50.5, so each pair of x values adds up to 101. The round cap
// reaches 4.5 px above 146 and so overlaps the shirt's lower edge at 144.
void leftLeg(cairo_t* cr) { inkLine(cr, 44, 146, 24, 214); }
void rightLeg(cairo_t* cr) { inkLine(cr, 57, 146, 77, 214); }

// The colour is captured by value because the returned function runs after this call has ended.
std::function<void(cairo_t*)> key(uint32_t rgb) {
  return [rgb](cairo_t* cr) { candyFace(cr, {2, 2, KEY_WIDTH - 4, KEY_HEIGHT - 3}, 16, rgb); };
}

}  // namespace

void HangmanSheet::write(const std::string& basePath) {
  std::vector<PackedFrame> frames = {{"h_bg", SCENE, SCENE, scene}};
  const std::function<void(cairo_t*)> pieces[] = {head, body, leftArm, rightArm, leftLeg, rightLeg};
  for (int i = 0; i < 6; ++i) frames.push_back({"h_" + std::to_string(i + 1), PIECE_WIDTH, PIECE_HEIGHT, pieces[i]});
  frames.push_back({"key_neutral", KEY_WIDTH, KEY_HEIGHT, key(KEY_YELLOW)});
  frames.push_back({"key_green", KEY_WIDTH, KEY_HEIGHT, key(KEY_GREEN)});
  frames.push_back({"key_red", KEY_WIDTH, KEY_HEIGHT, key(KEY_RED)});
  // At 1024 the scene and six pieces fill the first row up to x = 998. The first key would end at
  // 1002 + 85 = 1087, so the keys wrap to y = 372 and the sheet becomes 998 x 444.
  writePackedSheet(basePath, 1024, frames);
}

}  // namespace art
