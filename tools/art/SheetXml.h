#pragma once

#include <string>
#include <vector>

namespace art {

struct Region {
  std::string name;
  int x, y, width, height;
  std::string family;  // written only when set (the topics atlas)
};

// The shell's atlas description: a "data" element with one SubTexture per region.
void writeSubTextureXml(const std::string& path, const std::vector<Region>& regions);
// The activities' sheet list: a "data" element with a settings element and one image per frame.
void writeImageXml(const std::string& path, const std::string& imagePath, const std::vector<Region>& frames);

}  // namespace art
