#pragma once

#include "platform/clip/MovieClip.h"

// The flag bar, an 852 x 52 design: one flag per language of the language list, named by the
// language, in list order, and the `highlights` marker under the chosen flag.
class FlagsContainer : public platform::MovieClip {
 public:
  FlagsContainer();
};
