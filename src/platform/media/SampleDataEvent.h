#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Event.h"

namespace platform {

// Raw samples, 32-bit float. From a microphone: mono samples just captured, `position` counting
// samples since capture began. To a generated sound: a request for sound from frame `position` on,
// which the listener answers by appending up to MAX_FRAMES stereo frames (left, right) to `data`,
// at 44.1 kHz; an answer of fewer than MIN_FRAMES frames is the sound's last.
class SampleDataEvent : public Event {
 public:
  static constexpr const char* SAMPLE_DATA = "sampleData";
  static constexpr std::size_t MAX_FRAMES = 8192;
  static constexpr std::size_t MIN_FRAMES = 2048;

  explicit SampleDataEvent(double position = 0, std::vector<float> data = {})
      : Event(SAMPLE_DATA), position(position), data(std::move(data)) {}

  double position;
  std::vector<float> data;
};

}  // namespace platform
