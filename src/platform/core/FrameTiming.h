#pragma once

#include <string>

namespace platform {

// Marks for the start-up and frame benchmarks: with TOLVINA_TIMING set in the environment, each
// mark is a trace line "timing: <what>" written the moment it happens; otherwise marks cost a test.
class FrameTiming {
 public:
  static bool on();
  static void mark(const std::string& what);
};

}  // namespace platform
