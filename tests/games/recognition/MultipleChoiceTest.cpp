/*
 * Plays a picture quiz on a simulated stage and checks its rounds, clock, lives, pop-ups, fonts
 * and clean-up. The fixture's helpers read the live game: they identify the picture by its bitmap,
 * find a right or wrong box by its label, and click it once the boxes accept presses. Game time
 * moves by explicit advances, so a test can stop just before a deadline, assert, and then step
 * past it. After load() the instructions are still open; after start() the first round can be
 * answered. Boxes are locked during flashes and deals, so an answer must wait for them.
 */
#include "games/recognition/MultipleChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "RecognitionTest.h"
#include "platform/display/Bitmap.h"

namespace recognition_test {
namespace {

// The polling step of waitForBoxes(), so the moment it returns can lie up to 20 ms after the boxes
// really opened.
constexpr double STEP_MS = 20;
// From a right answer to the next round's clock: 1 s before the boxes gather, 0.2 s gathering.
constexpr double CHANGE_OF_ROUND_MS = 1200;

// Every helper asks the game afresh, so an index kept from before a deal may point at another word
// afterwards.
class MultipleChoiceTest : public RecognitionTest<MultipleChoice> {
 protected:
  MultipleChoiceTest() : RecognitionTest("MultipleChoice", "french", scriptLanguages(), 0) {}

