#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class BitmapData;

// Decodes PNG and JPEG pictures held in memory. A truncated or damaged file gives an error and no
// bitmap, never half a picture.
class ImageDecoder {
 public:
  struct Result {
    std::shared_ptr<BitmapData> bitmapData;  // null on error
    std::string error;
    bool ok() const { return bitmapData != nullptr; }
  };

  static Result decode(const void* bytes, std::size_t size);
  static Result decode(std::string_view bytes) { return decode(bytes.data(), bytes.size()); }
  static Result decodeFile(const std::string& path);
};

}  // namespace platform
