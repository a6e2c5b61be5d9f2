// What Listening and Matchup do alike: the deal, docking, marking, the lock after each release,
// the win and its result, replay, pop-ups over the board, small topics and leaving.

#include <gtest/gtest.h>

#include <set>

#include "PictureSlotsFixture.h"

namespace picture_slots_test {
namespace {

// The numbers each game is built to.
template <class Game>
struct Expected;
template <>
struct Expected<Listening> {
  static constexpr const char* title = "LISTENING";
  static constexpr const char* instructions =
      "\nClick the sound icons to listen to each clip. Drag the corresponding letter to the matching picture above "
      "them. \n ";
  static constexpr double slotX = 85, slotWidth = 100, dragWidth = 1300;
  // A tile is right under any picture whose word is written as its own.
  static constexpr bool writtenAlikeIsRight = true;
  static constexpr bool pressPlaysWord = true;
};
template <>
struct Expected<Matchup> {
  static constexpr const char* title = "MATCHUP";
  static constexpr const char* instructions = "\nDrag and drop the labels beneath the matching images. \n ";
  static constexpr double slotX = 0, slotWidth = 260, dragWidth = 1150;
  // Only the tile of the very item is right.
  static constexpr bool writtenAlikeIsRight = false;
  static constexpr bool pressPlaysWord = false;
};

template <class Game>
using BothGamesTest = PictureSlotsTest<Game>;
using BothGames = ::testing::Types<Listening, Matchup>;
TYPED_TEST_SUITE(BothGamesTest, BothGames);

// Whether one of the fields shows `text` (a field may end in the line break it is laid out with).
bool contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::any_of(texts.begin(), texts.end(),
                     [&](const std::string& shown) { return shown == text || shown == text + "\n "; });
}

TYPED_TEST(BothGamesTest, TheInstructionsComeFirstWithoutABoard) {
  TypeParam& a = this->load();
  EXPECT_TRUE(this->popupShown());
  EXPECT_EQ(this->popupBody(), Expected<TypeParam>::instructions);
  std::vector<std::string> texts = textsUnder(*a.getTopBarSprite());
  EXPECT_TRUE(contains(texts, Expected<TypeParam>::title)) << ::testing::PrintToString(texts);
  EXPECT_TRUE(a._drags.empty());
  EXPECT_TRUE(a._boxes.empty());
}

TYPED_TEST(BothGamesTest, TheDealShowsTheSameTenWordsOnPicturesAndTilesInTwoOrders) {
  TypeParam& a = this->start();
  ASSERT_EQ(a._boxes.size(), 10u);
  ASSERT_EQ(a._targets.size(), 10u);
  ASSERT_EQ(a._drags.size(), 10u);
  EXPECT_EQ(std::set<int>(a.arrIndexesDrags.begin(), a.arrIndexesDrags.end()).size(), 10u);
  EXPECT_EQ(std::multiset<int>(a.arrIndexesDrags.begin(), a.arrIndexesDrags.end()),
            std::multiset<int>(a.arrIndexesDrops.begin(), a.arrIndexesDrops.end()));

  for (int g = 0; g < 10; ++g) {
    SCOPED_TRACE("place " + std::to_string(g));
    const double x = (g % 5) * 280 + 32, y = (g / 5) * 305 + 90;
    const platform::Sprite& box = *a._boxes[g];
    EXPECT_EQ(box.name(), "box_" + std::to_string(g));
    EXPECT_EQ(box.x(), x);
    EXPECT_EQ(box.y(), y);
    const auto* picture = dynamic_cast<const platform::Bitmap*>(box.getChildByName("content"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->bitmapData(), a._gameAssetsLoader->getTopicImageByIndex(a.arrIndexesDrops[g])->bitmapData());
    EXPECT_EQ(picture->x(), 30);  // a 200-pixel picture in the middle of the 260-pixel box

    const platform::Sprite& slot = this->slot(g);
    EXPECT_EQ(slot.name(), "trg_" + std::to_string(a.arrIndexesDrops[g]));
    EXPECT_EQ(slot.x(), x + Expected<TypeParam>::slotX);
    EXPECT_EQ(slot.y(), y + 235);
    EXPECT_NEAR(slot.getRect(&slot).width, Expected<TypeParam>::slotWidth, 0.5);
    EXPECT_FALSE(box.mouseEnabled());
    EXPECT_FALSE(slot.mouseEnabled());

    EXPECT_EQ(this->tile(g).name(), "drg_" + std::to_string(a.arrIndexesDrags[g]));
    EXPECT_TRUE(this->tile(g).buttonMode());
    EXPECT_NEAR(this->tile(g).getChildByName("bg_shadow")->alpha(), 0.15, 0.01);
  }
}

TYPED_TEST(BothGamesTest, AWholeRoundDocksMarksClearsAndIsWonWithItsResultFourSecondsLater) {
  TypeParam& a = this->start();
  this->clearPlays();

  // Right drops dock: the tile's corner meets the slot's and its shadow goes.
  const int g0 = this->homeSlotOf(0);
  for (int t = 0; t < 8; ++t) this->dropOn(t, this->homeSlotOf(t));
  const int slotOf8 = this->homeSlotOf(8), slotOf9 = this->homeSlotOf(9);
  EXPECT_EQ(a.numberOfAnswers, 8);
  EXPECT_EQ(a.arrSlots[g0], &this->tile(0));
  EXPECT_EQ(this->tile(0).x(), this->slot(g0).x());
  EXPECT_EQ(this->tile(0).y(), this->slot(g0).y());
  EXPECT_NEAR(this->tile(0).getChildByName("bg_shadow")->alpha(), 0, 0.01);
  EXPECT_EQ(this->mark(0, "bg_green"), 0) << "nothing is marked before all ten slots are filled";
  EXPECT_TRUE(this->answerSounds().empty());

  // Two tiles swapped fill the board: eight greens, two reds, the wrong sound and a sulk.
  this->dropOn(8, slotOf9);
  this->dropOn(9, slotOf8);
  EXPECT_EQ(a.numberOfAnswers, 10);
  EXPECT_EQ(a.numberOfCorrectAnswers, 8);
  for (int t = 0; t < 10; ++t) {
    EXPECT_EQ(this->mark(t, t < 8 ? "bg_green" : "bg_red"), 1) << "tile " << t;
    EXPECT_EQ(this->mark(t, t < 8 ? "bg_red" : "bg_green"), 0) << "tile " << t;
  }
  EXPECT_EQ(this->answerSounds(), std::vector<std::string>{"common/wrong.mp3"});
  EXPECT_TRUE(this->fishAnimation() == "fish_sad_mc" || this->fishAnimation() == "fish_tongue_mc")
      << this->fishAnimation();
  EXPECT_FALSE(a._is_game_over);

  // Dragged off onto the floor, a tile goes home and every mark clears.
  this->dropAt(8, 725, 500);
  EXPECT_EQ(this->tile(8).x(), a.arrStartingX.at(a.arrIndexesDrags[8]));
  EXPECT_EQ(this->tile(8).y(), a.arrStartingY.at(a.arrIndexesDrags[8]));
  EXPECT_NEAR(this->tile(8).getChildByName("bg_shadow")->alpha(), 0.15, 0.01);
  for (int t = 0; t < 10; ++t) EXPECT_EQ(this->mark(t, "bg_green") + this->mark(t, "bg_red"), 0) << "tile " << t;

  // Onto an occupied slot: the occupant goes home.
  this->dropOn(8, slotOf8);
  EXPECT_FALSE(this->seated(9));
  EXPECT_EQ(this->tile(9).x(), a.arrStartingX.at(a.arrIndexesDrags[9]));
  this->dropOn(9, slotOf9, 0);

  // All right: the right sound and a cheer, the board locked for good, the result 4 s later.
  EXPECT_TRUE(a._is_game_over);
  EXPECT_EQ(this->answerSounds(), (std::vector<std::string>{"common/wrong.mp3", "common/correct.mp3"}));
  // Listening plays each tile's word as it is picked up, Matchup nothing.
  std::vector<std::string> words;
  if (Expected<TypeParam>::pressPlaysWord)
    for (const int t : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 8, 9}) words.push_back(this->recordingOf(t));
  EXPECT_EQ(this->recordings(), words);
  EXPECT_EQ(this->fishAnimation(), "fish_good_mc");
  this->stage->advance(LOCK_MS + 100);
  for (int t = 0; t < 10; ++t) EXPECT_FALSE(this->tile(t).mouseEnabled()) << "tile " << t;
  this->stage->advance(RESULT_MS - LOCK_MS - 101);
  EXPECT_FALSE(this->popupShown());
  this->stage->advance(1);
  ASSERT_TRUE(this->popupShown());
  std::vector<std::string> texts = textsUnder(*a._vocab_instr_popup->getPopupSprite());
  EXPECT_TRUE(contains(texts, " Well done!")) << ::testing::PrintToString(texts);
  EXPECT_TRUE(contains(texts, "play again"));
  EXPECT_EQ(this->popupBody(), "\nWell done! You labelled all of the images correctly. \n ");

  // "play again" deals a new board; the old one is gone.
  std::vector<std::weak_ptr<platform::DisplayObject>> before;
  for (platform::Sprite* old : a._drags) before.push_back(old->weak_from_this());
  this->pressPopupButton();
  this->stage->advance(500);
  EXPECT_FALSE(this->popupShown());
  EXPECT_FALSE(a._is_game_over);
  ASSERT_EQ(a._drags.size(), 10u);
  for (int t = 0; t < 10; ++t) {
    EXPECT_FALSE(this->seated(t));
    EXPECT_TRUE(this->tile(t).mouseEnabled());
    EXPECT_EQ(this->mark(t, "bg_green"), 0);
  }
  for (const auto& old : before) EXPECT_TRUE(old.expired()) << "the old board is gone";
  EXPECT_EQ(a.numberOfCorrectAnswers, 0);
}

TYPED_TEST(BothGamesTest, EveryReleaseLocksEveryTileFor400Milliseconds) {
  TypeParam& a = this->start();
  const int g0 = this->homeSlotOf(0);
  this->dropOn(0, g0, 0);
  for (int t = 0; t < 10; ++t) {
    EXPECT_FALSE(this->tile(t).mouseEnabled()) << "tile " << t;
    EXPECT_FALSE(this->tile(t).buttonMode()) << "tile " << t;
  }
  // A drag during the lock moves nothing.
  const double homeX = this->tile(1).x();
  this->dropOn(1, this->homeSlotOf(1), 0);
  this->stage->advance(LOCK_MS - 1);
  EXPECT_EQ(this->tile(1).x(), homeX);
  EXPECT_FALSE(this->seated(1));
  EXPECT_FALSE(this->tile(1).mouseEnabled());
  this->stage->advance(1);
  EXPECT_TRUE(this->tile(1).mouseEnabled());
  EXPECT_TRUE(this->tile(1).buttonMode());

  // The next release makes a lock of its own.
  this->dropOn(1, this->homeSlotOf(1), LOCK_MS - 1);
  EXPECT_TRUE(this->seated(1));
  EXPECT_FALSE(this->tile(2).mouseEnabled());
  this->stage->advance(1);
  EXPECT_TRUE(this->tile(2).mouseEnabled());

  // A tile picked up from its slot and let go over it again is seated again.
  this->dropOn(0, g0);
  EXPECT_EQ(a.arrSlots[g0], &this->tile(0));
}

TYPED_TEST(BothGamesTest, ADragEndsWithTheReleaseWhereverThePointerIs) {
  TypeParam& a = this->start();
  platform::HeadlessStage& s = *this->stage;
  const platform::Point grab = s.centerOf(this->tile(3));
  const double homeX = this->tile(3).x(), homeY = this->tile(3).y();

  // Held inside its area: the tile's corner stops at (10, 70) however far the pointer goes.
  s.press(grab.x, grab.y);
  s.moveTo(-200, -300);
  EXPECT_EQ(this->tile(3).x(), 10);
  EXPECT_EQ(this->tile(3).y(), 70);
  s.moveTo(5000, 5000);
  EXPECT_EQ(this->tile(3).x(), 10 + Expected<TypeParam>::dragWidth);
  EXPECT_EQ(this->tile(3).y(), 70 + 690);

  // Let go far outside the tile and the stage: the drag is over, the tile goes home.
  s.release(5000, 5000);
  s.moveTo(700, 400);
  s.advance(LOCK_MS + 100);
  EXPECT_EQ(this->tile(3).x(), homeX);
  EXPECT_EQ(this->tile(3).y(), homeY);
  EXPECT_FALSE(this->seated(3));

  // Let go over another tile: only the dragged one is dropped.
  const platform::Point other = s.centerOf(this->tile(5));
  const double otherX = this->tile(5).x();
  s.press(grab.x, grab.y);
  s.moveTo(other.x, other.y);
  s.release(other.x, other.y);
  s.advance(LOCK_MS + 100);
  EXPECT_EQ(this->tile(5).x(), otherX);
  EXPECT_EQ(this->tile(3).x(), homeX);
  EXPECT_EQ(a.numberOfAnswers, 0);
}

TYPED_TEST(BothGamesTest, APopUpOverTheBoardStillsItAndClosingItResumesTheRound) {
  TypeParam& a = this->start();
  this->swapLastTwo(100);
  ASSERT_EQ(a.numberOfAnswers, 10);
  ASSERT_TRUE(a.soundChannel && a.soundChannel->playing());

  this->pressBar("vocab");
  EXPECT_FALSE(a.soundChannel->playing());
  this->stage->advance(LOCK_MS);  // the lock ends under the pop-up
  for (int t = 0; t < 10; ++t) EXPECT_FALSE(this->tile(t).mouseEnabled()) << "tile " << t;

  this->pressPopupButton();
  this->stage->advance(100);
  EXPECT_FALSE(a._is_game_over);
  for (int t = 0; t < 10; ++t) EXPECT_TRUE(this->tile(t).mouseEnabled()) << "tile " << t;
  EXPECT_EQ(a.numberOfAnswers, 10) << "the same board, as it was";
  EXPECT_EQ(this->mark(9, "bg_red"), 1);
}

// A pop-up opened and closed between a win and its result deals a new round at once; the old
// round's result must not come over the new board.
TYPED_TEST(BothGamesTest, AWinsResultTimerBelongsToItsRound) {
  TypeParam& a = this->start();
  this->solve();
  ASSERT_TRUE(a._is_game_over);
  this->stage->advance(1000);
  this->pressBar("instructions");
  this->stage->advance(300);
  this->pressPopupButton();
  this->stage->advance(500);
  EXPECT_FALSE(a._is_game_over);
  const std::vector<platform::Sprite*> round2 = a._drags;

  this->stage->advance(RESULT_MS);
  EXPECT_FALSE(this->popupShown());
  EXPECT_EQ(a._drags, round2);
  for (int t = 0; t < 10; ++t) EXPECT_TRUE(this->tile(t).mouseEnabled()) << "tile " << t;

  this->solve();
  this->stage->advance(RESULT_MS);
  EXPECT_TRUE(this->popupShown());
  EXPECT_EQ(this->popupBody(), "\nWell done! You labelled all of the images correctly. \n ");
}

TYPED_TEST(BothGamesTest, TwoWordsWrittenAlikeAreInterchangeableOnlyInListening) {
  std::vector<Word> pets = words(10);
  pets[9].forms["french"] = pets[0].forms["french"];  // the guinea pig is written as the dog
  this->useWords(pets);
  TypeParam& a = this->start();
  auto tileOf = [&](int item) {
    return static_cast<int>(std::find(a.arrIndexesDrags.begin(), a.arrIndexesDrags.end(), item) -
                            a.arrIndexesDrags.begin());
  };
  const int dogTile = tileOf(0), pigTile = tileOf(9);
  const int dogSlot = this->homeSlotOf(dogTile), pigSlot = this->homeSlotOf(pigTile);
  this->dropOn(dogTile, pigSlot);
  this->dropOn(pigTile, dogSlot);
  this->solve();
  const bool right = Expected<TypeParam>::writtenAlikeIsRight;
  EXPECT_EQ(a.numberOfCorrectAnswers, right ? 10 : 8);
  EXPECT_EQ(a._is_game_over, right);
  for (const int t : {dogTile, pigTile}) {
    EXPECT_EQ(this->mark(t, "bg_green"), right ? 1 : 0);
    EXPECT_EQ(this->mark(t, "bg_red"), right ? 0 : 1);
  }
}

TYPED_TEST(BothGamesTest, AFewWordsFillTheTenPlacesWithTheFirstAndCanStillBeWon) {
  const std::vector<Word> pets = words(10);
  for (const std::size_t n : {3u, 1u}) {
    SCOPED_TRACE(std::to_string(n) + " words");
    this->useWords(std::vector<Word>(pets.begin(), pets.begin() + n));
    TypeParam& a = this->start();
    ASSERT_EQ(a._drags.size(), 10u);
    ASSERT_EQ(a._boxes.size(), 10u);
    std::multiset<int> items(a.arrIndexesDrags.begin(), a.arrIndexesDrags.end());
    EXPECT_EQ(items.count(0), 10 - n + 1);
    for (int item = 1; item < static_cast<int>(n); ++item) EXPECT_EQ(items.count(item), 1u);
    EXPECT_EQ(std::multiset<int>(a.arrIndexesDrops.begin(), a.arrIndexesDrops.end()), items);

    // The tiles of the first word share one home: the last of them built.
    int last = -1;
    for (int t = 0; t < 10; ++t)
      if (a.arrIndexesDrags[t] == 0) last = t;
    EXPECT_EQ(a.arrStartingX.at(0), this->tile(last).x());

    this->solve();
    EXPECT_TRUE(a._is_game_over);
    this->stage->advance(RESULT_MS);
    EXPECT_TRUE(this->popupShown());
    this->TearDown();
  }
}

TYPED_TEST(BothGamesTest, ATopicWithoutWordsShowsItsInstructionsAndAnEmptyBoard) {
  this->useWords({});
  TypeParam& a = this->load();
  EXPECT_EQ(this->popupBody(), Expected<TypeParam>::instructions);
  this->pressPopupButton();
  this->advance(500);
  EXPECT_FALSE(this->popupShown());
  EXPECT_TRUE(a._drags.empty());
  EXPECT_TRUE(a._boxes.empty());
  this->pressBar("vocab");
  this->pressPopupButton();
  this->advance(RESULT_MS);
  EXPECT_FALSE(this->popupShown());
}

TYPED_TEST(BothGamesTest, LeavingAtEveryStageLeavesNothingRunning) {
  enum At { LOADING, INSTRUCTIONS, DRAGGING, MARKED, WAITING_FOR_RESULT, RESULT };
  const std::pair<At, const char*> stages[] = {
      {LOADING, "while loading"},
      {INSTRUCTIONS, "on the instructions"},
      {DRAGGING, "mid-drag, tiles moving home and the lock on"},
      {MARKED, "on a marked board with the wrong sound playing"},
      {WAITING_FOR_RESULT, "while the result timer waits"},
      {RESULT, "on the result pop-up"},
  };
  for (const auto& [at, name] : stages) {
    SCOPED_TRACE(name);
    platform::HeadlessStage& s = *this->stage;
    if (at == LOADING) {
      this->create();
      activity_test::pumpFor(0.05);
    } else if (at == INSTRUCTIONS) {
      this->load();
    } else {
      this->start();
    }
    TypeParam& a = this->game();
    if (at == DRAGGING) {
      this->dropOn(0, this->homeSlotOf(0), LOCK_MS);
      const platform::Point p = s.centerOf(this->tile(1));
      s.press(p.x, p.y);
      s.moveTo(400, 400);
    } else if (at == MARKED) {
      this->swapLastTwo(50);
    } else if (at == WAITING_FOR_RESULT || at == RESULT) {
      this->solve();
      s.advance(at == RESULT ? RESULT_MS : 1000);
      EXPECT_EQ(this->popupShown(), at == RESULT);
    }
    const double x = a._drags.empty() ? 0 : this->tile(0).x();
    const bool shown = this->popupShown();

    this->expectNothingRunning();
    if (a.soundChannel) {
      EXPECT_FALSE(a.soundChannel->playing());
    }
    s.moveTo(900, 100);
    s.advance(RESULT_MS + 1000);
    if (!a._drags.empty()) {
      EXPECT_EQ(this->tile(0).x(), x) << "nothing moves once the game is gone";
    }
    EXPECT_EQ(this->popupShown(), shown) << "no result comes for a game that is gone";

    this->activity.reset();
    if (at == LOADING) activity_test::pumpFor(0.3);
    s.advance(3000);
    EXPECT_LT(platform::Runtime::instance().turn(), 0) << "nothing is left on the main loop";
  }
}

}  // namespace
}  // namespace picture_slots_test
