#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Trace.h"
#include "platform/display/BitmapData.h"

namespace fuzz {

// The readers trace what they read; a run keeps its output for its findings.
inline int silenceTrace() {
  platform::Trace::setSink([](const std::string&) {});
  return 0;
}

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

// A fuzz input that stands for two files: the first two bytes (little-endian) give the length of
// the first, the rest is the second.
struct TwoParts {
  std::string_view first;
  std::string_view second;
};

inline TwoParts splitInTwo(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return {};
  const std::size_t length = data[0] | (std::size_t(data[1]) << 8);
  const auto* text = reinterpret_cast<const char*>(data + 2);
  const std::size_t rest = size - 2;
  const std::size_t cut = length < rest ? length : rest;
  return {std::string_view(text, cut), std::string_view(text + cut, rest - cut)};
}

// A frame cut from a picture is never larger than the picture. The picture itself is at most
// ImageDecoder::LARGEST_PICTURE pixels, four bytes each: 64 MiB, so the sheet targets run with
// -malloc_limit_mb=80 -rss_limit_mb=1024 to show that no input asks for more at once.
inline bool fitsIn(const platform::BitmapData& frame, const platform::BitmapData& picture) {
  return frame.width() <= picture.width() && frame.height() <= picture.height();
}

}  // namespace fuzz
