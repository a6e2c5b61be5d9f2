#pragma once

#include "platform/clip/MovieClip.h"

namespace platform {
class TextField;
}

// The testers' button: a picture with a text field `labelTxt` on it.
class DebugButtonClass : public platform::MovieClip {
 public:
  DebugButtonClass();

  platform::TextField* labelTxt() const { return _labelTxt; }

 private:
  platform::TextField* _labelTxt = nullptr;
};
