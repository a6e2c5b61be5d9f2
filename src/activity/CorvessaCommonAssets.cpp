/*
 * Creates the holder of the shared sprite sheet on first use and hands out bitmaps from it. The
 * instance lives in a function's static variable, which get_instance fills and resetForTests
 * empties.
 */
#include "activity/CorvessaCommonAssets.h"

#include <stdexcept>

#include "activity/SpritesheetLoader.h"
#include "platform/display/Bitmap.h"

namespace {

std::unique_ptr<CorvessaCommonAssets>& instanceSlot() {
  static std::unique_ptr<CorvessaCommonAssets> instance;
  return instance;
}

}  // namespace

CorvessaCommonAssets& CorvessaCommonAssets::get_instance() {
  auto& slot = instanceSlot();
  if (!slot) {
    // The new object moves into the slot only after its sheet has been read, so an exception
    // leaves the slot empty and the next call tries again.
    auto assets = std::unique_ptr<CorvessaCommonAssets>(new CorvessaCommonAssets(Key{}));
    assets->initSpritesheet();
    slot = std::move(assets);
  }
  return *slot;
}

CorvessaCommonAssets::CorvessaCommonAssets() {
  throw std::logic_error("Error: CorvessaCommonAssets is a singleton! ... call instance() instead.");
}

CorvessaCommonAssets::CorvessaCommonAssets(Key) {}
CorvessaCommonAssets::~CorvessaCommonAssets() = default;

void CorvessaCommonAssets::resetForTests() { instanceSlot().reset(); }

void CorvessaCommonAssets::initSpritesheet() {
  _spritesheet = std::make_unique<SpritesheetLoader>();
  _spritesheet->loadSpritesheet(SPRITESHEET, true);
}

std::shared_ptr<platform::Bitmap> CorvessaCommonAssets::getBitmap(const std::string& name) const {
  if (!_spritesheet) return nullptr;
  return _spritesheet->getBitmap(name, true);
}
