#include "SnapSheet.h"

#include <cmath>

#include "FrameSheet.h"
#include "Paint.h"

namespace art {

namespace {

// The lives stand 85 px apart at (600, 200), (685, 200), (770, 200), each cross 10 px left of and
// 8 px below its fish: a fish of 80 x 72 and a cross of 100 x 56 share one centre.
constexpr int FISH_W = 80, FISH_H = 72, CROSS_W = 100, CROSS_H = 56;
// The score field (100 x 100 at (182, 185)) starts 22 px right of and 55 px below the panel at
// (160, 130): the panel centres it, its window under the number's 30 px line.
constexpr int SCORE_W = 144, SCORE_H = 120;
constexpr Rect SCORE_WINDOW{14, 50, 116, 55};
// Shown at 0.7 from (560, 700): 322 x 140, centred under the two cards (430 to 1010), above y 860.
constexpr int SNAP_W = 460, SNAP_H = 200;
// At (1120, 130), below the mascot; the time text (26 px) is centred on the whole picture.
constexpr int WATCH_W = 200, WATCH_H = 110;
constexpr uint32_t RED = 0xF0463C, ORANGE = 0xFF8A1F, PURPLE = 0x8A4FE8;

void snapButton(cairo_t* cr) {
  const Rect body{8, 6, SNAP_W - 16, SNAP_H - 14};
  glossyButton(cr, body, 60, RED, 8, 8);
  roundedRect(cr, {body.x + 22, body.y + 12, body.w - 44, body.h * 0.3}, 30);
  setColour(cr, 0xFFFFFF, 0.3);
  cairo_fill(cr);
  // Little stars of excitement at the two ends.
  for (double x : {58.0, SNAP_W - 58.0}) {
    star(cr, x, SNAP_H / 2.0, 22, 10, 0.1);
    setColour(cr, 0xFFC928);
    cairo_fill(cr);
  }
  TextStyle text;
  text.families = "Comfortaa";
  text.maxSize = 110;
  text.minSize = 60;
  text.outline = 5;
  text.outlineColour = darker(RED, 0.6);
  text.outlineAlpha = 0.6;
  drawFittedText(cr, "SNAP!", {96, 28, SNAP_W - 192, SNAP_H - 64}, text);
}

void stopwatch(cairo_t* cr) {
  // Crown and side buttons.
  roundedRect(cr, {WATCH_W / 2.0 - 14, 0, 28, 12}, 4);
  roundedRect(cr, {WATCH_W / 2.0 - 6, 8, 12, 10}, 2);
  roundedRect(cr, {22, 10, 24, 12}, 4);
  roundedRect(cr, {WATCH_W - 46, 10, 24, 12}, 4);
  setColour(cr, darker(ORANGE, 0.25));
  cairo_fill(cr);
  rimmedCard(cr, {4, 14, WATCH_W - 8, WATCH_H - 16}, 36, ORANGE, 3);
  displayWindow(cr, {28, WATCH_H / 2.0 - 26, WATCH_W - 56, 52}, 16, 2.5);
}

}  // namespace

void SnapSheet::write(const std::string& basePath) {
  writePackedFrameSheet(
      basePath, SNAP_W + 4 + WATCH_W,
      {
          {{"snap_btn", 0, 0, SNAP_W, SNAP_H, ""}, snapButton},
          {{"stopwatch_bg", 0, 0, WATCH_W, WATCH_H, ""}, stopwatch},
          {{"score_screen", 0, 0, SCORE_W, SCORE_H, ""},
           [](cairo_t* cr) { scorePanel(cr, {2, 2, SCORE_W - 4, SCORE_H - 4}, SCORE_WINDOW, PURPLE); }},
          {{"score_fish", 0, 0, FISH_W, FISH_H, ""}, [](cairo_t* cr) { happyFish(cr, {0, 0, FISH_W, FISH_H}); }},
          {{"cross", 0, 0, CROSS_W, CROSS_H, ""}, [](cairo_t* cr) { crossMark(cr, {0, 0, CROSS_W, CROSS_H}, 16, RED); }},
      });
}

}  // namespace art
