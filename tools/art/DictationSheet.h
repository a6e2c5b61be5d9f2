#pragma once

#include <string>

namespace art {

// The dictation game's sheet: its check ("enter_btn"), listen, skip buttons, the face under its
// score and the face of its clock ("time"). Written as base + ".png" and base + ".xml".
class DictationSheet {
 public:
  static void write(const std::string& basePath);
};

}  // namespace art
