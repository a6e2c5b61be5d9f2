#pragma once

#include <cstdint>

namespace platform {

// Colour and alpha adjustment: each channel becomes value * multiplier + offset (offsets in
// -255..255), on colours that are not premultiplied.
struct ColorTransform {
  double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
  double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

  ColorTransform() = default;
  ColorTransform(double rm, double gm, double bm, double am, double ro = 0, double go = 0, double bo = 0,
                 double ao = 0)
      : redMultiplier(rm), greenMultiplier(gm), blueMultiplier(bm), alphaMultiplier(am),
        redOffset(ro), greenOffset(go), blueOffset(bo), alphaOffset(ao) {}

  // Afterwards this transform applies `second` first, then itself.
  void concat(const ColorTransform& second);

  // The RGB of the offsets; setting it turns every colour into that one (multipliers 0).
  std::uint32_t color() const;
  void setColor(std::uint32_t rgb);

  bool isIdentity() const { return *this == ColorTransform(); }
  // Whether only alpha is scaled, which is cheaper to draw.
  bool onlyAlphaMultiplier() const;

  // Applies to one 0xAARRGGBB colour that is not premultiplied.
  std::uint32_t transformColor(std::uint32_t argb) const;

  bool operator==(const ColorTransform&) const = default;
};

}  // namespace platform
