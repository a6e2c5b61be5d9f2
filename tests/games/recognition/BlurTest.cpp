/*
 * Plays Blur through clicks and by moving the stage's clock, then checks the game's own fields and
 * the pixels on stage. A step of the game lowers the prize by one, down to 1, and sharpens the
 * mosaic; a right answer takes the prize as it stands. Expected scores thus follow from the number
 * of steps played, and hold only while the waits here match the game's timing. The fixture finds
 * boxes by the text they show. Tests that run a table of cases end each with leave(), so the next
 * start() begins from a new game.
 */
#include "games/recognition/Blur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "RecognitionTest.h"
#include "activity/CorvessaAssetsLoader.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/image/PngWriter.h"
#include "platform/time/Timer.h"

namespace blur_test {
namespace {

using namespace recognition_test;

constexpr double STEP_MS = 200;
// From a right answer until the boxes of the next round are in place and the steps start again.
constexpr double CHANGE_OF_ROUND_MS = 1550;
// A count or a movement of a second has ended.
constexpr double A_SECOND_MS = 1100;

class BlurTest : public RecognitionTest<Blur> {
 protected:
  BlurTest() : RecognitionTest("Blur") {}

  // Moves the clock by whole steps: steps(70) is 14000 ms and brings the prize from 100 to 30. The
  // count is exact only if the step timer has just started or a whole number of steps has passed
  // since.
  void steps(int count) { stage->advance(STEP_MS * count); }

