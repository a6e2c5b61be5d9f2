#include "FishSheet.h"

#include <cmath>

#include "Canvas.h"

namespace art {

namespace {

using Mouth = FishPose::Mouth;

// A gentle swimming motion that every animation keeps under its own.
void swim(FishPose& p, double phase, double amount = 1) {
  p.tail = 0.22 * amount * std::sin(phase);
  p.fin = 0.25 * amount * std::sin(phase + M_PI / 2);
  p.dy = 2.5 * amount * std::sin(phase + M_PI / 3);
}

// Tiles 45 to 52, "fish_normal_mc": one full swimming cycle, so the loop has no seam.
FishPose idle(int k) {
  FishPose p;
  swim(p, 2 * M_PI * k / 8.0);
  p.smile = 0.55;
  return p;
}

// Tiles 0 to 10, "fish_bubblegum_mc": chewing, then a pink bubble growing; 9 and 10 alternate as
// the bubble wobbles at its largest.
FishPose bubblegum(int k) {
  FishPose p;
  swim(p, k * 0.6, 0.6);
  p.lookX = -0.7;
  p.lookY = 0.35;
  if (k < 3) {
    p.mouth = Mouth::Round;
    p.open = (k % 2 == 0) ? 0.1 : 0.6;
  } else {
    p.mouth = Mouth::Round;
    p.open = 0.3;
    p.gumBubble = (k <= 8) ? 4 + (k - 3) * 3.6 : (k == 9 ? 22 : 24);
    p.lookX = -0.9;
  }
  return p;
}

// Tiles 11 to 22, "fish_cookie_mc": a cookie comes up to the mouth and is bitten twice; 19 to 22
// are one chewing cycle that the animation repeats.
FishPose cookie(int k) {
  FishPose p;
  swim(p, k * 0.5, 0.5);
  p.lookX = -0.6;
  p.lookY = 0.5;
  p.cookieBites = 0;
  if (k < 4) {
    double t = k / 3.0;
    p.cookieX = -14;
    p.cookieY = 34 - 28 * t;
    p.fin = 0.5 * t;
    p.mouth = Mouth::Smile;
    p.smile = 0.4 + 0.4 * t;
  } else if (k < 8) {
    p.cookieX = -14;
    p.cookieY = 6;
    p.fin = 0.5;
    bool biting = k % 2 == 1;
    p.mouth = biting ? Mouth::Smile : Mouth::Open;
    p.open = 0.6;
    p.smile = 0.2;
    p.cookieBites = (k - 4 + 1) / 2;
  } else {
    int c = k - 8;  // 0..3, cyclic
    p.cookieBites = 2;
    p.cookieX = -16;
    p.cookieY = 12;
    p.fin = 0.4;
    p.mouth = (c % 2 == 0) ? Mouth::Round : Mouth::Smile;
    p.open = 0.25;
    p.smile = 0.3;
    p.blush = 0.7;
    p.happyEyes = c >= 2;
    p.crumbs = c / 4.0;
  }
  return p;
}

// Tiles 23 to 29, "fish_good_mc": a jump of joy rising from 23 to the peak 28; 27 and 29
// alternate as a wiggle near the top.
FishPose good(int k) {
  FishPose p;
  p.mouth = Mouth::Open;
  if (k <= 4) {
    double t = k / 4.0;
    p.dy = -12 * t;
    p.tail = 0.3 * std::sin(k * 1.3);
    p.fin = 0.9 * t;
    p.open = 0.2 + 0.6 * t;
    p.happyEyes = k >= 2;
    p.sparkle = 0.5 * t;
    p.brows = 0.5 * t;
  } else if (k == 5) {
    p.dy = -16;
    p.tilt = 0.08;
    p.fin = 1.1;
    p.open = 1;
    p.happyEyes = true;
    p.sparkle = 1;
    p.brows = 0.8;
    p.tail = 0.3;
  } else {
    p.dy = -12;
    p.tilt = -0.08;
    p.fin = 0.6;
    p.open = 0.8;
    p.happyEyes = true;
    p.sparkle = 0.8;
    p.brows = 0.5;
    p.tail = -0.3;
  }
  p.blush = 0.7;
  return p;
}

// Tiles 30 to 39, "fish_juggle_mc": one cycle of three balls, looped.
FishPose juggle(int k) {
  FishPose p;
  double phase = k / 10.0;
  swim(p, 2 * M_PI * phase, 0.6);
  p.juggle = phase;
  p.fin = 0.5 + 0.5 * std::sin(2 * M_PI * phase * 3);
  p.lookY = -1;
  p.lookX = 0.3 * std::cos(2 * M_PI * phase);
  p.smile = 0.8;
  return p;
}

// Tiles 40 to 44, "fish_laugh_mc": the laugh opens up from 40 to 42; 43 and 44 shake.
FishPose laugh(int k) {
  FishPose p;
  p.mouth = Mouth::Open;
  p.blush = 0.75;
  if (k <= 2) {
    double t = k / 2.0;
    p.open = 0.3 + 0.5 * t;
    p.happyEyes = k >= 1;
    p.tilt = 0.06 * t;
    p.tail = 0.1 * t;
  } else {
    bool left = k == 3;
    p.open = left ? 0.9 : 1.0;
    p.happyEyes = true;
    p.tilt = left ? 0.1 : 0.02;
    p.dy = left ? -2 : 1;
    p.tail = left ? 0.25 : -0.15;
    p.fin = left ? 0.6 : 0.2;
    p.laughTears = left ? 0.6 : 1.0;
  }
  return p;
}

// Tiles 53 to 58, "fish_sad_mc": sinking into sadness from 53 to the held 57, where a tear forms;
// 58 lets the tear run down before the pose eases back.
FishPose sad(int k) {
  FishPose p;
  double t = std::min(k, 4) / 4.0;
  if (k == 5) t = 0.85;
  p.smile = 0.5 - 1.4 * t;
  p.brows = -t;
  p.eyeOpen = 1 - 0.35 * t;
  p.lookY = 0.8 * t;
  p.lookX = -0.2;
  p.dy = 6 * t;
  p.tilt = -0.1 * t;
  p.fin = -0.4 * t;
  p.tail = -0.15 * t;
  p.blush = 0.45 * (1 - t);
  if (k == 4) p.tear = 0;
  if (k == 5) p.tear = 1;
  return p;
}

// Tiles 59 to 64, "fish_sleep_mc", played back and forth: a slow breath with a sleep bubble that
// grows and shrinks.
FishPose sleep(int k) {
  FishPose p;
  double t = k / 5.0;
  p.eyeOpen = 0;
  p.smile = 0.2;
  p.mouth = Mouth::Round;
  p.open = 0.05;
  p.stretch = 1 + 0.03 * t;
  p.dy = 4 - 2 * t;
  p.tail = -0.05 + 0.1 * t;
  p.fin = -0.2;
  p.sleepBubble = 5 + 9 * t;
  p.zzz = t;
  p.blush = 0.3;
  return p;
}

// Tiles 65 to 70, "fish_tongue_mc": a cheeky wink and tongue coming out from 65 to 68; 69 and 70
// wag it.
FishPose tongue(int k) {
  FishPose p;
  p.mouth = Mouth::Tongue;
  p.smile = 0.7;
  p.blush = 0.6;
  if (k <= 3) {
    double t = k / 3.0;
    p.tongue = t;
    p.wink = k >= 1;
    p.tilt = 0.05 * t;
    p.fin = 0.3 * t;
  } else {
    p.tongue = 1;
    p.wink = true;
    p.tongueWag = k == 4 ? -1 : 1;
    p.tilt = k == 4 ? 0.09 : 0.02;
    p.fin = k == 4 ? 0.5 : 0.2;
    p.tail = k == 4 ? 0.2 : -0.2;
  }
  return p;
}

// Tiles 71 to 75, "fish_whistle_mc", played back and forth: puckered lips, a sway and notes.
FishPose whistle(int k) {
  FishPose p;
  double t = k / 4.0;
  p.mouth = Mouth::Round;
  p.open = 0.15;
  p.happyEyes = true;
  p.tilt = -0.06 + 0.12 * t;
  p.dx = -2 + 4 * t;
  p.tail = -0.2 + 0.4 * t;
  p.fin = 0.4 * t;
  p.notes = t;
  p.blush = 0.55;
  return p;
}

// Tiles 76 to 81, "fish_yawn_mc": from a calm 76 to the widest yawn at 81; 80 and 81 alternate.
FishPose yawn(int k) {
  FishPose p;
  double t = k / 5.0;
  p.mouth = k == 0 ? Mouth::Smile : Mouth::Yawn;
  p.smile = 0.3;
  p.open = t;
  p.eyeOpen = 1 - 0.9 * t;
  p.stretch = 1 + 0.06 * t;
  p.dy = -4 * t;
  p.tilt = 0.12 * t;
  p.fin = 0.9 * t;
  p.tail = 0.15 * t;
  p.blush = 0.3;
  return p;
}

}  // namespace

FishPose FishSheet::poseForTile(int tile) {
  if (tile <= 10) return bubblegum(tile);
  if (tile <= 22) return cookie(tile - 11);
  if (tile <= 29) return good(tile - 23);
  if (tile <= 39) return juggle(tile - 30);
  if (tile <= 44) return laugh(tile - 40);
  if (tile <= 52) return idle(tile - 45);
  if (tile <= 58) return sad(tile - 53);
  if (tile <= 64) return sleep(tile - 59);
  if (tile <= 70) return tongue(tile - 65);
  if (tile <= 75) return whistle(tile - 71);
  return yawn(tile - 76);
}

void FishSheet::write(const std::string& pngPath) {
  const int w = static_cast<int>(FishPainter::TILE_WIDTH), h = static_cast<int>(FishPainter::TILE_HEIGHT);
  Canvas canvas(COLUMNS * w, ROWS * h);
  for (int tile = 0; tile < USED_TILES; ++tile) {
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    cairo_rectangle(cr, (tile % COLUMNS) * w, (tile / COLUMNS) * h, w, h);
    cairo_clip(cr);
    cairo_translate(cr, (tile % COLUMNS) * w, (tile / COLUMNS) * h);
    FishPainter::draw(cr, poseForTile(tile));
    cairo_restore(cr);
  }
  canvas.savePng(pngPath);
}

}  // namespace art
