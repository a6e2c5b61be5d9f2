/*
 * Decodes generated WAV data and a recorded MP3 tone, whole and damaged, and checks that each
 * input gives either audio of the right length or an error text, not both. Small helpers cut, pad
 * or tag the bytes to make the damaged variants. The last test follows the same failure through
 * Sound, where it must show in the trace and give way to a later good load.
 */
#include <gtest/gtest.h>

#include <random>

#include "MediaTestSupport.h"
#include "platform/media/AudioDecoder.h"
#include "platform/media/Sound.h"

using mediatest::Bytes;
using platform::AudioDecoder;

namespace {

// Works on its own copy. A size beyond the end would pad with zeros instead of cutting, so callers
// pass less than the full length.
Bytes cut(Bytes b, std::size_t size) {
  b.resize(size);
  return b;
}

// The start of the last whole frame but two: a cut there leaves only whole frames.
std::size_t frameBoundaryNearTheEnd(const Bytes& mp3) {
  std::size_t found = 0, seen = 0;
  // Walks backwards and takes the third place where the first three bytes of the file recur,
  // treating them as a frame header. Starting 4 bytes before the end keeps i + 2 in range, which
  // needs a file of at least 4 bytes.
  for (std::size_t i = mp3.size() - 4; i > mp3.size() / 2 && seen < 3; --i)
    if (mp3[i] == mp3[0] && mp3[i + 1] == mp3[1] && mp3[i + 2] == mp3[2]) found = i, ++seen;
  return found;
}

Bytes garbage(std::size_t n, unsigned seed) {
  // The fixed seed makes the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(seed);
  Bytes b(n);
  for (auto& v : b) v = static_cast<std::uint8_t>(random());
  return b;
}

Bytes withTrailer(Bytes b, const std::string& trailer) {
  b.insert(b.end(), trailer.begin(), trailer.end());
  return b;
}

}  // namespace

TEST(AudioDecoder, WholeFilesDecodeAndDamagedOnesAreErrors) {
  const Bytes mp3 = mediatest::toneMp3();
  ASSERT_GT(mp3.size(), 1000u);
  // ID3 sizes carry 7 bits per byte, so 0, 0, 0x7f, 0x7f claims 127 * 128 + 127 = 16383 bytes of
  // tag.
  Bytes id3Past = {'I', 'D', '3', 4, 0, 0, 0, 0, 0x7f, 0x7f};
  id3Past.insert(id3Past.end(), mp3.begin(), mp3.end());
  // This tag states a size of 4 and holds just the 4 bytes TIT2, so the sound starts right behind
  // them.
  Bytes id3Tagged = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 4, 'T', 'I', 'T', '2'};
  id3Tagged.insert(id3Tagged.end(), mp3.begin(), mp3.end());

  struct Case {
    const char* name;
    Bytes bytes;
    double lengthMs;  // < 0: an error
  };
  const std::vector<Case> cases = {
      {"mp3", mp3, 500},
      {"mp3 behind an ID3 tag", id3Tagged, 500},
      {"mp3 with a trailing tag", withTrailer(mp3, std::string("TAG") + std::string(125, ' ')), 500},
      {"mono wav", mediatest::wav(250), 250},
      {"stereo wav at 22.05 kHz", mediatest::wav(400, 22050, 2), 400},
      {"mp3 cut in a frame", cut(mp3, mp3.size() / 2 + 7), -1},
      {"mp3 cut between frames", cut(mp3, frameBoundaryNearTheEnd(mp3)), -1},
      {"mp3 header only", cut(mp3, 3), -1},
      {"ID3 tag longer than the file", id3Past, -1},
      {"wav cut short", cut(mediatest::wav(250), 3000), -1},
      {"garbage", garbage(5000, 1), -1},
      {"garbage starting like a frame", withTrailer({0xFF, 0xFB, 0x90, 0x64}, std::string(300, 'x')), -1},
      {"text", withTrailer({}, "<html>404 Not Found</html>"), -1},
      {"empty", {}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto result = AudioDecoder::decode(c.bytes);
    if (c.lengthMs < 0) {
      EXPECT_EQ(result.audio, nullptr);
      EXPECT_FALSE(result.error.empty());
    } else {
      ASSERT_NE(result.audio, nullptr) << result.error;
      EXPECT_NEAR(result.audio->lengthMs(), c.lengthMs, 1);
    }
  }
}

TEST(AudioDecoder, ASoundThatFailsToDecodeSaysSoInTheTrace) {
  mediatest::TraceCapture trace;
  platform::Sound sound;
  const Bytes mp3 = mediatest::toneMp3();
  EXPECT_FALSE(sound.loadCompressedData(cut(mp3, mp3.size() - 100)));
  EXPECT_TRUE(sound.failed());
  EXPECT_EQ(sound.length(), 0);
  EXPECT_TRUE(trace.contains("cut short")) << ::testing::PrintToString(trace.lines);

  // A good load on the same object must clear the failed state left by the previous one.
  EXPECT_TRUE(sound.loadCompressedData(mp3));
  EXPECT_FALSE(sound.failed());
  EXPECT_NEAR(sound.length(), 500, 1);
}
