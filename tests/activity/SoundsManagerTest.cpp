/*
 * Plays sounds through the SoundsManager singleton and checks how muting, unmuting and stopping
 * act on the channels it returns. Sounds come from two sources: WAV files served by a local
 * server, which have a URL, and WAV bytes loaded from memory, which have none. That difference
 * matters because the manager keeps one latest channel per source. Fades run on a virtual clock
 * and are compared with the curve computed by eased.
 */
#include "activity/SoundsManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/LoopbackServer.h"
#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/net/URLRequest.h"

namespace {

// Has to match the length of the manager's fade, since both the expected curve and the waiting
// times are built on it.
constexpr double FADE_MS = 2000;

// A mono 16-bit WAV file of a quiet tone, `seconds` long.
std::vector<std::uint8_t> wavFile(double seconds) {
  const std::uint32_t rate = 22050;
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  std::vector<std::uint8_t> out;
  // WAV numbers are little-endian, so the lowest byte is pushed first whatever the byte order of
  // the machine.
  auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i))); };
  auto u16 = [&](std::uint16_t v) { out.push_back(std::uint8_t(v)); out.push_back(std::uint8_t(v >> 8)); };
  auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(t[i])); };
  // The size field leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
  // data chunk's header make 36, plus 2 bytes per frame.
  tag("RIFF"); u32(36 + frames * 2); tag("WAVE");
  // In order: a 16-byte chunk, PCM, one channel, the sample rate, the bytes per second, 2 bytes
  // per frame and 16 bits per sample.
  tag("fmt "); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
  tag("data"); u32(frames * 2);
  // The peak of 800 is far below the 16-bit limit of 32767, so the conversion cannot overflow.
  for (std::uint32_t i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>(std::int16_t(800 * std::sin(i * 0.06))));
  return out;
}

std::shared_ptr<platform::Sound> packagedSound(double seconds) {
  auto sound = std::make_shared<platform::Sound>();
  auto bytes = wavFile(seconds);
  EXPECT_TRUE(sound->loadCompressedData(bytes));
  return sound;
}

class SoundsManagerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test runs that happen at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("sounds_manager_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const char* name : {"chat.wav", "chien.wav"}) {
      // Six seconds outlast the longest fade test, which mutes and unmutes for about four, so a
      // channel still counts as playing at its end.
      auto bytes = wavFile(6);
      std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    }
    // Started only after the files exist, and deleted before the folder is removed.
    server = new LoopbackServer(folder.string());
  }
  static void TearDownTestSuite() {
    delete server;
    std::filesystem::remove_all(folder);
  }
  void SetUp() override {
    platform::AudioOutput::instance().setMode(platform::AudioOutput::Mode::Silent);
    platform::Runtime::instance().useVirtualClock();
    SoundsManager::resetForTests();
    platform::Trace::setSink([this](const std::string& line) { trace.push_back(line); });
  }
  void TearDown() override {
    platform::Trace::setSink({});
    SoundsManager::resetForTests();
  }

  // A recording from the content server, known by its URL.
  std::shared_ptr<platform::Sound> recording(const std::string& name) {
    auto sound = std::make_shared<platform::Sound>();
    sound->load(platform::URLRequest(server->url(name)));
    // The deadline uses the real clock, since the virtual one moves only when told to and the
    // transfer takes real time.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (sound->length() == 0 && !sound->failed() && std::chrono::steady_clock::now() < deadline) {
      // Loading makes progress while the runtime is advanced, so the loop turns it in small steps
      // between the short sleeps.
      platform::Runtime::instance().advance(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GT(sound->length(), 0) << name;
    return sound;
  }
  void advance(double ms) { platform::Runtime::instance().advance(ms); }

  static inline std::filesystem::path folder;
  static inline LoopbackServer* server = nullptr;
  std::vector<std::string> trace;
};

// The exponential ease-out the fades follow.
double eased(double from, double to, double ms) {
  // At 200 ms of 2000, k is 0.1 and 2 to the power of -1 is 0.5, so a fade from 1 to 0 is already
  // at 0.5. From the full time on, the target itself is returned, because the power never quite
  // reaches 0.
  double k = std::min(ms / FADE_MS, 1.0);
  return k >= 1 ? to : from + (to - from) * (1 - std::pow(2, -10 * k));
}

TEST_F(SoundsManagerTest, IsASingleton) {
  EXPECT_EQ(&SoundsManager::get_instance(), &SoundsManager::get_instance());
  try {
    SoundsManager other;
    FAIL() << "a second SoundsManager was made";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Error: SoundsManager is a singleton! ... call instance() instead.");
  }
}

