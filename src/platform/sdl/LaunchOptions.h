#pragma once

#include <string>
#include <vector>

namespace platform {

// The application's command line: `--size WxH` opens a window of that size instead of filling
// the screen. The launch parameters of one activity running by itself (`--activity NAME --topic
// KEY --language ID [--isapp]`) pass through to the host layer.
struct LaunchOptions {
  int width = 0;   // 0: full screen
  int height = 0;
  std::string error;  // empty when the line was understood

  static LaunchOptions parse(const std::vector<std::string>& args);
  static constexpr const char* USAGE = "usage: tolvina [--size WIDTHxHEIGHT] [--activity NAME --topic KEY --language ID [--isapp]]";
};

}  // namespace platform
