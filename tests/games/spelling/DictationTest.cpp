/*
 * Plays the Dictation game from its instructions to its result on a clock the test moves by hand.
 * A run goes through a spoken word, typed text, and a check or a skip; an answer that ends the run
 * starts a pause, after which the next run begins or the result appears. The tests read the
 * expected word from the game itself, since the order is random, and use `_myTimer2` as the sign
 * that the pause is on. Steps taken during the pause still belong to the word just answered.
 */
#include "games/spelling/Dictation.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TypingGameFixture.h"
#include "activity/CorvessaAssetsLoader.h"
#include "activity/Stopwatch.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "platform/time/Timer.h"

namespace dictation_test {
namespace {

using typing_test::CORRECT;
using typing_test::ENTER;
using typing_test::WRONG;

// The boundary is exact: the old run still stands at 999 ms and the new one is there at 1000 ms.
constexpr double PAUSE_MS = 1000;
constexpr const char* INSTRUCTIONS =
    "\nListen carefully to the words or phrases, and spell each one out before clicking the check button. \n ";

class DictationTest : public typing_test::TypingGameFixture {
 protected:
  void SetUp() override {
    TypingGameFixture::SetUp();
    // Twelve words are two more than a game plays, so a test can see that the last two are left
    // out.
    writeTopic(game_test::words(12), {"french", "arabic"});
  }

  // The cast is unchecked, so this may be used only while the activity is a Dictation.
  Dictation& game() const { return static_cast<Dictation&>(*activity); }
  Dictation& start(const std::string& language = "french", AppCaller* caller = nullptr) {
    return GameFixture::start<Dictation>("Dictation", language, caller);
  }

  // The word being answered, and its key.
  std::string expected() const { return game()._picName; }
  // `runNr` counts from 1 and `arrInt` from 0, so run 1 reads entry 0. Before the first run there
  // is no such entry, and at() throws.
  std::string currentKey() const {
    return game()._gameAssetsLoader->getVocabData(game().arrInt.at(game().runNr - 1), "key");
  }
  std::string typed() const { return game()._activeTextField->text(); }
  std::string score() const { return game()._tf_score->text(); }
  std::string counter() const { return game()._tf_nr->text(); }
  double overlay(const char* name) const { return game()._input_bg->getChildByName(name)->alpha(); }

