/*
 * Checks a three-by-three board for noughts and crosses: which complete line it reports, and which
 * square would win next. Boards are written as nine-character strings, and fill() turns them into
 * setScore() calls on a matrix made for that test or table row. The order of calls matters:
 * getWinningLine() gives what checkScore() last recorded, so the tests run the check first and
 * read the line afterwards. The last two tests keep one matrix through several steps, to show that
 * look-ahead, overwriting and reset leave the right state behind.
 */
#include "games/recognition/ScoreMatrix.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int NOUGHTS = 0, CROSSES = 1;

// A board in reading order, squares 0..8: 'O' noughts, 'X' crosses, '.' empty.
void fill(ScoreMatrix& matrix, const std::string& board) {
  // Row is square / 3 and column is square % 3, so square 5 is row 1, column 2. The string needs
  // nine characters. A '.' writes nothing, so filling a used board changes just the marked
  // squares.
  for (int square = 0; square < 9; ++square) {
    if (board[square] == 'O') matrix.setScore(square / 3, square % 3, NOUGHTS);
    if (board[square] == 'X') matrix.setScore(square / 3, square % 3, CROSSES);
  }
}

// No line is nullopt together with index -1. For "diag" the index is 1 for the main diagonal and 2
// for the other one.
struct Line {
  std::optional<std::string> line;
  int index;
};

TEST(ScoreMatrixTest, AFreshBoardHasNoLineAndNoWinningMove) {
  ScoreMatrix matrix;
  for (int player : {NOUGHTS, CROSSES}) {
    EXPECT_FALSE(matrix.checkScore(player));
    EXPECT_TRUE(matrix.checkNextWinningMoveFor(player).empty());
  }
  EXPECT_EQ(matrix.getWinningLine().line, std::nullopt);
  EXPECT_EQ(matrix.getWinningLine().index, -1);
}

TEST(ScoreMatrixTest, TheFirstCompleteLineInTestOrderIsRecorded) {
  struct Case {
    std::string name;
    std::string board;
    int player;
    bool won;
    Line expected;
  };
  // The double lines pin the order of the search: row 1 beats column 1, yet column 0 beats row 1,
  // which fits trying row i and then column i for each i. Row 2 also beats the main diagonal, and
  // the main diagonal beats the other.
  const Case cases[] = {
      {"row 0", "OOO......", NOUGHTS, true, {"row", 0}},
      {"row 1", "...XXX...", CROSSES, true, {"row", 1}},
      {"row 2", "......OOO", NOUGHTS, true, {"row", 2}},
      {"column 0", "X..X..X..", CROSSES, true, {"col", 0}},
      {"column 1", ".O..O..O.", NOUGHTS, true, {"col", 1}},
      {"column 2", "..X..X..X", CROSSES, true, {"col", 2}},
      {"main diagonal", "O...O...O", NOUGHTS, true, {"diag", 1}},
      {"anti-diagonal", "..X.X.X..", CROSSES, true, {"diag", 2}},
      {"row 1 and column 1 together: the row", ".O.OOO.O.", NOUGHTS, true, {"row", 1}},
      {"row 2 and the main diagonal: the row", "X...X.XXX", CROSSES, true, {"row", 2}},
      {"column 0 before row 1", "O..OOOO..", NOUGHTS, true, {"col", 0}},
      {"four corners and the centre: the main diagonal", "O.O.O.O.O", NOUGHTS, true, {"diag", 1}},
      {"the other side's line does not count", "OOO......", CROSSES, false, {std::nullopt, -1}},
      {"two of a line are not a line", "OO.XX....", NOUGHTS, false, {std::nullopt, -1}},
      {"a full board without a line", "OXOOXXXOO", NOUGHTS, false, {std::nullopt, -1}},
      {"a full board without a line, crosses", "OXOOXXXOO", CROSSES, false, {std::nullopt, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScoreMatrix matrix;
    fill(matrix, c.board);
    EXPECT_EQ(matrix.checkScore(c.player), c.won);
    EXPECT_EQ(matrix.getWinningLine().line, c.expected.line);
    EXPECT_EQ(matrix.getWinningLine().index, c.expected.index);
  }
}

TEST(ScoreMatrixTest, TheLookAheadFindsTheFirstWinningSquareInReadingOrder) {
  struct Case {
    std::string name;
    std::string board;
    int player;
    std::vector<int> expected;  // {row, column}, or empty
  };
  // Where two squares would win, the lower number is expected: with noughts on 0, 1 and 3, square
  // 2 completes row 0 and square 6 completes column 0, so the answer is {0, 2}.
  const Case cases[] = {
      {"crosses on 0 and 1 complete row 0 at 2", "XX.......", CROSSES, {0, 2}},
      {"noughts on 0, 1 and 3: 2 comes before 6", "OO.O.....", NOUGHTS, {0, 2}},
      {"noughts on 0 and 1, a cross on 4: noughts win at 2", "OO..X....", NOUGHTS, {0, 2}},
      {"... and crosses have nothing", "OO..X....", CROSSES, {}},
      {"crosses 0 and 3 win at 6", "XOOX.O...", CROSSES, {2, 0}},
      {"noughts 1, 2, 5 would win at 8", "XOOX.O...", NOUGHTS, {2, 2}},
      {"crosses 0, 2, 4: 1 comes before 8", "X.XOXOOO.", CROSSES, {0, 1}},
      {"a held square is never proposed", "OOX......", NOUGHTS, {}},
      {"an empty board", ".........", NOUGHTS, {}},
      {"a full board", "OXOOXXXOO", CROSSES, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScoreMatrix matrix;
    fill(matrix, c.board);
    EXPECT_EQ(matrix.checkNextWinningMoveFor(c.player), c.expected);
    // None of these boards holds a complete line, so a true result here could come only from a
    // trial move left on the board.
    EXPECT_FALSE(matrix.checkScore(c.player)) << "the trial moves leave the real board unchanged";
  }
}

TEST(ScoreMatrixTest, AnOrdinaryCheckAfterALookAheadReadsTheRealBoard) {
  ScoreMatrix matrix;
  fill(matrix, "XX.......");
  ASSERT_EQ(matrix.checkNextWinningMoveFor(CROSSES), (std::vector<int>{0, 2}));
  EXPECT_FALSE(matrix.checkScore(CROSSES));
  matrix.setScore(0, 2, CROSSES);
  EXPECT_TRUE(matrix.checkScore(CROSSES));
  EXPECT_EQ(matrix.getWinningLine().line, "row");
}

TEST(ScoreMatrixTest, SetScoreOverwritesAndResetEmptiesTheBoardAndTheLine) {
  ScoreMatrix matrix;
  fill(matrix, "OOO......");
  ASSERT_TRUE(matrix.checkScore(NOUGHTS));
  matrix.setScore(0, 1, CROSSES);
  // Row 0 now reads O X O.
  EXPECT_FALSE(matrix.checkScore(NOUGHTS)) << "an occupied cell is overwritten";

  fill(matrix, "XXX......");
  ASSERT_TRUE(matrix.checkScore(CROSSES));
  matrix.resetMatrix();
  EXPECT_EQ(matrix.getWinningLine().line, std::nullopt);
  EXPECT_EQ(matrix.getWinningLine().index, -1);
  EXPECT_FALSE(matrix.checkScore(CROSSES));
  EXPECT_EQ(matrix.checkNextWinningMoveFor(CROSSES), std::vector<int>{}) << "every cell is empty again";
}

}  // namespace
