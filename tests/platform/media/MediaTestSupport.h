#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Trace.h"

namespace mediatest {

using Bytes = std::vector<std::uint8_t>;

// A 16-bit PCM WAV file of a sine.
inline Bytes wav(double ms, int rate = 44100, int channels = 1, double hz = 440) {
  const auto frames = static_cast<std::uint32_t>(ms * rate / 1000);
  const std::uint32_t dataBytes = frames * channels * 2;
  Bytes b;
  b.reserve(44 + dataBytes);
  auto put = [&b](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto tag = [&b](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
  };
  tag("RIFF");
  put(36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);
  put(channels, 2);
  put(rate, 4);
  put(rate * channels * 2, 4);
  put(channels * 2, 2);
  put(16, 2);
  tag("data");
  put(dataBytes, 4);
  for (std::uint32_t f = 0; f < frames; ++f) {
    const auto v = static_cast<std::int16_t>(std::lround(12000 * std::sin(2 * M_PI * hz * f / rate)));
    for (int c = 0; c < channels; ++c) put(static_cast<std::uint16_t>(v), 2);
  }
  return b;
}

// 0.5 s of a 440 Hz sine as MPEG-1 layer III, mono, with the encoder's "Info" header; made with
// `sox -n -r 44100 -c 1 t.wav synth 0.5 sine 440 vol 0.5 && lame -m m t.wav tone.mp3`.
inline Bytes toneMp3() {
  const auto path = std::filesystem::path(__FILE__).parent_path() / "data" / "tone.mp3";
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Collects the developer trace for the life of the object.
struct TraceCapture {
  TraceCapture() {
    platform::Trace::setSink([this](const std::string& line) { lines.push_back(line); });
  }
  ~TraceCapture() { platform::Trace::setSink({}); }
  bool contains(const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;
};

}  // namespace mediatest
