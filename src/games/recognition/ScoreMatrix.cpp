/*
 * Keeps a three-by-three board and a scratch copy of it, so that a move can be tried without
 * touching the real squares. checkScore reads only the scratch copy, and checkNextWinningMoveFor
 * places trial marks there and calls it in probing mode.
 */
#include "games/recognition/ScoreMatrix.h"

namespace {

constexpr int SIDE = 3;
constexpr int MAIN_DIAGONAL = 1, ANTI_DIAGONAL = 2;

}  // namespace

ScoreMatrix::ScoreMatrix() {
  // Value-initialised cells would hold 0, which is a player's number, so both boards are filled
  // with EMPTY.
  for (auto& row : _temp_matrix) row.fill(EMPTY);
  resetMatrix();
}

void ScoreMatrix::resetMatrix() {
  for (auto& row : _matrix) row.fill(EMPTY);
  _winning_line = {};
}

void ScoreMatrix::setScore(int row, int col, int player) { _matrix[row][col] = player; }

void ScoreMatrix::matchTempMatrixToRealScore() { _temp_matrix = _matrix; }

bool ScoreMatrix::checkScore(int player, bool probing) {
  if (!probing) matchTempMatrixToRealScore();
  int mainDiagonal = 0, antiDiagonal = 0;
  for (int i = 0; i < SIDE; ++i) {
    int inRow = 0, inColumn = 0;
    for (int j = 0; j < SIDE; ++j) {
      if (_temp_matrix[i][j] == player) {
        ++inRow;
        if (j == i) ++mainDiagonal;
        // The anti-diagonal is (0,2), (1,1), (2,0); the centre counts for both diagonals.
        if (j == SIDE - 1 - i) ++antiDiagonal;
      }
      if (_temp_matrix[j][i] == player) ++inColumn;
    }
    if (inRow == SIDE) {
      _winning_line = {LINE_TYPE_ROW, i};
      return true;
    }
    if (inColumn == SIDE) {
      _winning_line = {LINE_TYPE_COL, i};
      return true;
    }
  }
  if (mainDiagonal == SIDE) {
    _winning_line = {LINE_TYPE_DIAG, MAIN_DIAGONAL};
    return true;
  }
  if (antiDiagonal == SIDE) {
    _winning_line = {LINE_TYPE_DIAG, ANTI_DIAGONAL};
    return true;
  }
  return false;
}

std::vector<int> ScoreMatrix::checkNextWinningMoveFor(int player) {
  matchTempMatrixToRealScore();
  for (int row = 0; row < SIDE; ++row) {
    for (int col = 0; col < SIDE; ++col) {
      if (_matrix[row][col] != EMPTY) continue;
      _temp_matrix[row][col] = player;
      if (checkScore(player, true)) return {row, col};
      // Takes the trial mark back before the next square is tried.
      matchTempMatrixToRealScore();
    }
  }
  return {};
}