  platform::TextField& labelOf(int box) const {
    return *static_cast<platform::TextField*>(game()._boxes.at(box)->getChildByName("label"));
  }
  // Looks the word up by the current _round, so the result changes as the game moves on. A test
  // that wants the word of this round has to ask before it presses the right box.
  std::string answer() const {
    return game()._gameAssetsLoader->getVocabData(game()._randomRoundSequence[game()._round], "value");
  }
  int boxShowing(const std::string& word) const {
    for (std::size_t b = 0; b < game()._boxes.size(); ++b)
      if (labelOf(static_cast<int>(b)).text() == word) return static_cast<int>(b);
    // ADD_FAILURE marks the test as failed but lets it go on, and ASSERT macros cannot be used in
    // a function that returns a value. The 0 gives the caller an index it can still press.
    ADD_FAILURE() << "no box shows " << word;
    return 0;
  }
  // Passes over boxes already dimmed, which take no presses, and compares texts rather than
  // indices, so a second box with the same text as the answer is not taken for a wrong one.
  int wrongBox() const {
    for (std::size_t b = 0; b < game()._boxes.size(); ++b)
      if (labelOf(static_cast<int>(b)).text() != answer() && game()._boxes_selectable[b]) return static_cast<int>(b);
    ADD_FAILURE() << "no wrong box left";
    return 0;
  }
  void pressBox(int box) { click(*game()._boxes.at(box)); }
  void pressRight() { pressBox(boxShowing(answer())); }
  void pressWrong() { pressBox(wrongBox()); }
};

// The cup shrinks from full size towards half: its scale is 0.5 + prize / 200, so prize 50 gives
// 0.75 and the lowest prize, 1, gives 0.505. The prize stops falling at step 99, while the picture
// goes on sharpening up to step 198.
TEST_F(BlurTest, EachStepShowsAFinerMosaicAndALowerPrize) {
  struct Case {
    int steps;
    int blocksAcross;  // pixels of the small bitmap for a 200-pixel picture
    std::string prize;
    double cup;
    bool smoothing;
  };
  // The scale grows by 2% a step and is capped at 1. Step 1 gives 0.0204, so 200 pixels become
  // 4.08, cut to 4 blocks. Step 197 gives about 0.989, or 197 blocks, and step 198 is the first to
  // reach the cap. Smoothing comes on one step later, at 199.
  const auto scaleAt = [](int step) { return std::min(0.02 * std::pow(1.02, step), 1.0); };
  const Case cases[] = {
      {1, 4, "99", 0.995, false},
      {2, 4, "98", 0.99, false},
      {50, int(200 * scaleAt(50)), "50", 0.75, false},
      {99, int(200 * scaleAt(99)), "1", 0.505, false},
      {100, int(200 * scaleAt(100)), "1", 0.505, false},
      {197, int(200 * scaleAt(197)), "1", 0.505, false},
      {198, 200, "1", 0.505, false},
      {199, 200, "1", 0.505, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.steps));
    Blur& a = start();
    EXPECT_EQ(a._blur_image, nullptr) << "the panel is empty until the first step";
    std::shared_ptr<platform::BitmapData> first;
    for (int s = 1; s <= c.steps; ++s) {
      steps(1);
      // The shared pointer keeps the first step's object alive after the game has replaced it, so
      // that disposed() can still be asked at the end of the case.
      if (s == 1) first = a._blur_image->bitmapData();
    }
    ASSERT_NE(a._blur_image, nullptr);
    EXPECT_NEAR(a._current_scale_value, scaleAt(c.steps), 1e-9);
    const platform::BitmapData& mosaic = *a._blur_image->bitmapData();
    EXPECT_EQ(mosaic.width(), c.blocksAcross);
    EXPECT_EQ(mosaic.height(), c.blocksAcross);
    EXPECT_NEAR(a._blur_image->scaleX(), 1 / scaleAt(c.steps), 1e-9);
    EXPECT_NEAR(a._blur_image->x(), 130 - a._blur_image->width() / 2, 1e-9);
    EXPECT_EQ(a._blur_image->smoothing(), c.smoothing);
    EXPECT_EQ(a._prize_txt->text(), c.prize);
    EXPECT_NEAR(a._cup_prize_container->scaleX(), c.cup, 1e-9);
    EXPECT_NEAR(a._cup_prize_container->scaleY(), c.cup, 1e-9);
    if (c.steps > 1) EXPECT_TRUE(first->disposed()) << "an earlier step's pixels are released";
    leave();
  }
}

TEST_F(BlurTest, TheMosaicIsShownInSharpBlocks) {
  // Every picture half blue, half white, so that its mosaic has an edge between blocks.
  platform::BitmapData sheet(PICTURE_SIDE * 10, PICTURE_SIDE, true, 0xFFFFFFFF);
  for (int i = 0; i < 10; ++i)
    sheet.fillRect({double(PICTURE_SIDE * i), 0, PICTURE_SIDE / 2.0, double(PICTURE_SIDE)}, 0xFF3355AA);
  // Has to be written before start(), as the game cuts its pictures from the sheet it loads then.
  platform::PngWriter::write(sheet, (content.root() / "content" / "media" / "images" / "pets.png").string());
  Blur& a = start();
  steps(1);
  // A 4 x 4 mosaic shown 49 pixels a block: two points of one block are the same colour on screen.
  const platform::Point origin = a._blur_image->localToGlobal({0, 0});
  const double block = a._blur_image->scaleX();
  for (int bx = 0; bx < 4; ++bx)
    for (int by = 0; by < 4; ++by) {
      // The two points lie 3 pixels inside opposite corners of a block, which keeps rounding from
      // landing in the neighbouring block. With smoothing on, the colours would blend across the
      // blue and white edge and the two points would differ there.
      const int x0 = int(origin.x + bx * block + 3), y0 = int(origin.y + by * block + 3);
      const int x1 = int(origin.x + (bx + 1) * block - 3), y1 = int(origin.y + (by + 1) * block - 3);
      EXPECT_EQ(stage->pixel(x0, y0), stage->pixel(x1, y1)) << "block " << bx << "," << by;
    }
}

// The places lie around (725, 530) at radii of 400 and 260, every 36 degrees. The second is 725 +
// 400 * cos 36 = 1048.6 and 530 + 260 * sin 36 = 682.8. The four highest and lowest places are
// moved 100 further outwards: 725 + 123.6 + 100 = 948.6. Three rounds are checked because the
// boxes are dealt anew for each.
TEST_F(BlurTest, TheTenBoxesStandOnTheEllipse) {
  // Centre x and bottom y of the ten places.
  const std::vector<std::pair<double, double>> places = {
      {1125, 530},      {1048.6, 682.8}, {948.6, 777.3}, {501.4, 777.3}, {401.4, 682.8},
      {325, 530},       {401.4, 377.2},  {501.4, 282.7}, {948.6, 282.7}, {1048.6, 377.2},
  };
  Blur& a = start();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round + 1));
    ASSERT_EQ(a._boxes.size(), 10u);
    std::set<int> taken;
    std::set<std::string> words;
    for (platform::Sprite* box : a._boxes) {
      const double cx = box->x() + a.BOX_TEXT_WIDTH / 2, bottom = box->y() + a.BOX_TEXT_HEIGHT;
      int found = -1;
      for (std::size_t k = 0; k < places.size(); ++k)
        if (std::abs(cx - places[k].first) < 0.1 && std::abs(bottom - places[k].second) < 0.1) found = int(k);
      EXPECT_NE(found, -1) << box->name() << " at " << cx << ", " << bottom;
      // Ten different places in the set mean that no two boxes share one. A box that matches none
      // adds -1, but the check above has failed by then.
      taken.insert(found);
      words.insert(static_cast<platform::TextField*>(box->getChildByName("label"))->text());
    }
    EXPECT_EQ(taken.size(), 10u);
    EXPECT_EQ(words.size(), 10u) << "ten different words";
    EXPECT_EQ(labelOf(0).text(), answer()) << "box 0 holds the answer";
    EXPECT_EQ(a.content_layer->getChildIndex(a._boxes[0]), a.content_layer->numChildren() - 1);
    pressRight();
    stage->advance(CHANGE_OF_ROUND_MS);
  }
}

