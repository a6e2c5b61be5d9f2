/*
 * Starts a Listening board through the picture-slots fixture and checks its layout, its recordings
 * and its fonts. The tests press tiles on the stage, advance the clock and then read the
 * activity's own members. What still sounds is read from _recordings, while the trace shows that
 * the sound manager took no part.
 */
#include "games/recognition/Listening.h"

#include <gtest/gtest.h>

#include "PictureSlotsFixture.h"
#include "activity/PackagedPicture.h"
#include "platform/media/Sound.h"

namespace picture_slots_test {
namespace {

using ListeningTest = PictureSlotsTest<Listening>;

TEST_F(ListeningTest, NumberedPicturesAndLetteredSpeakerTilesInOneRowOnTheActivity) {
  Listening& a = start();
  const std::string letters = "ABCDEFGHIJ";
  for (int g = 0; g < 10; ++g) {
    SCOPED_TRACE("place " + std::to_string(g));
    std::vector<std::string> texts = textsUnder(*a._boxes[g]);
    EXPECT_EQ(texts, std::vector<std::string>{std::to_string(g + 1)});
    EXPECT_EQ(a._boxes[g]->getChildByName("number")->x(), 215);

    platform::Sprite& t = tile(g);
    // The tiles stand 130 pixels apart from x 90, so tile 9 lies at 1260.
    EXPECT_EQ(t.x(), 90 + g * 130);
    EXPECT_EQ(t.y(), 750);
    EXPECT_NEAR(t.getChildByName("bg")->getRect(&t).width, 100, 0.5);
    texts = textsUnder(t);
    EXPECT_EQ(texts, std::vector<std::string>{std::string(1, letters[g])});
    auto* icon = dynamic_cast<platform::Bitmap*>(t.getChildByName("icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->x(), -10);
    EXPECT_EQ(icon->y(), -10);
    ASSERT_TRUE(icon->bitmapData());
    EXPECT_EQ(icon->width(), PackagedPicture::load(Listening::LISTEN_BUTTON)->width());
  }
  // The board lies on the activity, above content_layer and under the top bar.
  const int layer = a.getChildIndex(a.content_layer);
  const int bar = a.getChildIndex(a.getTopBarSprite());
  for (platform::Sprite* element : a._drags) {
    // The parent is asserted first because the child indexes compared below mean something only
    // among children of the same parent.
    ASSERT_EQ(element->parent(), &a);
    EXPECT_GT(a.getChildIndex(element), layer);
    EXPECT_LT(a.getChildIndex(element), bar);
  }
}

TEST_F(ListeningTest, APressPlaysTheTilesWordDirectlyAndOnlyLeavingStopsIt) {
  Listening& a = start();
  // The recording has to outlast the lock with room to spare, or the first press could fall silent
  // before the second and the overlap would prove nothing.
  ASSERT_GT(a._gameAssetsLoader->getSoundByIndex(0)->length(), LOCK_MS + 100);
  clearPlays();
  trace.lines.clear();
  const std::string url = recordingUrl(a._gameAssetsLoader->getVocabData(a.arrIndexesDrags[4], "key"));

  click(tile(4));
  advance(LOCK_MS + 10);
  click(tile(4));
  EXPECT_EQ(plays(), (std::vector<std::string>{url, url}));
  EXPECT_EQ(trace.count("SoundsManager --> play"), 0) << "not through the sound manager";
  ASSERT_EQ(a._recordings.size(), 2u);
  EXPECT_TRUE(a._recordings[0]->playing()) << "a second press plays over the first";
  EXPECT_TRUE(a._recordings[1]->playing());

  pressBar("mute");
  pressBar("instructions");
  advance(100);
  for (const auto& channel : a._recordings) {
    EXPECT_TRUE(channel->playing());
    EXPECT_EQ(channel->volume(), 1) << "the mute does not reach it";
  }
  // Copied before leaving, so that the last loop still has the same channels to ask if the
  // activity empties its own list.
  const auto recordings = a._recordings;
  expectNothingRunning();
  for (const auto& channel : recordings) EXPECT_FALSE(channel->playing());
}

TEST_F(ListeningTest, LettersAndThePopUpInEachScriptsFace) {
  struct Case {
    std::string language;
    std::string face;
  };
  const Case cases[] = {
      {"french", "fonts/comicbd.ttf"},
      {"arabic", "fonts/comicbd.ttf"},
      {"chinese_hanzi", "fonts/ARIALBD.ttf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Listening& a = start(c.language);
    for (int t = 0; t < 10; ++t) {
      platform::TextField* letter = nullptr;
      // The loop runs on after a match, so the last text field on the tile is the one checked.
      for (int i = 0; i < tile(t).numChildren(); ++i)
        if (auto* field = dynamic_cast<platform::TextField*>(tile(t).getChildAt(i))) letter = field;
      ASSERT_NE(letter, nullptr);
      EXPECT_EQ(letter->defaultTextFormat().font, c.face);
      EXPECT_TRUE(letter->embedFonts());
    }
    EXPECT_EQ(a._popup_tf.font, c.face);
    // Called by hand so that the next language starts afresh. GoogleTest calls it once more after
    // the body, so a second call in a row has to do no harm.
    TearDown();
  }
}

}  // namespace
}  // namespace picture_slots_test
