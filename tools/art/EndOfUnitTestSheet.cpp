/*
 * Builds the sheet's frame list in write() and passes it to writeFrameSheet, each frame with a
 * function that draws it from its own top left corner. Tabs come from one painter run over a table
 * of sections, once lit and once unlit, and the two marks from one painter that is given a path.
 * The icons made here use units around a centre at 0, 0 and leave place, scale and colour to
 * whoever calls them. Positions are added up from the size constants, but the sheet's own size is
 * written out by hand and must be kept in step.
 */
#include "EndOfUnitTestSheet.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "FrameSheet.h"
#include "Paint.h"

namespace art {

namespace {

// Frame sizes as the test reads them. The tabs stand at x 10 in a column left of the 1040 x 660
// section at (250, 110); each on look points at the section across the 20 px between them.
constexpr int TAB_WIDTH = 220, TAB_ON_HEIGHT = 77, TAB_OFF_HEIGHT = 78;
constexpr int CHECK_WIDTH = 110, CHECK_HEIGHT = 109;
constexpr int TALL_WIDTH = 144, TALL_HEIGHT = 181;  // play again and print
constexpr int SCORER_WIDTH = 136, SCORER_HEIGHT = 139;
constexpr int TICK_WIDTH = 140, TICK_HEIGHT = 105, CROSS_WIDTH = 126, CROSS_HEIGHT = 93;
constexpr int PLAY_WIDTH = 70, PLAY_HEIGHT = 71, DOCK_SIZE = 75;
constexpr int KEY_WIDTH = 100, KEY_HEIGHT = 85;
constexpr int BACK_WIDTH = 98, BACK_HEIGHT = 62;
// The width is that of the top row: three tabs at 224 px each with their gap, then 140 + 4 + 126,
// makes 942. The height is both tab rows with their gaps, 77 + 4 + 78 + 4 = 163, plus the tall
// buttons' 181, makes 344. Change these whenever a frame size or the gap changes.
constexpr int GAP = 4, SHEET_WIDTH = 942, SHEET_HEIGHT = 344;

constexpr uint32_t GREEN = 0x5CB82E, RED = 0xEC1C24, ORANGE = 0xFF8A1F, BLUE = 0x2E8BEF, KEY_BLUE = 0x1A6CC4;
constexpr uint32_t BACK_RED = 0xFF6B3D, GOLD = 0xFFC928, INK = 0x0E3F78, SKY = 0xDDF3FF;
const std::string LABEL_FONT = "Andika";

struct Section {
  std::string frame, label, emoji;
  uint32_t colour;
};
// Each frame name here is a stem; write() adds "0001" for the lit tab and "0000" for the unlit
// one.
const Section SECTIONS[] = {
    {"tab_reading_mc", "Reading", "📖", BLUE},
    {"tab_writing_mc", "Writing", "✏️", GREEN},
    {"tab_listening_mc", "Listening", "🎧", 0x8A4FE8},
};

// A rounded body whose right edge may carry a pointer towards the section.
void tabPath(cairo_t* cr, Rect r, double radius, double pointer) {
  // The path runs clockwise from the top right corner, and cairo_arc itself draws the straight
  // line from the last point to its start. The pointer's base must fit between the corners: a lit
  // body from y 2 to 71 with radius 20 is straight from 22 to 51, and the base takes 23.5 to 49.5.
  // A shorter body or a bigger radius would fold the outline over itself.
  const double midY = r.y + r.h / 2, half = 13;
  cairo_new_sub_path(cr);
  cairo_arc(cr, r.x + r.w - radius, r.y + radius, radius, -M_PI / 2, 0);
  if (pointer > 0) {
    cairo_line_to(cr, r.x + r.w, midY - half);
    cairo_line_to(cr, r.x + r.w + pointer, midY);
    cairo_line_to(cr, r.x + r.w, midY + half);
  }
  cairo_arc(cr, r.x + r.w - radius, r.y + r.h - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, r.x + radius, r.y + r.h - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, r.x + radius, r.y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void tabFace(cairo_t* cr, const Section& s, bool on) {
  const double height = on ? TAB_ON_HEIGHT : TAB_OFF_HEIGHT;
  // The 18 px kept free on the right hold the pointer: the body ends at x 204 and the tip stands
  // at 218 in the 220 px frame. The 8 px in height leave room for the shadow, 3 px lower.
  const Rect body{2, 2, TAB_WIDTH - 18.0, height - 8};
  const double pointer = on ? 14 : 0;
  cairo_save(cr);
  cairo_translate(cr, 0, 3);
  tabPath(cr, body, 20, pointer);
  setColour(cr, 0x000000, 0.2);
  cairo_fill(cr);
  cairo_restore(cr);

  tabPath(cr, body, 20, pointer);
  if (on) {
    fillVertical(cr, body.y, body.y + body.h, lighter(s.colour, 0.25), s.colour);
    setColour(cr, 0xFFFFFF);
  } else {
    setColour(cr, 0xFFFFFF);
    // The path must survive the fill in both branches, because the stroke after them outlines it.
    cairo_fill_preserve(cr);
    setColour(cr, lighter(s.colour, 0.3));
  }
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  if (on) {
    roundedRect(cr, {body.x + 12, body.y + 5, body.w - 24, body.h * 0.32}, 10);
    setColour(cr, 0xFFFFFF, 0.18);
    cairo_fill(cr);
  }

  const double cx = 38, cy = body.y + body.h / 2;
  cairo_arc(cr, cx, cy, 25, 0, 2 * M_PI);
  setColour(cr, on ? 0xFFFFFF : lighter(s.colour, 0.82));
  cairo_fill(cr);
  // Half the emoji's diagonal is about 24 px, so its square just fits inside the disc of radius
  // 25.
  drawEmoji(cr, s.emoji, {cx - 17, cy - 17, 34, 34});

  TextStyle label;
  label.families = LABEL_FONT;
  label.maxSize = 32;
  label.minSize = 20;
  label.colour = on ? 0xFFFFFF : darker(s.colour, 0.15);
  if (on) {
    label.outline = 1.5;
    label.outlineColour = darker(s.colour, 0.5);
  }
  // The text box starts at 70, clear of the disc that ends at x 63, and stops 8 px short of the
  // body's right edge.
  drawFittedText(cr, s.label, {70, body.y + 6, body.w - 76, body.h - 12}, label);
}

void circularArrowIcon(cairo_t* cr) {
  // The arc starts at -54 degrees and sweeps 279 to end at 225, the upper left, since y grows
  // downwards and angles turn clockwise. That leaves a gap of 81 degrees at the top for the arrow
  // head.
  const double radius = 0.4, from = -0.3 * M_PI, to = from + 1.55 * M_PI;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 0.16);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, radius, from, to);
  cairo_stroke(cr);
  // The head points the way the arrow turns, clockwise, at the end of the arc.
  const double ex = radius * std::cos(to), ey = radius * std::sin(to);
  // t is the direction of travel at the end of the arc and n points outwards from the centre, so
  // the head follows if the angles change.
  const double tx = -std::sin(to), ty = std::cos(to), nx = std::cos(to), ny = std::sin(to);
  cairo_move_to(cr, ex + tx * 0.3, ey + ty * 0.3);
  cairo_line_to(cr, ex + nx * 0.26 - tx * 0.06, ey + ny * 0.26 - ty * 0.06);
  cairo_line_to(cr, ex - nx * 0.26 - tx * 0.06, ey - ny * 0.26 - ty * 0.06);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 0.06);
  cairo_fill_preserve(cr);
  // Stroking the filled head with a round join softens its three corners.
  cairo_stroke(cr);
}

// A printer with a certificate coming out of it: the paper and its star are cut out of the white.
void printerIcon(cairo_t* cr) {
  cairo_set_line_width(cr, 0.08);
  cairo_rectangle(cr, -0.28, -0.56, 0.56, 0.36);
  cairo_stroke(cr);
  roundedRect(cr, {-0.56, -0.22, 1.12, 0.5}, 0.12);
  cairo_fill(cr);
  // CLEAR empties the current target itself, not just this icon's white: drawn straight onto a
  // ball, it would cut through the ball too. The slot is wider than the paper drawn next, which
  // leaves a gap of 0.08 on either side.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, -0.4, 0.02, 0.8, 0.66);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_rectangle(cr, -0.32, 0.08, 0.64, 0.56);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  star(cr, 0, 0.34, 0.18, 0.08, 0);
  cairo_fill(cr);
  // The operator is part of the context's state, so without this whatever is drawn next in the
  // same state would erase instead of paint.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// A big round button with its name on a pill under it.
void tallButton(cairo_t* cr, uint32_t colour, void (*icon)(cairo_t*), const std::string& name) {
  cairo_save(cr);
  // Centres the 136 px ball in the 144 px frame.
  cairo_translate(cr, 4, 0);
  iconBall(cr, 136, colour, icon);
  cairo_restore(cr);
  const Rect pill{6, 139, TALL_WIDTH - 12.0, 38};
  shadowedCard(cr, pill, 19, darker(colour, 0.12), darker(colour, 0.12), 0xFFFFFF, 3, 3);
  TextStyle label;
  label.families = LABEL_FONT;
  label.maxSize = 26;
  label.minSize = 16;
  label.outline = 1.2;
  label.outlineColour = darker(colour, 0.5);
  drawFittedText(cr, name, {pill.x + 10, pill.y + 4, pill.w - 20, pill.h - 8}, label);
}

// A gold rosette with two ribbon tails and a dark blue middle for the white score, which reads
// as a percentage.
void scorer(cairo_t* cr) {
  const double cx = SCORER_WIDTH / 2.0, cy = 64, outer = 62;
  // The ribbons are drawn first so that the rosette hides their upper ends. side mirrors one
  // outline about cx, and the lowest points reach y 138 in the 139 px frame.
  for (int side : {-1, 1}) {
    cairo_move_to(cr, cx + side * 14, cy + 40);
    cairo_line_to(cr, cx + side * 40, cy + 72);
    cairo_line_to(cr, cx + side * 28, cy + 68);
    cairo_line_to(cr, cx + side * 22, cy + 74);
    cairo_line_to(cr, cx + side * 2, cy + 46);
    cairo_close_path(cr);
    setColour(cr, side < 0 ? 0xEC1C24 : 0xD81B60);
    cairo_fill_preserve(cr);
    setColour(cr, 0x9A0E14);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  auto scallops = [&](double dy) {
    // The radius swings between 52 and 62, sixteen times round: at a = 0 it is 62, and half a bump
    // further on it is 52. Eight short lines per bump, 128 in all, make the curve look smooth. dy
    // moves the same shape down for the shadow.
    const int bumps = 16;
    cairo_new_sub_path(cr);
    for (int i = 0; i <= bumps * 8; ++i) {
      double a = 2 * M_PI * i / (bumps * 8);
      double r = outer - 5 + 5 * std::cos(a * bumps);
      double x = cx + r * std::cos(a), y = cy + dy + r * std::sin(a);
      if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
  };
  scallops(3);
  setColour(cr, 0x000000, 0.22);
  cairo_fill(cr);
  scallops(0);
  // The inner circle sits up and to the left of the middle, so the light seems to fall from there.
  cairo_pattern_t* gold = cairo_pattern_create_radial(cx - 18, cy - 22, 6, cx, cy, outer);
  addStop(gold, 0, lighter(GOLD, 0.5));
  addStop(gold, 1, 0xF5A300);
  cairo_set_source(cr, gold);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(gold);
  setColour(cr, 0xC67C00);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);

  const double inner = 47;
  cairo_arc(cr, cx, cy, inner, 0, 2 * M_PI);
  fillVertical(cr, cy - inner, cy + inner, lighter(INK, 0.15), darker(INK, 0.25));
  setColour(cr, 0xFFFFFF);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  TextStyle percent;
  percent.families = LABEL_FONT;
  percent.maxSize = 22;
  percent.colour = GOLD;
  // The sign stands low in the disc, from y 85 to 104, to leave the middle free for the score.
  drawFittedText(cr, "%", {cx - 16, cy + 21, 32, 19}, percent);
}

void markStroke(cairo_t* cr, void (*path)(cairo_t*), uint32_t colour, double width) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_save(cr);
  cairo_translate(cr, 0, 4);
  // cairo_stroke uses up the path, so it is laid again for every pass. The wide passes come first:
  // a tick of width 20 gets a 28 px shadow and a 28 px white band, and the coloured stroke then
  // leaves a 4 px white rim on either side.
  path(cr);
  setColour(cr, 0x000000, 0.25);
  cairo_set_line_width(cr, width + 8);
  cairo_stroke(cr);
  cairo_restore(cr);
  path(cr);
  setColour(cr, 0xFFFFFF);
  cairo_set_line_width(cr, width + 8);
  cairo_stroke(cr);
  path(cr);
  setColour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  // A light streak along the stroke, as on the glossy buttons.
  cairo_save(cr);
  cairo_translate(cr, -width * 0.12, -width * 0.18);
  path(cr);
  setColour(cr, 0xFFFFFF, 0.3);
  cairo_set_line_width(cr, width * 0.28);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void tickPath(cairo_t* cr) {
  // With 14 px of stroke on each side, the mark fills x 3 to 137 and y 2 to 98, and its shadow
  // ends at 102, inside the 140 x 105 frame. Move the points only within that room.
  cairo_move_to(cr, 17, 54);
  cairo_line_to(cr, 52, 84);
  cairo_line_to(cr, 123, 16);
}

void crossPath(cairo_t* cr) {
  // Both bars belong to one path, so each stroke paints them in one go and the see-through shadow
  // is no darker where they cross.
  cairo_move_to(cr, 22, 15);
  cairo_line_to(cr, 104, 73);
  cairo_move_to(cr, 104, 15);
  cairo_line_to(cr, 22, 73);
}

// The empty place a play item docks on: a pale socket with a dashed ring as large as the item.
void dock(cairo_t* cr) {
  const double c = DOCK_SIZE / 2.0;
  roundedRect(cr, {1.5, 1.5, DOCK_SIZE - 3.0, DOCK_SIZE - 3.0}, 20);
  setColour(cr, SKY);
  cairo_fill_preserve(cr);
  setColour(cr, 0x9ED8F5);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  const double dashes[] = {7, 5};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_arc(cr, c, c, 28, 0, 2 * M_PI);
  setColour(cr, 0x5AAFE0);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Back to solid lines, as the dash would otherwise hold for later strokes in this context.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_save(cr);
  cairo_translate(cr, c, c);
  // The speaker is drawn in units around 0, 0, so the origin goes to the middle first and one unit
  // then becomes 18 px.
  cairo_scale(cr, 18, 18);
  setColour(cr, 0x5AAFE0, 0.55);
  speakerIcon(cr);
  cairo_restore(cr);
}

// A raised blue key for the white letter, which stands 3 px above the middle.
void letterKey(cairo_t* cr) {
  // The dark side reaches y 83 and the face over it ends at 75, so 8 px of it show below and make
  // the key look raised.
  roundedRect(cr, {2, 8, KEY_WIDTH - 4.0, KEY_HEIGHT - 10.0}, 16);
  setColour(cr, darker(KEY_BLUE, 0.4));
  cairo_fill(cr);
  const Rect face{2, 2, KEY_WIDTH - 4.0, KEY_HEIGHT - 12.0};
  roundedRect(cr, face, 16);
  fillVertical(cr, face.y, face.y + face.h, lighter(KEY_BLUE, 0.15), KEY_BLUE);
  setColour(cr, 0xFFFFFF, 0.6);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  roundedRect(cr, {face.x + 9, face.y + 3, face.w - 18, 13}, 6.5);
  setColour(cr, 0xFFFFFF, 0.16);
  cairo_fill(cr);
}

// A red-orange pill with a white arrow turning back.
void backButton(cairo_t* cr) {
  const Rect pill{3, 3, BACK_WIDTH - 6.0, BACK_HEIGHT - 10.0};
  shadowedCard(cr, pill, 26, lighter(BACK_RED, 0.3), BACK_RED, 0xFFFFFF, 3);
  roundedRect(cr, {pill.x + 14, pill.y + 4, pill.w - 28, 14}, 7);
  setColour(cr, 0xFFFFFF, 0.25);
  cairo_fill(cr);

  // The first round paints a half see-through shadow 2.5 px lower, the second the white arrow over
  // it.
  for (int layer = 0; layer < 2; ++layer) {
    const double drop = layer == 0 ? 2.5 : 0;
    setColour(cr, layer == 0 ? darker(BACK_RED, 0.45) : 0xFFFFFF, layer == 0 ? 0.5 : 1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 7);
    cairo_move_to(cr, 40, 23 + drop);
    cairo_line_to(cr, 60, 23 + drop);
    // The half circle runs from (60, 23) to (60, 41) and so joins the upper shaft to the shorter
    // lower one, as one line.
    cairo_arc(cr, 60, 32 + drop, 9, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, 46, 41 + drop);
    cairo_stroke(cr);
    cairo_move_to(cr, 27, 23 + drop);
    cairo_line_to(cr, 42, 12 + drop);
    cairo_line_to(cr, 42, 34 + drop);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 3);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
  }
}

}  // namespace

void EndOfUnitTestSheet::write(const std::string& basePath) {
  std::vector<SheetFrame> frames;
  int x = 0;
  for (const Section& s : SECTIONS) {
    // The lambdas hold a reference to s, which is sound because SECTIONS is a constant at
    // namespace level and outlives the frame list.
    frames.push_back({{s.frame + "0001", x, 0, TAB_WIDTH, TAB_ON_HEIGHT, ""}, [&s](cairo_t* cr) { tabFace(cr, s, true); }});
    frames.push_back({{s.frame + "0000", x, TAB_ON_HEIGHT + GAP, TAB_WIDTH, TAB_OFF_HEIGHT, ""},
                      [&s](cairo_t* cr) { tabFace(cr, s, false); }});
    x += TAB_WIDTH + GAP;
  }
  // x has come to 672, just past the tabs. Both marks are lower than the two tab rows together, so
  // they end well above the row that starts at 163.
  frames.push_back({{"tick_mc0000", x, 0, TICK_WIDTH, TICK_HEIGHT, ""}, [](cairo_t* cr) { markStroke(cr, tickPath, GREEN, 20); }});
  frames.push_back({{"cross_mc0000", x + TICK_WIDTH + GAP, 0, CROSS_WIDTH, CROSS_HEIGHT, ""},
                    [](cairo_t* cr) { markStroke(cr, crossPath, RED, 19); }});

  // The third row: the big buttons, the badge and the small pieces side by side.
  const int row = TAB_ON_HEIGHT + TAB_OFF_HEIGHT + 2 * GAP;
  struct Piece {
    std::string name;
    int width, height;
    // A std::function takes both the plain painters and the lambdas that pass on sizes and
    // colours.
    std::function<void(cairo_t*)> draw;
  };
  const Piece pieces[] = {
      {"replay_btn0000", TALL_WIDTH, TALL_HEIGHT, [](cairo_t* cr) { tallButton(cr, ORANGE, circularArrowIcon, "Play again"); }},
      {"print_btn0000", TALL_WIDTH, TALL_HEIGHT, [](cairo_t* cr) { tallButton(cr, BLUE, printerIcon, "Print"); }},
      {"scorer_mc0000", SCORER_WIDTH, SCORER_HEIGHT, scorer},
      {"check_btn0001", CHECK_WIDTH, CHECK_HEIGHT,
       [](cairo_t* cr) {
         // The frame is 1 px wider than the ball, so half a pixel centres it.
         cairo_translate(cr, 0.5, 0);
         iconBall(cr, CHECK_HEIGHT, GREEN, tickIcon);
       }},
      {"letter_mc0000", KEY_WIDTH, KEY_HEIGHT, letterKey},
      {"backbutton_mc0000", BACK_WIDTH, BACK_HEIGHT, backButton},
      {"listening_play_mc0000", PLAY_WIDTH, PLAY_HEIGHT, [](cairo_t* cr) { iconBall(cr, PLAY_WIDTH, ORANGE, speakerIcon); }},
      {"listening_dock_mc0000", DOCK_SIZE, DOCK_SIZE, dock},
  };
  // This row starts at the left again. Its pieces share a top edge and end at x 905, which leaves
  // 37 px before the sheet would have to grow.
  x = 0;
  for (const Piece& p : pieces) {
    frames.push_back({{p.name, x, row, p.width, p.height, ""}, p.draw});
    x += p.width + GAP;
  }
  writeFrameSheet(basePath, SHEET_WIDTH, SHEET_HEIGHT, frames);
}

}  // namespace art
