#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "content/PictureRenderer.h"

namespace democontent {

// Packs square pictures of one size into a grid and writes it as a picture sheet: a PNG and an
// XML description whose root holds one `image` element (name, x, y, width, height) per picture.
class PictureSheet {
 public:
  explicit PictureSheet(int frameSize);

  void add(std::string name, Surface picture);

  // Writes base + ".png" and base + ".xml". Throws std::runtime_error.
  void write(const std::filesystem::path& base) const;

 private:
  int _frameSize;
  std::vector<std::pair<std::string, Surface>> _frames;
};

}  // namespace democontent
