// libFuzzer target for the activities' sprite sheets: the input is the sheet's XML (the `image`
// list) and its picture, split where the first two bytes say, read as a packaged sheet. Any bytes
// end in a sheet whose frames can be handed out, or the error the sheet reports, never a crash.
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
#include "platform/xml/XmlDocument.h"

namespace {

std::filesystem::path folder;

void writeFile(const std::string& name, std::string_view bytes) {
  std::ofstream(folder / name, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// Whether every frame the sheet lists is small enough to be cut here (see fuzz::cuttable).
bool framesAreCuttable(std::string_view xml) {
  auto document = platform::XmlDocument::parse(xml);
  if (!document.ok()) return true;
  for (const auto& image : document.root().children("image")) {
    const double width = std::atof(image.attribute("width").value_or("0").c_str());
    const double height = std::atof(image.attribute("height").value_or("0").c_str());
    if (!fuzz::cuttable(width, height)) return false;
  }
  return true;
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
  if (!framesAreCuttable(input.first)) return 0;
  writeFile("sheet.xml", input.first);
  writeFile("sheet.png", input.second);
  SpritesheetLoader sheet;
  try {
    sheet.loadSpritesheet("sheet", true);
  } catch (const std::runtime_error&) {
    return 0;
  }
  auto document = platform::XmlDocument::parse(input.first);
  for (const auto& image : document.root().children("image")) {
    auto frame = sheet.getBitmap(image.attribute("name").value_or(""));
    if (!frame) std::abort();
  }
  return 0;
}
