#pragma once

#include <memory>
#include <string>

namespace platform {
class Bitmap;
class Sound;
}  // namespace platform

// One word of the test: the word in the test's language, its translation (carried, never shown),
// its picture and its recording.
class VocabItem {
 public:
  explicit VocabItem(std::string word = "", std::string translation = "",
                     std::shared_ptr<platform::Bitmap> image = nullptr, std::shared_ptr<platform::Sound> sound = nullptr);

  std::string word;
  std::string translation;
  // A picture stands in one place of the display only: a word shown twice needs its own copy.
  std::shared_ptr<platform::Bitmap> image;
  std::shared_ptr<platform::Sound> sound;
};
