/*
 * Checks how settings text becomes the state of the one GlobalSettings instance: asset root,
 * versions, detected browser and font corrections. The tests build small XML texts with
 * settingsFile, or read the packaged file, and hand them to parse, which passes the document to
 * parseXmlSettings. The instance outlives a single test, so the fixture resets it before and after
 * each one. A trace sink gathers the lines written meanwhile, and the tests compare these with
 * what they expect. Browser text has to be set between the reset and the parse, because it decides
 * which corrections are read.
 */
#include "activity/GlobalSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "activity/CorvessaAssetsLoader.h"
#include "platform/core/Trace.h"
#include "platform/net/PackagedFiles.h"
#include "platform/xml/XmlDocument.h"

namespace {

using Offsets = std::pair<double, double>;

// The order of the elements matters, as the first browser whose name occurs in the browser text
// wins. Only default holds a correction for Comic Sans MS Bold, so that font shows whether the
// default section was the one read.
const char* BROWSERS = R"(
  <browsers>
    <chrome><correction font="Komika Axis" txt_offset_x="0" txt_offset_y="-5"/></chrome>
    <firefox><correction font="Komika Axis" txt_offset_x="2" txt_offset_y="3"/></firefox>
    <safari><correction font="Komika Axis" txt_offset_x="2" txt_offset_y="-12"/></safari>
    <default>
      <correction font="Komika Axis" txt_offset_x="0" txt_offset_y="-5"/>
      <correction font="Comic Sans MS Bold" txt_offset_x="0.5" txt_offset_y="-5"/>
    </default>
  </browsers>)";

std::string settingsFile(const std::string& body, const std::string& browsers = BROWSERS) {
  // The browsers come ahead of the body, so a body that fails to parse leaves the corrections
  // already read.
  return "<?xml version=\"1.0\"?>\n<!-- settings -->\n<data>" + browsers + body + "</data>";
}

// The root url stands here twice on purpose: the tests expect the first, so a reader that took the
// last one would yield second.example and fail.
const std::string FULL = settingsFile(R"(
  <settings ignored="yes"/>
  <assets_root_url>https://content.example/tolvina/</assets_root_url>
  <assets_root_url>https://second.example/</assets_root_url>
  <global_assets_version>6</global_assets_version>
  <topics_assets_version>
    <topic name="family">0</topic>
    <topic name="culture">3</topic>
  </topics_assets_version>)");

class GlobalSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resetting before the sink is set keeps anything the reset might trace out of the list. Some
    // tests also call SetUp again inside a loop to start each case afresh.
    GlobalSettings::resetForTests();
    trace.clear();
    platform::Trace::setSink([this](const std::string& line) { trace.push_back(line); });
  }
  void TearDown() override {
    // The sink captures this fixture, which is destroyed after the test, so it must be taken out
    // before a later trace could reach it.
    platform::Trace::setSink({});
    GlobalSettings::resetForTests();
  }
  void parse(const std::string& text) {
    // Both steps can throw: text that is no XML as well as a document that lacks what the settings
    // need. The tests treat the two alike.
    GlobalSettings::get_instance().parseXmlSettings(platform::XmlDocument::parse(text));
  }
  // Compares whole lines and ignores their order and number, so a match tells only that the line
  // came at least once since the last clear.
  bool traced(const std::string& line) const {
    for (const auto& l : trace)
      if (l == line) return true;
    return false;
  }

  std::vector<std::string> trace;
};

TEST_F(GlobalSettingsTest, IsASingleton) {
  // These calls also make sure that an instance exists before the constructor is tried below.
  EXPECT_EQ(&GlobalSettings::get_instance(), &GlobalSettings::get_instance());
  try {
    GlobalSettings other;
    FAIL() << "a second GlobalSettings was made";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Error: GlobalSettings is a singleton! ... call instance() instead.");
  }
}

