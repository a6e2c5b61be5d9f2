#pragma once

#include <memory>
#include <string>

namespace platform {
class BitmapData;
}

// A picture packaged with the application, named by its path in the application's folder
// ("common/timer.png").
class PackagedPicture {
 public:
  PackagedPicture() = delete;

  // The decoded pixels, or null (and a trace line naming the path) when the file is missing or is
  // not a picture, so that the widget drawn from it shows without it.
  static std::shared_ptr<platform::BitmapData> load(const std::string& path);
};
