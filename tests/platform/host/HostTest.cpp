/*
 * Checks the calls that leave the program for its surroundings: opening addresses, switching to
 * full screen, quitting, and calling into a web page. The browser and the window are replaced by
 * fakes that record what reaches them. Host keeps both as global state, so a test that installs
 * one has to take it out again before the fake is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/host/ExternalInterface.h"
#include "platform/host/FullScreenTarget.h"
#include "platform/host/Host.h"

using platform::ExternalInterface;
using platform::Host;
using platform::Runtime;

namespace {

class RecordingBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    Host::setUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  // The opener captures this, so it is cleared before the fixture goes away.
  void TearDown() override { Host::setUrlOpener({}); }
  std::vector<std::string> opened;
};

class FakeWindow : public platform::FullScreenTarget {
 public:
  bool isFullScreen() const override { return full; }
  void setFullScreen(bool on) override {
    full = on;
    // Counts the calls, not the actual changes of state.
    ++switches;
  }
  bool full = false;
  int switches = 0;
};

}  // namespace

TEST_F(RecordingBrowser, OnlyWebAddressesReachTheBrowser) {
  struct Case {
    std::string url;
    bool opened;
  };
  // An accepted address needs http or https in either case, something after the slashes, and no
  // spaces or line breaks.
  const std::vector<Case> cases = {
      {"https://example.test/secure/students/tolvina/certificate/certificate.php?vars=%C3%A9_", true},
      {"http://127.0.0.1:8080/page", true},
      {"HTTPS://EXAMPLE.TEST/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.test/", false},
      {"https://", false},
      {"https://example.test/a b", false},
      {"https://example.test/\n--option", false},
      {"", false},
  };
  for (const auto& c : cases) {
    opened.clear();
    EXPECT_EQ(Host::navigateToURL(c.url), c.opened) << c.url;
    // An accepted address must arrive exactly as given, capitals included, and a refused one must
    // not reach the opener at all.
    EXPECT_EQ(opened, c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.url;
  }
}

TEST_F(RecordingBrowser, ABrowserThatFailsIsReported) {
  // Replaces the fixture's opener. The address is valid, so the false can only come from the
  // opener's own result.
  Host::setUrlOpener([](const std::string&) { return false; });
  EXPECT_FALSE(Host::navigateToURL("https://example.test/"));
}

TEST(HostFullScreen, FollowsTheWindowAndIsOffWithoutOne) {
  Host::setFullScreenTarget(nullptr);
  // Without a window the request is dropped and not remembered: the window set below receives just
  // two switches.
  Host::setFullScreen(true);
  EXPECT_FALSE(Host::isFullScreen());

  FakeWindow window;
  Host::setFullScreenTarget(&window);
  Host::setFullScreen(true);
  EXPECT_TRUE(Host::isFullScreen());
  EXPECT_TRUE(window.full);
  Host::setFullScreen(false);
  EXPECT_FALSE(Host::isFullScreen());
  EXPECT_EQ(window.switches, 2);
  Host::setFullScreenTarget(nullptr);
}

TEST(HostExit, EndsTheMainLoop) {
  Runtime& rt = Runtime::instance();
  rt.useVirtualClock();
  platform::Scope scope;
  // Queued before run starts, so the loop finds it. If the exit did not end the loop, this test
  // would hang.
  rt.post(scope, [] { Host::exitApplication(); });
  rt.run();  // returns only because the posted call quit
  EXPECT_TRUE(rt.quitting());
  rt.useVirtualClock();
}

TEST(ExternalInterfaceNative, EveryPageCallFailsWithAMessage) {
  EXPECT_FALSE(ExternalInterface::available());
  for (const char* name : {"getVariables", "browserDetect", "addCanvasClickListener"}) {
    auto result = ExternalInterface::call(name);
    EXPECT_FALSE(result.ok) << name;
    // The message must contain the name of the function, so that a log shows which call failed.
    EXPECT_NE(result.error.find(name), std::string::npos) << result.error;
    EXPECT_TRUE(result.text.empty());
    EXPECT_TRUE(result.fields.empty());
  }
}
