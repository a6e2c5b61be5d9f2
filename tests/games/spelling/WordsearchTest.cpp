/*
 * Plays whole rounds of a word search on a test stage with simulated pointer input and clock time,
 * then reads the result from the reference line, the ticks, the played sounds, the clock and the
 * pop-ups. A test brings the game to a moment with create(), load() or start(), and drags between
 * cells whose stage points come from cellPoint(). Sounds pile up between actions, so clearPlays()
 * comes before a step whose sounds are checked. Tests that loop over cases build a new game in
 * each pass and end the pass with TearDown(), except the drag-snapping test, which keeps one game.
 * Word positions are read from the game at run time, since the grid is laid out at random.
 */
#include "games/spelling/Wordsearch.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "WordsearchFixture.h"
#include "platform/display/LiveWork.h"
#include "platform/display/Sprite.h"
#include "platform/text/Unicode.h"
#include "platform/time/Timer.h"

namespace wordsearch_test {
namespace {

using platform::Unicode;

// Colours of the reference line as 0xRRGGBB: white while a selection is being drawn, green after a
// found word, red after a miss.
constexpr std::uint32_t WHITE = 0xFFFFFF, GREEN = 0x00E912, RED = 0xFF0000;

// A run of cells that holds no hidden word from its start to its end.
struct CellRun {
  // Zero-based cell indices, both ends included, so a run from column 2 to column 5 covers four
  // cells.
  int fromColumn, fromRow, toColumn, toRow;
};
// Scans the grid row by row for the first horizontal run of four cells whose two ends are not the
// start and end of one word. A run inside a longer word still qualifies, because both ends have to
// match. It reads the word positions at the moment of the call, so call it after the grid in
// question has been built.
CellRun aRunThatIsNoWord(const Wordsearch& a) {
  // Starts run from column 0 to 26, which keeps the fourth cell at column 29 or less. That gives
  // 20 * 27 = 540 candidates, far more than the ten words can occupy.
  for (int r = 0; r < 20; ++r)
    for (int c = 0; c + 3 < 30; ++c) {
      bool isWord = false;
      for (const Word& w : a._words)
        isWord = isWord || (w.start->column == c && w.start->row == r && w.end->column == c + 3 && w.end->row == r);
      // A word lying right to left over these cells does not rule the run out: its start is at the
      // right end, and dragging it from left to right counts as a miss anyway.
      if (!isWord) return {c, r, c + 3, r};
    }
  return {};
}

// Stops at the instructions pop-up: the grid, the word list and the clock are already built, but
// the layer that holds them is still hidden.
TEST_F(WordsearchTest, TheBoardShowsTheGridTheWordListAndTheClockUnderTheInstructions) {
  Wordsearch& a = load();
  EXPECT_EQ(popupTitle(), "   Instructions\n ");
  EXPECT_EQ(popupBody(),
            "\n Seek and find all of the words hiding in the grid. Drag a line over them when you find them. \n ");
  EXPECT_FALSE(a.content_layer->visible());
  EXPECT_EQ(a.content_layer->y(), 10);

  // The matrix is indexed by column first, then by row: 30 columns of 20 cells.
  ASSERT_EQ(a.matrix.size(), 30u);
  ASSERT_EQ(a.matrix[0].size(), 20u);
  const platform::Point first = cellPoint(0, 0), last = cellPoint(29, 19);
  // Thirty columns have 29 steps between the first and the last, so a pitch of 34 px gives 986 px
  // across, and 19 steps give 646 px down.
  EXPECT_DOUBLE_EQ(last.x - first.x, 29 * 34);
  EXPECT_DOUBLE_EQ(last.y - first.y, 19 * 34);
  // The grid is centred on its background.
  const platform::Rectangle back = a._matrix_back->getBounds(a.content_layer);
  // Halfway between the outer columns has to meet the middle of the background. The background's
  // bounds are in the layer's coordinates and the cell points in the stage's, hence the
  // conversion; the y of 0 plays no part, as x alone is read.
  EXPECT_DOUBLE_EQ((first.x + last.x) / 2, a.content_layer->localToGlobal({back.x + back.width / 2, 0}).x);
  EXPECT_DOUBLE_EQ(back.height, 765 + 25) << "the background stretched 25 px taller";

  ASSERT_EQ(a.wordBoxArray.size(), 10u);
  // List entries and words share their index, which is what lets ticked(i) and dragWord(i) speak
  // of the same word.
  for (std::size_t i = 0; i < a.wordBoxArray.size(); ++i) {
    const WordBox& entry = a.wordBoxArray[i];
    EXPECT_EQ(entry.label->text(), a._words[i].translation);
    EXPECT_FALSE(entry.check->visible());
    // Right edge of a text centred in its label. With a label at 10, 100 wide, and a text 60 wide,
    // it is 10 + (100 + 60) / 2 = 90, which leaves 20 px free on either side.
    const double textRight = entry.label->x() + (entry.label->width() + entry.label->textWidth()) / 2;
    EXPECT_LE(textRight, entry.check->x()) << "the word keeps clear of its tick";
    EXPECT_LT(entry.box->x() + entry.box->width(), back.x) << "the list stands left of the grid";
  }
  EXPECT_EQ(clock(), "00:00");
  EXPECT_TRUE(answerSounds().empty());
}

// The cases pin down the snapping rule. A sideways offset of one cell beside a longer one is
// dropped, giving a straight line; when both offsets are two or more, the drag becomes a diagonal
// as long as the shorter one. From cell (10, 8), a pointer at (12, 13) therefore selects up to
// (12, 10).
TEST_F(WordsearchTest, ADragIsSnappedToAStraightLineOrADiagonal) {
  struct Case {
    std::string name;
    int dc, dr;        // the pointer's offset in cells
    int endDc, endDr;  // the selection's
  };
  const Case cases[] = {
      {"two across and five down: the diagonal of two steps", 2, 5, 2, 2},
      {"one across and five down: straight down", 1, 5, 0, 5},
      {"five across and one up: straight across", 5, -1, 5, 0},
      {"three back and three up: the diagonal", -3, -3, -3, -3},
      {"four back and two down: the diagonal of two steps", -4, 2, -2, 2},
      {"one across: straight across", 1, 0, 1, 0},
  };
  Wordsearch& a = start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cell (10, 8) leaves room for every case: the offsets reach from column 6 to 15 and from row
    // 5 to 13, well inside the grid.
    const platform::Point from = cellPoint(10, 8), to = cellPoint(10 + c.dc, 8 + c.dr);
    stage->press(from.x, from.y);
    stage->moveTo(to.x, to.y);
    // The end of the drawn line is turned back into cell indices, so the check covers the snapped
    // end and not the pointer's place.
    const platform::Point end = a.getPointIndexs(a._lineEndPoint);
    EXPECT_EQ(end.x, 10 + c.endDc);
    EXPECT_EQ(end.y, 8 + c.endDr);
    // The reference line reads the letters under the selection.
    std::string letters;
    // A snapped selection has one offset of zero or two of equal size, so the larger one is its
    // number of steps.
    const int steps = std::max(std::abs(c.endDc), std::abs(c.endDr));
    // The comparisons reduce an offset to -1, 0 or 1 per step. For an end offset of (-2, 2) the
    // loop reads cells (10, 8), (9, 9) and (8, 10); the start cell is included, so there is one
    // letter more than there are steps.
    for (int i = 0; i <= steps; ++i)
      letters += letter(10 + i * ((c.endDc > 0) - (c.endDc < 0)), 8 + i * ((c.endDr > 0) - (c.endDr < 0)));
    EXPECT_EQ(reference(), letters + "\n ");
    EXPECT_EQ(referenceColour(), WHITE);
    EXPECT_FALSE(a._board->graphics().empty()) << "the drag line";
    stage->release(to.x, to.y);
    EXPECT_TRUE(a._board->graphics().empty());
  }
}

// Nine words from each of four seeded grids, 36 in all, have to cover all eight directions between
// them. A change in how words are placed or how random numbers are drawn can call for other seeds.
TEST_F(WordsearchTest, AWordIsFoundInEachOfTheEightDirections) {
  std::set<std::pair<int, int>> directions;
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // The seed has to be set before start(), which lays out the grid; later it would not affect
    // where the words lie.
    Random::seed(seed);
    Wordsearch& a = start();
    // The tenth word is left out, because finding it would end the game and open the result pop-up
    // over the grid.
    for (int i = 0; i < 9; ++i) {
      const Word& w = a._words[i];
      // Without this the sounds of earlier words would still be in the list, and the comparison
      // with a single sound would fail from the second word on.
      clearPlays();
      dragWord(i);
      EXPECT_TRUE(ticked(i)) << w.translation;
      EXPECT_EQ(reference(), Unicode::toUpper(w.translation) + "\n ");
      EXPECT_EQ(referenceColour(), GREEN);
      EXPECT_EQ(answerSounds(), std::vector<std::string>{"common/correct.mp3"});
      EXPECT_EQ(a._correctCount, i + 1);
      directions.insert(directionOf(w));
    }
    EXPECT_FALSE(ticked(9));
    EXPECT_FALSE(a._boardCorrect->graphics().empty()) << "the found lines stay";
    // Clears this game away before the next seed starts another. GoogleTest calls TearDown() once
    // more after the test body, so it has to bear being called twice in a row.
    TearDown();
  }
  EXPECT_EQ(directions.size(), 8u);
}

