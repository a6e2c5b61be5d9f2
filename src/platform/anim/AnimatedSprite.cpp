#include "platform/anim/AnimatedSprite.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/SpriteSheet.h"
#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"

namespace platform {

AnimatedSprite::AnimatedSprite(std::shared_ptr<const SpriteSheet> sheet, bool smoothing)
    : Bitmap(nullptr, smoothing), _sheet(std::move(sheet)) {}

AnimatedSprite::~AnimatedSprite() { stopAutoAdvance(); }

bool AnimatedSprite::play(const std::string& name) {
  const Animation* animation = _sheet ? _sheet->animation(name) : nullptr;
  if (!animation) {
    Trace::line("AnimatedSprite: no animation named " + name);
    return false;
  }
  _animation = animation;
  _elapsedMs = 0;
  _entry = 0;
  show();
  return true;
}

void AnimatedSprite::advance(double ms) {
  if (!_animation || _animation->frames.empty() || _animation->rate <= 0 || ms <= 0) return;
  _elapsedMs += ms;
  const auto count = static_cast<long>(_animation->frames.size());
  long entry = static_cast<long>(std::floor(_elapsedMs * _animation->rate / 1000));
  if (_animation->loop) {
    entry %= count;
    // Only the position in the loop matters; this keeps the sum from growing without end.
    _elapsedMs = std::fmod(_elapsedMs, _animation->durationMs());
  } else if (entry >= count) {
    entry = count - 1;
  }
  if (entry == _entry) return;
  _entry = static_cast<int>(entry);
  show();
}

void AnimatedSprite::startAutoAdvance(const Scope& owner) {
  stopAutoAdvance();
  Runtime& runtime = Runtime::instance();
  _lastTime = runtime.now();
  // Registered on the owner's lifetime, so that it ends with the owner and counts as its work; the
  // sprite's destructor removes it when the sprite goes first.
  _frameListener = runtime.addFrameListener(owner, [this] {
    const double now = Runtime::instance().now();
    advance(now - _lastTime);
    _lastTime = now;
  });
}

void AnimatedSprite::stopAutoAdvance() {
  if (_frameListener == 0) return;
  Runtime::instance().removeFrameListener(_frameListener);
  _frameListener = 0;
}

std::string AnimatedSprite::currentAnimation() const { return _animation ? _animation->name : std::string(); }

int AnimatedSprite::currentFrame() const {
  if (!_animation || _animation->frames.empty()) return -1;
  // The sheet may since have replaced the animation by a shorter one of the same name.
  const std::size_t last = _animation->frames.size() - 1;
  return _animation->frames[std::min(static_cast<std::size_t>(_entry), last)];
}

void AnimatedSprite::show() { setBitmapData(_sheet->frame(currentFrame())); }

}  // namespace platform
