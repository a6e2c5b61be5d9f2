#pragma once

#include <cairo.h>

#include <string_view>

namespace democontent {

// Pictures of words that no emoji shows, drawn in the emoji's flat, outlined style: "kiwi" (the
// brown, long-billed, flightless bird), "dates" (a bunch of date fruit) and "moustache".
class DrawnPicture {
 public:
  // Whether a picture of that name is drawn here.
  static bool has(std::string_view name);
  // Draws it centred on a square of `size` pixels; the name must be one `has` knows.
  static void draw(cairo_t* cr, std::string_view name, int size);
};

}  // namespace democontent