TEST_F(WordsearchTest, MissesPlayTheWrongSoundAndTurnTheLineRed) {
  enum Kind { NO_WORD, BACKWARDS, FOUND_BEFORE };
  struct Case {
    std::string name;
    Kind kind;
  };
  const Case cases[] = {
      {"a run that is no word", NO_WORD},
      {"a word from its last letter to its first", BACKWARDS},
      {"a word found before", FOUND_BEFORE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Wordsearch& a = start();
    const Word& w = a._words[0];
    // Finds the word for the first time; the drag further down repeats it and is the one being
    // judged.
    if (c.kind == FOUND_BEFORE) dragWord(0);
    // Has to follow the first find, or its correct sound would be counted with the miss.
    clearPlays();
    std::string letters;
    if (c.kind == NO_WORD) {
      const CellRun run = aRunThatIsNoWord(a);
      dragCells(run.fromColumn, run.fromRow, run.toColumn, run.toRow);
      for (int col = run.fromColumn; col <= run.toColumn; ++col) letters += letter(col, run.fromRow);
    } else if (c.kind == BACKWARDS) {
      dragCells(w.end->column, w.end->row, w.start->column, w.start->row);
      // The letters are reversed by code point, since reversing the bytes of a UTF-8 string would
      // break letters longer than one byte.
      const std::vector<std::string> forwards = Unicode::codePoints(lettersAlong(a, w));
      for (auto it = forwards.rbegin(); it != forwards.rend(); ++it) letters += *it;
    } else {
      dragWord(0);
      letters = lettersAlong(a, w);
    }
    EXPECT_EQ(reference(), letters + "\n  ??");
    EXPECT_EQ(referenceColour(), RED);
    EXPECT_EQ(answerSounds(), std::vector<std::string>{"common/wrong.mp3"});
    // Dragging a found word again neither raises the count nor takes the tick away, though it
    // sounds and looks like a miss.
    EXPECT_EQ(a._correctCount, c.kind == FOUND_BEFORE ? 1 : 0);
    EXPECT_EQ(ticked(0), c.kind == FOUND_BEFORE);
    TearDown();
  }
}

TEST_F(WordsearchTest, PressesThatSelectNothingJudgeNothing) {
  Wordsearch& a = start();
  const platform::Point inside = cellPoint(4, 4);
  // Puts some text on the reference line, so that the next check can tell an ignored press from
  // one that empties the line.
  stage->drag(inside.x, inside.y, cellPoint(6, 4).x, inside.y);
  const std::string missed = reference();
  clearPlays();

  // A press outside the grid, released on it.
  // A press beside the grid, on its background, released on the grid.
  const platform::Point beside(cellPoint(0, 10).x - 30, cellPoint(0, 10).y);
  // The press begins 30 px left of the first column's point. As no selection starts there, the
  // release over the grid has nothing to judge and the old text stays.
  stage->drag(beside.x, beside.y, inside.x, inside.y);
  EXPECT_EQ(reference(), missed);
  EXPECT_TRUE(answerSounds().empty());

  // A press and release in one cell empties the reference line.
  stage->click(inside.x, inside.y);
  // Unlike the press beside the grid, this one does start a selection and so clears the old text;
  // a single cell is then not judged, neither as a find nor as a miss.
  EXPECT_EQ(reference(), "");
  EXPECT_TRUE(answerSounds().empty());
  EXPECT_EQ(a._correctCount, 0);
}

TEST_F(WordsearchTest, DraggingOutOfTheGridJudgesTheSelectionAtItsLastCell) {
  Wordsearch& a = start();
  const Word& w = a._words[0];
  const platform::Point from = cellPoint(w.start->column, w.start->row), end = cellPoint(w.end->column, w.end->row);
  // A point 20 px left of the grid's edge, worked out in the layer's coordinates and converted to
  // the stage's, where pointer events are given.
  const platform::Point outside = a.content_layer->localToGlobal({a._matrixBoard->x() + a.matrix_x - 20, 300});
  clearPlays();
  stage->press(from.x, from.y);
  // The pointer stops on the word's last cell first. A direct jump outside would leave the
  // selection without its end.
  stage->moveTo(end.x, end.y);
  stage->moveTo(outside.x, outside.y);
  EXPECT_TRUE(ticked(0)) << "judged as soon as the pointer leaves the grid";
  EXPECT_FALSE(a._isDrawing);
  EXPECT_EQ(answerSounds(), std::vector<std::string>{"common/correct.mp3"});
  stage->release(outside.x, outside.y);
  // The move out of the grid has already ended the selection, so a second judgement here would
  // count the word as found before and add a wrong sound.
  EXPECT_EQ(answerSounds().size(), 1u) << "the release judges nothing more";
}

TEST_F(WordsearchTest, AReleaseOutsideTheGameLayerEndsTheSelection) {
  Wordsearch& a = start();
  const Word& w = a._words[0];
  const platform::Point from = cellPoint(w.start->column, w.start->row),
                        to = cellPoint(w.end->column, w.end->row);
  stage->press(from.x, from.y);
  stage->moveTo(to.x, to.y);
  // Released over the top bar, away from the board.
  const platform::Point bar = stage->centerOf(*a.getTopBarSprite());
  // No move leads to the bar, so the selection still ends on the word's last cell when the release
  // arrives.
  stage->release(bar.x, bar.y);
  EXPECT_FALSE(a._isDrawing);
  EXPECT_TRUE(ticked(0));
}

// Follows one game through its last word, the result, the replay wait and the new grid. The words
// and their order have to survive, while positions, letters, ticks, count and clock start afresh.
TEST_F(WordsearchTest, FindingEveryWordShowsTheTimeAndTryAgainHidesTheSameWordsAnew) {
  Wordsearch& a = start();
  const std::vector<std::string> list = [&] {
    std::vector<std::string> shown;
    for (const WordBox& entry : a.wordBoxArray) shown.push_back(entry.label->text());
    return shown;
  }();
  // A copy, because the replay changes the positions in the game's own list. The starts and ends
  // kept here are compared later and not followed, as the old grid may be gone by then.
  std::vector<Word> before = a._words;
  std::vector<std::string> lettersBefore;
  // Rows 0 and 10 serve as a sample of 60 letters, enough to tell two random fillings apart.
  for (int c = 0; c < 30; ++c) lettersBefore.push_back(letter(c, 0) + letter(c, 10));

  // 5 minutes and 7 seconds of play.
  stage->advance(5 * 60 * 1000 + 7 * 1000 + 500);
  for (int i = 0; i < 10; ++i) dragWord(i);
  EXPECT_EQ(popupTitle(), " Well Done!\n ");
  EXPECT_EQ(popupBody(), "\nYou managed to finish this game in 05 minutes and 07 seconds.\n ");
  EXPECT_TRUE(popupShown());
  EXPECT_TRUE(popupButton().visible());
  EXPECT_TRUE(a._is_game_over);
  stage->advance(3000);
  EXPECT_EQ(clock(), "05:07") << "the clock stopped with the last word";

  pressPopupButton();
  EXPECT_EQ(popupTitle(), "LOADING ...\n ");
  EXPECT_EQ(popupBody(), "please wait");
  EXPECT_FALSE(popupButton().visible());
  // The game-over flag is cleared by the button press itself, before the new grid exists.
  EXPECT_FALSE(a._is_game_over);
  // Together with the next 200 ms this brackets the replay wait: it is still on after 1900 ms and
  // over after 2100 ms.
  stage->advance(1900);
  EXPECT_TRUE(popupShown());
  EXPECT_TRUE(ticked(0)) << "the finished grid stays during the wait";

  stage->advance(200);
  EXPECT_FALSE(popupShown());
  EXPECT_EQ(a._correctCount, 0);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(ticked(i));
  EXPECT_TRUE(a._boardCorrect->graphics().empty());
  EXPECT_EQ(reference(), "");
  EXPECT_EQ(clock(), "00:00");
  stage->advance(2000);
  EXPECT_EQ(clock(), "00:02") << "the clock runs again from zero";

  std::vector<std::string> shown;
  for (const WordBox& entry : a.wordBoxArray) shown.push_back(entry.label->text());
  EXPECT_EQ(shown, list) << "the same words in the same order";
  bool moved = false;
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(a._words[i].translation, before[i].translation);
    // One moved word is enough, since a random layout may put some word back where it was.
    moved = moved || a._words[i].start != before[i].start || a._words[i].end != before[i].end;
  }
  EXPECT_TRUE(moved) << "placed anew";
  std::vector<std::string> lettersAfter;
  for (int c = 0; c < 30; ++c) lettersAfter.push_back(letter(c, 0) + letter(c, 10));
  EXPECT_NE(lettersAfter, lettersBefore);

  // And the new grid can be played.
  clearPlays();
  dragWord(3);
  EXPECT_TRUE(ticked(3));
  EXPECT_EQ(answerSounds(), std::vector<std::string>{"common/correct.mp3"});
}

