/*
 * Drives the microphone from a made-up signal source on a virtual clock and compares the samples,
 * activity changes and permission answers with what the signal and the clock predict. The fixture
 * installs a source, keeps a raw pointer to it for inspection and ties listeners to one scope,
 * whose release ends the listening. Capture and answers happen on turns of the loop, so the tests
 * advance the clock before they look. One test leaves the signal source aside and captures through
 * SDL in real time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <thread>

#include "MediaTestSupport.h"
#include "platform/core/Runtime.h"
#include "platform/media/ActivityEvent.h"
#include "platform/media/Microphone.h"
#include "platform/media/PermissionEvent.h"
#include "platform/media/SampleDataEvent.h"
#include "platform/media/SignalMicrophoneSource.h"

using platform::ActivityEvent;
using platform::Event;
using platform::Microphone;
using platform::PermissionEvent;
using platform::Runtime;
using platform::SampleDataEvent;
using platform::Scope;
using platform::SignalMicrophoneSource;

namespace {

class FakeMicrophone : public ::testing::Test {
 protected:
  void SetUp() override { rt.useVirtualClock(); }
  void TearDown() override {
    // The source and the environment variable belong to the whole process, so both are put back
    // before the next test.
    Microphone::setSource({});
    unsetenv("TOLVINA_MIC_PERMISSION");
  }

  // Installs the source; `source` sees it while the microphone holds it.
  std::shared_ptr<Microphone> install(std::unique_ptr<SignalMicrophoneSource> made) {
    // The raw pointer must be taken before the move. It dangles once the microphone lets its
    // source go, so tests read it just while that microphone is held.
    source = made.get();
    // A std::function needs a copyable callable and a unique_ptr is not one, hence the shared
    // wrapper. The first call moves the source out, and another call would return null.
    auto shared = std::make_shared<std::unique_ptr<SignalMicrophoneSource>>(std::move(made));
    Microphone::setSource([shared] { return std::move(*shared); });
    auto mic = Microphone::getMicrophone();
    // Level 0 keeps quiet passages flowing as samples. The test of the silence gate sets its own
    // level afterwards.
    mic->setSilenceLevel(0);
    return mic;
  }

  // Every sample heard, and whether their positions ran without a gap.
  struct Heard {
    std::vector<float> samples;
    bool contiguous = true;
    int events = 0;
  };
  void listen(Microphone& mic, Heard& heard) {
    mic.on(SampleDataEvent::SAMPLE_DATA, owner, [&heard](Event& e) {
      auto& data = *e.as<SampleDataEvent>();
      // A batch's position must equal the number of samples heard before it: after two batches of
      // 2205, the next one has to start at 4410. One gap or repeat leaves the flag false for good.
      heard.contiguous = heard.contiguous && data.position == static_cast<double>(heard.samples.size());
      heard.samples.insert(heard.samples.end(), data.data.begin(), data.data.end());
      ++heard.events;
    });
  }

  Runtime& rt = Runtime::instance();
  Scope owner;
  SignalMicrophoneSource* source = nullptr;
};

}  // namespace

TEST_F(FakeMicrophone, SamplesArriveAsEventsAtTheChosenRateAndGain) {
  const auto tone = mediatest::wav(2000, 44100, 1, 441);
  struct Case {
    const char* name;
    std::function<std::unique_ptr<SignalMicrophoneSource>()> make;
    int rateKHz;
    int rateHz;
    double gain;
    std::function<double(double t)> expected;  // the sample at t seconds
  };
  // Gain 50 leaves the signal alone and 100 doubles it, so 0.3 becomes 0.6 and a 0.8 sine reaches
  // 1.6 and is clamped to 1. The recording peaks at 12000 of 32768, the amplitude that the WAV
  // helper writes.
  const double pi2 = 2 * std::numbers::pi;
  const std::vector<Case> cases = {
      {"silence", [] { return SignalMicrophoneSource::silence(); }, 44, 44100, 50, [](double) { return 0.0; }},
      {"sine", [] { return SignalMicrophoneSource::sine(440, 0.5); }, 44, 44100, 50,
       [&](double t) { return 0.5 * std::sin(pi2 * 440 * t); }},
      {"sine at 8 kHz", [] { return SignalMicrophoneSource::sine(100, 0.25); }, 8, 8000, 50,
       [&](double t) { return 0.25 * std::sin(pi2 * 100 * t); }},
      {"gain 100 doubles", [] { return SignalMicrophoneSource::sine(440, 0.3); }, 22, 22050, 100,
       [&](double t) { return 0.6 * std::sin(pi2 * 440 * t); }},
      {"gain 0 silences", [] { return SignalMicrophoneSource::sine(440, 0.3); }, 11, 11025, 0, [](double) { return 0.0; }},
      {"loud sine is clipped", [] { return SignalMicrophoneSource::sine(50, 0.8); }, 5, 5512, 100,
       [&](double t) { return std::clamp(1.6 * std::sin(pi2 * 50 * t), -1.0, 1.0); }},
      {"a recording", [&] { return SignalMicrophoneSource::file(tone); }, 44, 44100, 50,
       [&](double t) { return 12000.0 / 32768 * std::sin(pi2 * 441 * t); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts the clock afresh for each case, so that one case's elapsed time does not carry over
    // into the next.
    rt.useVirtualClock();
    auto mic = install(c.make());
    mic->setRate(c.rateKHz);
    mic->setGain(c.gain);
    Heard heard;
    listen(*mic, heard);
    rt.advance(0);  // capture opens on the first turn after the listener came
    // Ten steps of 100 ms make one second, so about as many samples must arrive as the rate in
    // hertz. One percent is allowed for batches that do not divide evenly.
    for (int i = 0; i < 10; ++i) rt.advance(100);
    // The microphone is set in rounded kilohertz while the source runs at the exact rate: 22
    // stands for 22050 Hz, 5 for 5512 Hz.
    const int rateHz = source->rate();
    EXPECT_EQ(rateHz, c.rateHz);
    EXPECT_NEAR(heard.samples.size(), rateHz, rateHz / 100.0);
    EXPECT_TRUE(heard.contiguous);
    EXPECT_GE(heard.events, 10);
    double worst = 0;
    for (std::size_t i = 0; i < heard.samples.size(); ++i)
      worst = std::max(worst, std::abs(heard.samples[i] - c.expected(static_cast<double>(i) / rateHz)));
    EXPECT_LT(worst, 2e-3);
    // The listener refers to this pass's Heard, so it has to go before that object does.
    owner.release();
  }
}

TEST_F(FakeMicrophone, CapturesOnlyWhileSomeoneListens) {
  auto mic = install(SignalMicrophoneSource::sine(440, 0.5));
  rt.advance(100);
  EXPECT_FALSE(source->isOpen());
  EXPECT_FALSE(mic->busy());

  Heard heard;
  listen(*mic, heard);
  // The microphone counts as busy as soon as it has a listener, although the source opens on a
  // later turn.
  EXPECT_TRUE(mic->busy());
  rt.advance(100);
  EXPECT_TRUE(source->isOpen());

  owner.release();
  rt.advance(100);
  EXPECT_FALSE(source->isOpen());
  const auto heardBefore = heard.samples.size();
  rt.advance(500);
  EXPECT_EQ(heard.samples.size(), heardBefore);
  // Closing the capture does not replace the microphone: the same object is handed out again.
  EXPECT_EQ(Microphone::getMicrophone(), mic);
}

TEST_F(FakeMicrophone, SilenceLevelAndTimeoutGateTheSamples) {
  // Half a second of tone, then silence.
  auto mic = install(SignalMicrophoneSource::file(mediatest::wav(500, 44100, 1, 441)));
  mic->setRate(44);
  // Activity below 10 that lasts 300 ms counts as silence.
  mic->setSilenceLevel(10, 300);
  std::vector<std::pair<double, bool>> activity;
  mic->on(ActivityEvent::ACTIVITY, owner, [&](Event& e) { activity.emplace_back(rt.now(), e.as<ActivityEvent>()->activating); });
  Heard heard;
  listen(*mic, heard);
  rt.advance(0);
  // Thirty steps of 50 ms reach 1500 ms, well beyond the end of the tone and the timeout after it.
  for (int i = 0; i < 30; ++i) rt.advance(50);
  ASSERT_EQ(activity.size(), 2u);
  EXPECT_EQ(activity[0], std::make_pair(50.0, true));
  // The last tone came in the batch read at 500 ms; 300 ms later the microphone falls silent, and
  // that batch is no longer delivered.
  EXPECT_EQ(activity[1], std::make_pair(800.0, false));
  // The batches at 50 to 750 ms are delivered, 15 of 2205 samples each, which makes 33075.
  EXPECT_EQ(heard.samples.size(), 44100u * 750 / 1000);
  EXPECT_GT(mic->activityLevel(), -1);
  EXPECT_EQ(mic->activityLevel(), 0);
}

TEST_F(FakeMicrophone, SdlCaptureDeliversOnTheMainLoop) {
  Microphone::setSource({});
  // SDL's dummy driver (SDL_AUDIODRIVER=dummy, as the test command sets) captures silence in real time.
  if (!Microphone::isSupported()) GTEST_SKIP() << "no capture device";
  auto mic = Microphone::getMicrophone();
  ASSERT_NE(mic, nullptr);
  mic->setRate(22);
  mic->setSilenceLevel(0);
  Heard heard;
  listen(*mic, heard);
  // The wait is bounded by the real clock because the device does not follow the virtual one. At
  // 22050 Hz the 2205 samples are a tenth of a second, so three seconds leave ample room.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (heard.samples.size() < 2205 && std::chrono::steady_clock::now() < end) {
    rt.turn();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GE(heard.samples.size(), 2205u);
  EXPECT_TRUE(heard.contiguous);
  owner.release();
  rt.turn();
  EXPECT_FALSE(mic->busy());
}

TEST_F(FakeMicrophone, RatesGoToTheNearestSupported) {
  auto mic = install(SignalMicrophoneSource::silence());
  // The distance decides between neighbours: 30 is 8 away from 22 but 14 from 44, and 16 is 5 away
  // from 11 but 6 from 22. Requests outside the range, such as 48 or -3, end at the highest or
  // lowest rate.
  const std::vector<std::pair<int, int>> cases = {{44, 44}, {48, 44}, {30, 22}, {22, 22}, {16, 11}, {11, 11},
                                                  {9, 8},   {8, 8},   {6, 5},   {5, 5},   {0, 5},   {-3, 5}};
  for (auto [asked, got] : cases) {
    mic->setRate(asked);
    EXPECT_EQ(mic->rate(), got) << asked;
  }
}

TEST_F(FakeMicrophone, PermissionIsAnsweredOnALaterTurnAndOneRequestAtATime) {
  struct Case {
    const char* setting;  // TOLVINA_MIC_PERMISSION, null when unset
    const char* answer;
  };
  for (const Case& c : std::vector<Case>{{nullptr, "granted"}, {"denied", "denied"}, {"granted", "granted"}, {"", "granted"}}) {
    SCOPED_TRACE(c.setting ? c.setting : "unset");
    if (c.setting) setenv("TOLVINA_MIC_PERMISSION", c.setting, 1);
    else unsetenv("TOLVINA_MIC_PERMISSION");
    // A newly installed source brings the status back to unknown. Without that, the second pass
    // would still see the answer of the first.
    auto mic = install(SignalMicrophoneSource::silence());
    std::vector<std::string> answers;
    mic->on(PermissionEvent::PERMISSION_STATUS, owner, [&](Event& e) { answers.push_back(e.as<PermissionEvent>()->status); });
    EXPECT_EQ(Microphone::permissionStatus(), "unknown");
    EXPECT_TRUE(mic->requestPermission());
    EXPECT_FALSE(mic->requestPermission()) << "a second request while the first waits";
    EXPECT_TRUE(answers.empty()) << "answered inside the request";
    // Advancing by zero runs a turn without moving the clock, which is enough for the answer to
    // arrive.
    rt.advance(0);
    EXPECT_EQ(answers, std::vector<std::string>{c.answer});
    EXPECT_EQ(Microphone::permissionStatus(), c.answer);
    EXPECT_TRUE(mic->requestPermission()) << "a new request once answered";
    // Answers the second request as well, so that none is left waiting when the next case begins.
    rt.advance(0);
    EXPECT_EQ(answers.size(), 2u);
    owner.release();
  }
}

TEST_F(FakeMicrophone, AMicrophoneGoneWithItsRequestLeavesNoRequestPending) {
  // The returned pointer is dropped at the end of this statement, so replacing the source on the
  // next line destroys the microphone while its request still waits.
  install(SignalMicrophoneSource::silence())->requestPermission();
  Microphone::setSource([] { return SignalMicrophoneSource::silence(); });
  rt.advance(0);
  EXPECT_EQ(Microphone::permissionStatus(), "unknown");
  EXPECT_TRUE(Microphone::getMicrophone()->requestPermission());
}

TEST_F(FakeMicrophone, AnOldMicrophoneLetGoLaterLeavesTheNewRequestPending) {
  auto old = install(SignalMicrophoneSource::silence());
  EXPECT_TRUE(old->requestPermission());
  Microphone::setSource([] { return SignalMicrophoneSource::silence(); });
  auto mic = Microphone::getMicrophone();
  std::vector<std::string> answers;
  mic->on(PermissionEvent::PERMISSION_STATUS, owner, [&](Event& e) { answers.push_back(e.as<PermissionEvent>()->status); });
  EXPECT_TRUE(mic->requestPermission());
  // The old microphone dies with its own request unanswered. Its cleanup must leave alone the
  // request that now belongs to the new one.
  old.reset();
  EXPECT_FALSE(mic->requestPermission()) << "the new microphone's request still waits";
  rt.advance(0);
  EXPECT_EQ(answers, std::vector<std::string>{"granted"});
}
