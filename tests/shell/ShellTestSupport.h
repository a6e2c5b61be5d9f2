#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Runtime.h"
#include "support/Pump.h"
#include "platform/display/BitmapData.h"
#include "platform/image/PngWriter.h"

namespace shelltest {

// A fresh folder, removed with everything in it at the end.
struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvina-shell-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string write(const std::string& relative, const std::string& content) const {
    auto file = path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file.string();
  }
  // A PNG of `width` x `height`, every pixel given by `colourAt` (0xAARRGGBB).
  std::string writePng(const std::string& relative, int width, int height,
                       const std::function<std::uint32_t(int x, int y)>& colourAt) const {
    auto file = path / relative;
    std::filesystem::create_directories(file.parent_path());
    platform::BitmapData image(width, height, true, 0);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) image.setPixel32(x, y, colourAt(x, y));
    platform::PngWriter::write(image, file.string());
    return file.string();
  }
};

// Points the packaged-files folder at a folder of the test's own for as long as it lives.
struct PackagedFolder {
  std::string previous;
  bool hadPrevious;
  explicit PackagedFolder(const std::filesystem::path& folder) {
    const char* old = std::getenv("TOLVINA_ASSETS");
    hadPrevious = old != nullptr;
    if (old) previous = old;
    setenv("TOLVINA_ASSETS", folder.c_str(), 1);
  }
  ~PackagedFolder() {
    if (hadPrevious)
      setenv("TOLVINA_ASSETS", previous.c_str(), 1);
    else
      unsetenv("TOLVINA_ASSETS");
  }
};

using support::pumpFor;
using support::pumpUntil;

}  // namespace shelltest
