#include "RepetitionClipArt.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include "Canvas.h"
#include "FishPainter.h"
#include "Paint.h"

namespace art {

namespace {

// The exercise's area, and its top band that holds the title and the three buttons on every
// screen; the cells of the practice screen start below it, at y 80.
constexpr int AREA_WIDTH = 900, AREA_HEIGHT = 490;
constexpr Rect BAND{8, 8, 884, 64};
constexpr int TITLE_WIDTH = 420, TITLE_HEIGHT = 52;
// The bar's fill moves from x -195 (0 %) to x 5 (100 %) behind the track's inside, (5, 5) 200 x 24.
constexpr int TRACK_WIDTH = 210, TRACK_HEIGHT = 34, GOO_WIDTH = 200, GOO_HEIGHT = 24;
// The backdrop reaches half an area beyond every edge, so it fills the screen around the exercise.
constexpr int BACKDROP_WIDTH = 2 * AREA_WIDTH, BACKDROP_HEIGHT = 2 * AREA_HEIGHT;
constexpr int VOCAB_WIDTH = 140, INSTRUCTIONS_WIDTH = 196, BAR_HEIGHT = 48, FULLSCREEN_SIZE = 48;
constexpr int NOTICE_WIDTH = 560, NOTICE_HEIGHT = 300;
// A cell of the 5 x 2 grid: its centres lie 180 apart from x 120 to 840 and at y 185 and 395, so
// a cell 120 x 190 is the largest that stays inside the area.
constexpr int CELL_WIDTH = 120, CELL_HEIGHT = 190;
// The label's box is fitted with its width less 6 and height less 2: a 22 pt line with the text
// field's gutter is about 30 high, so a box 34 high takes a word at its full size.
constexpr Rect PICTURE{12, 4, 96, 96}, WORDHOLDER{4, 102, 112, 42}, WAVE{41, 150, 38, 30};
constexpr int LISTEN_SIZE = 38, BUTTON_SIZE = 34;
// The information window's text wraps at its width less 20; its last 3 px are its shadow.
constexpr int WINDOW_WIDTH = 640, WINDOW_HEIGHT = 380, WINDOW_SHADOW = 3;
constexpr int SUBSTITUTE_SIZE = 192;  // shown at 96 x 96, so it stays sharp on large screens

constexpr uint32_t INK = 0x0E3F78, WORD_BLUE = 0x003399, SKY = 0xDDF3FF, ORANGE = 0xFF8A1F, GREEN = 0x5CB82E;
constexpr uint32_t RECORD_RED = 0xF0443A, GOLD = 0xFFC928, RIM_BLUE = 0x9ED8F5, WINDOW_BLUE = 0x2E8BEF;
const std::string TITLE_FONT = "Comfortaa", LABEL_FONT = "Andika";

void save(const std::string& path, int width, int height, const std::function<void(cairo_t*)>& draw) {
  Canvas canvas(width, height);
  draw(canvas.cr());
  canvas.savePng(path);
}

void skyBackdrop(cairo_t* cr) {
  roundedRect(cr, {0, 0, AREA_WIDTH, AREA_HEIGHT}, 24);
  fillVertical(cr, 0, AREA_HEIGHT, 0xD6F2FF, 0x6BC4F2);
  cairo_new_path(cr);
  // Bubbles spread by a low-discrepancy sequence, so they fall the same in every build without clumping.
  for (int i = 1; i <= 28; ++i) {
    double x = std::fmod(0.5 + i * 0.7548777, 1.0) * AREA_WIDTH, y = 90 + std::fmod(0.5 + i * 0.5698403, 1.0) * 390;
    double r = 4 + (i * 7 % 11);
    bubble(cr, x, y, r);
  }
  roundedRect(cr, BAND, 20);
  fillVertical(cr, BAND.y, BAND.y + BAND.h, 0x2999EB, 0x0F5CB3);
  setColour(cr, 0x0A3D73);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  roundedRect(cr, {BAND.x + 10, BAND.y + 4, BAND.w - 20, BAND.h * 0.38}, 12);
  setColour(cr, 0xFFFFFF, 0.18);
  cairo_fill(cr);
}

void fish(cairo_t* cr, double x, double y, double scale, const FishPose& pose) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  FishPainter::draw(cr, pose);
  cairo_restore(cr);
}

// A white pill with a line of ink text, for the start screen's motto.
void motto(cairo_t* cr, Rect pill, const std::string& text) {
  shadowedCard(cr, pill, pill.h / 2, 0xFFFFFF, 0xFFFFFF, ORANGE, 4);
  TextStyle style;
  style.families = LABEL_FONT;
  style.maxSize = 30;
  style.colour = INK;
  drawFittedText(cr, text, {pill.x + 20, pill.y + 6, pill.w - 40, pill.h - 12}, style);
}

// The mascot sings into a big microphone button: what the exercise is about, at a glance.
void startScreen(cairo_t* cr) {
  skyBackdrop(cr);
  cairo_save(cr);
  cairo_translate(cr, 210, 110);
  iconBall(cr, 200, RECORD_RED, microphoneIcon);
  cairo_restore(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColour(cr, 0xFFFFFF);
  cairo_set_line_width(cr, 9);
  // The waves run from the fish's mouth to the microphone.
  for (double r : {60.0, 92.0}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 560, 214, r, M_PI - 0.6, M_PI + 0.6);
    cairo_stroke(cr);
  }
  FishPose singing;
  singing.mouth = FishPose::Mouth::Open;
  singing.open = 0.8;
  singing.happyEyes = true;
  singing.notes = 0.5;
  singing.fin = 0.8;
  singing.blush = 0.7;
  fish(cr, 500, 70, 1.55, singing);
  motto(cr, {220, 380, 460, 64}, "Listen, say it, compare!");
}

// The mascot watches the bar fill, above the place of the loading bar.
void loadingScreen(cairo_t* cr) {
  skyBackdrop(cr);
  FishPose watching;
  watching.lookY = 0.8;
  watching.smile = 0.8;
  watching.fin = 0.4;
  fish(cr, 450 - 0.95 * FishPainter::TILE_WIDTH / 2, 112, 0.95, watching);
}

void title(cairo_t* cr) {
  TextStyle style;
  style.families = TITLE_FONT;
  style.maxSize = 36;
  style.minSize = 24;
  style.outline = 2.5;
  style.outlineColour = 0x0A3D73;
  style.outlineAlpha = 0.8;
  drawFittedText(cr, "Pronunciation Practice", {4, 4, TITLE_WIDTH - 8.0, TITLE_HEIGHT - 8.0}, style);
}

void loadbarTrack(cairo_t* cr) {
  roundedRect(cr, {1, 1, TRACK_WIDTH - 2.0, TRACK_HEIGHT - 2.0}, 16);
  setColour(cr, 0xFFFFFF);
  cairo_fill_preserve(cr);
  setColour(cr, 0x0A3D73);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  roundedRect(cr, {5, 5, GOO_WIDTH, GOO_HEIGHT}, 12);
  setColour(cr, SKY);
  cairo_fill(cr);
}

// Green fill with light candy stripes.
void loadbarGoo(cairo_t* cr) {
  roundedRect(cr, {0, 0, GOO_WIDTH, GOO_HEIGHT}, 12);
  fillVertical(cr, 0, GOO_HEIGHT, 0x8BE06A, 0x3FA52B);
  cairo_clip(cr);
  setColour(cr, 0xFFFFFF, 0.22);
  for (double x = -GOO_HEIGHT; x < GOO_WIDTH; x += 24) {
    cairo_move_to(cr, x, GOO_HEIGHT);
    cairo_line_to(cr, x + 10, GOO_HEIGHT);
    cairo_line_to(cr, x + 10 + GOO_HEIGHT, 0);
    cairo_line_to(cr, x + GOO_HEIGHT, 0);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  roundedRect(cr, {6, 3, GOO_WIDTH - 12.0, 7}, 3.5);
  setColour(cr, 0xFFFFFF, 0.35);
  cairo_fill(cr);
}

void fullScreenBackdrop(cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, BACKDROP_WIDTH, BACKDROP_HEIGHT);
  fillVertical(cr, 0, BACKDROP_HEIGHT, 0x26518D, 0xA2DDF7);
  cairo_new_path(cr);
}

// The yellow button of the activities' pop-ups, as a whole pill, on the blue band.
void yellowButton(cairo_t* cr, double width, double height, double radius) {
  roundedRect(cr, {1.5, 1.5, width - 3, height - 3}, radius);
  setColour(cr, 0xB86E00, 0.5);
  cairo_fill(cr);
  const Rect face{1.5, 1.5, width - 3, height - 6};
  roundedRect(cr, face, radius);
  fillVertical(cr, 0, height, 0xFFE073, 0xFFB31A);
  setColour(cr, 0xD98A00);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  roundedRect(cr, {face.x + 8, face.y + 4, face.w - 16, face.h * 0.35}, radius * 0.5);
  setColour(cr, 0xFFFFFF, 0.35);
  cairo_fill(cr);
}

void barButton(cairo_t* cr, double width, const std::string& label) {
  yellowButton(cr, width, BAR_HEIGHT, 20);
  TextStyle style;
  style.families = TITLE_FONT;
  style.maxSize = 22;
  style.minSize = 16;
  style.colour = INK;
  drawFittedText(cr, label, {12, 6, width - 24, BAR_HEIGHT - 15.0}, style);
}

void fullScreenButton(cairo_t* cr) {
  yellowButton(cr, FULLSCREEN_SIZE, FULLSCREEN_SIZE, 12);
  setColour(cr, INK);
  cairo_set_line_width(cr, 3.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const double lo = 12, hi = 36, ly = 10, hy = 33, arm = 7;
  const double corners[4][2] = {{lo, ly}, {hi, ly}, {hi, hy}, {lo, hy}};
  for (auto& c : corners) {
    double sx = c[0] < 24 ? 1 : -1, sy = c[1] < 20 ? 1 : -1;
    cairo_move_to(cr, c[0], c[1] + sy * arm);
    cairo_line_to(cr, c[0], c[1]);
    cairo_line_to(cr, c[0] + sx * arm, c[1]);
    cairo_stroke(cr);
  }
}

void cellCard(cairo_t* cr) {
  shadowedCard(cr, {1.5, 1.5, CELL_WIDTH - 3.0, CELL_HEIGHT - 6.0}, 16, 0xFFFFFF, 0xFFFFFF, RIM_BLUE, 3, 3);
  roundedRect(cr, {PICTURE.x - 3, PICTURE.y - 2, PICTURE.w + 6, PICTURE.h + 4}, 10);
  setColour(cr, SKY);
  cairo_fill(cr);
}

void wordholder(cairo_t* cr) {
  roundedRect(cr, {1, 1, WORDHOLDER.w - 2, WORDHOLDER.h - 2}, 10);
  setColour(cr, 0xFFF6D6);
  cairo_fill_preserve(cr);
  setColour(cr, 0xF2C94C);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void waveBox(cairo_t* cr) {
  roundedRect(cr, {1, 1, WAVE.w - 2, WAVE.h - 2}, 6);
  setColour(cr, SKY);
  cairo_fill_preserve(cr);
  setColour(cr, RIM_BLUE);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_move_to(cr, 6, WAVE.h / 2);
  cairo_line_to(cr, WAVE.w - 6, WAVE.h / 2);
  setColour(cr, WORD_BLUE, 0.15);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void recordingDotIcon(cairo_t* cr) {
  cairo_arc(cr, 0, 0, 0.42, 0, 2 * M_PI);
  cairo_fill(cr);
}

// Recording: a gold ring around the ball, and a white dot in place of the microphone.
void recordingOn(cairo_t* cr) {
  cairo_arc(cr, BUTTON_SIZE / 2.0, BUTTON_SIZE / 2.0, BUTTON_SIZE / 2.0 - 1, 0, 2 * M_PI);
  setColour(cr, GOLD);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, 3, 3);
  iconBall(cr, BUTTON_SIZE - 6, 0xFF1E1E, recordingDotIcon);
  cairo_restore(cr);
}

void crossIcon(cairo_t* cr) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 0.24);
  cairo_move_to(cr, -0.34, -0.34);
  cairo_line_to(cr, 0.34, 0.34);
  cairo_move_to(cr, 0.34, -0.34);
  cairo_line_to(cr, -0.34, 0.34);
  cairo_stroke(cr);
}

// A white card with a blue rim and a small red close mark; a click anywhere closes it.
void infoWindow(cairo_t* cr) {
  const double w = WINDOW_WIDTH - WINDOW_SHADOW, h = WINDOW_HEIGHT - WINDOW_SHADOW;
  shadowedCard(cr, {3, 3, w - 6, h - 6}, 26, 0xFFFFFF, 0xFFFFFF, WINDOW_BLUE, 6, WINDOW_SHADOW);
  roundedRect(cr, {12, 12, w - 24, h - 24}, 20);
  setColour(cr, SKY);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, w - 46, 14);
  iconBall(cr, 32, RECORD_RED, crossIcon);
  cairo_restore(cr);
}