TEST_F(SoundsManagerTest, MuteFadesAPlayingSoundOutOverTwoSecondsAndBack) {
  struct Case {
    double requested;
  };
  const double checkpoints[] = {200, 600, 1000, 2000};
  for (Case c : {Case{1.0}, Case{0.3}}) {
    SetUp();
    auto word = recording("chat.wav");
    SoundsManager& sounds = SoundsManager::get_instance();
    auto channel = sounds.playSound(*word, c.requested);
    ASSERT_TRUE(channel);
    EXPECT_DOUBLE_EQ(channel->volume(), c.requested);

    sounds.muteAll(true);
    double elapsed = 0;
    for (double at : checkpoints) {
      // The checkpoints are counted from the start of the fade, so only the difference is
      // advanced: 200, then 400, 400 and 1000.
      advance(at - elapsed);
      elapsed = at;
      // The tolerance is scaled by the requested volume, so the quieter row is held to the same
      // relative precision.
      EXPECT_NEAR(channel->volume(), eased(c.requested, 0, at), 0.03 * c.requested) << "muting, " << at << " ms";
    }
    // One more frame lets the last step of the fade run, after which the volume must be exact and
    // not merely close.
    advance(platform::Runtime::FRAME_MS);
    EXPECT_DOUBLE_EQ(channel->volume(), 0);
    EXPECT_TRUE(channel->playing()) << "a fade is no stop";

    sounds.muteAll(false);
    elapsed = 0;
    for (double at : checkpoints) {
      advance(at - elapsed);
      elapsed = at;
      EXPECT_NEAR(channel->volume(), eased(0, c.requested, at), 0.03 * c.requested) << "unmuting, " << at << " ms";
    }
    advance(platform::Runtime::FRAME_MS);
    // Unmuting must lead back to the volume asked for, 0.3 in the second row, and not to full
    // volume.
    EXPECT_DOUBLE_EQ(channel->volume(), c.requested);
  }
}

TEST_F(SoundsManagerTest, ASoundStartsAtTheCurrentMasterVolume) {
  SoundsManager& sounds = SoundsManager::get_instance();
  auto word = recording("chat.wav");
  auto effect = packagedSound(6);
  sounds.muteAll(true);
  EXPECT_EQ(sounds.masterVolume(), 0);

  auto silent = sounds.playSound(*effect);
  EXPECT_EQ(silent->volume(), 0);
  // Waiting shows that the channel has no fade of its own under way that would lift it from 0.
  advance(500);
  EXPECT_EQ(silent->volume(), 0);

  auto earlier = sounds.playSound(*word);
  sounds.muteAll(false);
  // Only 100 of the 2000 ms have passed: the earlier channel is at about 0.29 on the curve, while
  // the master factor already has its final value for new sounds.
  advance(100);
  auto loud = sounds.playSound(*effect, 0.8);
  EXPECT_DOUBLE_EQ(loud->volume(), 0.8) << "no fade for a sound started after unmuting";
  EXPECT_LT(earlier->volume(), 1.0) << "the earlier channel is still fading up";
}

TEST_F(SoundsManagerTest, StopAndMuteReachOnlyTheLatestChannelOfEachSource) {
  SoundsManager& sounds = SoundsManager::get_instance();
  auto word = recording("chien.wav");
  auto right = packagedSound(6);
  auto wrong = packagedSound(6);

  auto firstWord = sounds.playSound(*word);
  auto secondWord = sounds.playSound(*word);
  auto rightChannel = sounds.playSound(*right, 0.3);
  // Packaged sounds have no URL: "wrong" takes the one entry they share.
  auto wrongChannel = sounds.playSound(*wrong);

  sounds.muteAll(true);
  advance(FADE_MS + platform::Runtime::FRAME_MS);
  // The second play of the same URL took over its entry, so the first channel is out of reach and
  // keeps its volume.
  EXPECT_EQ(firstWord->volume(), 1);
  EXPECT_EQ(rightChannel->volume(), 0.3);
  EXPECT_EQ(secondWord->volume(), 0);
  EXPECT_EQ(wrongChannel->volume(), 0);

  sounds.stopAllSounds();
  EXPECT_TRUE(firstWord->playing());
  EXPECT_TRUE(rightChannel->playing());
  EXPECT_FALSE(secondWord->playing());
  EXPECT_FALSE(wrongChannel->playing());

  int registered = 0;
  // rfind with position 0 matches only at the start of the line, which makes it a prefix test. The
  // four plays must give two such lines, so replacing the channel of an existing entry is not
  // traced as a registration.
  for (const auto& line : trace) registered += line.rfind("SoundsManager --> registering: ", 0) == 0;
  EXPECT_EQ(registered, 2) << "one entry per URL and one for every packaged sound";
}

TEST_F(SoundsManagerTest, MuteBeforeAnySoundOnlySetsTheFactor) {
  SoundsManager& sounds = SoundsManager::get_instance();
  sounds.muteAll(true);
  // With no channel registered, both calls must cope with an empty collection.
  sounds.stopAllSounds();
  EXPECT_EQ(sounds.masterVolume(), 0);
  sounds.muteAll(false);
  EXPECT_EQ(sounds.masterVolume(), 1);
}

}  // namespace
