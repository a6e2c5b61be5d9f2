#pragma once

#include "platform/clip/MovieClip.h"

// The page frame, a 1024 x 768 design: its background, the page area `gameContainer`, the
// `footer` (three frames) and the `exitButton`.
class MainContainer : public platform::MovieClip {
 public:
  static constexpr double DESIGN_WIDTH = 1024;
  static constexpr double DESIGN_HEIGHT = 768;

  MainContainer();
};
