#pragma once

#include <memory>
#include <string>

namespace platform {
class DisplayObject;
class Sound;
}  // namespace platform

// One word of the pronunciation exercise: what the parameters give, and the picture and recording
// the loading brings (or their substitutes).
struct RepetitionItem {
  std::string key;
  std::string word;
  std::string translation;
  std::string imagePath;
  std::string soundPath;
  std::shared_ptr<platform::DisplayObject> image;
  std::shared_ptr<platform::Sound> sound;
};
