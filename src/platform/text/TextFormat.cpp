/*
 * Combines formats property by property: one can be laid over another, or reduced to what both
 * share.
 */
#include "platform/text/TextFormat.h"

namespace platform {

TextFormat::TextFormat(std::optional<std::string> font, std::optional<double> size,
                       std::optional<std::uint32_t> color, std::optional<bool> bold,
                       std::optional<TextFormatAlign> align, std::optional<double> leading,
                       std::optional<double> letterSpacing)
    : font(std::move(font)),
      size(size),
      color(color),
      bold(bold),
      align(align),
      leading(leading),
      letterSpacing(letterSpacing) {}

// Because applyTo() does not unset anything, a format that starts from this one stays complete
// whatever is applied to it.
TextFormat TextFormat::defaults() {
  return TextFormat("Times New Roman", 12, 0x000000, false, TextFormatAlign::LEFT, 0, 0);
}

namespace {

template <class T>
void copyIfSet(const std::optional<T>& from, std::optional<T>& to) {
  if (from) to = from;
}

// Two unset values count as equal, while unset against 12 differs and ends unset.
template <class T>
void keepIfSame(std::optional<T>& mine, const std::optional<T>& theirs) {
  if (mine != theirs) mine.reset();
}

}  // namespace

void TextFormat::applyTo(TextFormat& target) const {
  copyIfSet(font, target.font);
  copyIfSet(size, target.size);
  copyIfSet(color, target.color);
  copyIfSet(bold, target.bold);
  copyIfSet(align, target.align);
  copyIfSet(leading, target.leading);
  copyIfSet(letterSpacing, target.letterSpacing);
}

// An unset property stays unset, so repeated calls narrow a format down: sizes 12, 12 and 14 leave
// no size, whatever follows.
void TextFormat::intersect(const TextFormat& other) {
  keepIfSame(font, other.font);
  keepIfSame(size, other.size);
  keepIfSame(color, other.color);
  keepIfSame(bold, other.bold);
  keepIfSame(align, other.align);
  keepIfSame(leading, other.leading);
  keepIfSame(letterSpacing, other.letterSpacing);
}

}  // namespace platform
