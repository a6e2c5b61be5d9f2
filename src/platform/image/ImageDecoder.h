#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class BitmapData;

// Decodes PNG and JPEG pictures held in memory. A truncated or damaged file gives an error and no
// bitmap, never half a picture. A picture whose header announces more pixels than the largest
// picture allowed is refused before anything is decoded, so no file can make a decode take more
// than about four bytes for each of those pixels in any one allocation.
class ImageDecoder {
 public:
  // 4096 x 4096: far above the largest packaged or served picture (2100 x 2000), 64 MiB decoded.
  static constexpr std::uint64_t LARGEST_PICTURE = 4096ull * 4096ull;

  struct Result {
    std::shared_ptr<BitmapData> bitmapData;  // null on error
    std::string error;
    bool ok() const { return bitmapData != nullptr; }
  };

  static Result decode(const void* bytes, std::size_t size);
  static Result decode(std::string_view bytes) { return decode(bytes.data(), bytes.size()); }
  static Result decodeFile(const std::string& path);

  // Starts decoding the picture file at `path` on a thread of its own. The next decode() of the
  // same bytes waits for that result and takes it instead of decoding again; a decode of other
  // bytes never waits. Meant for the one large picture the first screen needs, so that it decodes
  // while the window opens and the display tree is built.
  static void decodeAhead(const std::string& path);

  // The largest picture decoded, in pixels (LARGEST_PICTURE unless a test sets a smaller one).
  static std::uint64_t largestPicture();
  static void setLargestPicture(std::uint64_t pixels);
};

}  // namespace platform
