/*
 * Pins down how a content URL is put together from fixed text and data. One table drives the
 * static segment encoder alone; the second test chains path, segment and query on a builder and
 * compares what str() returns.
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
  // Dots are escaped just when they make up the whole segment as "." or "..": "..." stays as it
  // is, and "../x" becomes "..%2Fx". Non-ASCII text is escaped per UTF-8 byte, so "é" gives
  // %C3%A9.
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
