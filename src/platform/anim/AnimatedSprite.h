#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Bitmap.h"

namespace platform {

struct Animation;
class SpriteSheet;

// Shows the animations of a sprite sheet. It moves by elapsed time: advance(ms) by hand, or every
// frame while startAutoAdvance runs. A looping animation wraps around; another stops on its last
// entry.
class AnimatedSprite : public Bitmap {
 public:
  explicit AnimatedSprite(std::shared_ptr<const SpriteSheet> sheet, bool smoothing = true);
  ~AnimatedSprite() override;

  // Shows the animation from its first entry at once, also when it is the one showing. False, with
  // a trace line and nothing changed, for an unknown name.
  bool play(const std::string& name);
  void advance(double ms);

  // Advances by the clock's time every frame until stopAutoAdvance or until `owner` is released.
  void startAutoAdvance(const Scope& owner);
  void stopAutoAdvance();

  // The animation showing (empty before the first play), its entry and the sheet frame shown.
  std::string currentAnimation() const;
  int currentEntry() const { return _entry; }
  int currentFrame() const;

 private:
  void show();

  std::shared_ptr<const SpriteSheet> _sheet;
  const Animation* _animation = nullptr;
  double _elapsedMs = 0;
  int _entry = 0;
  std::uint64_t _frameListener = 0;
  double _lastTime = 0;
};

}  // namespace platform