TEST_F(GlobalSettingsTest, StartsWithTheRunDefaults) {
  const GlobalSettings& s = GlobalSettings::get_instance();
  // Root and version are optionals: empty means that no file has given them yet, which differs
  // from an empty string.
  EXPECT_FALSE(s.get_assets_root_url());
  EXPECT_FALSE(s.get_assets_version());
  EXPECT_EQ(s.get_browser_name(), "default");
  EXPECT_EQ(s._browser_info_string, "");
  EXPECT_FALSE(s.IS_APP_EMBEDDED);
  EXPECT_EQ(s.CURRENT_LANGUAGE, "english");
  EXPECT_EQ(s.APP_CALLER, nullptr);
}

// The shell reaches the web server and the activities the content server through these settings;
// the packaged settings file, written by the same build, names the same server.
TEST_F(GlobalSettingsTest, TheWebServerIsTheOneThePackagedSettingsFileNames) {
  GlobalSettings& s = GlobalSettings::get_instance();
  EXPECT_EQ(s.WEB_ROOT_URL, "http://127.0.0.1:" + std::to_string(s.CONTENT_PORT) + "/");
  platform::PackagedFiles::Read file = platform::PackagedFiles::read(CorvessaAssetsLoader::SETTINGS_XML_FILE_NAME);
  ASSERT_TRUE(file.ok) << file.error;
  parse(file.data);
  // An empty optional equals no string, so this also fails if the file gave no root at all.
  EXPECT_EQ(s.get_assets_root_url(), s.WEB_ROOT_URL);

  // Tests point them at a server of their own; a new run starts from the build's values again.
  const int builtPort = s.CONTENT_PORT;
  const int builtOffset = s.CERTIFICATE_OFFSET;
  s.CONTENT_PORT = 8000;
  s.WEB_ROOT_URL = "http://127.0.0.1:8000/";
  s.CERTIFICATE_OFFSET = builtOffset + 1;
  // The reference s is used after this call, so the reset has to restore the same object in place
  // and not replace it.
  GlobalSettings::resetForTests();
  EXPECT_EQ(s.CONTENT_PORT, builtPort);
  EXPECT_EQ(s.WEB_ROOT_URL, GlobalSettings::webRootUrlForPort(builtPort));
  EXPECT_EQ(s.CERTIFICATE_OFFSET, builtOffset);
}

TEST_F(GlobalSettingsTest, ReadsRootVersionsAndTheDetectedBrowsersCorrections) {
  // An empty optional means that the section read for this browser has no correction for that
  // font; values are not filled in from default. With "firefox/115", Komika Axis gives 2 and 3,
  // while Comic Sans MS Bold gives nothing although default lists it.
  struct Case {
    std::string browserText;
    std::string browser;
    std::optional<Offsets> komika;
    std::optional<Offsets> comicBold;
    bool asksForCanvasClicks;
  };
  const Case cases[] = {
      // No hosting page: the browser text stays empty and the default corrections are read.
      {"", "default", Offsets{0, -5}, Offsets{0.5, -5}, true},
      // "chrome" comes before "safari" in the file, so it wins.
      {"Mozilla/5.0 (X11) Chrome-like chrome safari", "chrome", Offsets{0, -5}, std::nullopt, false},
      {"firefox/115", "firefox", Offsets{2, 3}, std::nullopt, false},
      // Letter case counts: "Safari" is no "safari".
      {"Safari", "default", Offsets{0, -5}, Offsets{0.5, -5}, true},
  };
  for (const Case& c : cases) {
    // Without a fresh start, trace lines and topic versions of the previous case could satisfy the
    // checks of this one.
    SetUp();
    GlobalSettings& s = GlobalSettings::get_instance();
    s._browser_info_string = c.browserText;
    parse(FULL);

    EXPECT_EQ(s.get_assets_root_url(), "https://content.example/tolvina/") << c.browserText;
    EXPECT_EQ(s.get_assets_version(), "6");
    EXPECT_EQ(s.getAssetsVersionByTopic("family"), "0");
    EXPECT_EQ(s.getAssetsVersionByTopic("culture"), "3");
    // A topic the file doesn't list gives an empty optional, so it can be told from "family",
    // whose version is the text "0".
    EXPECT_EQ(s.getAssetsVersionByTopic("colours"), std::nullopt);
    EXPECT_EQ(s.get_browser_name(), c.browser) << c.browserText;
    EXPECT_EQ(s.getCorrection("Komika Axis"), c.komika) << c.browserText;
    EXPECT_EQ(s.getCorrection("Comic Sans MS Bold"), c.comicBold) << c.browserText;
    // Expected in every case, even where a browser is found, so this line alone doesn't tell that
    // detection fell back to default.
    EXPECT_TRUE(traced("Browser not detected..."));
    EXPECT_TRUE(traced("__________________BROWSER DETECTED: " + c.browser));
    EXPECT_EQ(traced("addCanvasClickListener doesn't exist..."), c.asksForCanvasClicks) << c.browserText;
  }
}

