/*
 * Cuts a picture into tiles once, in the constructor, and afterwards only looks up frames by
 * number and animations by name.
 */
#include "platform/anim/SpriteSheet.h"

#include "platform/display/BitmapData.h"

namespace platform {

SpriteSheet::SpriteSheet(std::shared_ptr<BitmapData> image, int columns, int rows, int tileWidth, int tileHeight)
    : _image(std::move(image)) {
  // A null picture or a count or size below 1 leaves the sheet without frames, so frame() gives
  // null for every index.
  if (!_image || columns <= 0 || rows <= 0 || tileWidth <= 0 || tileHeight <= 0) return;
  for (int n = 0; n < columns * rows; ++n) {
    // With 4 columns of 64 by 64 tiles, n = 6 is column 2, row 1: the tile at (128, 64).
    const Rectangle tile{double(tileWidth * (n % columns)), double(tileHeight * (n / columns)), double(tileWidth),
                         double(tileHeight)};
    _frames.push_back(_image->subRect(tile));
  }
}

std::shared_ptr<BitmapData> SpriteSheet::frame(int index) const {
  if (index < 0 || index >= frameCount()) return nullptr;
  return _frames[index];
}

void SpriteSheet::addAnimation(std::string name, std::vector<int> frames, bool loop, double entriesPerSecond) {
  // The name is copied here because the next line still needs it as the map key.
  Animation animation{name, std::move(frames), loop, entriesPerSecond};
  _animations[std::move(name)] = std::move(animation);
}

const Animation* SpriteSheet::animation(const std::string& name) const {
  auto found = _animations.find(name);
  return found == _animations.end() ? nullptr : &found->second;
}

}  // namespace platform
