#pragma once

#include <string>
#include <vector>

// The token list of an on-screen keyboard, written row by row. Within a row the tokens stand
// from left to right, separated by blanks; "_" leaves one empty pitch and "½" half a pitch. Rows
// are joined by "NL", so an empty first row makes the list begin with "NL".
class KeyboardLayout {
 public:
  KeyboardLayout() = delete;

  static constexpr const char* NEW_ROW = "NL";
  static constexpr const char* EMPTY_PITCH = "";
  static constexpr const char* HALF_PITCH = "0.5";

  static std::vector<std::string> fromRows(const std::vector<std::string>& rows);
};
