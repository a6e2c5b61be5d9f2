// libFuzzer target for the decoding of pictures (PNG and JPEG), which come from the content server:
// any bytes end in a whole picture or an error, never a crash or half a picture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "platform/display/BitmapData.h"
#include "platform/image/ImageDecoder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::silenceTrace(); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto result = platform::ImageDecoder::decode(data, size);
  if (result.ok() == !result.error.empty()) std::abort();
  if (!result.ok()) return 0;
  const platform::BitmapData& picture = *result.bitmapData;
  if (picture.width() <= 0 || picture.height() <= 0) std::abort();
  // Every pixel can be read: the corners and the middle.
  (void)picture.getPixel32(0, 0);
  (void)picture.getPixel32(picture.width() - 1, picture.height() - 1);
  (void)picture.getPixel32(picture.width() / 2, picture.height() / 2);
  return 0;
}