TEST_F(BlurTest, ARightAnswerTakesThePrizeAndShowsThePictureWhole) {
  struct Case {
    int steps;
    int score;
    std::string prizeShown;
  };
  // The score takes the prize before the extra step runs: after 30 steps the prize is 70, the
  // score becomes 70, and the cup then shows 69. From 99 steps on, the prize stays at 1 both
  // before and after that step.
  const Case cases[] = {{0, 100, "99"}, {1, 99, "98"}, {30, 70, "69"}, {99, 1, "1"}, {120, 1, "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.steps) + " steps");
    Blur& a = start();
    steps(c.steps);
    pressRight();
    EXPECT_EQ(a._score, c.score);
    EXPECT_EQ(a._prize_txt->text(), c.prizeShown) << "one more step runs at once";
    ASSERT_NE(a._blur_image, nullptr);
    EXPECT_EQ(a._current_scale_value, 1);
    EXPECT_EQ(a._blur_image->bitmapData()->width(), 200);
    EXPECT_TRUE(a._blur_image->smoothing());
    EXPECT_TRUE(a._boxes[0]->getChildByName("tick")->visible());
    EXPECT_EQ(a._scoreTxt->text(), "0") << "the score counts up";
    EXPECT_EQ(a._roundTxt->text(), "1 / 10");
    stage->advance(A_SECOND_MS);
    EXPECT_EQ(a._scoreTxt->text(), std::to_string(c.score));
    EXPECT_EQ(a._prize_txt->text(), "100") << "the cup is full again";
    EXPECT_NEAR(a._cup_prize_container->scaleX(), 1, 1e-9);
    // Waits only the remaining 450 ms, so the whole wait since the press is CHANGE_OF_ROUND_MS.
    // The cup fills up earlier than the round counter changes.
    stage->advance(CHANGE_OF_ROUND_MS - A_SECOND_MS);
    EXPECT_EQ(a._roundTxt->text(), "2 / 10");
    EXPECT_FALSE(a._boxes[0]->getChildByName("tick")->visible());
    leave();
  }
}

// A wrong answer takes off the prize of the moment, and the score stops at 0: after 20 steps the
// prize is 80, and 30 - 80 is shown as 0. The round does not change and the step timer runs on, so
// the 1100 ms wait adds five steps and the prize falls to 75.
TEST_F(BlurTest, AWrongAnswerTakesThePrizeOffAndDimsTheBox) {
  Blur& a = start();
  steps(70);
  pressRight();  // 30 points
  stage->advance(CHANGE_OF_ROUND_MS);
  steps(20);
  const int wrong = wrongBox();
  pressBox(wrong);
  EXPECT_EQ(a._score, 0) << "80 off 30 points leaves 0";
  EXPECT_EQ(a._round, 1);
  stage->advance(A_SECOND_MS);
  EXPECT_EQ(a._scoreTxt->text(), "0");
  EXPECT_NEAR(a._boxes[wrong]->alpha(), 0.3, 1e-9);
  EXPECT_EQ(a._prize_txt->text(), "75") << "the steps went on";

  pressBox(wrong);
  EXPECT_EQ(a._round, 1) << "a dimmed box takes no presses";
  EXPECT_EQ(a._prize_txt->text(), "75");
  pressRight();
  EXPECT_EQ(a._score, 75);
}

TEST_F(BlurTest, AnswersSoundRightOrWrongAndOnlyTheFirstClickPlaysTheSilentSound) {
  start();
  pressWrong();
  advance(600);
  pressRight();
  advance(CHANGE_OF_ROUND_MS);
  pressRight();
  std::vector<std::string> answers;
  // The silent sound is left out here so that the order of the answer sounds can be compared
  // alone; it is counted separately below.
  for (const std::string& sound : plays())
    if (sound != "common/empty.mp3") answers.push_back(sound);
  EXPECT_EQ(answers, (std::vector<std::string>{"common/wrong.mp3", "common/correct.mp3", "common/correct.mp3"}));
  EXPECT_EQ(std::count(plays().begin(), plays().end(), "common/empty.mp3"), 1);
}

// The steps go on through the red flash. The ignored press comes at 300 ms and the one that counts
// at 600 ms, three steps in, hence 97. The press on box 0 comes 500 ms into the change of round
// and must neither add to the score nor skip a round.
TEST_F(BlurTest, PressesDuringARedFlashOrAChangeOfRoundDoNothing) {
  Blur& a = start();
  pressWrong();
  stage->advance(300);
  pressRight();
  EXPECT_EQ(a._score, 0) << "within the red flash";
  stage->advance(300);
  pressRight();
  EXPECT_EQ(a._score, 97) << "after three steps";
  stage->advance(500);
  pressBox(0);
  stage->advance(CHANGE_OF_ROUND_MS);
  EXPECT_EQ(a._score, 97);
  EXPECT_EQ(a._round, 1);
}

TEST_F(BlurTest, TenRoundsEndInAResultGradedByTheScore) {
  struct Case {
    std::vector<int> stepsPerRound;
    int score;
    std::string title, body, button;
  };
  const std::string tryAgain = "\nDon't give up, you can do better!\n ";
  // Fills the list up to ten rounds with the same number of steps: rounds({0, 7}, 99) is one round
  // at 100, one at 93 and eight at 1, which makes 201.
  const auto rounds = [](std::vector<int> head, int rest) {
    head.resize(10, rest);
    return head;
  };
  // The pairs 501 and 500, and 201 and 200, stand on either side of the two limits: a score has to
  // be over 500 for the best title and over 200 for the middle one.
  const Case cases[] = {
      {rounds({}, 0), 1000, " WELL DONE!", "\nYour score is 1000\n ", "Click here to start!"},
      {rounds({0, 0, 0, 0, 4}, 99), 501, " WELL DONE!", "\nYour score is 501\n ", "Click here to start!"},
      {rounds({0, 0, 0, 0, 5}, 99), 500, " NOT BAD!", "\nYour score is 500" + tryAgain, "Click here to play again!"},
      {rounds({0, 7}, 99), 201, " NOT BAD!", "\nYour score is 201" + tryAgain, "Click here to play again!"},
      {rounds({0, 8}, 99), 200, " NOT THAT GOOD!", "\nYour score is 200" + tryAgain, "Click here to play again!"},
      {rounds({}, 99), 10, " NOT THAT GOOD!", "\nYour score is 10" + tryAgain, "Click here to play again!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title + std::to_string(c.score));
    Blur& a = start();
    std::set<std::string> pictures;
    for (int round = 0; round < 10; ++round) {
      EXPECT_EQ(a._roundTxt->text(), std::to_string(round + 1) + " / 10");
      steps(c.stepsPerRound[round]);
      pictures.insert(answer());
      pressRight();
      // No wait after the tenth answer, because the checks below need the moment when the pop-up
      // is already up and the score is still counting.
      if (round < 9) stage->advance(CHANGE_OF_ROUND_MS);
    }
    EXPECT_EQ(pictures.size(), 10u) << "no picture comes twice";
    EXPECT_EQ(a._score, c.score);
    EXPECT_TRUE(a._is_game_over);
    EXPECT_TRUE(popupShown()) << "the result shows at once";
    EXPECT_NE(a._scoreTxt->text(), std::to_string(c.score)) << "while the score still counts under it";
    stage->advance(A_SECOND_MS);
    EXPECT_EQ(a._scoreTxt->text(), std::to_string(c.score));
    EXPECT_EQ(popupTitle(), c.title + "\n ");
    EXPECT_EQ(popupBody(), c.body);
    EXPECT_EQ(popupButton(), c.button);
    EXPECT_FALSE(a._blur_timer->running());
    leave();
  }
}

// Two things could spoil the new game: the old count going on to write into the score text, and a
// flag or timer left from the finished game. The two waits after the button make 1110 ms, or five
// full steps, so the first answer is worth 95.
TEST_F(BlurTest, ANewGameStartsFromNoughtEvenWhileTheOldScoreCounts) {
  Blur& a = start();
  for (int round = 0; round < 10; ++round) {
    pressRight();
    if (round < 9) stage->advance(CHANGE_OF_ROUND_MS);
  }
  stage->advance(300);  // the count of the last prize is still running
  pressPopupButton();
  stage->advance(10);
  EXPECT_EQ(a._scoreTxt->text(), "0");
  EXPECT_EQ(a._roundTxt->text(), "1 / 10");
  stage->advance(A_SECOND_MS);
  EXPECT_EQ(a._scoreTxt->text(), "0") << "the old count was stopped";
  EXPECT_EQ(a._score, 0);
  EXPECT_FALSE(a._is_game_over);
  EXPECT_TRUE(a._blur_timer->running());
  pressRight();
  EXPECT_EQ(a._score, 95) << "five steps into the new game";
}

// Whether the timer runs depends on two conditions, no freeze and boxes in place, and each is
// lifted last once here. In the second round the unfreezing comes too early to start the steps; in
// the third the boxes are in place first and the steps wait for freeze(false).
TEST_F(BlurTest, ATopBarPopupHoldsTheStepsAndAChangeOfRoundKeepsThemStopped) {
  Blur& a = start();
  steps(10);
  pressBar("instructions");
  steps(10);
  EXPECT_EQ(a._prize_txt->text(), "90") << "held while the pop-up shows";
  a.freeze(false);
  steps(5);
  EXPECT_EQ(a._prize_txt->text(), "85");

  pressRight();
  stage->advance(300);
  a.freeze(true);
  a.freeze(false);
  EXPECT_FALSE(a._blur_timer->running()) << "unfreezing during the change of round starts nothing";
  stage->advance(CHANGE_OF_ROUND_MS - 300);
  EXPECT_TRUE(a._blur_timer->running()) << "the boxes in place start the steps";
  EXPECT_EQ(a._prize_txt->text(), "100");

  pressRight();
  a.freeze(true);
  stage->advance(CHANGE_OF_ROUND_MS + 1000);
  EXPECT_FALSE(a._blur_timer->running()) << "a round dealt while frozen waits for the unfreezing";
  EXPECT_EQ(a._prize_txt->text(), "100");
  a.freeze(false);
  steps(2);
  EXPECT_EQ(a._prize_txt->text(), "98");
}

// Ten words over ten rounds bring up both words with the shared text, so the twin box is pressed
// for each. Box 0 holds the answer itself, which is why it is passed over in the search.
TEST_F(BlurTest, ABoxOfTheSameTextCountsForEitherWord) {
  std::vector<Word> words = game_test::words(10);
  words[1].forms["german"] = words[0].forms["german"] = "das Tier";
  useWords(words);
  Blur& a = start();
  for (int round = 0; round < 10; ++round) {
    if (answer() == "das Tier") {
      // Any box showing the text is right, not only the answer's own.
      for (std::size_t b = 0; b < a._boxes.size(); ++b)
        if (labelOf(int(b)).text() == "das Tier" && b != 0) {
          pressBox(int(b));
          EXPECT_EQ(a._score, 100 * (round + 1));
        }
    }
    // The game may have moved on already if a twin box was pressed. In either case the round has
    // to add exactly 100, as no time has passed for a step and a second press must not count.
    if (a._round == round) pressRight();
    EXPECT_EQ(a._score, 100 * (round + 1));
    if (round < 9) stage->advance(CHANGE_OF_ROUND_MS);
  }
}

// With four words there are four boxes and three rounds; with one word there is no wrong answer to
// offer, so nothing is dealt and the timer stays off. The grade goes by the rounds played: 100
// points out of one round still earn the best title, though the ten-round game asks for more than
// 500.
TEST_F(BlurTest, ASmallTopicPlaysAllItsWordsAndOneRoundFewer) {
  struct Case {
    int words;
    std::size_t boxes;
    int rounds;
    std::string counter;
  };
  const Case cases[] = {{4, 4, 3, "1 / 3"}, {2, 2, 1, "1 / 1"}, {1, 0, 0, "0 / 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.words) + " words");
    useWords(game_test::words(c.words));
    Blur& a = start();
    EXPECT_EQ(a._boxes.size(), c.boxes);
    EXPECT_EQ(a._roundTxt->text(), c.counter);
    std::set<std::string> shown;
    for (std::size_t b = 0; b < a._boxes.size(); ++b) shown.insert(labelOf(int(b)).text());
    EXPECT_EQ(shown.size(), c.boxes) << "every word once";
    for (int round = 0; round < c.rounds; ++round) {
      pressRight();
      if (round < c.rounds - 1) stage->advance(CHANGE_OF_ROUND_MS);
    }
    if (c.rounds > 0) {
      EXPECT_TRUE(a._is_game_over);
      EXPECT_EQ(popupTitle(), " WELL DONE!\n ") << "full prizes are the highest score of the rounds played";
      EXPECT_EQ(popupBody(), "\nYour score is " + std::to_string(100 * c.rounds) + "\n ");
    } else {
      steps(3);
      EXPECT_FALSE(a._blur_timer->running());
      EXPECT_EQ(a._blur_image, nullptr) << "an empty board";
    }
    leave();
  }
}

// 40 * 0.0204 is 0.816, which would cut to a bitmap of no pixels, so the size is held at 1. That
// one pixel is stretched to the full 40 rather than by 1 / 0.0204 = 49, and the picture stays
// centred on 130: 130 - 20 = 110.
TEST_F(BlurTest, APictureTooSmallForTheFirstStepShowsAsOneBlock) {
  useWords(game_test::words(10), 40);  // 0.0204 of 40 pixels is less than a pixel
  Blur& a = start();
  steps(1);
  ASSERT_NE(a._blur_image, nullptr);
  EXPECT_EQ(a._blur_image->bitmapData()->width(), 1);
  EXPECT_EQ(a._blur_image->bitmapData()->height(), 1);
  EXPECT_NEAR(a._blur_image->width(), 40, 1e-9);
  EXPECT_NEAR(a._blur_image->x(), 110, 1e-9);
  steps(197);
  EXPECT_EQ(a._blur_image->bitmapData()->width(), 40);
}

TEST_F(BlurTest, ArabicWordsAreShapedAndStillCountRight) {
  Blur& a = start("arabic", &app);
  EXPECT_GE(app.shaped(), 10);
  EXPECT_EQ(a._boxes_textformat.size, 41);
  EXPECT_EQ(a._boxes_textformat.font, "fonts/ARIALBD.ttf");
  EXPECT_FALSE(labelOf(0).embedFonts());
  // pressRight finds the box by comparing its label with the vocabulary, so this also shows that
  // the shaped label still matches its word.
  pressRight();
  EXPECT_EQ(a._score, 100);
}

// The stages differ in what is pending: loads, the step timer, the red flash, the movement of
// boxes, or the score count under the result, which is why the last round of RESULT is not waited
// out.
TEST_F(BlurTest, LeavingAtAnyStageLeavesNothingRunning) {
  enum Stage { LOADING, INSTRUCTIONS, MID_ROUND, RED_FLASH, CHANGE_OF_ROUND, RESULT, TOP_BAR_POPUP };
  for (Stage at : {LOADING, INSTRUCTIONS, MID_ROUND, RED_FLASH, CHANGE_OF_ROUND, RESULT, TOP_BAR_POPUP}) {
    SCOPED_TRACE(at);
    if (at == LOADING) {
      create();
    } else if (at == INSTRUCTIONS) {
      load();
    } else {
      start();
      steps(3);
      if (at == RED_FLASH) pressWrong();
      if (at == CHANGE_OF_ROUND) pressRight();
      if (at == TOP_BAR_POPUP) pressBar("vocab");
      if (at == RESULT)
        for (int round = 0; round < 10; ++round) {
          pressRight();
          if (round < 9) stage->advance(CHANGE_OF_ROUND_MS);
        }
    }
    expectNothingRunning();
    EXPECT_EQ(game()._blur_timer, nullptr) << "dispose drops the step timer";
    leave();
    // Loads begun by create() may still be under way after the game has gone, so they are given
    // time to arrive within this case and not in the next.
    if (at == LOADING) activity_test::pumpFor(0.3);
  }
}

}  // namespace
}  // namespace blur_test
