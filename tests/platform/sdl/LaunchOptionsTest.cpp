/*
 * Checks how a window size is read from command-line arguments, in both spellings of the option,
 * and that malformed input is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/LaunchOptions.h"

using platform::LaunchOptions;

TEST(LaunchOptions, WindowSizeFromTheCommandLine) {
  struct Case {
    std::vector<std::string> args;
    int width, height;
    bool understood;
  };
  // Refused input leaves the size at 0 by 0, just as when no size is given, so only `error` tells
  // the two apart.
  const std::vector<Case> cases = {
      {{}, 0, 0, true},
      {{"--size", "320x200"}, 320, 200, true},
      {{"--size=1024X768"}, 1024, 768, true},
      {{"--size"}, 0, 0, false},
      {{"--size", "320"}, 0, 0, false},
      {{"--size", "0x200"}, 0, 0, false},
      {{"--size", "-320x200"}, 0, 0, false},
      {{"--size", "320x200px"}, 0, 0, false},
      {{"--size", "99999x200"}, 0, 0, false},
      {{"--fullscreen"}, 0, 0, false},
  };
  for (const auto& c : cases) {
    const auto options = LaunchOptions::parse(c.args);
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(options.error.empty(), c.understood) << options.error;
    EXPECT_EQ(options.width, c.width);
    EXPECT_EQ(options.height, c.height);
  }
}
