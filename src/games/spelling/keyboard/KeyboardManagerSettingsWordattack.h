#pragma once

#include <string>
#include <vector>

// The small keyboards of word attack: six to eight rows of at most twelve keys, without Tab.
// Languages without a keyboard get none.
class KeyboardManagerSettingsWordattack {
 public:
  KeyboardManagerSettingsWordattack() = delete;

  // A new token list (see KeyboardLayout) for the language identifier, matched exactly; empty for
  // an identifier without a keyboard.
  static std::vector<std::string> getSmallKeysArray(const std::string& language);
};
