#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace platform {
class Bitmap;
}

// One of the test's three tabs: an on and an off look, the off look above the on look. A new tab
// is off.
class SectionButton : public platform::Sprite {
 public:
  static constexpr const char* SECTION_READING = "reading";
  static constexpr const char* SECTION_WRITING = "writing";
  static constexpr const char* SECTION_LISTENING = "listening";

  SectionButton(std::shared_ptr<platform::Bitmap> backgroundOn, std::shared_ptr<platform::Bitmap> backgroundOff,
                std::string type);

  // On shows the on look and hides the off one; off the other way round.
  void on(bool value = true);

  // The section the tab stands for: one of the three SECTION_ texts.
  std::string type;
  platform::Bitmap* myBackgroundOn = nullptr;
  platform::Bitmap* myBackgroundOff = nullptr;
};