  // at() throws for an index out of range, so a -1 from rightBox() or wrongBox() ends the test
  // with an exception instead of reading a stray box.
  platform::Sprite& box(int k) const { return *game()._boxes.at(k); }
  std::string label(int k) const {
    return static_cast<platform::TextField*>(box(k).getChildByName("label"))->text();
  }
  bool pressable(int k) const { return box(k).buttonMode(); }
  bool anyPressable() const {
    for (int k = 0; k < static_cast<int>(game()._boxes.size()); ++k)
      if (pressable(k)) return true;
    return false;
  }
  // The word whose picture is shown.
  int wordShown() const {
    // The picture carries no word, so it is recognised by sharing its bitmap data with a
    // vocabulary entry. The first matching index is returned, or -1 when no entry matches.
    auto* image = static_cast<platform::Bitmap*>(game()._round_image_container->getChildByName("image"));
    for (int i = 0; i < game()._gameAssetsLoader->getVocabDataLenght(); ++i)
      if (game()._gameAssetsLoader->getTopicImageByIndex(i)->bitmapData() == image->bitmapData()) return i;
    return -1;
  }
  // Compares texts rather than entries, so a box also counts when its word is merely written like
  // the picture's. Gives -1 if no label matches.
  int rightBox() const {
    for (int k = 0; k < static_cast<int>(game()._boxes.size()); ++k)
      if (label(k) == valueOf(wordShown())) return k;
    return -1;
  }
  // Skips boxes that are locked or already dimmed, so repeated calls within a round find a new
  // wrong word each time. While all boxes are locked it gives -1, hence the wait in answerWrong().
  int wrongBox() const {
    for (int k = 0; k < static_cast<int>(game()._boxes.size()); ++k)
      if (label(k) != valueOf(wordShown()) && pressable(k)) return k;
    return -1;
  }
  // Waits until the boxes can be pressed; returns the time that passed.
  double waitForBoxes() {
    double waited = 0;
    // The pop-up test matters when a round's clock runs out before its boxes open, as in round 30.
    // The 10 s limit keeps a game that never unlocks from hanging the run.
    while (!anyPressable() && !popupShown() && waited < 10000) {
      stage->advance(STEP_MS);
      waited += STEP_MS;
    }
    return waited;
  }
  // No time is advanced after the click, so callers can count milliseconds from the answer itself.
  void answerRight() {
    waitForBoxes();
    click(box(rightBox()));
  }
  void answerWrong() {
    waitForBoxes();
    click(box(wrongBox()));
  }
  std::string buttonLabel() const {
    auto* button = static_cast<platform::Sprite*>(popup().getChildByName("exit"));
    // The button's text field is found by type, as the first text field among its children; an
    // empty string means there was none.
    for (const auto& child : button->children())
      if (auto* field = dynamic_cast<platform::TextField*>(child.get())) return field->text();
    return "";
  }
  std::string lastAspect() const {
    std::string last;
    // The trace keeps earlier pop-ups too, so the last matching line wins. The prefix is 16
    // characters long, which is where the value starts.
    for (const std::string& line : trace.lines)
      if (line.rfind("setPopupAspect: ", 0) == 0) last = line.substr(16);
    return last;
  }
  platform::DisplayObject& square(const std::string& name) const {
    return *game()._round_image_container->getChildByName(name);
  }
  bool crossShown(int i) const {
    return game()._starsContainer->getChildByName("cross_" + std::to_string(i))->visible();
  }
};

TEST_F(MultipleChoiceTest, ARoundShowsThePictureAndItsWordAmongThreeOthersInTheFourSlots) {
  MultipleChoice& a = load();
  EXPECT_FALSE(a.content_layer->visible()) << "the first round is dealt under the instructions, hidden";
  EXPECT_EQ(popupBody(), "\nFor each picture, click on the most appropriate word from the four choices.");
  EXPECT_EQ(buttonLabel(), "Click here to start!");
  pressPopupButton();
  EXPECT_TRUE(a.content_layer->visible());

  ASSERT_EQ(a._boxes.size(), 4u);
  // With the 20 gap this width fixes the left column: 725 - 340 - 20 = 365.
  EXPECT_EQ(a.BOX_TEXT_WIDTH, 340);
  EXPECT_EQ(label(0), valueOf(wordShown())) << "box 0 holds the answer";
  // Sets drop duplicates, so a repeated word or two boxes in one slot would show up as a missing
  // element. The places are compared as a set because the slot of each box is drawn by chance.
  std::set<std::string> words;
  std::set<std::pair<double, double>> places;
  for (int k = 0; k < 4; ++k) {
    words.insert(label(k));
    places.insert({box(k).x(), box(k).y()});
    EXPECT_TRUE(pressable(k));
  }
  EXPECT_EQ(words.size(), 4u);
  // Two columns 20 apart, the right-hand one from x 725; rows at 550 and 650.
  EXPECT_EQ(places, (std::set<std::pair<double, double>>{{365, 550}, {725, 550}, {365, 650}, {725, 650}}));
  EXPECT_EQ(a._round_image_container->x(), 595);
  EXPECT_EQ(a._round_image_container->y(), 250);
  EXPECT_FALSE(square("correct").visible());
  EXPECT_FALSE(square("wrong").visible());
}

TEST_F(MultipleChoiceTest, EachRoundsClockIsHalfASecondShorterAndARightAnswerChangesRoundIn1200Ms) {
  struct Case {
    int round;
    double seconds;
  };
  // Each round takes off half a second: round 4 has 15 - 3 * 0.5 = 13.5 s.
  for (const Case& c : {Case{1, 15}, Case{2, 14.5}, Case{4, 13.5}}) {
    SCOPED_TRACE("round " + std::to_string(c.round));
    MultipleChoice& a = start();
    double clockStart = 0;  // ms from now
    for (int r = 1; r < c.round; ++r) {
      answerRight();
      // Assigned, not added up: answerRight() has already let the earlier rounds pass, so only the
      // change of round after the latest answer is still ahead.
      clockStart = CHANGE_OF_ROUND_MS;
    }
    // The two checks lie 60 ms either side of the deadline. In round 2 that is 1200 + 14500 =
    // 15700 ms, checked at 15640 and 15760.
    stage->advance(clockStart + c.seconds * 1000 - 60);
    EXPECT_FALSE(popupShown());
    stage->advance(120);
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popupBody().rfind("\nTime is up!\n", 0), 0u) << popupBody();
    EXPECT_EQ(a._score, c.round - 1);
    expectNothingRunning();
  }
}

TEST_F(MultipleChoiceTest, EveryGameEndsByRound30WhoseHalfSecondEndsBeforeItsBoxesCanBePressed) {
  // Twelve words for 29 answers, so the game also has to begin new orders on the way.
  MultipleChoice& a = start("french", 12);
  for (int round = 1; round < 30; ++round) {
    ASSERT_FALSE(popupShown()) << "round " << round;
    answerRight();
  }
  EXPECT_EQ(a._score, 29);
  // This wait ends on the pop-up, not on a pressable box. Round 30 has 15 - 29 * 0.5 = 0.5 s,
  // while boxes open about 0.7 s into the clock; round 29 still had 1 s.
  waitForBoxes();
  EXPECT_EQ(a._current_timeout_value, 0.1) << "the clock never gets shorter than a tenth of a second";
  EXPECT_TRUE(popupShown());
  EXPECT_FALSE(anyPressable());
  EXPECT_EQ(popupTitle(), " WELL DONE!\n ");
  EXPECT_EQ(popupBody(), "\nTime is up!\n\nYour score is 29\n ");
}

TEST_F(MultipleChoiceTest, TheResultDependsOnTheScoreAndSaysTimeIsUpOnlyWhenTheClockRanOut) {
  struct Case {
    int score;
    bool timeUp;
    std::string aspect, title, body, button;
  };
  const std::string more = "Don't give up, you can do better!\n ";
  // The scores sit on both sides of the borders, 10 against 9 and 6 against 5. Aspect, title and
  // button follow the score; the way the game ended changes just the first lines of the body.
  const Case cases[] = {
      {10, true, "4", " WELL DONE!\n ", "\nTime is up!\n\nYour score is 10\n ", "Click here to start!"},
      {10, false, "4", " WELL DONE!\n ", "\nYour score is 10\n ", "Click here to start!"},
      {9, false, "3", " NOT BAD!\n ", "\nYour score is 9\n" + more, "Click here to play again!"},
      {6, true, "3", " NOT BAD!\n ", "\nTime is up!\n\nYour score is 6\n" + more, "Click here to play again!"},
      {5, false, "2", " NOT THAT GOOD!\n ", "\nYour score is 5\n" + more, "Click here to play again!"},
      {0, true, "2", " NOT THAT GOOD!\n ", "\nTime is up!\n\nYour score is 0\n" + more, "Click here to play again!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.score) + (c.timeUp ? " by time" : " by lives"));
    start();
    for (int i = 0; i < c.score; ++i) answerRight();
    if (c.timeUp) {
      // Longer than the longest clock plus a change of round, 15 + 1.2 s, so one advance serves
      // every score.
      stage->advance(20000);
    } else {
      // Four boxes hold three wrong words, so all three lives can go in one round; each call waits
      // out the previous flash.
      for (int i = 0; i < 3; ++i) answerWrong();
    }
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(lastAspect(), c.aspect);
    EXPECT_EQ(popupTitle(), c.title);
    EXPECT_EQ(popupBody(), c.body);
    EXPECT_EQ(buttonLabel(), c.button);
    expectNothingRunning();
  }
}

TEST_F(MultipleChoiceTest, WrongAnswersCostLivesFromTheLeftAndDimTheBoxForTheRound) {
  MultipleChoice& a = start();
  const int first = wrongBox();
  click(box(first));
  EXPECT_TRUE(crossShown(0));
  EXPECT_FALSE(crossShown(1));
  EXPECT_FALSE(anyPressable()) << "no box takes a press during the red flash";
  EXPECT_TRUE(square("wrong").visible());
  stage->advance(200);
  EXPECT_NEAR(box(first).alpha(), 0.3, 1e-9);
  // 600 ms after the press the flash is over and the remaining boxes are open again, while the
  // dimmed one stays locked.
  stage->advance(400);
  EXPECT_FALSE(pressable(first));
  int others = 0;
  for (int k = 0; k < 4; ++k) others += pressable(k);
  EXPECT_EQ(others, 3);

  const int second = wrongBox();
  click(box(second));
  stage->advance(600);
  others = 0;
  for (int k = 0; k < 4; ++k) others += pressable(k);
  EXPECT_EQ(others, 2) << "two wrong answers leave two boxes to press";
  EXPECT_TRUE(crossShown(1));
  EXPECT_FALSE(popupShown());

  answerRight();
  // The right answer has just locked the boxes, so this wait runs through the whole change of
  // round and stops in the next one.
  waitForBoxes();
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(pressable(k)) << "every box again in the next round";
    EXPECT_EQ(box(k).alpha(), 1);
  }

  // Lives are not given back between rounds: the two crosses earned before still count, so one
  // wrong answer here is the third.
  const int third = wrongBox();
  click(box(third));
  EXPECT_TRUE(popupShown()) << "the third wrong answer ends the game at once";
  EXPECT_TRUE(crossShown(2));
  EXPECT_TRUE(square("wrong").visible());
  // An ordinary wrong box is already dimmed after 200 ms, so full alpha at 300 ms shows that the
  // dimming was left out.
  stage->advance(300);
  EXPECT_EQ(box(third).alpha(), 1) << "the last box pressed flashes red but is not dimmed";
  EXPECT_EQ(popupBody(), "\nYour score is 1\nDon't give up, you can do better!\n ");
  EXPECT_EQ(a._score, 1);
}

TEST_F(MultipleChoiceTest, ARightAnswerScoresAndTicksTheBoxAndPressesMeanNothingUntilTheNextDeal) {
  MultipleChoice& a = start();
  const int right = rightBox();
  click(box(right));
  EXPECT_EQ(a._scoreTxt->text(), "1");
  EXPECT_TRUE(box(right).getChildByName("tick")->visible());
  EXPECT_TRUE(square("correct").visible());
  // Waiting, gathering, and the deal under way: no box takes a press.
  double now = 0;
  // The times count from the answer, so each advance covers the difference to the stop before.
  // They fall in the 1 s wait, the 0.2 s gathering and the deal, 300 ms into the new clock.
  for (double t : {500.0, 1100.0, 1500.0}) {
    stage->advance(t - now);
    now = t;
    EXPECT_FALSE(anyPressable()) << "at " << t << " ms";
    // Box 0 holds the answer, so a press that got through during the deal would raise the score to
    // 2.
    click(box(0));
    EXPECT_EQ(a._score, 1);
  }
  // Pressable 0.7 s into the new clock.
  stage->advance(CHANGE_OF_ROUND_MS + 700 + 40 - now);
  EXPECT_TRUE(anyPressable());
  EXPECT_FALSE(box(right).getChildByName("tick")->visible());
}

TEST_F(MultipleChoiceTest, APopupDuringTheChangeOfRoundHoldsItAndTheNewRoundKeepsItsOwnClock) {
  // Moments after the right answer: waiting, gathering, the new clock with the deal still due,
  // and the deal under way.
  for (double opened : {500.0, 1100.0, 1300.0, 1500.0}) {
    SCOPED_TRACE("pop-up opened " + std::to_string(opened) + " ms after the answer");
    MultipleChoice& a = start();
    const int before = wordShown();
    // Answered with half a second left on the first round's clock, less than the change of
    // round takes.
    stage->advance(14500);
    answerRight();
    stage->advance(opened);
    const double x0 = box(0).x(), y0 = box(0).y();
    pressBar("vocab");
    // Far longer than the half second left on the old clock and the whole 14.5 s of the new one,
    // so a clock left running would have produced a result.
    stage->advance(30000);
    EXPECT_FALSE(popupTitle().rfind(" NOT", 0) == 0) << "no result under the pop-up";
    EXPECT_EQ(box(0).x(), x0) << "the boxes stand still under the pop-up";
    EXPECT_EQ(box(0).y(), y0);
    pressPopupButton();
    EXPECT_FALSE(popupShown());

    // The second round's clock runs its 14.5 s from its start, the pop-up's time left out.
    const double remaining = CHANGE_OF_ROUND_MS + 14500 - opened;
    stage->advance(remaining - 100);
    EXPECT_FALSE(popupShown()) << "no \"Time is up!\" follows a right answer";
    EXPECT_NE(wordShown(), before);
    EXPECT_TRUE(anyPressable());
    stage->advance(200);
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popupBody(), "\nTime is up!\n\nYour score is 1\nDon't give up, you can do better!\n ");
    // Rounds are counted from 0, so the second round reads 1.
    EXPECT_EQ(a._round, 1);
    expectNothingRunning();
  }
}

