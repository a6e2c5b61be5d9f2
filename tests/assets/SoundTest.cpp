/*
 * Decodes the packaged effect sounds with SDL_mixer and judges them by length, loudness and rate
 * of sign changes, not by comparing bytes. The PackagedSounds suite opens the audio device once
 * before its first test, and each test builds a Decoded and measures its samples. The device must
 * be open before a Decoded is made, because Mix_LoadWAV converts the sound to the format of the
 * open device.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "PackagedFiles.h"

namespace {

// Decodes a packaged MP3 through the same mixer the application plays it with, to mono samples.
class Decoded {
 public:
  explicit Decoded(const std::string& relative) {
    Mix_Chunk* chunk = Mix_LoadWAV(packaged::path(relative).c_str());
    // A failed load leaves loaded() false and the rate at 1, so seconds() gives 0 and does not
    // divide by zero; the tests assert loaded() first.
    if (!chunk) return;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    _rate = rate;
    const int16_t* data = reinterpret_cast<const int16_t*>(chunk->abuf);
    // alen counts bytes: 88200 bytes of 16-bit mono are 44100 frames, one second at 44100 Hz.
    size_t frames = chunk->alen / sizeof(int16_t) / channels;
    for (size_t i = 0; i < frames; ++i) _samples.push_back(data[i * channels] / 32768.0);
    Mix_FreeChunk(chunk);
    _loaded = true;
  }
  bool loaded() const { return _loaded; }
  double seconds() const { return _samples.size() / double(_rate); }
  double peak() const {
    double p = 0;
    for (double s : _samples) p = std::max(p, std::fabs(s));
    return p;
  }
  // Zero crossings per second over a part of the sound (fractions 0..1): twice its main pitch.
  double crossingsPerSecond(double from, double to) const {
    size_t a = size_t(from * _samples.size()), b = size_t(to * _samples.size());
    int crossings = 0;
    // Zero counts as positive, so a stretch of zeros adds no crossings; a 440 Hz tone gives about
    // 880 a second.
    for (size_t i = a + 1; i < b; ++i) crossings += (_samples[i - 1] < 0) != (_samples[i] < 0);
    return crossings / ((b - a) / double(_rate));
  }

 private:
  bool _loaded = false;
  int _rate = 1;
  std::vector<double> _samples;
};

class PackagedSounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    // Signed 16-bit samples are what Decoded casts the mixer's buffer to.
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }
};

TEST_F(PackagedSounds, CorrectIsAShortBrightChimeThatRises) {
  Decoded sound("common/correct.mp3");
  ASSERT_TRUE(sound.loaded()) << Mix_GetError();
  EXPECT_GT(sound.seconds(), 0.3);
  EXPECT_LT(sound.seconds(), 2.0);
  EXPECT_GT(sound.peak(), 0.3);
  double start = sound.crossingsPerSecond(0.0, 0.12), end = sound.crossingsPerSecond(0.3, 0.6);
  EXPECT_GT(start, 1500) << "a bright chime starts high";
  EXPECT_GT(end, start) << "and climbs";
}

TEST_F(PackagedSounds, WrongIsASoftLowBuzz) {
  Decoded sound("common/wrong.mp3");
  ASSERT_TRUE(sound.loaded()) << Mix_GetError();
  EXPECT_GT(sound.seconds(), 0.3);
  EXPECT_LT(sound.seconds(), 1.5);
  EXPECT_GT(sound.peak(), 0.1);
  EXPECT_LT(sound.peak(), 0.6) << "soft";
  EXPECT_LT(sound.crossingsPerSecond(0.1, 0.9), 800) << "low";
}

TEST_F(PackagedSounds, EmptyIsShortAndSilent) {
  Decoded sound("common/empty.mp3");
  ASSERT_TRUE(sound.loaded()) << Mix_GetError();
  EXPECT_LT(sound.seconds(), 0.5);
  // Exact zero is not required: samples up to 32 of 32768 pass.
  EXPECT_LT(sound.peak(), 0.001);
}

// The pronunciation exercise plays it in place of a recording that did not load.
TEST_F(PackagedSounds, ClickIsAShortAudibleClick) {
  Decoded sound("clips/click_snd/click.mp3");
  ASSERT_TRUE(sound.loaded()) << Mix_GetError();
  EXPECT_LT(sound.seconds(), 0.3);
  EXPECT_GT(sound.peak(), 0.3);
}

}  // namespace
