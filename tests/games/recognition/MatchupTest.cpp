#include "games/recognition/Matchup.h"

#include <gtest/gtest.h>

#include "PictureSlotsFixture.h"
#include "platform/text/TextFormat.h"

namespace picture_slots_test {
namespace {

using MatchupTest = PictureSlotsTest<Matchup>;

platform::TextField& wordField(platform::Sprite& tile) {
  for (int i = 0; i < tile.numChildren(); ++i)
    if (auto* field = dynamic_cast<platform::TextField*>(tile.getChildAt(i))) return *field;
  throw std::runtime_error("no word on the tile");
}

TEST_F(MatchupTest, WhiteWordTilesInTwoRowsUnderTheColumnsFadingIn) {
  Matchup& a = load();
  pressPopupButton();
  advance(200);  // the words are half-way in
  for (int t = 0; t < 10; ++t) {
    SCOPED_TRACE("tile " + std::to_string(t));
    platform::Sprite& plate = tile(t);
    EXPECT_EQ(plate.x(), (t % 5) * 280 + 32);
    EXPECT_EQ(plate.y(), 700 + (t / 5) * 60);
    EXPECT_EQ(plate.parent(), a.content_layer);
    EXPECT_NEAR(plate.getChildByName("bg")->getRect(&plate).width, 260, 0.5);
    platform::TextField& word = wordField(plate);
    EXPECT_EQ(word.text(), wordOf(a.arrIndexesDrags[t]));
    EXPECT_EQ(word.x(), 5);
    EXPECT_GT(word.alpha(), 0);
    EXPECT_LT(word.alpha(), 1) << "still fading in at 0.2 s";
  }
  advance(300);
  EXPECT_EQ(wordField(tile(0)).alpha(), 1);
}

TEST_F(MatchupTest, ATileOverTwoNeighbouringSlotsIsSeatedInTheLeftOne) {
  Matchup& a = start();
  // Slots 0 and 1 lie 20 pixels apart: a tile grabbed at its middle and let go over the gap
  // covers the right part of slot 0 and the left part of slot 1.
  const platform::Point from = stage->centerOf(tile(0));
  const double gap = (slot(0).getBounds(&stage->stage()).right() + slot(1).x()) / 2;
  stage->drag(from.x, from.y, gap, slot(1).y() + 25);
  advance(LOCK_MS + 100);
  EXPECT_EQ(a.arrSlots[0], &tile(0));
  EXPECT_EQ(a.arrSlots[1], nullptr);
  EXPECT_EQ(tile(0).x(), slot(0).x());
}

// Each language's words in its face, as PNG files beside the test for a look, every word whole
// on its tile.
TEST_F(MatchupTest, WordsInEachScriptFitTheirTiles) {
  struct Case {
    std::string language;
    std::string face;
    bool embedded;
  };
  const Case cases[] = {
      {"french", "fonts/comicbd.ttf", true},
      {"arabic", "fonts/ARIALBD.ttf", false},
      {"chinese_hanzi", "fonts/ARIALBD.ttf", false},
      {"russian", "fonts/comicbd.ttf", true},
  };
  const std::filesystem::path folder = std::filesystem::current_path() / "matchup_pngs";
  std::filesystem::create_directories(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    app.texts.clear();
    Matchup& a = start(c.language, &app);
    for (int t = 0; t < 10; ++t) {
      platform::TextField& word = wordField(tile(t));
      EXPECT_EQ(word.defaultTextFormat().font, c.face);
      EXPECT_EQ(word.embedFonts(), c.embedded);
      EXPECT_GT(word.textWidth(), 0);
      EXPECT_LE(word.textWidth(), 250) << word.text();
    }
    EXPECT_EQ(app.shaped(), c.language == "arabic" ? 10 : 0) << "every word shaped inside the app";
    // The pop-up keeps the Comic face for Arabic; only Chinese takes Arial.
    EXPECT_EQ(a._popup_tf.font, c.language == "chinese_hanzi" ? "fonts/ARIALBD.ttf" : "fonts/comicbd.ttf");
    for (int t = 0; t < 5; ++t) dropOn(t, homeSlotOf(t));
    EXPECT_EQ(stage->writePng((folder / (c.language + ".png")).string()), "");
    TearDown();
  }
}

}  // namespace
}  // namespace picture_slots_test
