/*
 * Reads the command line from left to right into a LaunchOptions. The first argument it cannot
 * accept ends the parsing with only the error set, and a later size replaces an earlier one.
 */
#include "platform/sdl/LaunchOptions.h"

#include <charconv>

namespace platform {

namespace {

constexpr int MAX_SIDE = 16384;

bool parseSide(const std::string& text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be a number from 1 to 16384: "800px" stops early and "16385" is too large.
  return ec == std::errc() && end == text.data() + text.size() && out > 0 && out <= MAX_SIDE;
}

bool parseSize(const std::string& text, LaunchOptions& options) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  return parseSide(text.substr(0, x), options.width) && parseSide(text.substr(x + 1), options.height);
}

}  // namespace

LaunchOptions LaunchOptions::parse(const std::vector<std::string>& args) {
  LaunchOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string size;
    // One activity running by itself: its launch parameters are read by the host layer.
    if ((arg == "--activity" || arg == "--topic" || arg == "--language") && i + 1 < args.size()) {
      ++i;
      continue;
    }
    if (arg == "--isapp") continue;
    if (arg == "--size" && i + 1 < args.size())
      size = args[++i];
    else if (arg.rfind("--size=", 0) == 0)
      size = arg.substr(7);
    else {
      // Drops any size already read; parseSize() may also have stored a width before the height
      // failed. An option that lacks its value, such as a final --size, ends up here too.
      options = LaunchOptions{};
      options.error = "unknown argument: " + arg;
      return options;
    }
    if (!parseSize(size, options)) {
      options = LaunchOptions{};
      options.error = "not a window size: " + size;
      return options;
    }
  }
  return options;
}

}  // namespace platform
