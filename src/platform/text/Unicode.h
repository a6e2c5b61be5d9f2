#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Text by code point, for games that handle words letter by letter. Input that is not valid UTF-8
// (or UTF-16) is read with U+FFFD in place of each broken sequence.
class Unicode {
 public:
  // Each code point as its own UTF-8 string: "Größe" gives "G", "r", "ö", "ß", "e".
  static std::vector<std::string> codePoints(std::string_view utf8);
  static std::size_t length(std::string_view utf8);

  // Per code point, so that the text keeps its number of letters: a letter whose case form is
  // longer ("ß" upper-cased is "SS") stays as it is.
  static std::string toUpper(std::string_view utf8);
  static std::string toLower(std::string_view utf8);

  // UTF-16 code units, as text positions are counted by code units in some data.
  static std::u16string toUtf16(std::string_view utf8);
  static std::string fromUtf16(std::u16string_view utf16);
};

}  // namespace platform
