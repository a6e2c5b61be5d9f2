#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "Paint.h"

namespace art {

// Simple, recognisable flags of the countries whose language each flag of the flag bar stands
// for, drawn into any rectangle with rounded corners and a thin outline.
class FlagPainter {
 public:
  // The 13 language identifiers of the flag bar, in its order.
  static const std::vector<std::string>& languages();
  // Throws for a language that has no flag.
  static void draw(cairo_t* cr, const std::string& language, Rect r);
};

}  // namespace art
