/*
 * Checks how a URL is put together from fixed parts, which stay as written, and from data
 * segments, which are percent-encoded so that each remains one path segment. It also checks that a
 * segment which is exactly "." or ".." marks the whole URL as refused, and that the mark can be
 * read from the text alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/ContentUrl.h"

using platform::ContentUrl;

TEST(ContentUrlTest, EncodesEachDataSegmentSoItNamesOneFileOrFolder) {
  struct Case {
    std::string segment, encoded;
  };
  // Dots are normally kept; only a segment made of nothing but one or two dots has them encoded,
  // since those name a folder's own place or its parent. Other characters are encoded byte by byte
  // in UTF-8, so é becomes two escapes, %C3%A9.
  const std::vector<Case> cases = {
      {"colours", "colours"},
      {"clothes1", "clothes1"},
      {"chinese_hanzi", "chinese_hanzi"},
      {"a-b.c~d", "a-b.c~d"},
      {"lost property", "lost%20property"},
      {".", "%2E"},
      {"..", "%2E%2E"},
      {"...", "..."},
      {"a/b", "a%2Fb"},
      {"../x", "..%2Fx"},
      {"x\\y", "x%5Cy"},
      {"50%", "50%25"},
      {"a?b#c&d", "a%3Fb%23c%26d"},
      {"été", "%C3%A9t%C3%A9"},
      {"中文", "%E4%B8%AD%E6%96%87"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ContentUrl::encodeSegment(c.segment), c.encoded) << c.segment;
}

TEST(ContentUrlTest, KeepsFixedPartsAndTheQueryAsGiven) {
  EXPECT_EQ(ContentUrl("https://host/tolvina/")
                .path("media/images/")
                .segment("culture_french")
                .path(".xml")
                .query("gv=0&tv=0")
                .str(),
            "https://host/tolvina/media/images/culture_french.xml?gv=0&tv=0");
  EXPECT_EQ(ContentUrl().path("vocab.xml").query("gv=1&tv=2").str(), "vocab.xml?gv=1&tv=2");
  // An empty key still asks for ".mp3" in the topic's folder.
  EXPECT_EQ(ContentUrl("r/").segment("colours").path("/").segment("").path(".mp3").str(), "r/colours/.mp3");
}

TEST(ContentUrlTest, AWholeDotSegmentRefusesTheUrlWhateverFollows) {
  struct Case {
    std::vector<std::string> segments;
    bool refused;
  };
  // "../x" is not refused: its slash is encoded, which leaves "..%2Fx", an ordinary name. Empty
  // segments pass as well.
  const std::vector<Case> cases = {
      {{"french", "colours", "red"}, false}, {{"..", "colours", "red"}, true}, {{"french", ".", "red"}, true},
      {{"french", "colours", ".."}, true},   {{"...", ".x", "x."}, false},      {{"../x", "x/..", ""}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.segments[0] + " " + c.segments[1] + " " + c.segments[2]);
    ContentUrl url("http://127.0.0.1:8000/");
    url.path("media/sounds/").segment(c.segments[0]).path("/").segment(c.segments[1]).path("/").segment(c.segments[2]);
    url.path(".mp3").query("gv=0&tv=0");
    EXPECT_EQ(url.refused(), c.refused);
    // Takes only the text, so code that is handed a finished string can still tell that it was
    // refused.
    EXPECT_EQ(ContentUrl::isRefused(url.str()), c.refused) << url.str();
    // What a caller appends to a refused URL keeps it refused.
    EXPECT_EQ(ContentUrl::isRefused(url.str() + ".xml"), c.refused);
    if (!c.refused) {
      // With a start position of 0, rfind() looks at the beginning only, which makes this a
      // "starts with" check.
      EXPECT_EQ(url.str().rfind("http://127.0.0.1:8000/media/sounds/", 0), 0u);
    }
  }
}
