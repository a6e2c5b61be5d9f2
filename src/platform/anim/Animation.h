#pragma once

#include <string>
#include <vector>

namespace platform {

// A named sequence of sheet frames, shown at `rate` entries per second; a frame held for two
// entries is listed twice.
struct Animation {
  std::string name;
  std::vector<int> frames;
  bool loop = true;
  double rate = 30;

  double durationMs() const { return rate > 0 ? frames.size() * 1000.0 / rate : 0; }
};

}  // namespace platform
