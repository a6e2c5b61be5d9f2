#pragma once

#include <string>
#include <vector>

// The full keyboards of dictation: five rows (four for Maori) with Tab, the digits, the letters,
// the language's accented letters and its punctuation. Languages without a keyboard get none.
class KeyboardManagerSettingsDictation {
 public:
  KeyboardManagerSettingsDictation() = delete;

  // A new token list (see KeyboardLayout) for the language identifier, matched exactly; empty for
  // an identifier without a keyboard.
  static std::vector<std::string> getKeysArray(const std::string& language);
};
