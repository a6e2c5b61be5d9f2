/*
 * Wraps a picture as a button that jumps diagonally when clicked and glides back.
 */
#include "games/spelling/ListenButton.h"

#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/tween/Tween.h"

ListenButton::ListenButton(std::shared_ptr<platform::Bitmap> picture) {
  myGraphic = addChild(std::move(picture));
  setButtonMode(true);
  setMouseChildren(false);
  addEventListener(platform::MouseEvent::CLICK, this, &ListenButton::clickMe);
}

ListenButton::~ListenButton() = default;

void ListenButton::clickMe(platform::MouseEvent&) {
  // Moves the picture inside the button, so the button's own position, set by its owner, stays
  // untouched.
  myGraphic->setX(PRESS_OFFSET);
  myGraphic->setY(PRESS_OFFSET);
  platform::Tween::to(*myGraphic, PRESS_SECONDS, {{"x", 0.0}, {"y", 0.0}});
}