// The game-over flag is already false during the wait, so it alone cannot be what keeps the old
// grid from taking drags. Both a word and a run that is no word are tried, as either would show in
// the sounds or on the reference line.
TEST_F(WordsearchTest, DuringTheReplayWaitTheFinishedGridTakesNoSelections) {
  Wordsearch& a = start();
  for (int i = 0; i < 10; ++i) dragWord(i);
  pressPopupButton();
  clearPlays();
  const std::string shownBefore = reference();
  dragWord(0);
  const CellRun run = aRunThatIsNoWord(a);
  dragCells(run.fromColumn, run.fromRow, run.toColumn, run.toRow);
  EXPECT_TRUE(answerSounds().empty());
  EXPECT_EQ(reference(), shownBefore);
  EXPECT_FALSE(a._is_game_over);
  EXPECT_EQ(popupTitle(), "LOADING ...\n ");

  // Runs 100 ms past the wait, so the new grid is there and word 0 now lies at its new place.
  stage->advance(REPLAY_WAIT_MS + 100);
  EXPECT_FALSE(popupShown());
  EXPECT_FALSE(a._is_game_over);
  dragWord(0);
  EXPECT_TRUE(ticked(0));
}

TEST_F(WordsearchTest, ATopBarPopUpPausesTheClockAndTheSelections) {
  start();
  stage->advance(3000);
  EXPECT_EQ(clock(), "00:03");
  pressBar("vocab");
  EXPECT_EQ(popupTitle(), " Vocab\n ");
  stage->advance(5000);
  EXPECT_EQ(clock(), "00:03");
  clearPlays();
  // Around the pop-up the grid is still in view, but takes nothing.
  dragWord(0);
  EXPECT_FALSE(ticked(0));
  EXPECT_TRUE(answerSounds().empty());

  pressPopupButton();
  stage->advance(2000);
  // Three seconds before the pop-up and two after it; the five seconds under it do not count.
  EXPECT_EQ(clock(), "00:05");
  dragWord(0);
  EXPECT_TRUE(ticked(0));
}

