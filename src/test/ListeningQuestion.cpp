/*
 * Builds the cell from back to front: transparent square, fitted picture, dock image. Docking then
 * links cell and item by plain pointers on both sides, which dock() sets or clears together with
 * the item's setDock.
 */
#include "test/ListeningQuestion.h"

#include <utility>

#include "platform/display/Bitmap.h"
#include "test/ListeningDraggableItem.h"

ListeningQuestion::ListeningQuestion(double width, double height, std::shared_ptr<platform::Bitmap> picture,
                                     const platform::Bitmap& dockPicture, std::string answer,
                                     std::shared_ptr<platform::Sound> sound)
    : answer(std::move(answer)), sound(std::move(sound)), myWidth(width), myHeight(height), myBitmap(std::move(picture)) {
  graphics().beginFill(0xFFFFFF, 0);
  graphics().drawRect(0, 0, myWidth, myHeight);
  graphics().endFill();

  if (myBitmap) {
    myBitmap->setSmoothing(true);
    // Dividing by the current scale gives the unscaled width, so a picture that arrives already
    // scaled is fitted the same way.
    const double natural = myBitmap->width() / (myBitmap->scaleX() == 0 ? 1 : myBitmap->scaleX());
    const double scale = natural > 0 ? PICTURE_WIDTH * myWidth / natural : 1;
    myBitmap->setScaleX(scale);
    myBitmap->setScaleY(scale);
    // Shrinks a tall picture in small steps. In a 100 by 100 cell a 200 by 320 picture starts at
    // 0.35, 112 high, and stops at 0.28, 89.6 high. The scale test keeps it above zero.
    while ((myBitmap->height() > PICTURE_ROOM * myHeight || myBitmap->width() > PICTURE_ROOM * myWidth) &&
           myBitmap->scaleX() > PICTURE_STEP) {
      myBitmap->setScaleX(myBitmap->scaleX() - PICTURE_STEP);
      myBitmap->setScaleY(myBitmap->scaleY() - PICTURE_STEP);
    }
    myBitmap->setX(myWidth / 2 - myBitmap->width() / 2);
    myBitmap->setY(myHeight / 2 - myBitmap->height() / 2);
    addChild(myBitmap);
  }

  auto dockCopy = std::make_shared<platform::Bitmap>(dockPicture.bitmapData(), true);
  dockCopy->setName("dock");
  dockPosition = {myWidth / 2 - dockCopy->width() / 2, myHeight + DOCK_GAP};
  dockCopy->setX(dockPosition.x);
  dockCopy->setY(dockPosition.y);
  dockGraphic = addChild(std::move(dockCopy));
}

void ListeningQuestion::dock(ListeningDraggableItem* item) {
  if (!item) {
    // The item's pointer is cleared only if it still names this cell, as the item may have moved
    // on.
    if (dockedItem && dockedItem->dock == this) dockedItem->dock = nullptr;
    dockedItem = nullptr;
    return;
  }
  dockedItem = item;
  item->setDock(this);
}
