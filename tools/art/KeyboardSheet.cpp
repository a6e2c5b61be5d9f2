#include "KeyboardSheet.h"

#include <cmath>
#include <vector>

#include "FrameSheet.h"
#include "Paint.h"

namespace art {

namespace {

// The keys are composed at twice their size and shown at half scale: a key of 60 x 60 on the
// stage is 120 px high in the sheet, so the caps keep their round corners sharp.
constexpr int CAP = 32, STRIP = 1, FACE_HEIGHT = 120;
constexpr int STAGE_WIDTH = 1450, STAGE_HEIGHT = 860;
constexpr int CLOSE = 70, OPENER = 96;
constexpr uint32_t KEY_YELLOW = 0xFFD23F, KEY_GREEN = 0x6FD14A, KEY_RED = 0xFF6F5E;
constexpr uint32_t TRAY = 0xCFE9FB, OPENER_BLUE = 0x1E90E6, CLOSE_RED = 0xEC3B3B;

// One key face of the smallest width (two caps and the strip); the labels are black, so every
// face stays light enough to read them.
void face(cairo_t* cr, uint32_t rgb) {
  candyFace(cr, {1.5, 2, 2 * CAP + STRIP - 3, FACE_HEIGHT - 4}, 26, rgb);
}

// Cuts one piece of the face: its left edge at `from` in the whole face.
std::function<void(cairo_t*)> piece(uint32_t rgb, int from) {
  return [rgb, from](cairo_t* cr) {
    cairo_translate(cr, -from, 0);
    face(cr, rgb);
  };
}

// The backdrop behind the open keyboard: an opaque pale-blue tray with a bright top edge and a
// few bubbles, as the shell's background. Only its top 375 px show above the stage's bottom.
void backdrop(cairo_t* cr) {
  verticalGradient(cr, 0, 380, lighter(TRAY, 0.35), TRAY);
  cairo_paint(cr);
  cairo_rectangle(cr, 0, 0, STAGE_WIDTH, 4);
  setColour(cr, 0x5BB4F0);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 4, STAGE_WIDTH, 3);
  setColour(cr, 0xFFFFFF, 0.9);
  cairo_fill(cr);
  const double bubbles[][3] = {{30, 40, 9}, {52, 330, 6}, {1410, 120, 10}, {1385, 300, 6}, {60, 200, 4}};
  cairo_set_line_width(cr, 2);
  for (const auto& b : bubbles) {
    cairo_arc(cr, b[0], b[1], b[2], 0, 2 * M_PI);
    setColour(cr, 0xFFFFFF, 0.7);
    cairo_stroke(cr);
  }
}

void closeButton(cairo_t* cr) {
  roundButton(cr, CLOSE, CLOSE_RED);
  crossIcon(cr, CLOSE / 2.0, CLOSE / 2.0, CLOSE * 0.62, CLOSE_RED);
}

// A blue rounded button with a white keyboard on it.
void keyboardButton(cairo_t* cr) {
  candyFace(cr, {4, 4, OPENER - 8, OPENER - 6}, 22, OPENER_BLUE);
  const Rect board{18, 30, 60, 36};
  roundedRect(cr, {board.x, board.y + 2, board.w, board.h}, 7);
  setColour(cr, darker(OPENER_BLUE, 0.45), 0.5);
  cairo_fill(cr);
  roundedRect(cr, board, 7);
  setColour(cr, 0xFFFFFF);
  cairo_fill(cr);
  setColour(cr, OPENER_BLUE);
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 5; ++column) {
      roundedRect(cr, {board.x + 6 + column * 10, board.y + 6 + row * 9, 7, 6}, 1.5);
      cairo_fill(cr);
    }
  }
  roundedRect(cr, {board.x + 14, board.y + 25, 32, 6}, 2);
  cairo_fill(cr);
}

}  // namespace

void KeyboardSheet::write(const std::string& basePath) {
  std::vector<PackedFrame> frames = {
      {"background", STAGE_WIDTH, STAGE_HEIGHT, backdrop},
      {"close_btn", CLOSE, CLOSE, closeButton},
      {"keyboard_button", OPENER, OPENER, keyboardButton},
  };
  const struct {
    const char* prefix;
    uint32_t colour;
  } faces[] = {{"ky", KEY_YELLOW}, {"kg", KEY_GREEN}, {"kr", KEY_RED}};
  for (const auto& f : faces) {
    const std::string p = f.prefix;
    frames.push_back({p + "_a", CAP, FACE_HEIGHT, piece(f.colour, 0)});
    frames.push_back({p + "_b", STRIP, FACE_HEIGHT, piece(f.colour, CAP)});
    frames.push_back({p + "_c", CAP, FACE_HEIGHT, piece(f.colour, CAP + STRIP)});
  }
  writePackedSheet(basePath, STAGE_WIDTH, frames);
}

}  // namespace art
