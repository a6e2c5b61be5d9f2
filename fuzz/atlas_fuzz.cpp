// libFuzzer target for the shell's texture atlases: the input is a description (the `SubTexture`
// list) and the picture it cuts, split where the first two bytes say. Any bytes end in regions
// that are cut, none larger than the picture, or skipped, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/image/ImageDecoder.h"
#include "platform/xml/XmlDocument.h"
#include "shell/SpritesheetHandler.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::silenceTrace(); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::TwoParts input = fuzz::splitInTwo(data, size);
  auto description = platform::XmlDocument::parse(input.first);
  if (!description.ok()) return 0;
  const auto regions = SpritesheetHandler::readRegions(description);
  auto image = platform::ImageDecoder::decode(input.second);
  if (!image.ok()) return 0;
  for (const auto& [name, region] : regions) {
    auto sprite = SpritesheetHandler::cutRegion(*image.bitmapData, region);
    if (!sprite) continue;
    const platform::BitmapData& cut = *sprite->bitmapData();
    const bool outside = !region.intersects(image.bitmapData->rect());
    if ((!outside && (cut.width() <= 0 || cut.height() <= 0)) || !fuzz::fitsIn(cut, *image.bitmapData)) std::abort();
  }
  return 0;
}
