/*
 * Keeps the item's half of the link between item and cell, and runs at most one play of its word
 * at a time through the channel it holds.
 */
#include "test/ListeningDraggableItem.h"

#include <utility>

#include "platform/display/Bitmap.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "test/ListeningQuestion.h"

ListeningDraggableItem::ListeningDraggableItem(const std::string&, std::shared_ptr<platform::Sound> sound,
                                               const platform::Bitmap& playPicture, std::string answer)
    : answer(std::move(answer)), mySound(std::move(sound)) {
  playGraphic = addChild(std::make_shared<platform::Bitmap>(playPicture.bitmapData(), true));
  addEventListener(platform::Event::REMOVED_FROM_STAGE, this, &ListeningDraggableItem::onRemovedFromStage);
}

void ListeningDraggableItem::setDock(ListeningQuestion* cell) {
  // The old cell is cleared only if it still holds this item; one that has since taken another
  // keeps it. The new cell's dockedItem is not set here: ListeningQuestion::dock does that before
  // calling.
  if (dock && dock != cell && dock->dockedItem == this) dock->dockedItem = nullptr;
  dock = cell;
}

void ListeningDraggableItem::playSound() {
  stopSound();
  if (mySound) mySoundChannel = mySound->play(scope());
}

void ListeningDraggableItem::stopSound() {
  if (mySoundChannel) mySoundChannel->stop();
  mySoundChannel.reset();
}

void ListeningDraggableItem::onRemovedFromStage(platform::Event&) { stopSound(); }