TEST_F(MultipleChoiceTest, ATopBarPopupStopsTheClockAndThePresses) {
  MultipleChoice& a = start();
  stage->advance(5000);
  pressBar("instructions");
  const double rotation = a._clock_hand->rotation();
  stage->advance(60000);
  EXPECT_EQ(a._clock_hand->rotation(), rotation);
  EXPECT_FALSE(a.content_layer->mouseChildren());
  pressPopupButton();
  // Five of the 15 seconds were used before the pop-up, so 10 remain; the checks fall at 14.9 and
  // 15.1 s of playing time.
  stage->advance(10000 - 100);
  EXPECT_FALSE(popupShown());
  stage->advance(200);
  EXPECT_TRUE(popupShown());
  EXPECT_EQ(popupBody().rfind("\nTime is up!\n", 0), 0u);
}

TEST_F(MultipleChoiceTest, AUsedUpOrderBeginsAnewWithoutTheWordJustPlayed) {
  // Two words: whatever the new orders, the pictures must take turns.
  MultipleChoice& a = start("french", 2);
  ASSERT_EQ(a._boxes.size(), 2u);
  std::vector<int> shown;
  for (int round = 0; round < 16; ++round) {
    waitForBoxes();
    shown.push_back(wordShown());
    answerRight();
  }
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]) << "round " << i + 1;

  // Four words: each order shows every word, and no picture comes twice in a row.
  start("french", 4);
  shown.clear();
  for (int round = 0; round < 16; ++round) {
    waitForBoxes();
    shown.push_back(wordShown());
    answerRight();
  }
  // With four words the first four rounds make up one complete order, so they must show four
  // different pictures.
  std::set<int> firstOrder(shown.begin(), shown.begin() + 4);
  EXPECT_EQ(firstOrder.size(), 4u);
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]) << "round " << i + 1;
}

