/*
 * Draws the given picture once, at its displayed size, into a bitmap of its own and shows that as
 * the only child.
 */
#include "test/Feedback.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"

Feedback::Feedback(const platform::Bitmap& picture) {
  const int width = static_cast<int>(std::lround(picture.width()));
  const int height = static_cast<int>(std::lround(picture.height()));
  auto copy = std::make_shared<platform::BitmapData>(std::max(width, 1), std::max(height, 1), true, 0x00000000);
  // An empty picture leaves a single transparent pixel.
  if (width > 0 && height > 0) {
    // The copy has the scaled size, so the drawing needs the same scale.
    platform::Matrix scale;
    scale.scale(picture.scaleX(), picture.scaleY());
    copy->draw(picture, scale);
  }
  addChild(std::make_shared<platform::Bitmap>(std::move(copy), true));
}
