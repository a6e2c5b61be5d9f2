/*
 * Paints one sheet from a table in write(): each entry pairs a name, position and size with a
 * function that draws from the frame's own top left corner, and writeFrameSheet takes the whole
 * table. The three button pieces are windows onto one painted button, and the five pop-up fish
 * differ only in the pose given to one painter. Positions are set by hand with 4 px between
 * neighbours.
 */
#include "CommonSheet.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include "Canvas.h"
#include "FrameSheet.h"
#include "FishPainter.h"
#include "Paint.h"
#include "SheetXml.h"

namespace art {

namespace {

constexpr int SHEET_WIDTH = 1428, SHEET_HEIGHT = 334;
constexpr double BUTTON_HEIGHT = 96, BUTTON_RADIUS = 28;

void topBar(cairo_t* cr, double w, double h) {
  roundedRect(cr, {0, 0, w, h}, 18);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(fill, 0, 0.16, 0.60, 0.92);
  cairo_pattern_add_color_stop_rgb(fill, 1, 0.06, 0.36, 0.70);
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so this only gives up ours.
  cairo_pattern_destroy(fill);
  setColour(cr, 0x0A3D73);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  roundedRect(cr, {10, 4, w - 20, h * 0.38}, 12);
  setColour(cr, 0xFFFFFF, 0.18);
  cairo_fill(cr);
}

// The button the pieces are cut from: left cap, flat middle, right cap.
void buttonShape(cairo_t* cr, double w) {
  roundedRect(cr, {1.5, 1.5, w - 3, BUTTON_HEIGHT - 6}, BUTTON_RADIUS);
  setColour(cr, 0xB86E00, 0.5);
  cairo_fill(cr);
  // The face is 3 px shorter than the darker shape under it, so a thin lip shows along the bottom.
  roundedRect(cr, {1.5, 1.5, w - 3, BUTTON_HEIGHT - 9}, BUTTON_RADIUS);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, BUTTON_HEIGHT);
  cairo_pattern_add_color_stop_rgb(fill, 0, 1.0, 0.88, 0.45);
  cairo_pattern_add_color_stop_rgb(fill, 1, 1.0, 0.70, 0.10);
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);
  setColour(cr, 0xD98A00);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_rectangle(cr, 14, 9, w - 28, 22);
  setColour(cr, 0xFFFFFF, 0.35);
  cairo_fill(cr);
}

void soundOn(cairo_t* cr) { speaker(cr, true); }

void soundOff(cairo_t* cr) {
  speaker(cr, false);
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColour(cr, 0xFF6B6B);
  cairo_move_to(cr, 35, 16);
  cairo_line_to(cr, 49, 32);
  cairo_move_to(cr, 49, 16);
  cairo_line_to(cr, 35, 32);
  cairo_stroke(cr);
}

void fullscreen(cairo_t* cr) {
  setColour(cr, 0xFFFFFF);
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const double corners[4][2] = {{12, 8}, {44, 8}, {44, 40}, {12, 40}};
  for (auto& c : corners) {
    // The signs turn each corner's arms towards the middle of the frame at (28, 24): (12, 8) gets
    // 1, 1 and a diagonal to (20, 16), while (44, 40) gets -1, -1 and one to (36, 32).
    double sx = c[0] < 28 ? 1 : -1, sy = c[1] < 24 ? 1 : -1;
    cairo_move_to(cr, c[0], c[1] + sy * 10);
    cairo_line_to(cr, c[0], c[1]);
    cairo_line_to(cr, c[0] + sx * 10, c[1]);
    cairo_move_to(cr, c[0], c[1]);
    cairo_line_to(cr, c[0] + sx * 8, c[1] + sy * 8);
    cairo_stroke(cr);
  }
}

// A pop-up icon: the mascot at 90 % in a 170 x 150 frame.
void popupFish(cairo_t* cr, const FishPose& pose) {
  cairo_save(cr);
  // The 167 x 169 tile shrinks to about 150 x 152, so 10 px centres it across the frame, and its
  // top 12 px fall above the frame. The shift comes before the scale and so counts in frame
  // pixels.
  cairo_translate(cr, 10, -12);
  cairo_scale(cr, 0.9, 0.9);
  FishPainter::draw(cr, pose);
  cairo_restore(cr);
}

