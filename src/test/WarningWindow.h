#pragma once

#include <string>

#include "platform/core/Scope.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextFormat.h"

namespace platform {
class Event;
}

// A message on one line in dark red over a white rounded box. It stays 2 s, then fades out moving
// 300 px down for 0.5 s and takes itself off its parent 3 s after it was made. The creator places
// it, adds it and may fade it in. Taken off the stage before then, it ends its timers and fades.
class WarningWindow : public platform::Sprite {
 public:
  static constexpr double SHOWN_MS = 2000;
  static constexpr double FADE_SECONDS = 0.5;
  static constexpr double FADE_DROP = 300;
  static constexpr double GONE_AFTER_FADE_MS = 1000;

  WarningWindow(std::string message, const platform::TextFormat& format);

  std::string message;
  platform::TextFormat frm;

 private:
  void fadeAway();
  void removeSelf();
  void onRemovedFromStage(platform::Event& event);

  platform::Scope _timers{*this};
};
