/*
 * Takes Missing through its steps: a timed look at the pictures, a gap in which one word is taken
 * away, and a guess among the labels. Words go from the end of arrDisappearingOrder, so the word
 * at its start stays throughout and gives the tests a label that is always wrong. A right press
 * starts the next look at once, so lookAndDeal() has to come before the next guess. With ten words
 * the ninth right press ends the game, and the result follows a second later.
 */
#include "games/recognition/Missing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "RecognitionTest.h"
#include "activity/CorvessaAssetsLoader.h"
#include "platform/display/Bitmap.h"
#include "platform/media/SoundChannel.h"
#include "platform/text/TextField.h"

namespace missing_test {
namespace {

using namespace recognition_test;

// A deal comes 10,800 ms after its look begins. Tests that stop at a border split this sum to land
// just before and just after it.
constexpr double LOOK_MS = 10000, GAP_MS = 800;
// How long the fixture lets the game run after the instructions' button.
constexpr double STARTED_MS = 100;
// A little past the end of a timer or a 0.4 s movement, at the frame rate of the stage.
constexpr double PAST = 50, MOVE_MS = 450;

// Fixture that presses labels by word index and compares pictures by the address of their bitmap
// data, so neither depends on where the shuffle put them.
class MissingTest : public RecognitionTest<Missing> {
 protected:
  MissingTest() : RecognitionTest("Missing") {}

  // From the start of a look to the deal that follows it, with the boxes in their places.
  void lookAndDeal() { stage->advance(LOOK_MS + GAP_MS + MOVE_MS); }

  // The number in the name is the word's index and not the label's place, so the lookup holds in
  // any deal.
  platform::Sprite& labelOf(int word) const {
    return *static_cast<platform::Sprite*>(game().allButtons->getChildByName("btn_" + std::to_string(word)));
  }
  void pressLabel(int word) { click(labelOf(word)); }
  // Reads the missing word at the moment of the press, so it is right only after the deal that
  // took the word away.
  void pressRight() { pressLabel(game().imageDisappearing); }
  // The word that is never taken away: its label is wrong in every step.
  void pressWrong() { pressLabel(game().arrDisappearingOrder[0]); }

  // The words the boxes show, the visible ones only.
  std::multiset<const platform::BitmapData*> shownPictures() const {
    // A multiset, so that a picture shown in two boxes would be counted twice.
    std::multiset<const platform::BitmapData*> shown;
    for (platform::Sprite* box : game()._images)
      if (box->visible())
        shown.insert(static_cast<platform::Bitmap*>(box->getChildByName("content"))->bitmapData().get());
    return shown;
  }
  const platform::BitmapData* pictureOf(int word) const {
    return game()._gameAssetsLoader->getTopicImageByIndex(word)->bitmapData().get();
  }

