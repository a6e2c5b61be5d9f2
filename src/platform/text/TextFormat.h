#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/text/TextFormatAlign.h"

namespace platform {

// Character and paragraph attributes of a run of text. An unset property leaves the text's own
// value alone when the format is applied, and reads unset from a range that mixes values.
// Sizes, leading and letter spacing are in pixels; colours are 0xRRGGBB.
class TextFormat {
 public:
  TextFormat() = default;
  TextFormat(std::optional<std::string> font, std::optional<double> size = {},
             std::optional<std::uint32_t> color = {}, std::optional<bool> bold = {},
             std::optional<TextFormatAlign> align = {}, std::optional<double> leading = {},
             std::optional<double> letterSpacing = {});

  std::optional<std::string> font;
  std::optional<double> size;
  std::optional<std::uint32_t> color;
  std::optional<bool> bold;
  std::optional<TextFormatAlign> align;
  std::optional<double> leading;
  std::optional<double> letterSpacing;

  // The format a field starts with: every property set.
  static TextFormat defaults();

  // Sets on `target` every property this format sets.
  void applyTo(TextFormat& target) const;
  // Keeps the properties `other` has with the same value; the rest become unset.
  void intersect(const TextFormat& other);

  bool operator==(const TextFormat&) const = default;
};

}  // namespace platform
