/*
 * Plays the Snap game on a clock the test moves by hand, reading the board through the game's own
 * fields. The cards turn at random, so a test cannot script them: playUntil() steps the clock
 * until the wanted pair is on show, and snapRight() and snapWrong() then press SNAP. Scores,
 * lives, pop-ups and the stopwatch are compared after those presses. Where a test runs several
 * cases, each begins with a new start() and most end by taking the game off.
 */
#include "games/recognition/Snap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "RecognitionTest.h"
#include "activity/Stopwatch.h"
#include "platform/display/Bitmap.h"
#include "platform/time/Timer.h"

namespace recognition_test {
namespace {

// The step is far below the shortest flip delay of 3500 ms, so a card cannot turn twice between
// two looks at the board.
constexpr double STEP_MS = 50;
// Long enough for any flip to come, short enough to fail fast.
constexpr double PATIENCE_MS = 120000;

// Minutes and seconds with two digits at least, as the stopwatch writes them: 65 gives "01:05".
std::string clockText(int seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

class SnapTest : public RecognitionTest<Snap> {
 protected:
  SnapTest() : RecognitionTest("Snap", "french", scriptLanguages(), 0) {}

  // What the learner sees: the word card's text and the word whose picture is on the right.
  bool pairOnShow() const {
    // The picture has no text, so its index is turned into the word's written form and compared
    // with the card's label.
    return game()._label_text_field_single->text() == valueOf(game()._image_nr);
  }
  // Both signs are asked for, since SNAP when off is dimmed to 0.3 and must not act as a button
  // either.
  bool snapOn() const { return game()._btn_snap->alpha() == 1 && game()._btn_snap->buttonMode(); }

  // Plays on until `done`, checking at every step that no card was drawn past the window.
  // Returns the time that passed.
  double playUntil(const std::function<bool()>& done) {
    // The condition is tested before the first step, so a state already reached costs no time and
    // returns 0. Otherwise the result is a multiple of STEP_MS. Running out of patience is a
    // non-fatal failure: the caller carries on with whatever is on show.
    double waited = 0;
    while (!done()) {
      if (waited > PATIENCE_MS) {
        ADD_FAILURE() << "waited in vain";
        return waited;
      }
      stage->advance(STEP_MS);
      waited += STEP_MS;
      const int window = game()._number_of_images_left;
      // The window is read after the step, and the word card's position must lie in 0..window - 1.
      // It shrinks by one with a right snap, so it is never taken as a constant.
      EXPECT_LT(game()._left_arr_nr, window);
    }
    return waited;
  }
  double snapRight() {
    // A matching pair is not enough: after a right snap the button stays off for two flips, and a
    // press in that time would not count.
    const double waited = playUntil([&] { return pairOnShow() && snapOn(); });
    click(*game()._btn_snap);
    return waited;
  }
  double snapWrong() {
    const double waited = playUntil([&] { return !pairOnShow() && snapOn(); });
    click(*game()._btn_snap);
    return waited;
  }
  std::vector<bool> crossesShown() const {
    return {game().sp_score_cross1->visible(), game().sp_score_cross2->visible(),
            game().sp_score_cross3->visible()};
  }
  std::string scoreShown() const { return game()._tf_score->text(); }
  // Counts from the start of the recorded plays, so callers compare the number before and after a
  // press.
  int correctSoundsPlayed() const {
    return static_cast<int>(std::count(plays().begin(), plays().end(), "common/correct.mp3"));
  }
};

TEST_F(SnapTest, TheFirstStartBuildsTheBoardWithSnapOnAndTheStopwatchRunning) {
  Snap& a = load();
  EXPECT_EQ(a.content_layer->numChildren(), 0) << "the instructions stand over an empty board";
  EXPECT_EQ(popupBody(), "\nWatch the cards change until you see a pair that match. Click SNAP as soon as you spot "
                         "each match. Try to get to ten matches! \n ");
  pressPopupButton();

  EXPECT_EQ(a._leftBoxContainer->x(), 560);
  EXPECT_EQ(a._rightBoxContainer->x(), 880);
  EXPECT_EQ(a._leftBoxContainer->y(), 480);
  EXPECT_EQ(a._leftBox->x(), -130);
  EXPECT_EQ(a._btn_snap->x(), 560);
  EXPECT_EQ(a._btn_snap->y(), 700);
  EXPECT_EQ(a._btn_snap->scaleX(), 0.7);
  EXPECT_TRUE(snapOn());
  EXPECT_EQ(crossesShown(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(scoreShown(), "0");
  EXPECT_EQ(a.arrId, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  auto* picture = dynamic_cast<platform::Bitmap*>(a._rightBox->getChildByName("content"));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->bitmapData(), a._gameAssetsLoader->getTopicImageByIndex(a._image_nr)->bitmapData());
  EXPECT_EQ(picture->x(), 30) << "a 200-pixel picture centred in the 260-pixel card";
  EXPECT_EQ(a._label_text_field_single->text(), valueOf(a._word_nr));

  // 3100 ms is past the third second but short of the earliest flip at 3500 ms.
  stage->advance(3100);
  EXPECT_EQ(a.stopwatch->getTimeString(), "00:03");
}

TEST_F(SnapTest, RightAndWrongSnapsScoreAndCostLives) {
  struct Case {
    std::string name;
    std::string snaps;  // R right, W wrong
    std::string score;
    std::vector<bool> crosses;
    bool over;
  };
  const Case cases[] = {
      {"a right snap scores ten", "R", "10", {false, false, false}, false},
      {"a wrong snap costs five and the first life", "W", "-5", {true, false, false}, false},
      {"lives go from the first on", "RWW", "0", {true, true, false}, false},
      {"the third wrong snap ends the game", "WWW", "-15", {true, true, true}, true},
      {"also with a positive score", "RRWWW", "5", {true, true, true}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Snap& a = start();
    // A right snap adds 10 and a wrong one takes 5, so "RRWWW" runs 10, 20, 15, 10, 5 and ends the
    // game on the third loss. A wrong snap leaves SNAP on, so the next W can follow at once, while
    // the next R has to wait for two flips.
    for (char snap : c.snaps) snap == 'R' ? snapRight() : snapWrong();
    EXPECT_EQ(scoreShown(), c.score);
    EXPECT_EQ(a._score, std::stoi(c.score));
    EXPECT_EQ(crossesShown(), c.crosses);
    EXPECT_EQ(popupShown(), c.over);
    EXPECT_EQ(a._is_game_over, c.over);
    expectNothingRunning();
  }
}

TEST_F(SnapTest, AWrongSnapLeavesSnapOnSoTheSamePairCostsAgain) {
  Snap& a = start();
  snapWrong();
  EXPECT_TRUE(snapOn());
  // The clock has not moved since the first press, so the same pair is still on show: -5 and -5
  // make -10.
  click(*a._btn_snap);
  EXPECT_EQ(scoreShown(), "-10");
  EXPECT_EQ(crossesShown(), (std::vector<bool>{true, true, false}));
}

TEST_F(SnapTest, ThreeWrongSnapsShowTheLossWithTheScoreAndThePlayTime) {
  Snap& a = start();
  stage->advance(5500);
  // The cards stay as they are under a pop-up, so the same wrong pair is on show after it.
  const double played = 5500 + playUntil([&] { return !pairOnShow(); });
  // The wrong pair is carried through the pop-up on purpose, so that the presses after it need no
  // more play time and `played` stays exact.
  pressBar("vocab");
  stage->advance(30000);
  pressPopupButton();
  EXPECT_TRUE(snapOn());
  ASSERT_FALSE(pairOnShow());
  // No time passes between the three presses, so all three fall on the same wrong pair and give
  // -15.
  for (int i = 0; i < 3; ++i) click(*a._btn_snap);

  // The half minute under the pop-up does not count.
  const std::string time = clockText(static_cast<int>(played / 1000));
  // Whole seconds are compared, the rest cut off: 6700 ms played reads "00:06".
  EXPECT_EQ(a.stopwatch->getTimeString(), time);
  EXPECT_TRUE(popupShown());
  EXPECT_EQ(popupTitle(), " Game Over\n ");
  EXPECT_EQ(popupBody(), "\nSorry - you lost all three lives! \nUp to that point you had scored -15 points\nin " +
                             time + "\n ");
  EXPECT_FALSE(a._myTimerLeft->running());
  EXPECT_FALSE(a._myTimerRight->running());
  // Ten more seconds would show on a stopwatch that was still running.
  stage->advance(10000);
  EXPECT_EQ(a.stopwatch->getTimeString(), time);
}

TEST_F(SnapTest, SnapStaysOffAfterARightSnapUntilTwoFlips) {
  struct Case {
    std::string name;
    bool wordCardOnly;
  };
  const Case cases[] = {{"flips of either card", false}, {"two flips of the word card", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Snap& a = start();
    snapRight();
    // A delay of 1e9 ms is more than eleven days, far past PATIENCE_MS, so the picture card stays
    // put and both flips have to come from the word card.
    if (c.wordCardOnly) a._myTimerRight->setDelay(1e9);
    EXPECT_FALSE(snapOn());
    EXPECT_EQ(a._btn_snap->alpha(), 0.3);

    // The count waited for here has to run from the snap, not from the start of the game, as flips
    // before the snap must not help to arm the button.
    playUntil([&] { return a._number_of_uncovered_labels == 1; });
    EXPECT_FALSE(snapOn());
    const int sounds = correctSoundsPlayed();
    click(*a._btn_snap);
    EXPECT_EQ(scoreShown(), "10") << "a press on SNAP while it is off does nothing";
    EXPECT_EQ(correctSoundsPlayed(), sounds);

    playUntil([&] { return a._number_of_uncovered_labels == 2; });
    EXPECT_TRUE(snapOn());
    expectNothingRunning();
  }
}

TEST_F(SnapTest, ASnappedPairIsSpentAlsoAcrossATopBarPopup) {
  Snap& a = start();
  snapRight();
  // The snap itself turns no card, so the pair just scored can still be pressed, and that is what
  // must not pay twice.
  ASSERT_TRUE(pairOnShow());
  for (const char* name : {"vocab", "instructions"}) {
    pressBar(name);
    EXPECT_FALSE(snapOn());
    pressPopupButton();
    EXPECT_FALSE(snapOn()) << "closing the " << name << " pop-up does not arm SNAP for the pair on show";
    click(*a._btn_snap);
  }
  EXPECT_EQ(scoreShown(), "10");
  // One of the ten words is spent by the one snap that counted; the presses in the loop took none.
  EXPECT_EQ(a._number_of_images_left, 9);
  playUntil([&] { return a._number_of_uncovered_labels == 2; });
  EXPECT_TRUE(snapOn());
}

TEST_F(SnapTest, TopBarPopupsFreezeTheCardsAndTheStopwatch) {
  Snap& a = start();
  pressBar("instructions");
  const std::string word = a._label_text_field_single->text();
  const int image = a._image_nr;
  // Twenty seconds is longer than any flip delay, which stays below 5000 ms, so both timers would
  // have come due under the pop-up.
  stage->advance(20000);
  EXPECT_EQ(a._number_of_uncovered_labels, 0) << "ticks under a pop-up count no flip";
  EXPECT_EQ(a._label_text_field_single->text(), word);
  EXPECT_EQ(a._image_nr, image);
  EXPECT_EQ(a.stopwatch->getTimeString(), "00:00");
  click(*a._btn_snap);
  EXPECT_EQ(scoreShown(), "0") << "SNAP takes no press under a pop-up";
  pressPopupButton();
  // Each card flips at its timer's next tick.
  stage->advance(std::max(a._myTimerLeft->delay(), a._myTimerRight->delay()));
  // The wait covers the longer of the two delays, so both cards have turned. It may be more than
  // two flips, as a card that ticks early can come round again.
  EXPECT_GE(a._number_of_uncovered_labels, 2);
}

TEST_F(SnapTest, CardsFlipAfterTheirOwnDelayOfAtLeastThreeAndAHalfSeconds) {
  Snap& a = start();
  const double delay = a._myTimerLeft->delay();
  // One millisecond short of the tick the card must still be at full width; the next millisecond
  // starts the turn.
  stage->advance(delay - 1);
  EXPECT_EQ(a._leftBoxContainer->scaleX(), 1);
  stage->advance(1);
  EXPECT_LT(a._leftBoxContainer->scaleX(), 0.2) << "the card turns from a tenth of its width";
  // The turn is complete 450 ms after it began.
  stage->advance(450);
  EXPECT_EQ(a._leftBoxContainer->scaleX(), 1);

  // Seven delays in ten are exactly 3500 ms, the others spread up to 5000 ms.
  std::vector<double> delays;
  int flips = 0;
  while (delays.size() < 400) {
    stage->advance(100);
    // One step may bring several flips, so the loop catches up with the counter. Each flip adds
    // the current delay of both cards, so about 200 flips give the 400 samples.
    for (; flips < a._number_of_uncovered_labels; ++flips) {
      delays.push_back(a._myTimerLeft->delay());
      delays.push_back(a._myTimerRight->delay());
    }
  }
  const auto exact = std::count(delays.begin(), delays.end(), 3500.0);
  // About 280 of 400 are expected to be exactly 3500, and the limits of 240 and 320 leave room for
  // chance.
  EXPECT_GT(exact, 0.6 * delays.size());
  EXPECT_LT(exact, 0.8 * delays.size());
  for (double d : delays) {
    EXPECT_GE(d, 3500);
    EXPECT_LT(d, 5000);
    // The cast drops any fraction, so this holds only for whole milliseconds.
    EXPECT_EQ(d, static_cast<int>(d));
  }
  EXPECT_GT(*std::max_element(delays.begin(), delays.end()), 4700);
}

TEST_F(SnapTest, AWholeGameWinsWithTenSnapsAndTryAgainDealsTheSameFirstTenWords) {
  Snap& a = start("french", 12);
  const std::vector<int> firstTen = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(a.arrId.size(), 12u);
  std::set<std::string> shown;
  for (int pair = 0; pair < 10; ++pair) {
    // Written out instead of calling snapRight(), because the condition also notes the word and
    // picture on show at every step.
    playUntil([&] {
      shown.insert(a._label_text_field_single->text());
      shown.insert(valueOf(a._image_nr));
      return pairOnShow() && snapOn();
    });
    click(*a._btn_snap);
  }
  EXPECT_EQ(scoreShown(), "100");
  EXPECT_EQ(shown.count("la grenouille") + shown.count("le canard"), 0u) << "the words past the tenth never show";
  EXPECT_TRUE(popupShown());
  EXPECT_EQ(popupTitle(), " Game Over\n ");
  EXPECT_EQ(popupBody(), "\nBrilliant, you snapped all 10 pairs!\nYou matched them in " +
                             a.stopwatch->getTimeString() + "\n ");
  EXPECT_NE(a.stopwatch->getTimeString(), "00:00");

  // Time spent on the result must not leak into the new game, whose clock has to read 00:00 and
  // then 00:01.
  stage->advance(3000);
  pressPopupButton();
  EXPECT_FALSE(popupShown());
  EXPECT_EQ(a.arrId.size(), 12u);
  // All twelve words stay in the list, so dealing the same ten depends on the first ten places
  // keeping their order.
  EXPECT_EQ(std::vector<int>(a.arrId.begin(), a.arrId.begin() + 10), firstTen);
  EXPECT_EQ(a._number_of_images_left, 10);
  EXPECT_EQ(scoreShown(), "0");
  EXPECT_EQ(crossesShown(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(a.stopwatch->getTimeString(), "00:00");
  EXPECT_TRUE(snapOn());
  EXPECT_TRUE(a._myTimerLeft->running());
  stage->advance(1000);
  EXPECT_EQ(a.stopwatch->getTimeString(), "00:01");
}

TEST_F(SnapTest, ASmallTopicIsWonBySnappingWhatItHas) {
  // These windows are smaller than the ten of a full game; with one word, both cards can show
  // nothing else, and its single snap wins.
  for (int pairs : {1, 2, 3}) {
    SCOPED_TRACE(std::to_string(pairs) + " words");
    Snap& a = start("french", pairs);
    EXPECT_EQ(a._number_of_images_left, pairs);
    for (int pair = 0; pair < pairs; ++pair) snapRight();
    EXPECT_EQ(scoreShown(), std::to_string(10 * pairs));
    EXPECT_EQ(popupBody(), "\nBrilliant, you snapped all " + std::to_string(pairs) + " pairs!\nYou matched them in " +
                               a.stopwatch->getTimeString() + "\n ");
    expectNothingRunning();
  }
}

TEST_F(SnapTest, ATopicWithoutWordsLeavesTheBoardEmpty) {
  Snap& a = start("french", 0);
  EXPECT_FALSE(popupShown());
  EXPECT_EQ(a.content_layer->numChildren(), 0);
  // With no word to deal, ten seconds must pass without a flip being tried on cards that were
  // never built.
  stage->advance(10000);
  expectNothingRunning();
}

TEST_F(SnapTest, WordsUseTheLanguagesFonts) {
  struct Case {
    std::string language;
    std::string font;
    bool embedded;
  };
  const Case cases[] = {
      {"french", "fonts/comicbd.ttf", true},
      {"arabic", "fonts/ARIALBD.ttf", false},
      {"chinese_hanzi", "fonts/ARIALBD.ttf", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // Cleared for each case, because the Chinese one runs after the Arabic one and has to find a
    // count of zero.
    app.texts.clear();
    Snap& a = start(c.language, 10, &app);
    platform::TextField& word = *a._label_text_field_single;
    EXPECT_EQ(word.defaultTextFormat().font.value_or(""), c.font);
    EXPECT_EQ(word.embedFonts(), c.embedded);
    EXPECT_EQ(app.shaped() > 0, c.language == "arabic") << "only Arabic is shaped by the app";
    expectNothingRunning();
  }
}

TEST_F(SnapTest, LeavingAtEveryStageLeavesNothingRunning) {
  expectNothingRunningAtEachOf({
      {"while the cards flash", [this] {
         start();
         snapWrong();
         // Early enough to leave while the flash after the wrong snap is still under way.
         advance(100);
       }},
      {"while SNAP waits for two flips", [this] {
         start();
         snapRight();
       }},
      {"on the result pop-up", [this] {
         start();
         // The third wrong snap ends the game, so the result pop-up is up when this stage is taken
         // off.
         for (int i = 0; i < 3; ++i) snapWrong();
       }},
  });
}

}  // namespace
}  // namespace recognition_test