  // A whole game with `wrong[s]` wrong presses before the right one in step s.
  void play(const std::vector<int>& wrong) {
    // Nine steps suit a topic of ten words, and `wrong` needs an entry for each. It returns right
    // after the last press, before the result appears.
    for (int s = 0; s < 9; ++s) {
      lookAndDeal();
      for (int w = 0; w < wrong[s]; ++w) pressWrong();
      pressRight();
    }
  }
};

TEST_F(MissingTest, TheFirstLookShowsTenPicturesAndHidesTheLabels) {
  Missing& a = start();
  // start() has already used 100 ms, so this brings the boxes to the end of their first movement.
  stage->advance(MOVE_MS - STARTED_MS);
  ASSERT_EQ(a._images.size(), 10u);
  for (int b = 0; b < 10; ++b) {
    SCOPED_TRACE("box " + std::to_string(b));
    platform::Sprite& box = *a._images[b];
    EXPECT_EQ(box.name(), "box_" + std::to_string(b));
    EXPECT_NEAR(box.x(), (b / 2) * 280 + 32, 1e-6) << "column-major: box 1 is below box 0";
    EXPECT_NEAR(box.y(), (b % 2) * 280 + 180, 1e-6);
    // The boxes follow arrNamesButtons and the labels arrNamesImages: the same words in two
    // orders, so a label need not stand under its picture.
    EXPECT_EQ(static_cast<platform::Bitmap*>(box.getChildByName("content"))->bitmapData().get(),
              pictureOf(a.arrNamesButtons[b]));
    platform::Sprite& label = labelOf(a.arrNamesImages[b]);
    // Labels share the boxes' columns but lie 60 pixels apart in height. Label 3 is in column 1 of
    // row 1, at 312, 810.
    EXPECT_EQ(label.x(), (b / 2) * 280 + 32);
    EXPECT_EQ(label.y(), (b % 2) * 60 + 750);
    EXPECT_EQ(static_cast<platform::TextField*>(label.getChildByName("tf"))->text(), valueOf(a.arrNamesImages[b]));
  }
  EXPECT_EQ(std::set<int>(a.arrNamesButtons.begin(), a.arrNamesButtons.end()),
            std::set<int>(a.arrNamesImages.begin(), a.arrNamesImages.begin() + 10));
  EXPECT_FALSE(a.allButtons->visible());
  EXPECT_TRUE(a._memorise_text_field->visible());
  EXPECT_FALSE(a._whats_missing_text_field->visible());
  EXPECT_EQ(a._memorise_text_field->text(), "Watch carefully and memorise...");
  EXPECT_EQ(a._whats_missing_text_field->text(), "What's missing?");
}

TEST_F(MissingTest, ALookLastsTenSecondsAndTheNewDealComesAfterAnother0_8) {
  Missing& a = start();
  // The clock now stands at 9,950 ms of the look. The steps below bring it to 10,050, 10,750 and
  // 10,850 ms, on either side of the look's end and of the deal at 10,800.
  stage->advance(LOOK_MS - STARTED_MS - PAST);
  EXPECT_TRUE(a._memorise_text_field->visible());
  EXPECT_EQ(a._numberOfImagesLeft, 10);
  EXPECT_LT(a.sqMask->x(), 315) << "the bar runs down";

  stage->advance(2 * PAST);
  EXPECT_FALSE(a._memorise_text_field->visible());
  EXPECT_TRUE(a._whats_missing_text_field->visible());
  EXPECT_EQ(a._numberOfImagesLeft, 9);
  // Box 9 goes whatever it showed. The word taken comes from the order instead, and the deal
  // spreads the remaining words over the other nine boxes.
  EXPECT_FALSE(a._images[9]->visible()) << "the last box leaves at once";
  EXPECT_EQ(a.imageDisappearing, a.arrDisappearingOrder[9]);
  EXPECT_FALSE(a.allButtons->visible());

  stage->advance(GAP_MS - 2 * PAST);
  EXPECT_FALSE(a.allButtons->visible());
  stage->advance(2 * PAST);
  EXPECT_TRUE(a.allButtons->visible());
  stage->advance(MOVE_MS);
  EXPECT_EQ(a.allButtons->alpha(), 1);
  std::multiset<const platform::BitmapData*> expected;
  for (int i = 0; i < 9; ++i) expected.insert(pictureOf(a.arrDisappearingOrder[i]));
  EXPECT_EQ(shownPictures(), expected) << "the nine words that remain";
  EXPECT_EQ(shownPictures().count(pictureOf(a.imageDisappearing)), 0u);

  pressRight();
  EXPECT_TRUE(a._memorise_text_field->visible());
  EXPECT_EQ(a.sqMask->x(), 315) << "the next look starts at once";
  // Time counts from the right press here, so the two steps reach 9,950 and 10,050 ms of the
  // second look.
  stage->advance(LOOK_MS - PAST);
  EXPECT_EQ(a._numberOfImagesLeft, 9);
  stage->advance(2 * PAST);
  EXPECT_EQ(a._numberOfImagesLeft, 8);
}

TEST_F(MissingTest, PressesSoundRightOrWrongAndAFreezeSilencesThem) {
  Missing& a = start();
  lookAndDeal();
  clearPlays();
  pressWrong();
  pressRight();
  EXPECT_EQ(plays(), (std::vector<std::string>{"common/wrong.mp3", "common/correct.mp3"}));
  ASSERT_TRUE(a.soundChannel);
  EXPECT_TRUE(a.soundChannel->playing());
  a.freeze(true);
  EXPECT_FALSE(a.soundChannel->playing());
}

TEST_F(MissingTest, TheColumnsInUseStayCentred) {
  // Boxes fill columns in pairs, and each empty column of the five moves the rest by 140 pixels,
  // half a column. Seven pictures need four columns and move 140, and one picture moves 560.
  const std::vector<std::pair<int, double>> shifts = {{9, 0},   {8, 140}, {7, 140}, {6, 280}, {5, 280},
                                                      {4, 420}, {3, 420}, {2, 560}, {1, 560}};
  Missing& a = start();
  for (const auto& [shown, shift] : shifts) {
    SCOPED_TRACE(std::to_string(shown) + " pictures");
    lookAndDeal();
    ASSERT_EQ(a._numberOfImagesLeft, shown);
    for (int b = 0; b < 10; ++b) {
      EXPECT_EQ(a._images[b]->visible(), b < shown) << "box " << b;
      // Hidden boxes are moved along with the visible ones, so all ten positions follow the same
      // formula.
      EXPECT_NEAR(a._images[b]->x(), (b / 2) * 280 + 32 + shift, 1e-6) << "box " << b;
      EXPECT_NEAR(a._images[b]->y(), (b % 2) * 280 + 180, 1e-6) << "box " << b;
    }
    pressRight();
  }
}

TEST_F(MissingTest, TheWordAtTheStartOfTheOrderIsNeverTakenAway) {
  Missing& a = start();
  const std::vector<int> order = a.arrDisappearingOrder;
  std::vector<int> taken;
  for (int s = 0; s < 9; ++s) {
    lookAndDeal();
    taken.push_back(a.imageDisappearing);
    pressWrong();
    // The count runs on through the game: one wrong press per step makes it s + 1.
    EXPECT_EQ(a.numberOfWrongAnswers, s + 1) << "its label is wrong in every step";
    pressRight();
  }
  // The reversed order without its last element: for words w0 to w9 this is w9 down to w1.
  EXPECT_EQ(taken, std::vector<int>(order.rbegin(), order.rend() - 1));
}

TEST_F(MissingTest, TheScoreIsTheShareOfRightPresses) {
  struct Case {
    std::vector<int> wrong;  // per step
    int score;
  };
  // The score is 900 over nine plus the wrong presses, with the fraction dropped. Two wrong give
  // 900 / 11 = 81.8, shown as 81, and four give 900 / 13 = 69.2, shown as 69. Only the total
  // counts, not the step it fell in.
  const Case cases[] = {
      {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 100}, {{0, 0, 0, 0, 1, 0, 0, 0, 0}, 90}, {{2, 0, 0, 0, 0, 0, 0, 0, 0}, 81},
      {{1, 0, 1, 0, 0, 0, 0, 0, 1}, 75},  {{0, 0, 0, 0, 0, 0, 0, 0, 4}, 69}, {{1, 1, 1, 1, 1, 1, 1, 1, 1}, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    Missing& a = start();
    play(c.wrong);
    EXPECT_TRUE(a._is_game_over);
    EXPECT_EQ(a.numberOfCorrectAnswers, 9);
    // The checks fall at 950 and 1,050 ms after the last right press.
    stage->advance(1000 - PAST);
    EXPECT_FALSE(popupShown()) << "a second passes before the result";
    stage->advance(2 * PAST);
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popupTitle(), " Well done!\n ");
    EXPECT_EQ(popupBody(),
              "\nWell done! You have reached the end of the game. Based on your performance, you have achieved an "
              "accuracy score of " +
                  std::to_string(c.score) + "%! \n ");
    EXPECT_EQ(popupButton(), "play again");
    leave();
  }
}

TEST_F(MissingTest, PlayAgainDealsANewGame) {
  Missing& a = start();
  play(std::vector<int>(9, 0));
  stage->advance(1000 + PAST);
  // A copy, because the new game shuffles the activity's own list.
  const std::vector<int> before = a.arrNamesImages;
  pressPopupButton();
  stage->advance(MOVE_MS);
  EXPECT_FALSE(a._is_game_over);
  EXPECT_EQ(a._numberOfImagesLeft, 10);
  EXPECT_EQ(a.numberOfWrongAnswers + a.numberOfCorrectAnswers, 0);
  EXPECT_NE(a.arrNamesImages, before);
  EXPECT_EQ(shownPictures().size(), 10u);
  EXPECT_TRUE(a._memorise_text_field->visible());
  EXPECT_FALSE(a._whats_missing_text_field->visible());
  // Labels found in the last game must lose their green mark, or they would give away that they
  // were pressed.
  for (platform::Sprite* label : a._buttons) EXPECT_EQ(label->getChildByName("bg_green")->alpha(), 0);
  // A further step shows that the labels, deaf once found, listen again in the new game.
  lookAndDeal();
  pressRight();
  EXPECT_EQ(a.numberOfCorrectAnswers, 1);
}

TEST_F(MissingTest, OnlyLabelsInPlayTakePressesAfterAFreeze) {
  Missing& a = start();
  lookAndDeal();
  const int first = a.imageDisappearing;
  pressRight();

  // During the look the labels are faded out: unfreezing leaves them deaf.
  a.freeze(true);
  a.freeze(false);
  pressWrong();
  pressLabel(first);
  EXPECT_EQ(a.numberOfWrongAnswers, 0);

  // In the next deal the labels listen again, but not the one found.
  lookAndDeal();
  a.freeze(true);
  pressWrong();
  EXPECT_EQ(a.numberOfWrongAnswers, 0) << "frozen";
  a.freeze(false);
  pressLabel(first);
  EXPECT_EQ(a.numberOfWrongAnswers, 0) << "a found label stays deaf";
  pressWrong();
  EXPECT_EQ(a.numberOfWrongAnswers, 1);
  pressRight();

  // Two steps have been played above, so the loop starts at 2 to reach nine in all.
  for (int s = 2; s < 9; ++s) {
    lookAndDeal();
    pressRight();
  }
  ASSERT_TRUE(a._is_game_over);
  // Unfreezing is tried before the result and again under it, since either could switch the labels
  // back on after the end.
  a.freeze(true);
  a.freeze(false);
  pressWrong();
  stage->advance(1000 + PAST);
  a.freeze(false);
  pressWrong();
  EXPECT_EQ(a.numberOfWrongAnswers, 1) << "after the end no press counts";
  EXPECT_EQ(a.numberOfCorrectAnswers, 9);
}

TEST_F(MissingTest, ADealDuringAPopupWaitsForItToClose) {
  Missing& a = start();
  pressBar("vocab");
  // The look and the deal both pass under the pop-up. The deal must show the labels without
  // undoing the pop-up's block on presses.
  lookAndDeal();
  EXPECT_TRUE(a.allButtons->visible()) << "the timers run on under the pop-up";
  EXPECT_FALSE(a.allButtons->mouseChildren());
  a.closeVocabInstrPopup();
  pressWrong();
  EXPECT_EQ(a.numberOfWrongAnswers, 1);
}

TEST_F(MissingTest, FreezeAndDisposeBeforeTheFirstDealDoNothing) {
  // On the instructions no box exists yet, so freezing has to cope with empty lists.
  Missing& a = load();
  a.freeze(true);
  a.freeze(false);
  EXPECT_TRUE(a._images.empty());
}

TEST_F(MissingTest, TwoWordsOfTheSameTextAreEitherRight) {
  std::vector<Word> words = game_test::words(10);
  words[3].forms["german"] = words[2].forms["german"];
  useWords(words);
  Missing& a = start();
  for (int s = 0; s < 9; ++s) {
    lookAndDeal();
    // The other word of the pair when 2 or 3 is missing, and -1 for the rest.
    const int twin = a.imageDisappearing == 2 ? 3 : a.imageDisappearing == 3 ? 2 : -1;
    // Presses the twin if it has a label and the missing word's own label otherwise, so the step
    // can go on either way.
    pressLabel(twin >= 0 && a.allButtons->getChildByName("btn_" + std::to_string(twin)) ? twin : a.imageDisappearing);
    EXPECT_EQ(a.numberOfCorrectAnswers, s + 1);
  }
  EXPECT_EQ(a.numberOfWrongAnswers, 0);
}

TEST_F(MissingTest, ASmallTopicShowsAllItsWordsAndTakesAllButOneAway) {
  struct Case {
    int words;
    double shift;  // of the first look's columns
  };
  // Four and three words both need two columns, which gives 420. Two words need one, which gives
  // 560.
  for (const Case& c : {Case{4, 420}, Case{3, 420}, Case{2, 560}}) {
    SCOPED_TRACE(std::to_string(c.words) + " words");
    useWords(game_test::words(c.words));
    Missing& a = start();
    stage->advance(MOVE_MS);
    ASSERT_EQ(a._images.size(), std::size_t(c.words));
    EXPECT_EQ(a._buttons.size(), std::size_t(c.words));
    EXPECT_NEAR(a._images[0]->x(), 32 + c.shift, 1e-6);
    // One word always stays, so four words make three steps.
    for (int s = 0; s < c.words - 1; ++s) {
      lookAndDeal();
      pressRight();
    }
    EXPECT_TRUE(a._is_game_over);
    stage->advance(1000 + PAST);
    EXPECT_EQ(popupBody().find("accuracy score of 100%!") != std::string::npos, true);
    leave();
  }
  // With fewer than two words nothing can be taken away, so no game begins and none may end.
  for (int count : {1, 0}) {
    SCOPED_TRACE(std::to_string(count) + " words");
    useWords(game_test::words(count));
    Missing& a = start();
    // Runs past the time of a first deal, so a timer started for the empty board would have fired
    // by now.
    stage->advance(LOOK_MS + GAP_MS + PAST);
    EXPECT_TRUE(a._images.empty()) << "an empty board";
    EXPECT_FALSE(a._is_game_over);
    leave();
  }
}

TEST_F(MissingTest, ArabicLabelsAreShapedInTheDeviceFont) {
  Missing& a = start("arabic", &app);
  // A lower bound, since texts besides the ten labels may be shaped too.
  EXPECT_GE(app.shaped(), 10);
  auto& field = *static_cast<platform::TextField*>(labelOf(a.arrNamesImages[0]).getChildByName("tf"));
  EXPECT_FALSE(field.embedFonts());
  EXPECT_EQ(field.defaultTextFormat().font, "fonts/ARIALBD.ttf");
  lookAndDeal();
  pressRight();
  EXPECT_EQ(a.numberOfCorrectAnswers, 1);
}

TEST_F(MissingTest, LeavingAtAnyStageLeavesNothingRunning) {
  enum Stage { LOADING, INSTRUCTIONS, LOOK, GATHER, GUESS, RED_FLASH, ENDING, RESULT, TOP_BAR_POPUP };
  for (Stage at : {LOADING, INSTRUCTIONS, LOOK, GATHER, GUESS, RED_FLASH, ENDING, RESULT, TOP_BAR_POPUP}) {
    SCOPED_TRACE(at);
    if (at == LOADING) {
      create();
    } else if (at == INSTRUCTIONS) {
      load();
    } else {
      Missing& a = start();
      // Stops between the end of the look and the deal, while the gap is still running.
      if (at == GATHER) stage->advance(LOOK_MS + PAST);
      if (at == GUESS || at == RED_FLASH) lookAndDeal();
      if (at == RED_FLASH) pressWrong();
      // play() returns before the second that precedes the result, so ENDING leaves with that
      // delay pending and RESULT lets it pass.
      if (at == ENDING || at == RESULT) play(std::vector<int>(9, 0));
      if (at == RESULT) stage->advance(1000 + PAST);
      if (at == TOP_BAR_POPUP) pressBar("instructions");
      EXPECT_EQ(a._is_game_over, at == ENDING || at == RESULT);
    }
    leave();
    // Work begun by loading may still arrive after leaving, so the main loop gets time to deliver
    // it.
    if (at == LOADING) activity_test::pumpFor(0.3);
  }
}

}  // namespace
}  // namespace missing_test