  // Presses the game's on-screen keys, whereas type() stands for the physical keyboard.
  void typeOnScreen(const std::string& text) { pressKeys(*game().km, *stage, text); }
  void checkButton() { click(*game().check_btn); }
  void skipButton() { click(*game().skip_btn); }
  // The right word typed and checked, and the pause waited out.
  void answerRight() {
    // Typing adds to what is in the field, so this needs an empty one, as at the start of a run.
    type(expected());
    checkButton();
    advance(PAUSE_MS);
  }
};

TEST_F(DictationTest, TheFirstRunPlaysTheWordAndShowsItsPictureInPlace) {
  Dictation& d = start();
  EXPECT_EQ(counter(), "1/10");
  EXPECT_EQ(score(), "0");
  EXPECT_EQ(d.stopwatch->getTimeString(), "00:00");
  // Has to stop the test here, as back() on an empty list is undefined.
  ASSERT_FALSE(plays().empty());
  EXPECT_EQ(plays().back(), recordingUrl(currentKey()));
  EXPECT_EQ(typed(), "");

  // The first run of the activity shows its picture without the slide-in.
  EXPECT_EQ(d.imageBg->x(), 597);
  EXPECT_EQ(d.imageBox->alpha(), 1);
  auto* picture = static_cast<platform::Bitmap*>(d.imageBox->getChildByName("content"));
  ASSERT_NE(picture->bitmapData(), nullptr);
  // Half of the 245-pixel box is 122.5, and the picture's middle must lie there whatever its
  // width.
  EXPECT_DOUBLE_EQ(picture->x() + picture->width() / 2, 245.0 / 2) << "centred in the box";

  // The ten runs use the first ten words only, in a random order.
  std::set<int> order(d.arrInt.begin(), d.arrInt.end());
  // A set drops order and duplicates, so equality means that indexes 0 to 9 all occur and 10 and
  // 11 do not.
  EXPECT_EQ(order, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  advance(3000);
  EXPECT_EQ(d.stopwatch->getTimeString(), "00:03");
}

TEST_F(DictationTest, ARightCheckScoresTenPausesASecondAndPlaysTheNextWord) {
  Dictation& d = start();
  const std::string first = currentKey();
  type(expected());
  EXPECT_EQ(typed(), expected());
  // Typing may have left plays behind, and from here only the check's own sounds should be seen.
  clearPlays();
  checkButton();
  EXPECT_EQ(score(), "10");
  EXPECT_EQ(answerSounds(), std::vector<std::string>{CORRECT});
  EXPECT_EQ(overlay("bg_green"), 1);
  EXPECT_EQ(overlay("bg_red"), 0);
  EXPECT_TRUE(d._myTimer2);

  advance(PAUSE_MS - 1);
  EXPECT_EQ(counter(), "1/10");
  advance(1);
  EXPECT_EQ(counter(), "2/10");
  EXPECT_FALSE(d._myTimer2);
  EXPECT_EQ(typed(), "") << "the next run empties the field";
  EXPECT_NE(currentKey(), first);
  EXPECT_EQ(plays().back(), recordingUrl(currentKey()));
  // The fade is timed from a point past the start of the second run, so the colour outlasts the
  // pause and must still be gone after these 2 s.
  advance(2000);
  EXPECT_EQ(overlay("bg_green"), 0) << "the colour fades out over 2 s";
}

TEST_F(DictationTest, EachScoringRule) {
  struct Case {
    std::string name;
    std::vector<std::string> steps;  // "right", "wrong", "empty" typed then checked; "skip:" + the same
    std::vector<std::string> scores;
    bool pauses;
  };
  // A skip first scores the text in the field like a check and then takes 5 more: right text gives
  // 10 - 5 = 5, an empty field -5 - 5 = -10, and wrong text after a wrong check goes from -5 to
  // -15. Capitals count as right, but a blank at the end does not.
  const Case cases[] = {
      {"two wrong checks and then a right one", {"wrong", "wrong", "right"}, {"-5", "-10", "0"}, true},
      {"a wrong check tries again", {"wrong"}, {"-5"}, false},
      {"a skip with the right text: +10 and -5", {"skip:right"}, {"5"}, true},
      {"a skip with an empty field: -5 and -5", {"skip:empty"}, {"-10"}, true},
      {"a skip after a wrong check", {"wrong", "skip:wrong"}, {"-5", "-15"}, true},
      {"the answer in capitals", {"upper"}, {"10"}, true},
      {"the answer with one blank after it", {"blank"}, {"-5"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dictation& d = start();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      std::string step = c.steps[i];
      // True only when the step begins with "skip:", whose five characters are then cut off to
      // leave the kind of text.
      const bool skip = step.rfind("skip:", 0) == 0;
      if (skip) step = step.substr(5);
      // A wrong check leaves its text in place, and new typing would be added to it. "empty" has
      // no branch below and relies on this line alone.
      d.km->clearActiveTextfield();
      if (step == "right") type(expected());
      if (step == "wrong") type("xyz");
      // Set directly, so that the capitals reach the comparison without depending on how keys are
      // typed.
      if (step == "upper") d._activeTextField->setText(platform::Unicode::toUpper(expected()));
      if (step == "blank") type(expected() + " ");
      if (skip)
        skipButton();
      else
        checkButton();
      EXPECT_EQ(score(), c.scores[i]);
    }
    // A right check or a skip ends the run and starts the pause; a wrong check leaves the timer
    // unset and the same word open for another try.
    EXPECT_EQ(bool(d._myTimer2), c.pauses);
    expectNothingRunning();
  }
}

TEST_F(DictationTest, DuringThePauseCheckEnterAndSkipDoNothingAndTheNextRunBeginsOnce) {
  Dictation& d = start();
  type(expected());
  checkButton();
  clearPlays();
  advance(300);
  checkButton();
  key(ENTER);
  skipButton();
  EXPECT_EQ(score(), "10");
  EXPECT_TRUE(answerSounds().empty());
  // Completes the first pause, counted from the check; the presses at 300 ms must not have put it
  // off.
  advance(PAUSE_MS - 300);
  EXPECT_EQ(counter(), "2/10");
  // Five more pauses give a second timer, had one been started, time to move the counter on to 3.
  advance(5 * PAUSE_MS);
  EXPECT_EQ(counter(), "2/10");

  // The skip pressed during the pause was not used up.
  skipButton();
  // The field is empty in run 2, so the skip costs 5 and 5 and takes the 10 back to 0.
  EXPECT_EQ(score(), "0");
  EXPECT_TRUE(d._myTimer2);
}

TEST_F(DictationTest, SkipIsUsedOnceAndComesBackWithTheNextRun) {
  Dictation& d = start();
  type("xyz");
  skipButton();
  EXPECT_EQ(score(), "-10");
  advance(PAUSE_MS);
  EXPECT_EQ(counter(), "2/10");
  type(expected());
  skipButton();
  // From -10, the right text adds 10 and the skip takes 5. That it counts at all shows the skip is
  // there again in run 2.
  EXPECT_EQ(score(), "-5");
  EXPECT_TRUE(d._myTimer2);
}

TEST_F(DictationTest, EnterChecksLikeTheButton) {
  start();
  type("xyz");
  key(ENTER);
  EXPECT_EQ(score(), "-5");
  EXPECT_EQ(answerSounds(), std::vector<std::string>{WRONG});
  // Without this the right word would be added after "xyz" and be wrong again.
  game().km->clearActiveTextfield();
  type(expected());
  key(ENTER);
  EXPECT_EQ(score(), "5");
  EXPECT_TRUE(game()._myTimer2);
}

TEST_F(DictationTest, ListenPlaysTheWordAgainAlsoDuringThePause) {
  Dictation& d = start();
  // Kept in a variable so that both presses are held against the same recording; the run number
  // moves on only after the pause.
  const std::string word = recordingUrl(currentKey());
  clearPlays();
  click(*d.listen_btn);
  EXPECT_EQ(plays(), std::vector<std::string>{word});
  type(expected());
  checkButton();
  clearPlays();
  click(*d.listen_btn);
  EXPECT_EQ(plays(), std::vector<std::string>{word}) << "the word just answered";
}

TEST_F(DictationTest, FromTheSecondRunOnThePictureSlidesIn) {
  Dictation& d = start();
  answerRight();
  EXPECT_EQ(d.imageBg->x(), 597 - 100);
  EXPECT_EQ(d.imageBox->alpha(), 0);
  // The 245-wide box sits in the middle of the 256-wide background: 597 + 5.5 = 602.5. It starts
  // 50 to the left, at 552.5, while the background starts 100 to the left.
  const double boxHome = 597 + (256 - 245) / 2.0;
  EXPECT_EQ(d.imageBox->x(), boxHome - 50);
  // The slide and the fade-in are both finished after 450 ms.
  advance(450);
  EXPECT_DOUBLE_EQ(d.imageBg->x(), 597);
  EXPECT_DOUBLE_EQ(d.imageBox->x(), boxHome);
  EXPECT_DOUBLE_EQ(d.imageBox->alpha(), 1);
}

TEST_F(DictationTest, TenRightChecksGiveTheResultAndTryAgainReplays) {
  Dictation& d = start();
  for (int run = 1; run <= 10; ++run) {
    SCOPED_TRACE(run);
    EXPECT_EQ(counter(), std::to_string(run) + "/10");
    type(expected());
    checkButton();
    // The last run does not wait, so that the next check looks at the board before the pause has
    // run out.
    advance(run == 10 ? 0 : PAUSE_MS);
  }
  EXPECT_FALSE(popupShown()) << "the result waits for the pause";
  advance(PAUSE_MS);
  ASSERT_TRUE(popupShown());
  EXPECT_EQ(popupTitle(), " Game Over\n ");
  EXPECT_EQ(popupBody(), "\nYour score: 100\nYour time: " + d.stopwatch->getTimeString() + "\n ");
  const std::string time = d.stopwatch->getTimeString();
  // The test lets exactly ten pauses pass, so the tenth second falls due at the very moment the
  // result comes, and either reading is accepted.
  EXPECT_TRUE(time == "00:09" || time == "00:10") << time;
  advance(5000);
  EXPECT_EQ(d.stopwatch->getTimeString(), time) << "the clock stopped";

  // Enter at the result does not score the last word again.
  key(ENTER);
  // Long enough for an answer scored by mistake to run through its pause as well.
  advance(2 * PAUSE_MS);
  EXPECT_EQ(score(), "100");

  pressPopupButton();
  EXPECT_EQ(score(), "0");
  EXPECT_EQ(counter(), "1/10");
  EXPECT_EQ(d.stopwatch->getTimeString(), "00:00");
  // Only the first run of the activity skips the slide, not the first run of every game.
  EXPECT_EQ(d.imageBox->alpha(), 0) << "the first picture of the replay slides in";
  advance(1000);
  EXPECT_EQ(d.stopwatch->getTimeString(), "00:01");
}

TEST_F(DictationTest, ASmallTopicPlaysEachOfItsWordsOnce) {
  // Replaces the twelve words from SetUp(), and has to come before start(), which loads the topic.
  writeTopic(game_test::words(3), {"french"});
  Dictation& d = start();
  EXPECT_EQ(counter(), "1/3");
  std::set<std::string> heard;
  for (int run = 1; run <= 3; ++run) {
    // Noted before the answer, which moves the game on to the next word. Three different keys in
    // three runs mean that none was repeated.
    heard.insert(currentKey());
    answerRight();
  }
  EXPECT_EQ(heard, (std::set<std::string>{"dog", "cat", "rabbit"}));
  ASSERT_TRUE(popupShown());
  // Compares the beginning only, since the play time follows.
  EXPECT_EQ(popupBody().rfind("\nYour score: 30\n", 0), 0u) << popupBody();
  (void)d;
}

TEST_F(DictationTest, ATopicWithoutWordsShowsTheBoardAndScoresNothing) {
  writeTopic({}, {"french"});
  Dictation& d = start();
  // No run has begun, so there is no word to check, skip or hear, and currentKey() cannot be used
  // here.
  EXPECT_EQ(counter(), "");
  checkButton();
  skipButton();
  key(ENTER);
  click(*d.listen_btn);
  EXPECT_EQ(score(), "0");
  EXPECT_TRUE(answerSounds().empty());
}

TEST_F(DictationTest, UnderATopBarPopUpTheGameIsFrozenAndEnterDoesNothing) {
  Dictation& d = start();
  advance(2000);
  type("le");
  pressBar("vocab");
  advance(3000);
  // Of the 5 s gone by, the 3 s under the pop-up are not counted; one more second after it gives
  // 00:03.
  EXPECT_EQ(d.stopwatch->getTimeString(), "00:02");
  type("xyz");
  key(ENTER);
  EXPECT_EQ(score(), "0");
  EXPECT_EQ(typed(), "le") << "the physical keys are off";
  pressPopupButton();
  advance(1000);
  EXPECT_EQ(d.stopwatch->getTimeString(), "00:03");
  type("x");
  // The text from before the pop-up is still there and typing goes on behind it, which makes a
  // wrong answer worth -5.
  EXPECT_EQ(typed(), "lex");
  key(ENTER);
  EXPECT_EQ(score(), "-5");
}

TEST_F(DictationTest, TheInstructionsStartTheGameAndFreezeBeforeItDoesNothing) {
  Dictation& d = GameFixture::load<Dictation>("Dictation");
  EXPECT_EQ(popupTitle(), "   Instructions\n ");
  EXPECT_EQ(popupBody(), INSTRUCTIONS);
  // The keyboard and the stopwatch do not exist until the instructions are closed, so freezing has
  // to cope without them.
  d.freeze(true);
  d.freeze(false);
  key(ENTER);
  EXPECT_FALSE(d.km);
  EXPECT_FALSE(d.stopwatch);
  pressPopupButton();
  EXPECT_EQ(counter(), "1/10");
}

TEST_F(DictationTest, TypedOnTheOnScreenKeys) {
  start();
  const std::string word = expected();
  typeOnScreen(word);
  EXPECT_EQ(typed(), word);
  checkButton();
  EXPECT_EQ(score(), "10");
}

TEST_F(DictationTest, ArabicInsideTheApplicationComparesTheShapedForms) {
  // Passing the app as caller is what makes the game run as it does inside the application.
  Dictation& d = start("arabic", &app);
  const std::string word = expected();
  typeOnScreen(word);
  EXPECT_EQ(typed(), word);
  EXPECT_EQ(app.texts.back(), word) << "every change of the field is shaped by the app";
  // Typing has already been shaped many times, so the check is measured as a difference of one.
  const int shapedBefore = app.shaped();
  checkButton();
  EXPECT_EQ(score(), "10");
  EXPECT_EQ(app.shaped(), shapedBefore + 1) << "the expected word is shaped to be compared";
  EXPECT_EQ(app.texts.back(), word);
  advance(PAUSE_MS);
  // Types the first character only, an unfinished word, so the check takes 5 from the 10.
  typeOnScreen(platform::Unicode::codePoints(expected()).front());
  checkButton();
  EXPECT_EQ(score(), "5");
  (void)d;
}

TEST_F(DictationTest, LeftAtEveryStageWithNothingRunning) {
  const std::vector<std::string> stages = {"loading", "instructions", "mid-run", "pause", "vocab", "result"};
  for (const std::string& at : stages) {
    SCOPED_TRACE(at);
    if (at == "loading") {
      // create() stops while the game loads; load() below goes on as far as the instructions.
      GameFixture::create<Dictation>("Dictation");
    } else if (at == "instructions") {
      GameFixture::load<Dictation>("Dictation");
    } else {
      start();
      type("le c");
      if (at == "pause") {
        // This lands behind the "le c" already typed, which does not matter here: a skip ends the
        // run whatever the text.
        type(expected());
        skipButton();
        advance(300);
      }
      if (at == "vocab") pressBar("vocab");
      if (at == "result")
        for (int run = 0; run < 10; ++run) {
          // Skips reach the result without a right answer, and each needs its pause waited out, as
          // a skip during the pause does nothing.
          skipButton();
          advance(PAUSE_MS);
        }
    }
    if (at == "result") EXPECT_TRUE(popupShown());
    expectNothingRunning();
  }
}

}  // namespace
}  // namespace dictation_test
