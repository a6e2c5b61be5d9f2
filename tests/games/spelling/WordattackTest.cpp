/*
 * Checks the typing game from its instructions to its result by playing it: words go in through
 * the keyboard, the field or the enter button, and the clock is moved forward by hand. A box drops
 * at the start and then once per interval; a right word destroys the boxes of its item, scores
 * them, shortens the interval and restarts it. Most expectations therefore depend on when a drop,
 * a flash or a freeze began, and a chosen drop has to be set up before the step that triggers it.
 * Tests that loop over cases end each one with their own teardown.
 */
#include "games/spelling/Wordattack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WordattackFixture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/LiveWork.h"
#include "platform/display/Sprite.h"

namespace wordattack_test {
namespace {

// Compared with the whole list of answer sounds, so a match also means that the sound played
// exactly once and that no other answer sound came with it.
const std::vector<std::string> RIGHT = {"common/correct.mp3"};
const std::vector<std::string> WRONG = {"common/wrong.mp3"};

// The board exists before the player presses the button, but it is invisible, ignores the mouse,
// holds no box and has no drop timer running. The first interval is already set to 8000 ms.
TEST_F(WordattackTest, UnderTheInstructionsTheBoardIsBuiltHiddenAndStill) {
  Wordattack& a = load();
  EXPECT_EQ(popupTitle(), "   Instructions\n ");
  EXPECT_EQ(popupBody(), "\n Type the right word to destroy the boxes with the corresponding image. \n ");
  EXPECT_FALSE(a.content_layer->visible());
  EXPECT_FALSE(a.content_layer->mouseChildren());
  EXPECT_EQ(pit().boxesOnScreenCount(), 0);
  EXPECT_FALSE(dropping());
  EXPECT_EQ(a._score_text->text(), "0");
  EXPECT_EQ(a.START_DELAY, 8000);
  EXPECT_EQ(dropDelay(), 8000);
  EXPECT_FALSE(a._keyboardManager->keys().empty());
  // The world stands still until the start.
  advance(2000);
  EXPECT_FALSE(pit()._allAwake) << "one update when the board was built";
}

TEST_F(WordattackTest, TheBoardIsLaidOutForEachLanguage) {
  struct Place {
    double x, y, scale;
  };
  struct Case {
    std::string language;
    Place pit, frame, keyboard;
    double plateY, enterY, fieldY;
  };
  // Arabic differs from French only in its smaller, shifted keyboard; Russian also shrinks the pit
  // and its frame and lowers the input row by 50. In each row the field sits 8 below the top of
  // the plate (250 and 258) and the enter button 60 below it (250 and 310).
  const Case cases[] = {
      {"french", {800, 360, 1}, {800, 90, 1}, {-50, 320, 1}, 250, 310, 258},
      {"arabic", {800, 360, 1}, {800, 90, 1}, {-62, 320, 0.9}, 250, 310, 258},
      {"russian", {870, 360, 0.9}, {870, 120, 0.9}, {-100, 400, 1}, 300, 360, 308},
  };
  // Both axes are compared with the one scale, so an object stretched in one direction fails too.
  auto expectAt = [](const platform::DisplayObject& object, const Place& place, const char* what) {
    EXPECT_DOUBLE_EQ(object.x(), place.x) << what;
    EXPECT_DOUBLE_EQ(object.y(), place.y) << what;
    EXPECT_DOUBLE_EQ(object.scaleX(), place.scale) << what;
    EXPECT_DOUBLE_EQ(object.scaleY(), place.scale) << what;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    useWords(game_test::words(TOPIC_WORDS));
    Wordattack& a = load(c.language);
    expectAt(pit(), c.pit, "pit");
    expectAt(*a._pit_frame, c.frame, "pit frame");
    expectAt(*a._clip, c.frame, "clip");
    // The clip has to follow the frame's position and scale, as checked above, or the mask would
    // cut the pit in the wrong place.
    EXPECT_EQ(pit().mask(), a._clip) << "the pit shows only inside its frame";
    expectAt(*a._keyboard_container, c.keyboard, "keyboard");
    for (platform::DisplayObject* plate : {a._input_plate, a._text_back_correct, a._text_back_wrong}) {
      EXPECT_DOUBLE_EQ(plate->x(), 70);
      EXPECT_DOUBLE_EQ(plate->y(), c.plateY);
      EXPECT_DOUBLE_EQ(plate->width(), 600);
      EXPECT_DOUBLE_EQ(plate->height(), 60);
    }
    EXPECT_EQ(a._text_back_correct->alpha(), 0);
    EXPECT_EQ(a._text_back_wrong->alpha(), 0);
    EXPECT_DOUBLE_EQ(a._input_holder->x(), 70);
    EXPECT_DOUBLE_EQ(a._input_holder->y(), c.fieldY);
    EXPECT_DOUBLE_EQ(a._enter_button->x(), 670);
    EXPECT_DOUBLE_EQ(a._enter_button->y(), c.enterY);
    // The badge and the score stay where they are.
    EXPECT_DOUBLE_EQ(a._scorer->x() + a._scorer->width() / 2, 370);
    // The horizontal centre checked just before, 370, is also the centre of the input plate: 70 +
    // 600 / 2.
    EXPECT_DOUBLE_EQ(a._scorer->y(), 90);
    EXPECT_DOUBLE_EQ(a._score_text->x(), a._scorer->x());
    EXPECT_DOUBLE_EQ(a._score_text->y(), 155);

    // From the bottom up.
    const std::vector<const platform::DisplayObject*> order = {
        a._pit_frame, a._clip, &pit(), a._keyboard_container, a._input_plate, a._text_back_correct,
        a._text_back_wrong, a._input_holder, a._enter_button, a._scorer, a._score_text};
    // Only neighbours in the list are compared, which is enough to fix the whole order. Other
    // children may lie between them without failing the test.
    for (std::size_t i = 1; i < order.size(); ++i)
      EXPECT_LT(a.content_layer->getChildIndex(order[i - 1]), a.content_layer->getChildIndex(order[i])) << i;
    // Ends this language's activity so that the next one loads afresh. The framework calls the
    // same teardown again after the test body, so it has to bear being run twice.
    TearDown();
  }
}


TEST_F(WordattackTest, AGameRunsFromItsFirstDropToGameOverAndTryAgainStartsAnother) {
  Wordattack& a = start(0, 0);
  EXPECT_TRUE(a.content_layer->visible());
  EXPECT_TRUE(a.content_layer->mouseChildren());
  EXPECT_FALSE(a._is_game_over);
  EXPECT_EQ(ids(), std::vector<int>{0}) << "the first box drops at once";
  EXPECT_TRUE(dropping());
  // Taken before the box settles, because the drop interval runs from the start and settling uses
  // up part of it.
  const double started = platform::Runtime::instance().now();

  settle();
  EXPECT_NEAR(pit()._boxBodyArray[0].sprite->y(), 407.5, 3) << "on the floor of the pit";
  // The next box a whole interval after the start.
  nextDrop(1, 1);
  // Stops 1 ms before the 8000 ms are over; the 2 ms that follow cross the limit, so the drop is
  // pinned to its time from both sides.
  advance(started + 8000 - platform::Runtime::instance().now() - 1);
  EXPECT_EQ(pit().boxesOnScreenCount(), 1);
  advance(2);
  EXPECT_EQ(ids(), (std::vector<int>{0, 1}));
  settle();

  // "le chat" typed on the physical keyboard, then Enter.
  type(value(1));
  EXPECT_EQ(field().text(), "le chat");
  clearPlays();
  key(ENTER);
  EXPECT_EQ(answerSounds(), RIGHT);
  EXPECT_EQ(ids(), std::vector<int>{0});
  EXPECT_EQ(a._score_text->text(), "1");
  // One right word takes one decrement off the interval: 8000 - 200 = 7800.
  EXPECT_EQ(dropDelay(), 7800);

  // Column 3 fills with six boxes, one per drop; the drop after the sixth ends the game.
  for (int i = 0; i < 6; ++i) {
    // The item and column are fixed before the clock moves, since the drop happens inside the
    // advance.
    nextDrop(4, 3);
    advance(7800);
    EXPECT_FALSE(popupShown()) << "drop " << i;
  }
  settle();
  EXPECT_EQ(boxesOf(4), 6);
  // Column 3 is full, so this tick finds no room and ends the game instead of adding a seventh box
  // to it.
  advance(7800);
  ASSERT_TRUE(popupShown());
  EXPECT_EQ(popupTitle(), " Game over!\n ");
  EXPECT_EQ(popupBody(), "\nYour score is\n 1\n ");
  EXPECT_EQ(popupKind(), CorvessaActivity::POPUP_BAD);
  EXPECT_TRUE(a._is_game_over);
  // Six boxes of item 4 and the first box of item 0; the box of item 1 went with the right word.
  EXPECT_EQ(pit().boxesOnScreenCount(), 7) << "no box dropped at the end";
  EXPECT_FALSE(dropping());
  EXPECT_FALSE(a.content_layer->mouseChildren());

  // Behind the result the world goes on; the keys rest.
  pit()._allAwake = true;
  // The flag serves as a probe: a world update clears it, so finding it false after one frame
  // shows that the pit is still being stepped behind the result.
  advance(platform::Runtime::FRAME_MS);
  EXPECT_FALSE(pit()._allAwake) << "the pit was updated";
  clearPlays();
  type("l");
  EXPECT_EQ(field().text(), "") << "the keyboard is frozen";
  // Item 0 still has a box in the pit, so this word would be right if it were judged, and the down
  // arrow would remove that box as well. The box surviving both shows that neither key acts after
  // the end.
  enter(value(0));
  key(DOWN_ARROW);
  EXPECT_TRUE(answerSounds().empty());
  EXPECT_EQ(boxesOf(0), 1);

  // "try again": an empty pit, a first box, the score and the interval from the start.
  nextDrop(2, 2);
  // The first box of the new game drops during this press, so its item and column had to be chosen
  // before it. The list holding item 2 alone shows that the seven old boxes are gone.
  pressPopupButton();
  EXPECT_FALSE(popupShown());
  EXPECT_EQ(ids(), std::vector<int>{2});
  EXPECT_EQ(a._score_text->text(), "0");
  EXPECT_EQ(a._score, 0);
  EXPECT_EQ(dropDelay(), 8000);
  EXPECT_TRUE(dropping());
  EXPECT_EQ(field().text(), "");
  EXPECT_TRUE(a.content_layer->mouseChildren());
  type("le lapin");
  EXPECT_EQ(field().text(), "le lapin");
  clearPlays();
  key(ENTER);
  EXPECT_EQ(answerSounds(), RIGHT);
}

// Compares the game's pit with a second one stepped by hand. A thousand milliseconds at sixty
// frames a second must give exactly 60 steps.
TEST_F(WordattackTest, ThePitTakesOneWorldStepPerFrameAtSixtyFramesASecond) {
  start(3, 1);
  advance(1000);
  // The same drop into a pit of its own, stepped 60 times by hand.
  GravityBox2D reference(700, 1200, 150);
  // Matches the single update the game's pit received when the board was built, so both worlds
  // have the same history before the box is added.
  reference.updateWorld();
  // Seeds the random source so that the next draw lands in column 1, the column given to start
  // above.
  ASSERT_TRUE(gravity_test::seedFor([] { return gravity_test::columnOf(Random::random()) == 1; }));
  reference.addNewBox(3);
  for (int i = 0; i < 60; ++i) reference.updateWorld();
  // Compared without a tolerance: the same steps from the same state give identical doubles, while
  // a different number of steps during the fall would move the box.
  EXPECT_EQ(pit()._boxBodyArray[0].body->y(), reference._boxBodyArray[0].body->y());
  EXPECT_EQ(pit()._boxBodyArray[0].sprite->y(), reference._boxBodyArray[0].sprite->y());
}

TEST_F(WordattackTest, ARightWordDestroysEveryBoxOfItsItemAndTheBoxesAboveFallAgain) {
  Wordattack& a = start(2, 0);
  a._falling_timer->stop();  // the drops of this pit are the test's own
  settle();
  // Together with the first box this stacks item 5 on item 2 in column 0, item 3 on item 2 in
  // column 1, and leaves a lone item 2 in column 2. Each box settles before the next so that the
  // stacks stand in this order.
  for (const auto& [item, column] : std::vector<std::pair<int, int>>{{2, 1}, {3, 1}, {2, 2}, {5, 0}}) {
    drop(item, column);
    settle();
  }
  const double started = platform::Runtime::instance().now();
  clearPlays();
  enter(value(2) + "  ");  // trailing spaces do not count
  EXPECT_EQ(answerSounds(), RIGHT);
  EXPECT_EQ(ids(), (std::vector<int>{3, 5}));
  // The score counts boxes and not words: one answer destroyed three boxes of item 2. The interval
  // still shrinks by a single decrement, as the 7800 ms used below show.
  EXPECT_EQ(a._score, 3);
  EXPECT_EQ(a._score_text->text(), "3");
  EXPECT_EQ(plusOnes(), 3);

  // The green flash, with the keyboard frozen until it has faded.
  EXPECT_TRUE(a._text_back_correct->visible());
  EXPECT_EQ(a._text_back_correct->alpha(), 1);
  EXPECT_EQ(a._text_back_wrong->alpha(), 0);
  // The keyboard ignores this letter because the flash is running. The text, with its two trailing
  // spaces, stays until the fade ends after 300 ms, and only then is the field emptied.
  type("x");
  EXPECT_EQ(field().text(), "le lapin  ");
  advance(200);
  EXPECT_GT(a._text_back_correct->alpha(), 0);
  EXPECT_EQ(field().text(), "le lapin  ");
  advance(100);
  EXPECT_EQ(a._text_back_correct->alpha(), 0);
  EXPECT_EQ(field().text(), "");
  type("le");
  EXPECT_EQ(field().text(), "le");

  // Both boxes that stood on item 2's fell to the floor.
  settle();
  for (const auto& box : pit()._boxBodyArray) EXPECT_NEAR(box.sprite->y(), 407.5, 3) << box.id;

  // The next drop a whole new interval after the right word.
  nextDrop(6, 3);
  // The timer was stopped by hand above, so a drop at this time can only come from the right word
  // starting it again with the new interval.
  advance(started + 7800 - platform::Runtime::instance().now() - 1);
  EXPECT_EQ(pit().boxesOnScreenCount(), 2);
  advance(2);
  EXPECT_EQ(pit().boxesOnScreenCount(), 3);
}

// An empty pit is never left waiting: the answer that clears the last box brings the next one
// immediately, and the full new interval is counted from that moment.
TEST_F(WordattackTest, ARightWordThatEmptiesThePitDropsABoxAtOnce) {
  Wordattack& a = start(1, 2);
  settle();
  // Uses up part of the first interval. If the old timer ran on after the answer, it would fire in
  // less than 5000 ms and add a second box before the 7799 ms below are over.
  advance(3000);
  nextDrop(5, 0);
  enter(value(1));
  EXPECT_EQ(ids(), std::vector<int>{5});
  EXPECT_EQ(a._score, 1);
  EXPECT_EQ(dropDelay(), 7800);
  EXPECT_TRUE(dropping());
  advance(7799);
  EXPECT_EQ(pit().boxesOnScreenCount(), 1);
  advance(2);
  EXPECT_EQ(pit().boxesOnScreenCount(), 2);
}

// A wrong word costs nothing but the flash: boxes, score and interval stay as they were. The text
// also stays, so the player can correct it and need not type it again.
TEST_F(WordattackTest, WrongWordsFlashRedAndKeepTheirText) {
  struct Case {
    std::string name, typed;
  };
  // Comparison is exact in case and in leading spaces. A word that does belong to the topic is
  // still wrong while its item has no box in the pit, as with "le lapin" here, where only item 0
  // has dropped.
  const Case cases[] = {
      {"a word of no item", "le loup"},
      {"a value with a capital letter too many", "Le chien"},
      {"a leading space", " le chien"},
      {"the word of an item without a box", "le lapin"},
      {"an empty field", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useWords(game_test::words(TOPIC_WORDS));
    Wordattack& a = start(0, 0);
    settle();
    const double started = platform::Runtime::instance().now();
    clearPlays();
    enter(c.typed);
    EXPECT_EQ(answerSounds(), WRONG);
    EXPECT_EQ(ids(), std::vector<int>{0});
    EXPECT_EQ(plusOnes(), 0);
    EXPECT_EQ(a._score, 0);
    EXPECT_EQ(a._text_back_wrong->alpha(), 1);
    EXPECT_EQ(a._text_back_correct->alpha(), 0);
    advance(300);
    EXPECT_EQ(a._text_back_wrong->alpha(), 0);
    EXPECT_EQ(field().text(), c.typed);
    type("s");
    EXPECT_EQ(field().text(), c.typed + "s") << "the keyboard goes on typing";
    // The drops keep their time.
    EXPECT_EQ(dropDelay(), 8000);
    advance(started + 8000 - platform::Runtime::instance().now() + 1);
    EXPECT_EQ(pit().boxesOnScreenCount(), 2);
    TearDown();
  }
}

// The typed text loses its trailing spaces but the stored value does not, so "le chien " can never
// be matched, with or without the space. When two items share a value, the search stops at the
// first one, even if only the second has a box.
TEST_F(WordattackTest, TheFirstItemOfAValueDecidesAndValuesKeepTheirOwnSpaces) {
  useWords({word("cat", "le chat"), word("kitten", "le chat"), word("dog", "le chien "), word("fox", "Le Renard")});
  struct Case {
    std::string name;
    int boxItem;
    std::string typed;
    bool right;
  };
  const Case cases[] = {
      {"the first of two items of one value", 0, "le chat", true},
      {"the second of two items of one value", 1, "le chat", false},
      {"a value ending in a space", 2, "le chien ", false},
      {"a value ending in a space, typed without it", 2, "le chien", false},
      {"a capitalised value typed as it stands", 3, "Le Renard", true},
      {"a capitalised value typed in lower case", 3, "le renard", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeTopic(topicWords);
    Wordattack& a = start(c.boxItem, 1);
    clearPlays();
    enter(c.typed);
    EXPECT_EQ(answerSounds(), c.right ? RIGHT : WRONG);
    EXPECT_EQ(plusOnes(), c.right ? 1 : 0);
    // Checked for wrong answers only. A right one empties the pit here and at once drops a new box
    // whose item this test does not choose.
    if (!c.right) EXPECT_EQ(ids(), std::vector<int>{c.boxItem});
    EXPECT_EQ(a._score, c.right ? 1 : 0);
    TearDown();
  }
}

TEST_F(WordattackTest, EnterAgainDuringTheGreenFlashFindsNoBoxLeft) {
  Wordattack& a = start(0, 0);
  // Keeps the pit from becoming empty. Otherwise the right word would drop a new box at once, and
  // that could be item 0 again, making the second Enter right.
  drop(3, 1);
  enter(value(0));
  clearPlays();
  advance(100);
  // The first word is still in the field during its flash, but its box is gone, so the same text
  // is now judged wrong. Enter is judged even though typing is frozen.
  key(ENTER);
  EXPECT_EQ(answerSounds(), WRONG);
  EXPECT_EQ(a._score, 1);
  EXPECT_EQ(a._text_back_wrong->alpha(), 1);
  advance(200);
  EXPECT_EQ(field().text(), "") << "the right word's flash still ends by emptying the field";
}

// The key acts on item 0 whatever the field holds. It shares the removal and the rising +1 with a
// right word, but not the score, the sound, the flash or the shorter interval.
TEST_F(WordattackTest, DownArrowRemovesTheBoxesOfTheFirstItemWithoutScoring) {
  Wordattack& a = start(0, 0);
  a._falling_timer->stop();  // the drops of this pit are the test's own
  settle();
  drop(5, 0);
  settle();
  drop(0, 2);
  settle();
  clearPlays();
  key(DOWN_ARROW);
  EXPECT_EQ(ids(), std::vector<int>{5});
  EXPECT_EQ(plusOnes(), 2);
  EXPECT_TRUE(answerSounds().empty());
  EXPECT_EQ(a._score, 0);
  EXPECT_EQ(a._text_back_correct->alpha(), 0);
  EXPECT_EQ(a._text_back_wrong->alpha(), 0);
  EXPECT_EQ(dropDelay(), 8000);
  // The test stopped the timer itself. A right word would have started it again, which is how this
  // removal differs from an answer.
  EXPECT_FALSE(dropping()) << "the drop timer is left as it was";
  settle();
  EXPECT_NEAR(pit()._boxBodyArray[0].sprite->y(), 407.5, 3) << "the box above fell";

  // Without boxes of item 0 nothing changes.
  key(DOWN_ARROW);
  EXPECT_EQ(ids(), std::vector<int>{5});
  EXPECT_TRUE(answerSounds().empty());
}

TEST_F(WordattackTest, EachRightWordShortensTheDropIntervalDownToTwoSeconds) {
  struct Case {
    std::string name;
    std::vector<Word> words;
    double start, decrement;
  };
  std::vector<Word> longValue = game_test::words(3);
  longValue.push_back(word("goat", "la chèvre grisée"));  // 16 characters, 17 bytes
  std::vector<Word> fifteen = game_test::words(3);
  fifteen.push_back(word("goat", "la chèvre grise"));  // 15 characters, 16 bytes
  // The longest value picks the pace: from 16 characters on, drops start slower and speed up in
  // smaller steps. The case of 15 characters takes 16 bytes, so counting bytes would wrongly give
  // it the slow pace.
  const Case cases[] = {
      {"short values", game_test::words(TOPIC_WORDS), 8000, 200},
      {"a value of 15 characters", fifteen, 8000, 200},
      {"a value of 16 characters", longValue, 10000, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useWords(c.words);
    Wordattack& a = start(0, 0);
    EXPECT_EQ(a.START_DELAY, c.start);
    EXPECT_EQ(a.DELAY_DECREMENT, c.decrement);
    EXPECT_EQ(dropDelay(), c.start);
    // Right words needed to reach two seconds: (8000 - 2000) / 200 = 30 for short values and
    // (10000 - 2000) / 50 = 160 for long ones. The loop goes one further to show that the interval
    // stops there: 8000 - 31 * 200 would be 1800, but 2000 is expected.
    const int toShortest = static_cast<int>((c.start - 2000) / c.decrement);
    for (int k = 1; k <= toShortest + 1; ++k) {
      // A right word removes every box of item 0. The one dropped into the emptied pit may be of
      // any item, so a box is added only when none of item 0 is there to answer.
      if (boxesOf(0) == 0) pit().addNewBox(0);
      enter(value(0));
      const double expected = std::max(2000.0, c.start - c.decrement * k);
      // Stops at the first mismatch, as each later interval builds on this one and would fail as
      // well.
      ASSERT_EQ(dropDelay(), expected) << "after " << k << " right words";
      ASSERT_EQ(a._current_delay, expected);
    }
    // A new game starts from the first interval again.
    a.gameOver();
    pressPopupButton();
    EXPECT_EQ(dropDelay(), c.start);
    TearDown();
  }
}

TEST_F(WordattackTest, TheResultFollowsTheScoreAgainstTheTopicsSize) {
  struct Case {
    int words, score, kind;
  };
  // With twelve words the result changes at scores 3 and 6, so both sides of each limit are
  // listed. With five words it goes from bad at 2 straight to well done at 3. The score may exceed
  // the number of words, because one word can destroy several boxes.
  const Case cases[] = {
      {12, 0, CorvessaActivity::POPUP_BAD},     {12, 2, CorvessaActivity::POPUP_BAD},
      {12, 3, CorvessaActivity::POPUP_NOTBAD},  {12, 5, CorvessaActivity::POPUP_NOTBAD},
      {12, 6, CorvessaActivity::POPUP_WELLDONE}, {12, 9, CorvessaActivity::POPUP_WELLDONE},
      {5, 2, CorvessaActivity::POPUP_BAD},      {5, 3, CorvessaActivity::POPUP_WELLDONE},
      {1, 3, CorvessaActivity::POPUP_WELLDONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.words) + " words, score " + std::to_string(c.score));
    useWords(game_test::words(c.words));
    Wordattack& a = start(0, 0);
    a._score = c.score;
    a.gameOver();
    EXPECT_EQ(popupKind(), c.kind);
    EXPECT_EQ(popupBody(), "\nYour score is\n " + std::to_string(c.score) + "\n ");
    EXPECT_TRUE(a._is_game_over);
    TearDown();
  }
}

TEST_F(WordattackTest, ATopBarPopUpHoldsTheDropsAndThePitAndJudgesNothing) {
  Wordattack& a = start(0, 0);
  advance(300);
  const double falling = pit()._boxBodyArray[0].sprite->y();
  pressBar("instructions");
  EXPECT_TRUE(popupShown());
  EXPECT_FALSE(dropping());
  EXPECT_FALSE(a.content_layer->mouseChildren());
  // Longer than the 8000 ms interval, so a timer left running would have dropped a box by now.
  advance(10000);
  EXPECT_EQ(pit()._boxBodyArray[0].sprite->y(), falling) << "the pit stands still";
  EXPECT_EQ(pit().boxesOnScreenCount(), 1) << "no drop";

  clearPlays();
  enter(value(0));
  key(DOWN_ARROW);
  EXPECT_TRUE(answerSounds().empty()) << "nothing is judged";
  EXPECT_EQ(ids(), std::vector<int>{0});
  EXPECT_EQ(a._score, 0);
  // Calls the timer's handler directly, to show that the handler itself refuses to drop while the
  // game is frozen and does not rely on the timer being stopped.
  a.onFallingTimerTick();
  EXPECT_EQ(pit().boxesOnScreenCount(), 1) << "nothing drops into a frozen pit";

  // Closed: the pit moves on and the next drop comes a whole interval later.
  nextDrop(3, 3);
  pressPopupButton();
  EXPECT_FALSE(a._is_game_over);
  EXPECT_TRUE(dropping());
  EXPECT_TRUE(a.content_layer->mouseChildren());
  advance(100);
  EXPECT_GT(pit()._boxBodyArray[0].sprite->y(), falling);
  // 7950 ms after closing there is still no drop, and at 8050 ms there is one. Had the timer kept
  // its earlier progress of 300 ms, the box would have come at about 7700.
  advance(7850);
  EXPECT_EQ(pit().boxesOnScreenCount(), 1);
  advance(100);
  EXPECT_EQ(ids(), (std::vector<int>{0, 3}));
  // A new game empties the field, so the text surviving shows that closing resumed the old one.
  EXPECT_EQ(field().text(), value(0)) << "the game went on, not again";
}

// Closing a pop-up resumes or restarts depending on whether the game was over, and opening another
// pop-up over the result must not lose that state.
TEST_F(WordattackTest, ATopBarPopUpClosedOverTheResultStartsANewGame) {
  Wordattack& a = start(0, 0);
  a.gameOver();
  pressBar("vocab");
  EXPECT_TRUE(a._is_game_over);
  nextDrop(4, 1);
  pressPopupButton();
  EXPECT_FALSE(a._is_game_over);
  EXPECT_EQ(ids(), std::vector<int>{4});
  EXPECT_TRUE(dropping());
}

TEST_F(WordattackTest, TheEnterButtonSpringsAndJudgesTheWord) {
  Wordattack& a = start(6, 2);
  field().setText(value(6));
  clearPlays();
  click(*a._enter_button);
  EXPECT_EQ(answerSounds(), RIGHT);
  EXPECT_EQ(a._score, 1);
  EXPECT_DOUBLE_EQ(a._enter_button->scaleX(), 0.8);
  advance(500);
  // Only a lower bound, since a spring may pass its final scale before it comes to rest at 1.
  EXPECT_GT(a._enter_button->scaleX(), 0.8);
  advance(600);
  EXPECT_DOUBLE_EQ(a._enter_button->scaleX(), 1);
  EXPECT_DOUBLE_EQ(a._enter_button->scaleY(), 1);
}

TEST_F(WordattackTest, TheFirstClickOnTheBoardPlaysTheSilentSoundOnce) {
  Wordattack& a = start(0, 0);
  EXPECT_TRUE(plays().empty()) << "the instructions' button goes before any click";
  click(*a._keyboardManager->keys().at(20));
  click(*a._keyboardManager->keys().at(21));
  EXPECT_EQ(plays(), std::vector<std::string>{"common/empty.mp3"});
  // The size is in bytes, so this holds because both keys type letters of one byte.
  EXPECT_EQ(field().text().size(), 2u) << "the keys typed all the same";
}

TEST_F(WordattackTest, UnderTheInstructionsEnterFindsAnEmptyPit) {
  Wordattack& a = load();
  type("le chien");
  EXPECT_EQ(field().text(), "le chien") << "typing edits the hidden field";
  clearPlays();
  // The word belongs to the topic, but no box has dropped yet, so it is judged wrong and nothing
  // is scored.
  key(ENTER);
  EXPECT_EQ(answerSounds(), WRONG);
  EXPECT_EQ(a._score, 0);
  // The start clears the field.
  pressPopupButton();
  EXPECT_EQ(field().text(), "");
}

TEST_F(WordattackTest, ArabicIsShapedInsideTheApplicationAndComparedShaped) {
  // The application's shaping drops the vowel marks: there the word typed without them is right.
  std::vector<Word> marked = game_test::words(3);
  marked[0].forms["arabic"] = "كَلْب";
  useWords(marked);
  struct Case {
    std::string name;
    AppCaller* app;
    bool right;
  };
  // Inside the application both the typed text and the stored value are shaped before they are
  // compared, so the marks vanish on both sides. Standalone, a null caller means no shaping, and
  // the unmarked word differs from the marked value.
  const Case cases[] = {{"inside the application", &app, true}, {"standalone", nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app.texts.clear();
    writeTopic(topicWords);
    Wordattack& a = start(0, 0, "arabic", c.app);
    type("كلب");
    EXPECT_EQ(field().text(), "كلب");
    if (c.app) EXPECT_EQ(app.texts.back(), "كلب") << "every change is shaped";
    clearPlays();
    key(ENTER);
    EXPECT_EQ(answerSounds(), c.right ? RIGHT : WRONG);
    EXPECT_EQ(a._score, c.right ? 1 : 0);
    // The stored value is the last text sent for shaping, which shows that it is shaped when Enter
    // is judged and after the typed text.
    if (c.app) EXPECT_EQ(app.texts.back(), "كَلْب") << "the value shaped for the field";
    TearDown();
  }
}

TEST_F(WordattackTest, ATopicWithoutWordsShowsItsInstructionsAndAnEmptyPit) {
  useWords({});
  Wordattack& a = load();
  EXPECT_TRUE(popupShown());
  pressPopupButton();
  EXPECT_EQ(pit().boxesOnScreenCount(), 0);
  // More than two intervals of 8000 ms, so several ticks would have had the chance to drop a box
  // or end the game.
  advance(20000);
  EXPECT_EQ(pit().boxesOnScreenCount(), 0);
  clearPlays();
  enter("le chien");
  EXPECT_EQ(answerSounds(), WRONG);
  EXPECT_FALSE(a._is_game_over);
}

TEST_F(WordattackTest, NothingRunsOnOnceTheGameIsLeftAtAnyMoment) {
  enum Stage { LOADING, INSTRUCTIONS, FALLING, FLASHING, FROZEN, RESULT };
  struct Case {
    std::string name;
    Stage stage;
  };
  // The stages differ in what is in progress when the game is left: loading, a falling box, a
  // fading flash, a frozen pit or a finished game.
  const Case cases[] = {
      {"while loading", LOADING},
      {"under the instructions", INSTRUCTIONS},
      {"while a box falls", FALLING},
      {"during the flash and the rising +1 of a right word", FLASHING},
      {"under a top-bar pop-up", FROZEN},
      {"on the result", RESULT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.stage == LOADING) {
      GameFixture::create("Wordattack");
    } else if (c.stage == INSTRUCTIONS) {
      load();
    } else {
      start(0, 0);
      advance(200);
      if (c.stage == FLASHING) {
        drop(0, 1);
        enter(value(0));
        advance(100);
        // Makes sure that the effects really are in progress; without them this case would pass
        // without testing anything.
        ASSERT_GT(plusOnes(), 0);
      }
      if (c.stage == FROZEN) pressBar("vocab");
      if (c.stage == RESULT) game().gameOver();
    }
    expectNothingRunning();
    // The clock runs on for three seconds before the activity is released, which gives anything
    // still scheduled the time to fire.
    advance(3000);
    activity.reset();
  }
}

}  // namespace
}  // namespace wordattack_test
