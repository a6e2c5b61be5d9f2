/*
 * Combines per-channel colour adjustments and applies them to packed colours. Values stay as
 * doubles while transforms are combined, and are rounded and limited to 0..255 when a colour is
 * produced.
 */
#include "platform/geom/ColorTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// The result stays at its shifted position, ready to be OR-ed together. 200 * 1.5 gives 300, which
// is held at 255 and cannot spill into the next channel.
std::uint32_t channel(std::uint32_t argb, int shift, double mul, double off) {
  const double v = ((argb >> shift) & 0xFF) * mul + off;
  return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)) << shift;
}

double offsetOf(std::uint32_t rgb, int shift) { return (rgb >> shift) & 0xFF; }
}  // namespace

// Offsets come first because they need the multipliers from before the change. Multiplier 0.5 and
// offset 10, joined with a second of 2 and 20, give multiplier 1 and offset 10 + 20 * 0.5 = 20.
void ColorTransform::concat(const ColorTransform& s) {
  redOffset += s.redOffset * redMultiplier;
  greenOffset += s.greenOffset * greenMultiplier;
  blueOffset += s.blueOffset * blueMultiplier;
  alphaOffset += s.alphaOffset * alphaMultiplier;
  redMultiplier *= s.redMultiplier;
  greenMultiplier *= s.greenMultiplier;
  blueMultiplier *= s.blueMultiplier;
  alphaMultiplier *= s.alphaMultiplier;
}

std::uint32_t ColorTransform::color() const {
  auto c = [](double v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
  return c(redOffset) << 16 | c(greenOffset) << 8 | c(blueOffset);
}

void ColorTransform::setColor(std::uint32_t rgb) {
  // Alpha keeps its multiplier and offset.
  redMultiplier = greenMultiplier = blueMultiplier = 0;
  redOffset = offsetOf(rgb, 16);
  greenOffset = offsetOf(rgb, 8);
  blueOffset = offsetOf(rgb, 0);
}

// The alpha multiplier is not tested, so the identity also answers true.
bool ColorTransform::onlyAlphaMultiplier() const {
  return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && redOffset == 0 && greenOffset == 0 &&
         blueOffset == 0 && alphaOffset == 0;
}

std::uint32_t ColorTransform::transformColor(std::uint32_t argb) const {
  return channel(argb, 24, alphaMultiplier, alphaOffset) | channel(argb, 16, redMultiplier, redOffset) |
         channel(argb, 8, greenMultiplier, greenOffset) | channel(argb, 0, blueMultiplier, blueOffset);
}

}  // namespace platform