FishPose instructionsFish() {
  FishPose p;
  p.infoBubble = true;
  p.lookX = -0.6;
  p.lookY = -0.6;
  p.fin = 0.6;
  return p;
}

FishPose vocabFish() {
  FishPose p;
  p.book = true;
  p.lookX = -0.7;
  p.lookY = 0.6;
  p.smile = 0.7;
  return p;
}

FishPose badFish() {
  FishPose p;
  p.smile = -0.8;
  p.brows = -1;
  p.eyeOpen = 0.7;
  p.lookY = 0.7;
  p.tear = 0.6;
  p.fin = -0.3;
  // Fields left out keep the FishPose defaults, so the blush has to be cleared here or it would
  // stay at 0.45.
  p.blush = 0;
  return p;
}

FishPose notBadFish() {
  FishPose p;
  p.smile = 0.5;
  p.medalStars = 1;
  p.fin = 0.5;
  p.brows = 0.4;
  return p;
}

FishPose wellDoneFish() {
  FishPose p;
  p.mouth = FishPose::Mouth::Open;
  p.open = 0.9;
  p.happyEyes = true;
  p.medalStars = 3;
  p.fin = 1.0;
  p.blush = 0.7;
  return p;
}

}  // namespace

void CommonSheet::write(const std::string& basePath) {
  // With a radius of 28 the button's corners end at x 29.5 and begin again at 40.5. The left piece
  // ends at 30, the middle spans 31 to 39 and the right starts at 38, so the cuts fall on the flat
  // part and the pieces join without a step.
  const double left = 30, middle = 8, right = 32, whole = 70;
  auto cut = [](double offset, double w) {
    return [offset, w](cairo_t* cr) {
      // The clip is set before the shift, so it stays on the frame while the button slides left
      // beneath it.
      cairo_rectangle(cr, 0, 0, w, BUTTON_HEIGHT);
      cairo_clip(cr);
      cairo_translate(cr, -offset, 0);
      // Must equal whole, from which the offsets passed to cut are reckoned.
      buttonShape(cr, 70);
    };
  };
  const std::vector<SheetFrame> frames = {
      {{"topbar_background", 0, 0, 1428, 62, ""}, [](cairo_t* cr) { topBar(cr, 1428, 62); }},
      {{"btn_left", 0, 66, int(left), int(BUTTON_HEIGHT), ""}, cut(0, left)},
      {{"btn_middle", 34, 66, int(middle), int(BUTTON_HEIGHT), ""}, cut(whole / 2 - middle / 2, middle)},
      {{"btn_right", 46, 66, int(right), int(BUTTON_HEIGHT), ""}, cut(whole - right, right)},
      {{"mute_button", 82, 66, 56, 48, ""}, soundOn},
      {{"mute_button_off", 142, 66, 56, 48, ""}, soundOff},
      {{"fullscreen_button", 202, 66, 56, 48, ""}, fullscreen},
      {{"fish_back", 262, 66, 114, 114, ""}, [](cairo_t* cr) { FishPainter::drawSilhouette(cr, 114); }},
      {{"fish_instructions", 0, 184, 170, 150, ""}, [](cairo_t* cr) { popupFish(cr, instructionsFish()); }},
      {{"fish_vocab", 174, 184, 170, 150, ""}, [](cairo_t* cr) { popupFish(cr, vocabFish()); }},
      {{"fish_bad", 348, 184, 170, 150, ""}, [](cairo_t* cr) { popupFish(cr, badFish()); }},
      {{"fish_notbad", 522, 184, 170, 150, ""}, [](cairo_t* cr) { popupFish(cr, notBadFish()); }},
      {{"fish_welldone", 696, 184, 170, 150, ""}, [](cairo_t* cr) { popupFish(cr, wellDoneFish()); }},
  };
  writeFrameSheet(basePath, SHEET_WIDTH, SHEET_HEIGHT, frames);
}

}  // namespace art