TEST_F(WordsearchTest, APopUpOpenedDuringTheReplayWaitStaysOverTheNewGrid) {
  Wordsearch& a = start();
  for (int i = 0; i < 10; ++i) dragWord(i);
  pressPopupButton();
  stage->advance(500);
  pressBar("instructions");
  // With the 500 ms already passed, this ends half a second after the wait. The wait goes on under
  // the pop-up, and its end must not close a pop-up the player opened meanwhile.
  stage->advance(REPLAY_WAIT_MS);
  EXPECT_EQ(popupTitle(), "   Instructions\n ");
  EXPECT_TRUE(popupShown());
  EXPECT_FALSE(ticked(0)) << "the new grid is built";
  stage->advance(3000);
  EXPECT_EQ(clock(), "00:00") << "paused under the pop-up";

  pressPopupButton();
  stage->advance(1000);
  EXPECT_EQ(clock(), "00:01");
  EXPECT_FALSE(a._is_game_over);
  dragWord(0);
  EXPECT_TRUE(ticked(0));
}

// With no words to find, nothing is left after the first judged selection, so one drag brings both
// the wrong sound and the result pop-up. The empty topic is written before start(), which reads
// it.
TEST_F(WordsearchTest, WithoutWordsTheFirstSelectionIsAMissThatEndsTheGame) {
  writeTopic({});
  Wordsearch& a = start();
  EXPECT_TRUE(a.wordBoxArray.empty());
  dragCells(2, 2, 5, 2);
  EXPECT_EQ(answerSounds(), std::vector<std::string>{"common/wrong.mp3"});
  EXPECT_EQ(popupTitle(), " Well Done!\n ");
}