TEST_F(MultipleChoiceTest, ASmallTopicShowsAsManyBoxesAsItHasWordsAndOneWordOrNoneNoBoard) {
  struct Case {
    int words;
    std::size_t boxes;
  };
  for (const Case& c : {Case{4, 4}, Case{3, 3}, Case{2, 2}, Case{1, 0}, Case{0, 0}}) {
    SCOPED_TRACE(std::to_string(c.words) + " words");
    MultipleChoice& a = load("french", c.words);
    EXPECT_TRUE(popupShown()) << "the instructions show";
    pressPopupButton();
    EXPECT_EQ(a._boxes.size(), c.boxes);
    if (c.boxes == 0) {
      EXPECT_EQ(a.content_layer->numChildren(), 0);
      // Without a board no clock may run either: 20 s would be enough for a 15 s round to end in a
      // result.
      stage->advance(20000);
      EXPECT_FALSE(popupShown());
      expectNothingRunning();
      continue;
    }
    std::set<std::string> words;
    for (std::size_t k = 0; k < c.boxes; ++k) words.insert(label(static_cast<int>(k)));
    EXPECT_EQ(words.size(), c.boxes);
    answerRight();
    EXPECT_EQ(a._score, 1);
    expectNothingRunning();
  }
}

TEST_F(MultipleChoiceTest, WordsWrittenAlikeShowOnceAndEitherCountsAsRight) {
  std::vector<activity_test::Word> alike = words(4);
  // Entries 0 and 3 keep their own pictures but now share one French word, leaving three distinct
  // labels for four entries.
  alike[3].forms["french"] = alike[0].forms["french"];
  writeTopic(alike, {"french"});
  MultipleChoice& a = GameFixture::start<MultipleChoice>("MultipleChoice");
  ASSERT_EQ(a._boxes.size(), 3u) << "three different words";
  for (int round = 0; round < 8; ++round) {
    waitForBoxes();
    std::set<std::string> labels = {label(0), label(1), label(2)};
    EXPECT_EQ(labels.size(), 3u);
    const std::string picture = valueOf(wordShown());
    int right = -1;
    for (int k = 0; k < 3; ++k)
      if (label(k) == picture) right = k;
    ASSERT_GE(right, 0) << "the word of the picture is among the boxes";
    click(box(right));
    EXPECT_EQ(a._score, round + 1);
  }
}

