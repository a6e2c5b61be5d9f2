/*
 * Checks that SpritesheetLoader cuts named frames out of a sheet, given as an XML list plus a PNG,
 * both from the packaged files and over HTTP. The suite writes a folder of good and broken sheets
 * once; packaged tests reach it through an environment variable, remote ones through a loopback
 * server on the same folder. A packaged load finishes or throws inside the call, while a remote
 * one returns first and later sends one COMPLETE or IO_ERROR event. Remote tests must therefore
 * keep turning the main loop with pumpUntil before they look at results. Both ways have to give
 * the same frames, which expectGoodFrames compares.
 */
#include "activity/SpritesheetLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/image/PngWriter.h"
#include "platform/net/IOErrorEvent.h"
#include "support/LoopbackServer.h"

namespace {

namespace fs = std::filesystem;

// Colours are written as alpha, red, green, blue, one byte each: HALF_GREEN has alpha 0x80, about
// half.
constexpr std::uint32_t RED = 0xFFFF0000, HALF_GREEN = 0x8000FF00, BLUE = 0xFF0000FF, YELLOW = 0xFFFFFF00;
constexpr std::uint32_t WHITE = 0xFFFFFFFF;

// A 40 x 30 sheet: red and half-transparent green squares on top, a blue square at the bottom
// right whose lower right quarter is yellow.
void writeSheetPng(const fs::path& path) {
  platform::BitmapData sheet(40, 30, true, 0x00000000);
  sheet.fillRect({0, 0, 10, 10}, RED);
  sheet.fillRect({10, 0, 10, 10}, HALF_GREEN);
  sheet.fillRect({30, 20, 10, 10}, BLUE);
  // Has to follow the blue square, since it paints over that square's lower right quarter.
  sheet.fillRect({35, 25, 5, 5}, YELLOW);
  // A fatal assertion needs a function that returns void, and it leaves only this function, not
  // the caller.
  ASSERT_EQ(platform::PngWriter::write(sheet, path.string()), "");
}

// Each odd entry tests one rule. The second "red" lies on the blue square, so a loader that kept
// the last of two equal names would show blue. "corner" starts at 35, 25 on a sheet of 40 x 30,
// which leaves 5 x 5 of its 10 x 8. The picture is fetched under the sheet's own name, good.png,
// not under the imagePath given here.
const std::string GOOD_XML = R"(<?xml version="1.0" encoding="utf-8"?>
<data>
  <settings imagePath="sheet.png"/>
  <image name="red" x="0" y="0" width="10" height="10" pivotX="5" frameWidth="12"/>
  <image name="green" x="10" y="0" width="10" height="10"/>
  <image name="red" x="30" y="20" width="10" height="10"/>
  <image name="corner" x="35" y="25" width="10" height="8"/>
  <image name="transparent" x="20" y="0" width="6" height="6"/>
  <image name="huge" x="0" y="0" width="30000" height="30000"/>
  <image name="leftOfTheSheet" x="-5" y="0" width="10" height="10"/>
  <image name="outside" x="100" y="100" width="30000" height="8"/>
</data>)";