// The replay places the words the game already holds, so overwriting one of them makes the rebuild
// fail. The text has 31 letters, or 34 characters with its spaces, and the longest line of the
// grid has 30 cells.
TEST_F(WordsearchTest, AFailedReplayBuildShowsOopsAndStopsTheClock) {
  Wordsearch& a = start();
  for (int i = 0; i < 10; ++i) dragWord(i);
  // A word that cannot fit any grid.
  a._words[0].translation = "abcdefghij abcdefghij abcdefghij z";
  pressPopupButton();
  stage->advance(REPLAY_WAIT_MS + 100);
  EXPECT_EQ(popupTitle(), "Oops!\n ");
  EXPECT_FALSE(popupButton().visible());
  // Here the flag is set without a finished game; it marks a grid that cannot be played.
  EXPECT_TRUE(a._is_game_over);
  const std::string stopped = clock();
  stage->advance(5000);
  EXPECT_EQ(clock(), stopped);
  clearPlays();
  dragCells(0, 0, 3, 0);
  EXPECT_TRUE(answerSounds().empty()) << "the half-built grid takes no selections";

  // The top bar still works, and closing its pop-up waits for another grid.
  pressBar("vocab");
  pressPopupButton();
  EXPECT_EQ(popupTitle(), "LOADING ...\n ");
  // Closing a pop-up over a failed grid starts the loading wait again instead of uncovering the
  // half-built board.
  EXPECT_TRUE(a._loadingTimer->running());
}