TEST_F(MultipleChoiceTest, TheFirstClickOnTheActivityPlaysTheSilentSoundOnce) {
  load();
  // Sounds from loading are dropped, so the count covers the button press and the box click
  // together.
  clearPlays();
  pressPopupButton();
  advance(100);
  click(box(wrongBox()));
  EXPECT_EQ(std::count(plays().begin(), plays().end(), "common/empty.mp3"), 1);
  EXPECT_EQ(std::count(plays().begin(), plays().end(), "common/wrong.mp3"), 1);
}

TEST_F(MultipleChoiceTest, ANewGameStartsCleanAfterATimeOutCutARedFlashShort) {
  MultipleChoice& a = start();
  // The press comes 250 ms before time runs out, and the next advance ends 50 ms after it, in the
  // middle of the flash.
  stage->advance(15000 - 250);
  answerWrong();
  stage->advance(300);
  ASSERT_TRUE(popupShown());
  ASSERT_GT(square("wrong").alpha(), 0.2) << "the flash was cut short";
  ASSERT_TRUE(square("wrong").visible());

  pressPopupButton();
  // Either hidden or fully transparent will do; what must not survive is a visible remnant of the
  // old flash.
  EXPECT_FALSE(square("wrong").visible() && square("wrong").alpha() > 0);
  EXPECT_EQ(a._scoreTxt->text(), "0");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(crossShown(i));
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(pressable(k));
    EXPECT_EQ(box(k).alpha(), 1);
  }
  stage->advance(15000 - 100);
  EXPECT_FALSE(popupShown()) << "a new game has 15 s again";
  stage->advance(200);
  EXPECT_TRUE(popupShown());
}

