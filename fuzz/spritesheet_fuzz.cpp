// libFuzzer target for the activities' sprite sheets: the input is the sheet's XML (the `image`
// list) and its picture, split where the first two bytes say, read as a packaged sheet. Any bytes
// end in a sheet whose frames can be handed out, none larger than the picture, or the error the
// sheet reports, never a crash. Run with -malloc_limit_mb (see FuzzInput.h) it also shows that no
// sheet makes one allocation larger than the largest picture's pixels.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "activity/SpritesheetLoader.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/image/ImageDecoder.h"
#include "platform/xml/XmlDocument.h"

namespace {

std::filesystem::path folder;

void writeFile(const std::string& name, std::string_view bytes) {
  std::ofstream(folder / name, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::silenceTrace();
  // The sheet is read as a packaged one, from a folder of this run's own.
  folder = std::filesystem::temp_directory_path() / ("tolvina_spritesheet_fuzz_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
  setenv("TOLVINA_ASSETS", folder.c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::TwoParts input = fuzz::splitInTwo(data, size);
  writeFile("sheet.xml", input.first);
  writeFile("sheet.png", input.second);
  SpritesheetLoader sheet;
  try {
    sheet.loadSpritesheet("sheet", true);
  } catch (const std::runtime_error&) {
    return 0;
  }
  const auto picture = platform::ImageDecoder::decode(input.second);
  if (!picture.ok()) std::abort();  // the sheet was read, so its picture was
  auto document = platform::XmlDocument::parse(input.first);
  for (const auto& image : document.root().children("image")) {
    auto frame = sheet.getBitmap(image.attribute("name").value_or(""));
    if (!frame || !frame->bitmapData()) std::abort();
    if (!fuzz::fitsIn(*frame->bitmapData(), *picture.bitmapData)) std::abort();
  }
  return 0;
}