// The stream is a temporary, so the file is flushed and closed by the end of the statement and can
// be read right after.
void writeText(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

class SpritesheetLoaderTest : public ::testing::Test {
 protected:
  // Runs once for this suite and once more for the derived remote suite, which inherits it. The
  // process id keeps test runs going on at the same time out of each other's folder.
  static void SetUpTestSuite() {
    folder = fs::temp_directory_path() / ("spritesheets_" + std::to_string(::getpid()));
    fs::create_directories(folder / "sheets");
    auto sheet = [](const std::string& name, const std::string& xml, bool png = true) {
      writeText(folder / "sheets" / (name + ".xml"), xml);
      if (png) writeSheetPng(folder / "sheets" / (name + ".png"));
    };
    sheet("good", GOOD_XML);
    sheet("notxml", "<data><image name=\"a\"");
    sheet("noheight", "<data><image name=\"a\" x=\"0\" y=\"0\" width=\"4\"/></data>");
    sheet("nosize", "<data><image name=\"a\" x=\"0\" y=\"0\" width=\"0\" height=\"4\"/></data>");
    sheet("nopng", GOOD_XML, false);
    // Its picture is good on disk; the failure comes from the server rule set in
    // RemoteSpritesheetTest.
    sheet("failingpng", GOOD_XML);
    sheet("garbagepng", GOOD_XML, false);
    writeText(folder / "sheets" / "garbagepng.png", "this is no picture");
  }
  static void TearDownTestSuite() { fs::remove_all(folder); }

  void SetUp() override {
    platform::Runtime::instance().useVirtualClock();
    const char* assets = std::getenv("TOLVINA_ASSETS");
    // Copied into a string because the pointer from getenv may no longer hold after the setenv
    // below.
    savedAssets = assets ? assets : "";
    ::setenv("TOLVINA_ASSETS", folder.c_str(), 1);
    trace.clear();
    platform::Trace::setSink([this](const std::string& line) { trace.push_back(line); });
  }
  void TearDown() override {
    platform::Trace::setSink({});
    ::setenv("TOLVINA_ASSETS", savedAssets.c_str(), 1);
  }

  bool traced(const std::string& line) const {
    for (const auto& l : trace)
      if (l == line) return true;
    return false;
  }
  // Turns the main loop, on real time for the sockets, until `done` or a few seconds.
  static void pumpUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Running out of time is not reported, so callers have to check afterwards that what they
    // waited for has happened.
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      // The virtual clock moves only when told to, while the sockets need real time. Each turn
      // therefore advances the one by a millisecond and sleeps for as long on the other.
      platform::Runtime::instance().advance(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  static inline fs::path folder;
  std::string savedAssets;
  std::vector<std::string> trace;
};

// What every reading of the good sheet gives, packaged or remote.
void expectGoodFrames(const SpritesheetLoader& loader) {
  // The point x, y counts from the corner of the cut frame, not of the sheet. "leftOfTheSheet"
  // starts at -5 with width 10, so 5 columns remain and its point 0, 0 is the sheet's 0, 0, which
  // is red.
  struct Case {
    std::string frame;
    int width, height;
    int x, y;
    std::uint32_t pixel;
  };
  const Case cases[] = {
      {"red", 10, 10, 0, 0, RED},             // the first of two frames named "red"
      {"red", 10, 10, 9, 9, RED},
      {"green", 10, 10, 5, 5, HALF_GREEN},    // alpha copied, not merged over the white
      {"transparent", 6, 6, 2, 2, 0x00000000},
      // A rectangle reaching past the sheet is cut to the sheet, so no frame is larger than it.
      {"corner", 5, 5, 0, 0, YELLOW},
      {"corner", 5, 5, 4, 4, YELLOW},
      {"huge", 40, 30, 0, 0, RED},
      {"huge", 40, 30, 39, 29, YELLOW},
      {"leftOfTheSheet", 5, 10, 0, 0, RED},
      {"leftOfTheSheet", 5, 10, 4, 9, RED},
      // One wholly outside stays blank, no larger than the sheet.
      {"outside", 40, 8, 0, 0, WHITE},
      {"outside", 40, 8, 39, 7, WHITE},
  };
  for (const Case& c : cases) {
    auto bitmap = loader.getBitmap(c.frame);
    // Stops before the pointers are used, but leaves only this helper; the calling test goes on.
    ASSERT_TRUE(bitmap && bitmap->bitmapData()) << c.frame;
    EXPECT_TRUE(bitmap->smoothing());
    EXPECT_EQ(bitmap->bitmapData()->width(), c.width) << c.frame;
    EXPECT_EQ(bitmap->bitmapData()->height(), c.height) << c.frame;
    EXPECT_EQ(bitmap->bitmapData()->getPixel32(c.x, c.y), c.pixel) << c.frame << " at " << c.x << "," << c.y;
  }
}

TEST_F(SpritesheetLoaderTest, PackagedSheetIsCutAtOnce) {
  SpritesheetLoader loader;
  int events = 0;
  loader.on(platform::Event::COMPLETE, loader.scope(), [&](platform::Event&) { ++events; });
  loader.loadSpritesheet("sheets/good", true);
  expectGoodFrames(loader);
  // Gives a wrongly queued event the time to arrive before the count is checked.
  platform::Runtime::instance().advance(100);
  EXPECT_EQ(events, 0) << "a packaged sheet reports nothing by events";
  EXPECT_TRUE(traced("element --> name: green"));
  EXPECT_TRUE(traced("element --> height: 8"));
}

// Each call makes a new Bitmap, but those of one frame show the same pixel data. Painting on one
// changes the others, while frames of another name keep their own pixels.
TEST_F(SpritesheetLoaderTest, BitmapsOfOneFrameSharePixels) {
  SpritesheetLoader loader;
  loader.loadSpritesheet("sheets/good", true);
  auto first = loader.getBitmap("green");
  auto second = loader.getBitmap("green");
  ASSERT_NE(first.get(), second.get());
  first->bitmapData()->setPixel32(1, 1, BLUE);
  EXPECT_EQ(second->bitmapData()->getPixel32(1, 1), BLUE);
  EXPECT_EQ(loader.getBitmap("red")->bitmapData()->getPixel32(1, 1), RED);
}

TEST_F(SpritesheetLoaderTest, AMissingFrameGivesAnEmptyBitmapAndATraceLine) {
  SpritesheetLoader loader;
  loader.loadSpritesheet("sheets/good", true);
  auto bitmap = loader.getBitmap("fish_nowhere");
  // The result is a Bitmap even for an unknown name, so callers have to look at its bitmapData to
  // notice the gap.
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->bitmapData(), nullptr);
  EXPECT_EQ(bitmap->width(), 0);
  EXPECT_EQ(bitmap->height(), 0);
  EXPECT_TRUE(traced("getBitmap: fish_nowhere"));
  EXPECT_TRUE(traced("Error: Bitmap fish_nowhere was not found."));
}

TEST_F(SpritesheetLoaderTest, PackagedSheetThatCannotBeReadThrows) {
  // "failingpng" is left out because its files are sound on disk and would load here.
  for (const char* sheet : {"sheets/absent", "sheets/notxml", "sheets/noheight", "sheets/nosize", "sheets/nopng",
                            "sheets/garbagepng", "../outside"}) {
    SpritesheetLoader loader;
    EXPECT_THROW(loader.loadSpritesheet(sheet, true), std::runtime_error) << sheet;
  }
}

class RemoteSpritesheetTest : public SpritesheetLoaderTest {
 protected:
  void SetUp() override {
    // The base comes first, as it sets the clock and the trace sink before the server starts.
    SpritesheetLoaderTest::SetUp();
    server = std::make_unique<LoopbackServer>(folder.string());
    server->setRule("/sheets/failingpng.png", LoopbackServer::Rule{.status = 500});
  }
  void TearDown() override {
    // The server stops while the base fixture's set-up still stands, the reverse of the order in
    // SetUp.
    server.reset();
    SpritesheetLoaderTest::TearDown();
  }
  std::vector<std::string> targets() const {
    std::vector<std::string> out;
    for (const auto& r : server->requests()) out.push_back(r.target);
    return out;
  }
  std::unique_ptr<LoopbackServer> server;
};

TEST_F(RemoteSpritesheetTest, RemoteSheetCompletesLaterWithTheVersionQuery) {
  struct Case {
    std::string version;
  };
  for (Case c : {Case{"gv=6&tv=0"}, Case{""}}) {
    SpritesheetLoader loader;
    int completes = 0, errors = 0;
    loader.on(platform::Event::COMPLETE, loader.scope(), [&](platform::Event&) { ++completes; });
    loader.on(platform::IOErrorEvent::IO_ERROR, loader.scope(), [&](platform::Event&) { ++errors; });
    // The server keeps its requests from one case to the next, so each case counts from here. The
    // second starts at 2 and expects 4 in all.
    std::size_t before = server->requests().size();

    loader.loadSpritesheet(server->url("sheets/good"), false, c.version);
    EXPECT_EQ(completes, 0) << "never inside the call";
    // Waits for either event, so that a failed load ends the wait at once and not after five
    // seconds.
    pumpUntil([&] { return completes + errors > 0; });

    ASSERT_EQ(completes, 1) << c.version;
    EXPECT_EQ(errors, 0);
    auto sent = targets();
    ASSERT_EQ(sent.size(), before + 2);
    // The XML is asked for first, then the picture, both with the version as query. An empty
    // version still leaves the bare question mark.
    EXPECT_EQ(sent[before], "/sheets/good.xml?" + c.version);
    EXPECT_EQ(sent[before + 1], "/sheets/good.png?" + c.version);
    expectGoodFrames(loader);
  }
}

TEST_F(RemoteSpritesheetTest, RemoteFailuresEndInAnErrorEventAndATraceLine) {
  struct Case {
    std::string sheet;
    std::string traceLine;
    bool asksForPng;
  };
  // The last field tells how far the load came. A missing or unreadable list ends it after one
  // request. "nosize" has a readable list, and its width of 0 is reported only once the picture
  // has been asked for, so it makes two.
  const Case cases[] = {
      {"absent", "_______spritesheetXmlLoadError ... ", false},
      {"notxml", "_____spritesheetXmlLoaded Parse Error!", false},
      {"noheight", "_____spritesheetXmlLoaded Parse Error!", false},
      {"nopng", "________________________onSpriteSheetImageLoadError...e: 404", true},
      {"failingpng", "________________________onSpriteSheetImageLoadError...e: 500", true},
      {"garbagepng", "________________________onSpriteSheetImageLoadError...e: 2032", true},
      {"nosize", "sprite sheet frame a has no size: 0 x 4", true},
  };
  for (const Case& c : cases) {
    // Two cases expect the same parse error line, so the line of the first would otherwise pass
    // for that of the second.
    trace.clear();
    SpritesheetLoader loader;
    int completes = 0, errors = 0;
    loader.on(platform::Event::COMPLETE, loader.scope(), [&](platform::Event&) { ++completes; });
    loader.on(platform::IOErrorEvent::IO_ERROR, loader.scope(), [&](platform::Event&) { ++errors; });
    std::size_t before = server->requests().size();

    loader.loadSpritesheet(server->url("sheets/" + c.sheet), false, "gv=1&tv=2");
    pumpUntil([&] { return completes + errors > 0; });
    // Goes on a little after the first event, so that a second one would show up in the counts.
    platform::Runtime::instance().advance(50);

    EXPECT_EQ(completes, 0) << c.sheet;
    EXPECT_EQ(errors, 1) << c.sheet;
    EXPECT_TRUE(traced(c.traceLine)) << c.sheet;
    EXPECT_EQ(server->requests().size() - before, c.asksForPng ? 2u : 1u) << c.sheet;
  }
}

TEST_F(RemoteSpritesheetTest, ALoaderDestroyedWhileThePictureArrivesHearsNothingMore) {
  // Holds the picture back long enough for the loader to be destroyed between the request and its
  // answer.
  server->setRule("/sheets/good.png", LoopbackServer::Rule{.delayMs = 200});
  int events = 0;
  auto loader = std::make_unique<SpritesheetLoader>();
  loader->on(platform::Event::COMPLETE, loader->scope(), [&](platform::Event&) { ++events; });
  loader->on(platform::IOErrorEvent::IO_ERROR, loader->scope(), [&](platform::Event&) { ++events; });
  loader->loadSpritesheet(server->url("sheets/good"), false, "");
  // The second request is the one for the picture; from here on, the load is waiting for the
  // delayed answer.
  pumpUntil([&] { return server->requests().size() == 2; });
  ASSERT_EQ(server->requests().size(), 2u) << "the picture was asked for";

  loader.reset();
  // Twice the server's delay, so the answer falls well within the wait and a callback that
  // outlived the loader would run before the count is checked.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
  pumpUntil([&] { return std::chrono::steady_clock::now() > until; });
  EXPECT_EQ(events, 0);
}

}  // namespace
