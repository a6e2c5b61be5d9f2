#pragma once

#include "platform/clip/MovieClip.h"

// The topic icon: one frame per topic key, labelled by the key, showing that topic's icon.
class IconsNoBack : public platform::MovieClip {
 public:
  IconsNoBack();

 protected:
  void frameChanged(int frame) override;

 private:
  void show();
};
