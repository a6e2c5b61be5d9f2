#pragma once

#include <cstddef>
#include <vector>

namespace platform {

// Sound decoded to what the output plays: 32-bit float, stereo, interleaved, 44.1 kHz.
struct DecodedAudio {
  static constexpr int RATE = 44100;
  static constexpr int CHANNELS = 2;

  std::vector<float> samples;

  std::size_t frames() const { return samples.size() / CHANNELS; }
  double lengthMs() const { return frames() * 1000.0 / RATE; }
};

}  // namespace platform
