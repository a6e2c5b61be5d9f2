/*
 * Checks where packaged files are looked for, which URLs map to them, and what a direct read
 * returns. The fixture points TOLVINA_ASSETS at a fresh temporary folder before each test, so a
 * test may unset the variable without disturbing the next one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/PackagedFiles.h"
#include "NetTestSupport.h"

using platform::PackagedFiles;

class PackagedFilesTest : public ::testing::Test {
 protected:
  // The added slash gives the first test something to strip; folder() below has none.
  void SetUp() override { setenv("TOLVINA_ASSETS", (app.path.string() + "/").c_str(), 1); }
  nettest::TempFolder app;
  std::string folder() const { return app.path.string(); }
};

TEST_F(PackagedFilesTest, TheFolderIsTheSettingWithoutATrailingSlash) {
  EXPECT_EQ(PackagedFiles::folder(), folder());
  // Without the setting, the folder is "app" beside the running executable.
  unsetenv("TOLVINA_ASSETS");
  EXPECT_EQ(PackagedFiles::folder(), std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/app");
}

TEST_F(PackagedFilesTest, UrlsMapToFilesInsideTheFolderOnly) {
  const std::string f = folder();
  struct Case {
    std::string url;
    std::optional<std::string> file;
  };
  // Plain dot segments are resolved first, so "x/../y.png" is fine while the result stays inside.
  // Escaped ones are refused outright: "%2E/a.txt" would not even leave the folder. Absolute paths
  // and file URLs count only when they lie under the folder, with no host or localhost.
  const std::vector<Case> cases = {
      {"a.txt", f + "/a.txt"},
      {"common/sheet.xml", f + "/common/sheet.xml"},
      {"global_settings.xml?0.4711", f + "/global_settings.xml"},
      {"a.txt#part", f + "/a.txt"},
      {"./x/./y.png", f + "/x/y.png"},
      {"x/../y.png", f + "/y.png"},
      {"lost%20property/a%20b.png", f + "/lost property/a b.png"},
      {"%C3%A9t%C3%A9.mp3", f + "/été.mp3"},
      {"file://" + f + "/a.txt", f + "/a.txt"},
      {"FILE://localhost" + f + "/a.txt", f + "/a.txt"},
      {"file:" + f + "/a.txt", f + "/a.txt"},
      {f + "/a.txt", f + "/a.txt"},
      // Leaving the folder, or a decoded segment that would step out of its place.
      {"../a.txt", std::nullopt},
      {"x/../../a.txt", std::nullopt},
      {"%2E%2E/a.txt", std::nullopt},
      {"%2E/a.txt", std::nullopt},
      {"..%2Fa.txt", std::nullopt},
      {"a%2Fb.txt", std::nullopt},
      {"a%00.txt", std::nullopt},
      {"bad%zzescape", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"file://otherhost" + f + "/a.txt", std::nullopt},
      {"//otherhost/a.txt", std::nullopt},
      {"http://127.0.0.1/a.txt", std::nullopt},
      {"", std::nullopt},
      {"?only=query", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(PackagedFiles::fileForUrl(c.url), c.file) << c.url;
}

TEST_F(PackagedFilesTest, ReadsAnAssetAtOnceAndRefusesPathsLeavingTheFolder) {
  app.write("common/spritesheet_common.xml", "<data/>");
  nettest::TempFolder other;
  other.write("secret.txt", "secret");
  // Both temporary folders share a parent, so this path names a file that really exists. A failed
  // read therefore shows a refusal and not just a missing file.
  const std::string escape = "../" + other.path.filename().string() + "/secret.txt";
  struct Case {
    std::string path;
    bool ok;
    std::string data;
  };
  const std::vector<Case> cases = {
      {"common/spritesheet_common.xml", true, "<data/>"},
      {"common//./spritesheet_common.xml", true, "<data/>"},
      {"common/missing.xml", false, ""},
      {"common", false, ""},
      {escape, false, ""},
      {"/etc/hostname", false, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // A new capture for each case starts the count at zero: a failed read leaves exactly one line,
    // a good one none.
    nettest::TraceCapture trace;
    auto r = PackagedFiles::read(c.path);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.data, c.data);
    EXPECT_EQ(r.error.empty(), c.ok);
    EXPECT_EQ(trace.lines.size(), c.ok ? 0u : 1u);
  }
}