TEST_F(MultipleChoiceTest, WordsUseTheLanguagesFontsAndArabicAnswersAreComparedAsShaped) {
  struct Case {
    std::string language;
    std::string font;
    double size;
    bool embedded;
  };
  const Case cases[] = {
      {"french", "fonts/comicbd.ttf", 33, true},
      {"arabic", "fonts/ARIALBD.ttf", 38, false},
      {"chinese_hanzi", "fonts/ARIALBD.ttf", 33, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // Cleared for each language, so that texts shaped in the Arabic case cannot count for the
    // Chinese one.
    app.texts.clear();
    MultipleChoice& a = start(c.language, 10, &app);
    auto* field = static_cast<platform::TextField*>(box(0).getChildByName("label"));
    EXPECT_EQ(field->defaultTextFormat().font.value_or(""), c.font);
    EXPECT_EQ(a._boxes_textformat.size.value_or(0), c.size);
    EXPECT_EQ(field->embedFonts(), c.embedded);
    // Box 0 holds the answer.
    click(box(0));
    // Scoring proves that the game compares like with like, even where the label shows shaped
    // text.
    EXPECT_EQ(a._score, 1);
    EXPECT_EQ(app.shaped() > 0, c.language == "arabic");
    expectNothingRunning();
  }
}

TEST_F(MultipleChoiceTest, LeavingAtEveryStageLeavesNothingRunning) {
  // Each entry brings a fresh game to one stage where a tween, timer or sound could outlive the
  // activity.
  expectNothingRunningAtEachOf({
      {"during a red flash", [this] {
         start();
         answerWrong();
       }},
      {"while the boxes gather", [this] {
         start();
         answerRight();
         // Between 1000 and 1200 ms after the answer, when the gathering is under way.
         advance(1100);
       }},
      {"while the next deal waits", [this] {
         start();
         answerRight();
         // The new clock has run for 100 ms, but the deal has not yet begun.
         advance(1300);
       }},
      {"while the deal waits under a pop-up", [this] {
         start();
         answerRight();
         advance(1300);
         pressBar("vocab");
       }},
      {"on the result pop-up", [this] {
         start();
         advance(16000);
       }},
  });
}

}  // namespace
}  // namespace recognition_test
