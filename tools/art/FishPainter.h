#pragma once

#include <cairo.h>

namespace art {

// Everything that changes between two pictures of the mascot fish.
struct FishPose {
  enum class Mouth { Smile, Round, Open, Yawn, Tongue };

  double dx = 0, dy = 0;      // body offset from its resting place
  double tilt = 0;            // radians, positive turns the nose up
  double stretch = 1;         // vertical stretch of the body
  double tail = 0;            // tail swing, radians
  double fin = 0;             // side fin, radians, positive raises it
  double eyeOpen = 1;         // 0 shut .. 1 open
  bool happyEyes = false;     // eyes shut in smiling arcs
  bool wink = false;          // the near eye shut in an arc, the far one open
  double lookX = 0, lookY = 0;  // pupils, -1 .. 1
  double brows = 0;           // -1 worried, 0 none, 1 raised
  Mouth mouth = Mouth::Smile;
  double smile = 0.6;         // -1 frown .. 1 grin, for Mouth::Smile and Mouth::Tongue
  double open = 0;            // 0 .. 1, for the open mouths
  double tongue = 0;          // 0 .. 1, how far the tongue is out
  double tongueWag = 0;       // -1 .. 1
  double blush = 0.45;

  double gumBubble = 0;       // radius of a bubble-gum bubble, 0 for none
  int cookieBites = -1;       // -1 no cookie
  double cookieX = 0, cookieY = 0;  // cookie centre, relative to the mouth
  double crumbs = -1;         // 0 .. 1 phase of flying crumbs, -1 for none
  double juggle = -1;         // 0 .. 1 phase of three juggled balls, -1 for none
  double zzz = -1;            // 0 .. 1 pulse of sleepy letters, -1 for none
  double sleepBubble = 0;     // radius of a sleep bubble at the nose
  double notes = -1;          // 0 .. 1 sway of whistled notes, -1 for none
  double sparkle = 0;         // 0 .. 1 stars of joy around the fish
  double tear = -1;           // 0 at the eye .. 1 down the cheek, -1 for none
  double laughTears = 0;      // 0 .. 1
  bool book = false;          // an open book held up
  bool infoBubble = false;    // a speech bubble with "?"
  int medalStars = 0;         // gold stars above the head
};

// A friendly round cartoon fish facing left, drawn with cairo. Its design space is 167 x 169
// (one tile of the mascot's sheet); the caller scales it to other sizes.
class FishPainter {
 public:
  static constexpr double TILE_WIDTH = 167;
  static constexpr double TILE_HEIGHT = 169;
  // Draws the fish with its design space's top left corner at the current origin.
  static void draw(cairo_t* cr, const FishPose& pose);
  // The plain light fish shape scattered behind the activities, filling a square of the given size.
  static void drawSilhouette(cairo_t* cr, double size);
};

}  // namespace art