// The stand-in for a picture that did not load: a faded landscape card with a big question mark.
void substitutePicture(cairo_t* cr) {
  const double s = SUBSTITUTE_SIZE;
  roundedRect(cr, {4, 4, s - 8, s - 8}, 26);
  setColour(cr, 0xFFFFFF);
  cairo_fill_preserve(cr);
  const double dashes[] = {12, 8};
  cairo_set_dash(cr, dashes, 2, 0);
  setColour(cr, RIM_BLUE);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_save(cr);
  roundedRect(cr, {24, 24, s - 48, s - 48}, 16);
  cairo_clip(cr);
  setColour(cr, SKY);
  cairo_paint(cr);
  cairo_arc(cr, 128, 62, 16, 0, 2 * M_PI);
  setColour(cr, 0xFFE7A3);
  cairo_fill(cr);
  cairo_move_to(cr, 10, s);
  cairo_line_to(cr, 70, 96);
  cairo_line_to(cr, 104, 130);
  cairo_line_to(cr, 130, 108);
  cairo_line_to(cr, s, 170);
  cairo_line_to(cr, s, s);
  cairo_close_path(cr);
  setColour(cr, 0xBFE3C4);
  cairo_fill(cr);
  cairo_restore(cr);
  TextStyle mark;
  mark.families = TITLE_FONT;
  mark.maxSize = 110;
  mark.colour = ORANGE;
  mark.outline = 4;
  mark.outlineColour = 0xFFFFFF;
  mark.outlineAlpha = 1;
  drawFittedText(cr, "?", {40, 30, s - 80, s - 60}, mark);
}

