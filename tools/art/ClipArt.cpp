/*
 * Paints the shell's clip art in code and saves it as PNG files, with a folder for each group of
 * pictures. write() runs the groups in turn; a picture gets a fresh Canvas, drawing functions
 * paint through its cairo context, and savePng() stores it. Colour, line width and line cap stay
 * set in a context, so later steps on the same canvas inherit them. A stamp file is written after
 * the last picture, and as savePng() throws on failure, a failed run does not reach it.
 */
#include "ClipArt.h"

#include <cmath>
#include <fstream>

#include "Canvas.h"
#include "FlagPainter.h"
#include "Paint.h"

namespace art {

namespace {

// The page frame's design, in its 1024 x 768 units. Only y 49 to 719 is ever on screen.
constexpr double FRAME_WIDTH = 1024, FRAME_HEIGHT = 768;
constexpr Rect FLAG_BAND{46, 58, 700, 58};
constexpr Rect PAGE_PANEL{52, 158, 920, 556};
constexpr double FOOTER_Y = 648, FOOTER_HEIGHT = 120;
constexpr double FLAG_WIDTH = 60, FLAG_HEIGHT = 40, FLAG_PITCH = 66;
constexpr double ICON_SIZE = 100;
// The microphone notice; the shell centres it on the page area.
constexpr int NOTICE_WIDTH = 560, NOTICE_HEIGHT = 300;

// A fixed little random sequence, so every build draws the same bubbles and pebbles.
struct Lcg {
  // The number and order of next() calls decide the picture: one more draw changes the values of
  // all that follow.
  uint32_t state;
  double next() {
    // Unsigned arithmetic wraps modulo 2^32, which keeps the sequence the same on every platform.
    state = state * 1664525u + 1013904223u;
    // Drops the low 8 bits and divides the remaining 24-bit number by 16777216, so the result is
    // at least 0 and always below 1.
    return (state >> 8) / double(1 << 24);
  }
};

void background(cairo_t* cr) {
  cairo_pattern_t* sea = cairo_pattern_create_linear(0, 0, 0, FRAME_HEIGHT);
  cairo_pattern_add_color_stop_rgb(sea, 0, 0.84, 0.95, 1.0);
  cairo_pattern_add_color_stop_rgb(sea, 1, 0.42, 0.77, 0.95);
  cairo_set_source(cr, sea);
  cairo_paint(cr);
  // The context holds its own reference to the pattern; this gives up the one from its creation,
  // which would otherwise leak.
  cairo_pattern_destroy(sea);
  Lcg random{7};
  for (int i = 0; i < 40; ++i) {
    // x is drawn before y, since the declarations in one statement are evaluated left to right. y
    // stays between 40 and 728.
    double x = random.next() * FRAME_WIDTH, y = 40 + random.next() * (FRAME_HEIGHT - 80);
    double r = 4 + random.next() * 12;
    bubble(cr, x, y, r);
  }
  // The radius is half the band's height of 58, which makes the ends half circles.
  roundedRect(cr, FLAG_BAND, 29);
  setColour(cr, 0xFFFFFF, 0.6);
  cairo_fill_preserve(cr);
  setColour(cr, 0xFFFFFF, 0.9);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // A shadow, painted first so that the panel covers it. It is 2 narrower on each side and 6
  // lower, so it shows as a strip below the panel, down to y 720.
  roundedRect(cr, {PAGE_PANEL.x + 2, PAGE_PANEL.y + 6, PAGE_PANEL.w - 4, PAGE_PANEL.h}, 30);
  setColour(cr, 0x1B5E8C, 0.2);
  cairo_fill(cr);
  roundedRect(cr, PAGE_PANEL, 30);
  setColour(cr, 0xFFFFFF, 0.92);
  cairo_fill_preserve(cr);
  setColour(cr, 0x9ED8F5);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// Traces one closed outline, up the left edge in six steps and down the right. Both edges use the
// same sideways shift at the same step, so the stem bends as a whole while narrowing from 12 at
// the foot to 12 - 2 * 6 * 0.8 = 2.4 at the top.
void seaweed(cairo_t* cr, double x, double height, double sway, uint32_t colour) {
  cairo_move_to(cr, x - 6, FOOTER_HEIGHT);
  for (int i = 1; i <= 6; ++i) {
    double y = FOOTER_HEIGHT - height * i / 6;
    double dx = sway * std::sin(i * 1.3);
    cairo_line_to(cr, x + dx - 6 + i * 0.8, y);
  }
  for (int i = 6; i >= 1; --i) {
    double y = FOOTER_HEIGHT - height * i / 6 + 6;
    double dx = sway * std::sin(i * 1.3);
    cairo_line_to(cr, x + dx + 6 - i * 0.8, y);
  }
  cairo_line_to(cr, x + 6, FOOTER_HEIGHT);
  cairo_close_path(cr);
  setColour(cr, colour);
  cairo_fill_preserve(cr);
  setColour(cr, darker(colour, 0.25));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// Footer frames: 1 sand, 2 sand with pebbles and small weed, 3 sand with tall weed, shells and a
// starfish at both ends. The sand's top edge shows below the page panel.
void footer(cairo_t* cr, int frame) {
  // The seed differs for each frame. In frame 3 the four tall stems take their numbers before the
  // pebbles do, so changing the stems moves the pebbles.
  Lcg random{static_cast<uint32_t>(frame * 31)};
  if (frame == 3) {
    // Heights stay below 120, the height of the canvas, so the tips are not cut off.
    for (double x : {14.0, 34.0, 990.0, 1010.0}) seaweed(cr, x, 100 + random.next() * 20, 7, 0x2EAD5B);
  }
  if (frame >= 2) {
    for (double x : {24.0, 1000.0}) seaweed(cr, x, 50, 4, 0x48C774);
  }
  // The sand is painted after the weed, so the tall stems rise from behind it.
  cairo_move_to(cr, 0, FOOTER_HEIGHT);
  cairo_line_to(cr, 0, 58);
  // 1024 is 64 steps of 16, so the last point falls exactly on the right edge. The wave runs
  // between y 60 and 68.
  for (int x = 0; x <= FRAME_WIDTH; x += 16) cairo_line_to(cr, x, 64 + 4 * std::sin(x * 0.02));
  cairo_line_to(cr, FRAME_WIDTH, FOOTER_HEIGHT);
  cairo_close_path(cr);
  cairo_pattern_t* sand = cairo_pattern_create_linear(0, 58, 0, FOOTER_HEIGHT);
  cairo_pattern_add_color_stop_rgb(sand, 0, 1.0, 0.90, 0.62);
  cairo_pattern_add_color_stop_rgb(sand, 1, 0.93, 0.76, 0.45);
  cairo_set_source(cr, sand);
  cairo_fill(cr);
  cairo_pattern_destroy(sand);
  if (frame >= 2) {
    for (int i = 0; i < 30; ++i) {
      double x = random.next() * FRAME_WIDTH, y = 72 + random.next() * 40;
      // Only one random number is drawn inside this call: C++ does not fix the order in which
      // arguments are evaluated, so two could swap between compilers.
      cairo_arc(cr, x, y, 1.5 + random.next() * 3, 0, 2 * M_PI);
      setColour(cr, mix(0xC9A06A, 0xFFFFFF, random.next() * 0.5));
      cairo_fill(cr);
    }
  }
  if (frame == 3) {
    for (double x : {46.0, 978.0}) {
      star(cr, x, 72, 11, 5, 0.3);
      setColour(cr, 0xFF7F50);
      cairo_fill_preserve(cr);
      setColour(cr, 0xD9534F);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    }
    for (double x : {70.0, 950.0}) {
      // With y pointing down, the arc from pi to 2 pi is the upper half of the circle; closing the
      // path gives the shell its flat base.
      cairo_arc(cr, x, 74, 8, M_PI, 2 * M_PI);
      cairo_close_path(cr);
      setColour(cr, 0xFFD1DC);
      cairo_fill_preserve(cr);
      setColour(cr, 0xE58FA7);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    }
  }
}

void exitButton(cairo_t* cr, double size) {
  double c = size / 2;
  // The shadow disc lies 2 lower than the button. At size 56 its centre is at y 30 and its radius
  // 26, so it just touches the bottom edge.
  cairo_arc(cr, c, c + 2, c - 2, 0, 2 * M_PI);
  setColour(cr, 0x000000, 0.22);
  cairo_fill(cr);
  cairo_arc(cr, c, c, c - 3, 0, 2 * M_PI);
  setColour(cr, 0xEC1C24);
  cairo_fill_preserve(cr);
  setColour(cr, 0xFFFFFF);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  // The cross keeps the white set for the rim. At size 56 its arms reach 9.52 from the centre in
  // each direction.
  double arm = size * 0.17;
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, c - arm, c - arm);
  cairo_line_to(cr, c + arm, c + arm);
  cairo_move_to(cr, c + arm, c - arm);
  cairo_line_to(cr, c - arm, c + arm);
  cairo_stroke(cr);
}

// The marker under the chosen flag: a sunny bar as wide as a flag with a notch pointing up.
void highlightMarker(cairo_t* cr) {
  cairo_move_to(cr, FLAG_WIDTH / 2 - 6, 4);
  cairo_line_to(cr, FLAG_WIDTH / 2, 0);
  cairo_line_to(cr, FLAG_WIDTH / 2 + 6, 4);
  cairo_close_path(cr);
  roundedRect(cr, {0, 4, FLAG_WIDTH, 8}, 4);
  setColour(cr, 0xFFC400);
  cairo_fill_preserve(cr);
  setColour(cr, 0xE08E00);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// Opening the stream empties an existing file but creates no folder, so the target folder must
// already be there.
void touch(const std::string& path) {
  std::ofstream out(path);
  out << "clip art written\n";
}

}  // namespace

// The stamp has to come last: the pictures before it also create the folder it goes into, and a
// stamp written earlier would vouch for pictures not yet saved.
void ClipArt::write(const std::string& folder) const {
  writeMainContainer(folder + "/MainContainer");
  writeFlags(folder + "/FlagsContainer");
  writeTopicIcons(folder + "/IconsNoBack");
  writeDebugButton(folder + "/DebugButtonClass");
  writeMicDeniedPopup(folder + "/MicDeniedPopup");
  touch(folder + "/clips.stamp");
}

void ClipArt::writeMainContainer(const std::string& folder) const {
  Canvas frame(static_cast<int>(FRAME_WIDTH), static_cast<int>(FRAME_HEIGHT));
  background(frame.cr());
  frame.savePng(folder + "/background.png");
  for (int f = 1; f <= 3; ++f) {
    // The canvas starts transparent, so what lies behind a footer shows through above the sand.
    Canvas piece(static_cast<int>(FRAME_WIDTH), static_cast<int>(FOOTER_HEIGHT));
    footer(piece.cr(), f);
    piece.savePng(folder + "/footer_" + std::to_string(f) + ".png");
  }
  Canvas exit(56, 56);
  exitButton(exit.cr(), 56);
  exit.savePng(folder + "/exitButton.png");
}

void ClipArt::writeFlags(const std::string& folder) const {
  for (const std::string& language : FlagPainter::languages()) {
    Canvas flag(static_cast<int>(FLAG_WIDTH), static_cast<int>(FLAG_HEIGHT));
    FlagPainter::draw(flag.cr(), language, {0, 0, FLAG_WIDTH, FLAG_HEIGHT});
    flag.savePng(folder + "/" + language + ".png");
  }
  // The height is the 4 of the notch plus the 8 of the bar.
  Canvas marker(static_cast<int>(FLAG_WIDTH), 12);
  highlightMarker(marker.cr());
  marker.savePng(folder + "/highlights.png");
}

void ClipArt::writeTopicIcons(const std::string& folder) const {
  for (const std::string& topic : _atlases.topics().keys()) {
    // The emoji's own shape, painted white a few pixels around, keeps it clear on any background.
    Canvas picture(static_cast<int>(ICON_SIZE), static_cast<int>(ICON_SIZE));
    // The margin of 10 leaves room for the outline, which reaches 4 beyond the emoji.
    drawEmoji(picture.cr(), _atlases.topics().cell(topic, "emoji"), {10, 10, ICON_SIZE - 20, ICON_SIZE - 20});
    Canvas icon(static_cast<int>(ICON_SIZE), static_cast<int>(ICON_SIZE));
    cairo_t* cr = icon.cr();
    uint32_t colour = ShellAtlases::familyColour(_atlases.topics().cell(topic, "family"));
    // Stamps the emoji's silhouette 16 times on a circle of radius 4, one every 22.5 degrees. The
    // mask takes only the picture's alpha and fills it with the current colour, in turn a pale
    // family colour and white. This is why the emoji needs a canvas of its own.
    for (int i = 0; i < 16; ++i) {
      double a = i * M_PI / 8;
      setColour(cr, i % 2 ? 0xFFFFFF : lighter(colour, 0.75));
      cairo_mask_surface(cr, picture.surface(), 4 * std::cos(a), 4 * std::sin(a));
    }
    // The emoji itself goes on last, as the silhouettes would cover it.
    cairo_set_source_surface(cr, picture.surface(), 0, 0);
    cairo_paint(cr);
    icon.savePng(folder + "/" + topic + ".png");
  }
}

void ClipArt::writeDebugButton(const std::string& folder) const {
  // The card is inset by 1 on each side, so its edge does not lie on the border of the image.
  Canvas button(90, 44);
  glossyCard(button.cr(), {1, 1, 88, 42}, 12, 0x455A64);
  button.savePng(folder + "/button.png");
}

void ClipArt::writeMicDeniedPopup(const std::string& folder) const {
  Canvas notice(NOTICE_WIDTH, NOTICE_HEIGHT);
  // The wording becomes part of the picture, so changing it means writing the clip art again.
  microphoneNotice(notice.cr(), NOTICE_WIDTH, NOTICE_HEIGHT,
                   {"Sorry!", "The microphone cannot be used.", "Please allow the microphone, then try again."});
  notice.savePng(folder + "/notice.png");
}

}  // namespace art
