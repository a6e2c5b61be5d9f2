#pragma once

#include <cstdint>

#include "platform/media/MicrophoneSource.h"

namespace platform {

// The default capture device through SDL. SDL queues what the device records on its own thread;
// read() takes it from the queue.
class SdlMicrophoneSource : public MicrophoneSource {
 public:
  ~SdlMicrophoneSource() override;
  // Whether SDL has a capture device to open.
  static bool available();

  bool open(int rateHz) override;
  void close() override;
  void read(std::vector<float>& samples) override;

 private:
  std::uint32_t _device = 0;
};

}  // namespace platform
