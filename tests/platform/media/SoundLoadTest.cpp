/*
 * Loads sounds over HTTP from a loopback server and from a package folder, and checks the events,
 * lengths and error texts that follow. The suite writes its files once into a temporary folder and
 * gives some of them server rules that delay, truncate or chunk the reply. Network replies take
 * real time while the loop's clock is virtual, so the tests keep turning the loop until a result
 * arrives or a deadline passes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "MediaTestSupport.h"
#include "platform/core/Runtime.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/net/IOErrorEvent.h"
#include "platform/net/ProgressEvent.h"
#include "platform/net/URLRequest.h"
#include "support/LoopbackServer.h"

namespace fs = std::filesystem;
using platform::AudioOutput;
using platform::Event;
using platform::IOErrorEvent;
using platform::ProgressEvent;
using platform::Runtime;
using platform::Scope;
using platform::Sound;
using platform::URLRequest;

namespace {

void write(const fs::path& path, const mediatest::Bytes& bytes) {
  // Creates the folders on the way, so callers can name nested paths directly.
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

class SoundLoad : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder = fs::temp_directory_path() / ("sound_load_" + std::to_string(::getpid()));
    const auto mp3 = mediatest::toneMp3();
    write(folder / "sounds" / "french" / "colours" / "red.mp3", mp3);
    // This file is served whole but its MP3 data stops after two thirds, so the failure comes from
    // decoding. For half.mp3 the file is intact and the reply is what breaks off.
    write(folder / "sounds" / "cut.mp3", mediatest::Bytes(mp3.begin(), mp3.begin() + mp3.size() * 2 / 3));
    write(folder / "sounds" / "page.mp3", mediatest::Bytes{'<', 'h', 't', 'm', 'l', '>'});
    write(folder / "common" / "right.wav", mediatest::wav(300));
    write(folder / "common" / "broken.wav", mediatest::Bytes(100, 0x42));
    server = new LoopbackServer(folder.string());
    // Rules are keyed by the request path with its leading slash. The files may follow later, as
    // no request is made before the first test runs.
    server->setRule("/sounds/slow.mp3", {.delayMs = 300});
    write(folder / "sounds" / "slow.mp3", mp3);
    server->setRule("/sounds/half.mp3", {.truncate = true});
    write(folder / "sounds" / "half.mp3", mp3);
    server->setRule("/sounds/chunked.mp3", {.chunked = true});
    write(folder / "sounds" / "chunked.mp3", mp3);
  }
  static void TearDownTestSuite() {
    delete server;
    fs::remove_all(folder);
  }
  void SetUp() override {
    rt.useVirtualClock();
    // Silent mode needs no audio device, so a failed sound can be played to its end on the virtual
    // clock alone.
    AudioOutput::instance().setMode(AudioOutput::Mode::Silent);
  }
  void TearDown() override { AudioOutput::instance().setMode(AudioOutput::Mode::Automatic); }

  // Network completions need real time; the clock of the loop stays virtual.
  bool turnUntil(const std::function<bool()>& done, double ms = 5000) {
    // The deadline uses the steady clock, because turning the loop does not move the virtual one
    // and a lost reply would otherwise hang the test.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(ms);
    while (!done() && std::chrono::steady_clock::now() < end) {
      rt.turn();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }

  struct Heard {
    int progress = 0;
    std::uint64_t lastLoaded = 0;
    int complete = 0;
    std::string error;
  };
  void watch(Sound& sound, Heard& heard) {
    sound.on(ProgressEvent::PROGRESS, owner, [&heard](Event& e) {
      ++heard.progress;
      heard.lastLoaded = e.as<ProgressEvent>()->bytesLoaded;
    });
    sound.on(Event::COMPLETE, owner, [&heard](Event&) { ++heard.complete; });
    sound.on(IOErrorEvent::IO_ERROR, owner, [&heard](Event& e) { heard.error = e.as<IOErrorEvent>()->text; });
  }

  // Static because the suite's setup and teardown run without a fixture object. The folder and
  // server are shared by the tests, while the scope below is new for each.
  static inline fs::path folder;
  static inline LoopbackServer* server = nullptr;
  Runtime& rt = Runtime::instance();
  Scope owner;
};

}  // namespace

TEST_F(SoundLoad, FromAUrlWithProgressCompletionOrError) {
  struct Case {
    const char* path;
    double lengthMs;       // < 0: the load fails
    const char* errorPart;  // in the error's text and the trace
  };
  // The error parts name different stages: the HTTP status, the broken transfer identified by its
  // file name, and two refusals by the decoder.
  const std::vector<Case> cases = {
      {"sounds/french/colours/red.mp3", 500, nullptr},
      {"sounds/chunked.mp3", 500, nullptr},
      {"sounds/missing.mp3", -1, "404"},
      {"sounds/half.mp3", -1, "half.mp3"},
      {"sounds/cut.mp3", -1, "cut short"},
      {"sounds/page.mp3", -1, "not a sound"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // A fresh capture for each case keeps an earlier failure's lines from satisfying this one's
    // trace check.
    mediatest::TraceCapture trace;
    Sound sound;
    Heard heard;
    watch(sound, heard);
    const std::string url = server->url(c.path);
    sound.load(URLRequest(url));
    // The address must be known as soon as the load starts, before any reply.
    EXPECT_EQ(sound.url(), url);
    ASSERT_TRUE(turnUntil([&] { return heard.complete > 0 || !heard.error.empty(); }));
    // One more turn gives a surplus completion or a late error the chance to show up before the
    // counts are checked.
    rt.turn();
    if (c.lengthMs >= 0) {
      EXPECT_EQ(heard.complete, 1);
      EXPECT_TRUE(heard.error.empty()) << heard.error;
      EXPECT_GE(heard.progress, 1);
      EXPECT_NEAR(sound.length(), c.lengthMs, 1);
      EXPECT_EQ(sound.bytesLoaded(), mediatest::toneMp3().size());
    } else {
      EXPECT_EQ(heard.complete, 0);
      EXPECT_NE(heard.error.find(c.errorPart), std::string::npos) << heard.error;
      EXPECT_TRUE(trace.contains(c.errorPart)) << ::testing::PrintToString(trace.lines);
      EXPECT_TRUE(sound.failed());
      // A sound that failed plays as silence and still completes.
      auto channel = sound.play();
      // Waiting code relies on this completion, so a missing sound must not leave it stuck. It
      // arrives on the next turn, with no time passing.
      bool completed = false;
      channel->on(Event::SOUND_COMPLETE, owner, [&](Event&) { completed = true; });
      rt.advance(0);
      EXPECT_TRUE(completed);
    }
    EXPECT_EQ(sound.url(), url);
  }
}

TEST_F(SoundLoad, ClosedOrDestroyedMidLoadSendsNothing) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "closed");
    // Declared before the sound, so it outlives the sound whose listeners write to it.
    Heard heard;
    auto sound = std::make_unique<Sound>();
    watch(*sound, heard);
    sound->load(URLRequest(server->url("sounds/slow.mp3")));
    if (destroy) sound.reset();
    else sound->close();
    // The condition is never met, so this keeps turning for 450 ms, past the 300 ms at which the
    // delayed reply is due.
    turnUntil([] { return false; }, 450);
    EXPECT_EQ(heard.complete, 0);
    EXPECT_EQ(heard.progress, 0);
    EXPECT_TRUE(heard.error.empty());
    // In the destroyed case there is no sound left to ask.
    if (sound) {
      EXPECT_EQ(sound->length(), 0);
    }
  }
}

TEST_F(SoundLoad, APackagedSoundHasNoUrl) {
  // Packaged sounds are looked up below this folder, which here is the one the suite filled.
  setenv("TOLVINA_ASSETS", folder.c_str(), 1);
  mediatest::TraceCapture trace;
  auto right = Sound::fromPackage("common/right.wav");
  EXPECT_TRUE(right->url().empty());
  EXPECT_NEAR(right->length(), 300, 1);
  for (const char* path : {"common/none.wav", "common/broken.wav", "../outside.wav"}) {
    auto failed = Sound::fromPackage(path);
    EXPECT_TRUE(failed->failed()) << path;
    // The capture spans the whole loop, but each path differs, so a match belongs to its own
    // failure.
    EXPECT_TRUE(trace.contains(path)) << path;
  }
  unsetenv("TOLVINA_ASSETS");
}