void touch(const std::string& path) {
  std::ofstream out(path);
  out << "pronunciation clip art written\n";
}

}  // namespace

void RepetitionClipArt::write(const std::string& folder) {
  const std::string main = folder + "/RepetitionMain/";
  save(main + "start_screen.png", AREA_WIDTH, AREA_HEIGHT, startScreen);
  save(main + "loading_screen.png", AREA_WIDTH, AREA_HEIGHT, loadingScreen);
  save(main + "practice_screen.png", AREA_WIDTH, AREA_HEIGHT, skyBackdrop);
  save(main + "titleClip_english.png", TITLE_WIDTH, TITLE_HEIGHT, title);
  save(main + "loadbar_track.png", TRACK_WIDTH, TRACK_HEIGHT, loadbarTrack);
  save(main + "loadbar_goo.png", GOO_WIDTH, GOO_HEIGHT, loadbarGoo);
  save(main + "blue_back.png", BACKDROP_WIDTH, BACKDROP_HEIGHT, fullScreenBackdrop);
  save(main + "bar_vocab.png", VOCAB_WIDTH, BAR_HEIGHT, [](cairo_t* cr) { barButton(cr, VOCAB_WIDTH, "Vocab"); });
  save(main + "bar_instructions.png", INSTRUCTIONS_WIDTH, BAR_HEIGHT,
       [](cairo_t* cr) { barButton(cr, INSTRUCTIONS_WIDTH, "Instructions"); });
  save(folder + "/FullScreenButton/button.png", FULLSCREEN_SIZE, FULLSCREEN_SIZE, fullScreenButton);
  save(folder + "/MicAlertWindow/notice.png", NOTICE_WIDTH, NOTICE_HEIGHT, [](cairo_t* cr) {
    microphoneNotice(cr, NOTICE_WIDTH, NOTICE_HEIGHT,
                     {"Sorry!", "You need a microphone for this game.", "Please plug in a microphone, then start again."});
  });

  const std::string cell = folder + "/holder_mc/";
  save(cell + "card.png", CELL_WIDTH, CELL_HEIGHT, cellCard);
  save(cell + "wordholder.png", int(WORDHOLDER.w), int(WORDHOLDER.h), wordholder);
  save(cell + "wave.png", int(WAVE.w), int(WAVE.h), waveBox);
  save(cell + "nativeplay.png", LISTEN_SIZE, LISTEN_SIZE, [](cairo_t* cr) { iconBall(cr, LISTEN_SIZE, ORANGE, speakerIcon); });
  save(cell + "userrecord_off.png", BUTTON_SIZE, BUTTON_SIZE,
       [](cairo_t* cr) { iconBall(cr, BUTTON_SIZE, RECORD_RED, microphoneIcon); });
  save(cell + "userrecord_on.png", BUTTON_SIZE, BUTTON_SIZE, recordingOn);
  save(cell + "userplay.png", BUTTON_SIZE, BUTTON_SIZE, [](cairo_t* cr) { iconBall(cr, BUTTON_SIZE, GREEN, playIcon); });

  save(folder + "/window_mc/window.png", WINDOW_WIDTH, WINDOW_HEIGHT, infoWindow);
  save(folder + "/imageSub_mc/picture.png", SUBSTITUTE_SIZE, SUBSTITUTE_SIZE, substitutePicture);
  touch(folder + "/repetition.stamp");
}

}  // namespace art