TEST_F(GlobalSettingsTest, BrokenFilesThrowAfterWhatTheyReadBefore) {
  struct Case {
    std::string name;
    std::string file;
    bool correctionsRead;  // the failure comes after the corrections
    bool rootRead;
  };
  // In "no browsers" the file does hold a root url, yet the root stays unset: the browsers are
  // read first, wherever they stand in the file. From "blank global version" on, the root is valid
  // and therefore kept when a later element throws.
  const Case cases[] = {
      {"not XML", "<data><browsers>", false, false},
      {"no browsers", "<data><assets_root_url>https://x/</assets_root_url></data>", false, false},
      {"correction without offset",
       settingsFile("", "<browsers><default><correction font=\"Komika Axis\" txt_offset_x=\"0\"/></default></browsers>"),
       false, false},
      {"empty root url", settingsFile("<assets_root_url></assets_root_url>"), true, false},
      {"blank global version",
       settingsFile("<assets_root_url>https://x/</assets_root_url><global_assets_version> </global_assets_version>"),
       true, true},
      {"topic without name",
       settingsFile("<assets_root_url>https://x/</assets_root_url><topics_assets_version><topic>1</topic>"
                    "</topics_assets_version>"),
       true, true},
      {"topic without text",
       settingsFile("<assets_root_url>https://x/</assets_root_url><topics_assets_version><topic name=\"pets\"/>"
                    "</topics_assets_version>"),
       true, true},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_THROW(parse(c.file), std::runtime_error) << c.name;
    const GlobalSettings& s = GlobalSettings::get_instance();
    EXPECT_EQ(s.getCorrection("Komika Axis").has_value(), c.correctionsRead) << c.name;
    EXPECT_EQ(s.get_assets_root_url().has_value(), c.rootRead) << c.name;
    EXPECT_FALSE(s.get_assets_version()) << c.name;
  }
}

// Only the section of the chosen browser is read. The text is empty here, so default is chosen and
// the chrome correction without offsets is never reached; the same kind of gap inside default
// throws in the test above.
TEST_F(GlobalSettingsTest, AMissingCorrectionAttributeOfAnotherBrowserIsNoError) {
  parse(settingsFile("", "<browsers><chrome><correction font=\"x\"/></chrome><default/></browsers>"));
  EXPECT_EQ(GlobalSettings::get_instance().get_browser_name(), "default");
}

// The second file has no root url, so the first one's stays, while version 6 becomes 7. It has no
// topic list either, but the topics are emptied all the same: "family" was "0" and is now absent.
TEST_F(GlobalSettingsTest, ALaterFileKeepsWhatItLacksButRenewsTopicVersions) {
  parse(FULL);
  parse(settingsFile("<global_assets_version>7</global_assets_version>"));
  const GlobalSettings& s = GlobalSettings::get_instance();
  EXPECT_EQ(s.get_assets_root_url(), "https://content.example/tolvina/");
  EXPECT_EQ(s.get_assets_version(), "7");
  EXPECT_EQ(s.getAssetsVersionByTopic("family"), std::nullopt);
}

}  // namespace
