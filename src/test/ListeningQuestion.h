#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"

class ListeningDraggableItem;

namespace platform {
class Bitmap;
class Sound;
}  // namespace platform

// A cell of the listening section: a word's picture in a transparent square and an empty dock
// under it, where at most one play item can be docked.
class ListeningQuestion : public platform::Sprite {
 public:
  // The dock's top stands this far below the square.
  static constexpr double DOCK_GAP = 10;
  static constexpr double PICTURE_WIDTH = 0.7, PICTURE_ROOM = 0.9, PICTURE_STEP = 0.01;

  ListeningQuestion(double width, double height, std::shared_ptr<platform::Bitmap> picture,
                    const platform::Bitmap& dockPicture, std::string answer, std::shared_ptr<platform::Sound> sound);

  bool isFree() const { return dockedItem == nullptr; }
  // Docks the item here (none frees the cell).
  void dock(ListeningDraggableItem* item = nullptr);

  std::string answer;
  std::shared_ptr<platform::Sound> sound;
  double myWidth, myHeight;
  std::shared_ptr<platform::Bitmap> myBitmap;
  platform::Bitmap* dockGraphic = nullptr;
  platform::Point dockPosition;
  ListeningDraggableItem* dockedItem = nullptr;
};
