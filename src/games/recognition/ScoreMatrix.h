#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

// The noughts-and-crosses board: who holds each of the nine squares, whether a player has three
// in a row (and which line), and a one-move look-ahead for the computer player. Squares are
// addressed [row][column], 0..2 each; a cell holds -1 when empty, else the player number
// (0 noughts, 1 crosses). Nothing is validated: the owner passes only those values.
class ScoreMatrix {
 public:
  static constexpr const char* LINE_TYPE_ROW = "row";
  static constexpr const char* LINE_TYPE_COL = "col";
  static constexpr const char* LINE_TYPE_DIAG = "diag";
  static constexpr int EMPTY = -1;

  // The line found by the last true checkScore: "row" r, "col" c, "diag" 1 (from the top left)
  // or "diag" 2 (from the top right). No line and index -1 after a reset.
  struct WinningLine {
    std::optional<std::string> line;
    int index = -1;
  };

  ScoreMatrix();

  // Empties the real board and forgets the winning line; the scratch board stays as it is.
  void resetMatrix();
  // Overwrites the cell, without testing for a line.
  void setScore(int row, int col, int player);
  void matchTempMatrixToRealScore();
  WinningLine& getWinningLine() { return _winning_line; }

  // Whether the player holds a line on the scratch board, refreshed from the real board first
  // unless probing. Lines are tested in the order row 0, column 0, row 1, column 1, row 2,
  // column 2, main diagonal, anti-diagonal; the first complete one is recorded.
  bool checkScore(int player, bool probing = false);
  // {row, column} of the first empty cell, in reading order, at which the player would complete
  // a line; empty when there is none. The real board is left as it was.
  std::vector<int> checkNextWinningMoveFor(int player);

 private:
  using Board = std::array<std::array<int, 3>, 3>;

  Board _matrix{};
  Board _temp_matrix{};
  WinningLine _winning_line;
};
