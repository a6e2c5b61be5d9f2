#pragma once

#include <vector>

namespace platform {

// Where a microphone's samples come from: SDL's audio capture, or a made signal in tests.
class MicrophoneSource {
 public:
  virtual ~MicrophoneSource() = default;
  // Starts capturing mono samples at `rateHz`; false when the device cannot.
  virtual bool open(int rateHz) = 0;
  virtual void close() = 0;
  // Main thread: appends the samples captured since the last read, 32-bit float in [-1, 1].
  virtual void read(std::vector<float>& samples) = 0;
};

}  // namespace platform