TEST_F(WordsearchTest, InEachScriptAFoundWordShowsAboveTheGrid) {
  struct Case {
    std::string language;
    bool arabicLow;
  };
  const Case cases[] = {{"russian", false}, {"arabic", true}, {"chinese_pinyin", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Wordsearch& a = start(c.language);
    // Outside the application, the grid stands 10 px higher for Arabic than for the other scripts.
    EXPECT_EQ(a.matrix_y, c.arabicLow ? -350 : -340);
    for (int i = 0; i < static_cast<int>(a._words.size()); ++i) {
      EXPECT_EQ(a.wordBoxArray[i].label->text(), a._words[i].translation);
    }
    dragWord(0);
    const std::string& w = a._words[0].translation;
    // Pinyin is shown in small letters and the other scripts in capitals. Arabic has no case, so
    // changing its case leaves it as it is.
    EXPECT_EQ(reference(), (c.language == "chinese_pinyin" ? Unicode::toLower(w) : Unicode::toUpper(w)) + "\n ");
    TearDown();
  }
}

// Given an application, the game hands Arabic text to it for shaping, and app.texts records what
// was handed over. The grid then stands at -340, as for the other scripts.
TEST_F(WordsearchTest, InsideTheApplicationArabicIsShapedByTheApp) {
  Wordsearch& a = start("arabic", &app);
  EXPECT_EQ(a.matrix_y, -340);
  EXPECT_EQ(app.texts.size(), a.wordBoxArray.size()) << "each entry of the list";
  // Empties the record of the list entries, so that the last text checked below comes from the
  // drag.
  app.texts.clear();
  const Word& w = a._words[0];
  const platform::Point from = cellPoint(w.start->column, w.start->row), to = cellPoint(w.end->column, w.end->row);
  stage->press(from.x, from.y);
  stage->moveTo(to.x, to.y);
  ASSERT_FALSE(app.texts.empty());
  EXPECT_EQ(app.texts.back(), lettersAlong(a, w)) << "the selected letters";
  stage->release(to.x, to.y);
  EXPECT_EQ(app.texts.back(), Unicode::toLower(w.translation));
  EXPECT_EQ(referenceColour(), GREEN);

  // A miss only turns the line red.
  const CellRun run = aRunThatIsNoWord(a);
  dragCells(run.fromColumn, run.fromRow, run.toColumn, run.toRow);
  EXPECT_EQ(referenceColour(), RED);
  // The application's line shows a miss by colour alone, without the question marks added
  // elsewhere.
  EXPECT_EQ(reference().find("??"), std::string::npos);
}

TEST_F(WordsearchTest, TheFirstClickOnTheBoardPlaysTheSilentSoundOnce) {
  start();
  EXPECT_TRUE(plays().empty());
  // Drags within one cell are not judged, so no answer sound mixes with the silent one; the second
  // drag shows that it is not played again.
  dragCells(1, 1, 1, 1);
  dragCells(2, 2, 2, 2);
  EXPECT_EQ(plays(), std::vector<std::string>{"common/empty.mp3"});
}

TEST_F(WordsearchTest, NothingRunsOnceTheActivityLeavesAtAnyStage) {
  // The order matters: the test at >= RESULT below takes in the result and the replay wait, both
  // of which need every word found. A new moment has to be placed with that in mind.
  enum Moment { LOADING, INSTRUCTIONS, MID_ROUND, MID_DRAG, RESULT, REPLAY_WAIT, OOPS };
  struct Case {
    std::string name;
    Moment at;
  };
  const Case cases[] = {{"loading", LOADING},          {"instructions", INSTRUCTIONS}, {"mid-round", MID_ROUND},
                        {"mid-drag", MID_DRAG},        {"result pop-up", RESULT},      {"replay wait", REPLAY_WAIT},
                        {"oops", OOPS}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The one word of this topic is longer than the grid, so the very first build fails. It has to
    // be written before load() reads the topic.
    if (c.at == OOPS) writeTopic({word("long", "abcdefghij abcdefghij abcdefghij z")});
    if (c.at == LOADING) {
      create();
    } else if (c.at == INSTRUCTIONS || c.at == OOPS) {
      load();
    } else {
      Wordsearch& a = start();
      stage->advance(1500);
      if (c.at == MID_ROUND) dragWord(0);
      // Pressed and moved but not released, so the game is left with a selection still open.
      if (c.at == MID_DRAG) {
        const platform::Point from = cellPoint(1, 1), to = cellPoint(4, 4);
        stage->press(from.x, from.y);
        stage->moveTo(to.x, to.y);
      }
      if (c.at >= RESULT)
        for (int i = 0; i < static_cast<int>(a._words.size()); ++i) dragWord(i);
      if (c.at == REPLAY_WAIT) pressPopupButton();
    }
    expectNothingRunning();
    // Goes past the end of the replay wait, so a timer that had survived would fire now and could
    // leave new work behind for the next check.
    stage->advance(REPLAY_WAIT_MS + 1000);
    EXPECT_TRUE(platform::liveWorkOf(*activity).empty());
    TearDown();
  }
}

}  // namespace
}  // namespace wordsearch_test
