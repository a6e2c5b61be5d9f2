/*
 * Plays loaded and generated sounds and checks when they complete, what they ask for and how loud
 * they are. One fixture plays silently on a virtual clock, so a test moves time itself and can
 * compare completion times exactly. The other plays through an SDL_mixer device in real time and
 * has to turn the main loop until something happens or a deadline passes. The runtime and the
 * audio output are single shared objects: each fixture sets the output's mode before a test and
 * returns it to automatic afterwards.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <chrono>
#include <functional>
#include <list>
#include <thread>

#include "MediaTestSupport.h"
#include "platform/core/Runtime.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/PlayLog.h"
#include "platform/media/SampleDataEvent.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/tween/Tween.h"

using platform::AudioOutput;
using platform::Event;
using platform::Runtime;
using platform::SampleDataEvent;
using platform::Scope;
using platform::Sound;
using platform::SoundChannel;

namespace {

// The length of one sample frame at 44.1 kHz, about 0.0227 ms; a block of 8192 frames lasts about
// 186 ms.
constexpr double FRAME_MS = 1000.0 / 44100;

// Time passes here only when a test calls advance(), so waiting for seconds of sound costs no real
// time and the results do not depend on the machine's load.
class SoundOnTheClock : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.useVirtualClock();
    AudioOutput::instance().setMode(AudioOutput::Mode::Silent);
  }
  void TearDown() override { AudioOutput::instance().setMode(AudioOutput::Mode::Automatic); }

  // Records the clock reading of each completion of the channel.
  std::vector<double>& watch(SoundChannel& channel, const Scope& owner) {
    auto& times = completions.emplace_back();
    channel.on(Event::SOUND_COMPLETE, owner, [&times, this](Event&) { times.push_back(rt.now()); });
    return times;
  }

  Runtime& rt = Runtime::instance();
  // A list and not a vector: watch() hands out references to its elements and its listeners keep
  // them, and those must stay valid when a later call adds another element.
  std::list<std::vector<double>> completions;
};

// The device path, on SDL's dummy driver: its audio thread consumes sound in real time.
class SoundOnTheDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.useVirtualClock();
    AudioOutput::instance().setMode(AudioOutput::Mode::Device);
    // A fatal failure in SetUp skips the test body, so no test runs against a missing device;
    // TearDown still runs.
    ASSERT_TRUE(AudioOutput::instance().playsThroughDevice()) << AudioOutput::instance().openError();
  }
  void TearDown() override { AudioOutput::instance().setMode(AudioOutput::Mode::Automatic); }

  // Runs the main loop until the condition holds or the given real time is over. The deadline uses
  // the steady clock because the device works in real time while the runtime's own clock is
  // virtual. The condition is asked once more at the end, so something that came true in the last
  // turn still counts.
  bool turnUntil(const std::function<bool()>& done, double ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(ms);
    while (!done() && std::chrono::steady_clock::now() < end) {
      rt.turn();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }

  Runtime& rt = Runtime::instance();
};

}  // namespace

TEST_F(SoundOnTheClock, ChannelsCompleteAfterTheirLengthAndNeverOnceStopped) {
  Sound sound;
  ASSERT_TRUE(sound.loadCompressedData(mediatest::wav(250)));
  struct Case {
    const char* name;
    double startMs;
    int loops;
    double stopAt;          // < 0: not stopped
    double releaseOwnerAt;  // < 0: the listener's owner lives on
    double completesAt;     // < 0: no completion
  };
  // Each pass runs from the start point to the end, and loops counts the extra passes. Two loops
  // of the 250 ms sound end at 3 * 250 = 750; one loop from 100 ends at 2 * (250 - 100) = 300. A
  // start past the end leaves nothing to play and completes at 0.
  const std::vector<Case> cases = {
      {"whole sound", 0, 0, -1, -1, 250},
      {"from a start point", 100, 0, -1, -1, 150},
      {"looped twice more", 0, 2, -1, -1, 750},
      {"loops go back to the start point", 100, 1, -1, -1, 300},
      {"start point past the end", 400, 0, -1, -1, 0},
      {"stopped while playing", 0, 0, 100, -1, -1},
      {"stopped at once", 0, 0, 0, -1, -1},
      {"stopped after its end changes nothing", 0, 0, 300, -1, 250},
      {"listener's owner released", 0, 0, -1, 100, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Restarts the clock for each case, since the expected times count from zero.
    rt.useVirtualClock();
    Scope owner;
    auto channel = sound.play(c.startMs, c.loops);
    ASSERT_NE(channel, nullptr);
    // The listener can only be added once play() has returned, so even a sound with nothing to
    // play has to complete on a later turn to be heard.
    auto& times = watch(*channel, owner);
    if (c.stopAt >= 0) rt.callLater(owner, c.stopAt, [&] { channel->stop(); });
    // The timer that releases the owner needs a scope of its own, so that it does not belong to
    // the scope it releases.
    Scope releaser;
    if (c.releaseOwnerAt >= 0) rt.callLater(releaser, c.releaseOwnerAt, [&] { owner.release(); });
    EXPECT_TRUE(times.empty()) << "completed inside play()";
    // Well past the longest case, 750 ms, so a second completion would show as an extra entry.
    rt.advance(2000);
    if (c.completesAt < 0) {
      EXPECT_TRUE(times.empty());
    } else {
      ASSERT_EQ(times.size(), 1u);
      EXPECT_NEAR(times[0], c.completesAt, 0.001);
    }
    EXPECT_FALSE(channel->playing());
  }
}

TEST_F(SoundOnTheClock, APlayingChannelNeedsNoOwnerAndReportsItsPosition) {
  Sound sound;
  ASSERT_TRUE(sound.loadCompressedData(mediatest::wav(250)));
  Scope owner;
  int completed = 0;
  {
    // From 50 ms with one loop, each of the two passes lasts 200 ms, 400 ms in all. After 30 ms
    // the position is 50 + 30 = 80; at 230 ms the second pass is again 30 ms old, so it is 80 once
    // more.
    auto channel = sound.play(50, 1);
    channel->on(Event::SOUND_COMPLETE, owner, [&](Event&) { ++completed; });
    rt.advance(30);
    EXPECT_NEAR(channel->position(), 80, 0.001);
    rt.advance(200);  // 30 ms into the second pass
    EXPECT_NEAR(channel->position(), 80, 0.001);
  }
  // The test's own handle to the channel went with the block above, at 230 of 400 ms. The sound
  // must still play on and complete, once.
  rt.advance(1000);
  EXPECT_EQ(completed, 1);
}

TEST_F(SoundOnTheClock, ASoundWithoutSamplesPlaysAsSilence) {
  const std::vector<std::uint8_t> garbage(64, 0x42);
  struct Case {
    const char* name;
    bool load;
  };
  for (const Case& c : std::vector<Case>{{"failed to load", true}, {"never loaded", false}}) {
    SCOPED_TRACE(c.name);
    rt.useVirtualClock();
    mediatest::TraceCapture trace;
    Sound sound;
    if (c.load) {
      EXPECT_FALSE(sound.loadCompressedData(garbage));
    }
    Scope owner;
    auto channel = sound.play();
    ASSERT_NE(channel, nullptr);
    auto& times = watch(*channel, owner);
    EXPECT_TRUE(times.empty());
    // Runs what is due now without moving the clock: the completion comes at time 0, but on a turn
    // after play().
    rt.advance(0);
    EXPECT_EQ(times, std::vector<double>{0});
    EXPECT_EQ(sound.length(), 0);
  }
}

TEST_F(SoundOnTheClock, ThePlayLogHearsEveryPlayByItsSourceWhileObserved) {
  std::vector<std::string> sources;
  platform::PlayLog::setObserver([&](const std::string& source) { sources.push_back(source); });
  auto packaged = Sound::fromPackage("common/correct.mp3");
  ASSERT_GT(packaged->length(), 0);
  packaged->play();
  Sound never;
  never.play();
  packaged->play();
  // The observer writes into a local vector, so it is removed before that goes away. The play
  // after it must leave no entry: four plays, three sources.
  platform::PlayLog::setObserver({});
  packaged->play();
  EXPECT_EQ(sources, (std::vector<std::string>{"common/correct.mp3", "", "common/correct.mp3"}));
}

TEST_F(SoundOnTheClock, AGeneratedSoundAsksForSamplesUntilAShortAnswer) {
  struct Case {
    const char* name;
    std::vector<std::size_t> answers;  // frames given to each request
    std::vector<double> positions;     // of the requests
    double completesAt;
  };
  // A request takes up to 8192 frames. An answer of 2048 or more keeps the sound going, a shorter
  // one is still played and then ends it. With 8192, 2048 and 2047 the requests come at 0, 8192
  // and 10240, and the sound ends after 12287 frames, about 279 ms.
  const std::vector<Case> cases = {
      {"three blocks and a short one", {8192, 8192, 8192, 1000}, {0, 8192, 16384, 24576}, (3 * 8192 + 1000) * FRAME_MS},
      {"the smallest full block goes on", {8192, 2048, 2047}, {0, 8192, 10240}, (8192 + 2048 + 2047) * FRAME_MS},
      {"nothing at all", {0}, {0}, 0},
      {"more than asked is cut to a block", {9000, 0}, {0, 8192}, 8192 * FRAME_MS},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rt.useVirtualClock();
    Scope owner;
    Sound sound;
    std::vector<double> positions;
    // Having a listener for sample data is what makes a sound without loaded data a generated one.
    // Positions count frames, not milliseconds.
    sound.on(SampleDataEvent::SAMPLE_DATA, owner, [&](Event& e) {
      auto& request = *e.as<SampleDataEvent>();
      positions.push_back(request.position);
      // Requests beyond the listed answers get nothing, which ends the sound, so an unexpected
      // request shows up in the positions instead of going on without end.
      const std::size_t frames = positions.size() <= c.answers.size() ? c.answers[positions.size() - 1] : 0;
      // Samples are interleaved in stereo: two floats make one frame.
      for (std::size_t i = 0; i < frames; ++i) request.data.insert(request.data.end(), {0.5f, -0.5f});
    });
    auto channel = sound.play();
    ASSERT_NE(channel, nullptr);
    auto& times = watch(*channel, owner);
    EXPECT_TRUE(positions.empty()) << "asked inside play()";
    rt.advance(5000);
    EXPECT_EQ(positions, c.positions);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times[0], c.completesAt, 0.01);
  }
}

TEST_F(SoundOnTheClock, AStoppedGeneratedSoundAsksNoMore) {
  Scope owner;
  Sound sound;
  int requests = 0;
  sound.on(SampleDataEvent::SAMPLE_DATA, owner, [&](Event& e) {
    ++requests;
    // A full block, 8192 frames of two floats, so only stop() can end the sound. The third request
    // would be due at about 372 ms, after the stop below.
    e.as<SampleDataEvent>()->data.assign(2 * 8192, 0.0f);
  });
  auto channel = sound.play();
  auto& times = watch(*channel, owner);
  rt.advance(300);  // 0, 186 ms
  EXPECT_EQ(requests, 2);
  channel->stop();
  rt.advance(2000);
  EXPECT_EQ(requests, 2);
  EXPECT_TRUE(times.empty());
}

TEST_F(SoundOnTheClock, VolumeIsANumericPropertyThatTweensCanMove) {
  Sound sound;
  ASSERT_TRUE(sound.loadCompressedData(mediatest::wav(250)));
  auto channel = sound.play(0, 0, {0.3, 0});
  EXPECT_DOUBLE_EQ(channel->volume(), 0.3);
  struct Case {
    const char* name;
    double set;
    double volume;
  };
  // Values outside 0 to 1 are accepted and brought to the nearer end: setNumber() still returns
  // true for 1.5 and -2. Only an unknown property name returns false.
  for (const Case& c : std::vector<Case>{{"halfway", 0.5, 0.5}, {"silent", 0, 0}, {"above full", 1.5, 1}, {"below silent", -2, 0}}) {
    EXPECT_TRUE(channel->setNumber("volume", c.set)) << c.name;
    EXPECT_DOUBLE_EQ(*channel->getNumber("volume"), c.volume) << c.name;
    EXPECT_DOUBLE_EQ(channel->soundTransform().volume, c.volume) << c.name;
  }
  EXPECT_FALSE(channel->setNumber("alpha", 1));
  EXPECT_FALSE(channel->getNumber("alpha").has_value());
}

TEST_F(SoundOnTheDevice, CompletionReachesTheMainThreadAndAStopSendsNone) {
  Sound sound;
  ASSERT_TRUE(sound.loadCompressedData(mediatest::wav(120)));
  Scope owner;
  const auto mainThread = std::this_thread::get_id();
  struct Case {
    const char* name;
    bool stop;
  };
  // The cases share one Sound, so the last one also shows that a stopped channel leaves it fit to
  // be played again.
  for (const Case& c : std::vector<Case>{{"played to its end", false}, {"stopped", true}, {"played again", false}}) {
    SCOPED_TRACE(c.name);
    auto channel = sound.play();
    ASSERT_NE(channel, nullptr);
    int completed = 0;
    std::thread::id heardOn;
    channel->on(Event::SOUND_COMPLETE, owner, [&](Event&) {
      ++completed;
      heardOn = std::this_thread::get_id();
    });
    if (c.stop) {
      channel->stop();
      // The sound lasts 120 ms, so 400 ms gives a stray completion ample time to arrive.
      EXPECT_FALSE(turnUntil([&] { return completed > 0; }, 400));
    } else {
      EXPECT_TRUE(turnUntil([&] { return completed > 0; }, 3000));
      EXPECT_EQ(heardOn, mainThread);
    }
    EXPECT_FALSE(channel->playing());
    EXPECT_FALSE(AudioOutput::instance().busy());
  }
}

TEST_F(SoundOnTheDevice, VolumeReachesTheMixerWhilePlaying) {
  Sound sound;
  ASSERT_TRUE(sound.loadCompressedData(mediatest::wav(2000)));
  auto channel = sound.play(0, 0, {0.25, 0});
  // Reads the volumes from SDL_mixer itself. An argument of -1 asks for the channel count or the
  // volume without changing it. The mixer's scale ends at 128, so 0.25 reads as 32 and 0.75 as 96.
  auto mixerVolumes = [] {
    std::vector<int> volumes;
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
      if (Mix_Playing(c)) volumes.push_back(Mix_Volume(c, -1));
    return volumes;
  };
  EXPECT_EQ(mixerVolumes(), std::vector<int>{32});
  channel->setVolume(0.75);
  EXPECT_EQ(mixerVolumes(), std::vector<int>{96});
  channel->setNumber("volume", 0);
  EXPECT_EQ(mixerVolumes(), std::vector<int>{0});
  // The mute fade: back to full over 2 s with an exponential ease-out, half way after 200 ms.
  platform::Tween::to(*channel, 2, {{"volume", 1.0}});
  // The tween runs on the virtual clock, so its 2 s pass here at once while the 2 s sound is still
  // playing on the device. The curve is 1 - 2^(-10t): at t = 200 / 2000 = 0.1 it gives 1 - 1/2 =
  // 0.5, which the mixer holds as 64.
  rt.advance(200);
  EXPECT_NEAR(channel->volume(), 0.5, 0.01);
  EXPECT_EQ(mixerVolumes(), std::vector<int>{64});
  rt.advance(1800);
  EXPECT_EQ(mixerVolumes(), std::vector<int>{128});
  channel->stop();
  EXPECT_TRUE(turnUntil([] { return !AudioOutput::instance().busy(); }, 1000));
}

TEST_F(SoundOnTheDevice, AGeneratedSoundIsFedOnTheMainThreadAndEnds) {
  Scope owner;
  Sound sound;
  const auto mainThread = std::this_thread::get_id();
  std::vector<double> positions;
  bool offThread = false;
  sound.on(SampleDataEvent::SAMPLE_DATA, owner, [&](Event& e) {
    auto& request = *e.as<SampleDataEvent>();
    // Remembers one call from another thread for good, however many correct ones follow.
    offThread = offThread || std::this_thread::get_id() != mainThread;
    positions.push_back(request.position);
    // The first answer, 4410 frames (100 ms), is long enough to be followed by a second request,
    // at position 4410. The second, 100 frames, is short and ends the sound.
    request.data.assign(2 * (positions.size() == 1 ? 4410 : 100), 0.25f);
  });
  auto channel = sound.play();
  ASSERT_NE(channel, nullptr);
  bool completed = false;
  channel->on(Event::SOUND_COMPLETE, owner, [&](Event&) { completed = true; });
  EXPECT_TRUE(turnUntil([&] { return completed; }, 3000));
  EXPECT_EQ(positions, (std::vector<double>{0, 4410}));
  EXPECT_FALSE(offThread);
}
