/*
 * Chooses the hand cursor when both button flags are set and forwards drags to the stage; without
 * a stage, startDrag and stopDrag do nothing.
 */
#include "platform/display/Sprite.h"

#include "platform/display/Stage.h"

namespace platform {

Sprite::Sprite() : _graphics(this) {}

Sprite::~Sprite() = default;

MouseCursor Sprite::cursor() const {
  return _buttonMode && _useHandCursor ? MouseCursor::BUTTON : MouseCursor::AUTO;
}

void Sprite::startDrag(bool lockCenter, std::optional<Rectangle> bounds) {
  if (Stage* s = stage()) s->beginDrag(this, lockCenter, bounds);
}

void Sprite::stopDrag() {
  if (Stage* s = stage()) s->endDrag(this);
}

}  // namespace platform
