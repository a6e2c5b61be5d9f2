#pragma once

#include <string>

namespace platform {
class TextField;
class TextFormat;
}  // namespace platform

// Arabic text made ready for a text field. The fields shape Arabic and lay it out right to left
// themselves (contextual forms, display order), so the text keeps its letters in logical order:
// the shaper only removes the diacritics, breaks the lines the field needs and names the font.
// Two shapings of the same word therefore give the same text.
class ArabicTextShaper {
 public:
  // HTML text for `field`, in one font element whose face is the format's font (the field's own
  // default format when none is given). A multi-line field gets the text broken at blanks into
  // lines that fit its width; a single-line field gets it on one line.
  std::string parse(const std::string& text, const platform::TextField& field,
                    const platform::TextFormat* format = nullptr) const;

  // The text without Arabic vowel marks and other combining signs.
  static std::string removeDiacritics(const std::string& text);
};
