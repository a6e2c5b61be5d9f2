#pragma once

#include "platform/clip/MovieClip.h"

// The notice that the microphone may not be used, centred on its origin. Drawn from the packaged
// piece "clips/MicDeniedPopup/notice.png"; without it the notice is empty.
class MicDeniedPopup : public platform::MovieClip {
 public:
  MicDeniedPopup();
};
