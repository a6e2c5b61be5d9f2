#include "shell/IconsNoBack.h"

#include "platform/display/Bitmap.h"
#include "shell/ClipPieces.h"
#include "shell/GamesDataList.h"

IconsNoBack::IconsNoBack() {
  const auto topics = GamesDataList::getTopicsList();
  setTotalFrames(static_cast<int>(topics.size()));
  for (std::size_t i = 0; i < topics.size(); ++i) setFrameLabel(static_cast<int>(i) + 1, topics[i]);
  show();
}

void IconsNoBack::frameChanged(int) { show(); }

void IconsNoBack::show() {
  removeChildren();
  // Each frame's picture is decoded when the frame is first shown.
  addChild(ClipPieces::bitmap("IconsNoBack", currentLabel()));
}
