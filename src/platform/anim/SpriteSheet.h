#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"

namespace platform {

class BitmapData;

// Frames cut from one picture by a grid of equal tiles, numbered row by row from 0 (tile n lies at
// column n mod columns, row n div columns), and named animations over them. The frames share the
// picture's pixels.
class SpriteSheet {
 public:
  SpriteSheet(std::shared_ptr<BitmapData> image, int columns, int rows, int tileWidth, int tileHeight);

  int frameCount() const { return static_cast<int>(_frames.size()); }
  // Null for a number outside the grid.
  std::shared_ptr<BitmapData> frame(int index) const;

  // A second animation of the same name replaces the first. Frame numbers outside the grid show
  // nothing.
  void addAnimation(std::string name, std::vector<int> frames, bool loop, double entriesPerSecond);
  // Null for an unknown name.
  const Animation* animation(const std::string& name) const;

 private:
  std::shared_ptr<BitmapData> _image;
  std::vector<std::shared_ptr<BitmapData>> _frames;
  std::map<std::string, Animation> _animations;
};

}  // namespace platform
