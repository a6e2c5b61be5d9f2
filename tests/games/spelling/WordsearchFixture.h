#pragma once

// The word search on the shared game fixture, with a twelve-word topic (more than a grid hides)
// and drags from cell to cell of the grid.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "activity/CorvessaPopupCreator.h"
#include "activity/Random.h"
#include "activity/Stopwatch.h"
#include "games/GameTest.h"
#include "games/spelling/Wordsearch.h"
#include "platform/display/Bitmap.h"
#include "platform/text/TextField.h"

namespace wordsearch_test {

using VocabWord = game_test::Word;

// A word of the topic with its French form (the tests' language) and an English one.
inline VocabWord word(std::string key, std::string french) {
  return VocabWord{key, {{"english", key}, {"french", std::move(french)}}};
}

class WordsearchTest : public game_test::GameTest<Wordsearch> {
 protected:
  static constexpr int TOPIC_WORDS = 12;
  static constexpr double REPLAY_WAIT_MS = 2000;

  WordsearchTest() : GameTest("Wordsearch", "french", {"french"}) {}

  void SetUp() override {
    GameFixture::SetUp();
    Random::seed(21);
    useWords(game_test::words(TOPIC_WORDS));
  }

  platform::DisplayObject& popupButton() const { return *popup().getChildByName("exit"); }

  // The stage point at the middle of a cell's square.
  platform::Point cellPoint(int column, int row) const {
    const Wordsearch& a = game();
    const platform::Point local(a._matrixBoard->x() + a.matrix_x + a.boxSize * column + a.boxSize / 2,
                                a._matrixBoard->y() + a.matrix_y + a.boxSize * row + a.boxSize / 2);
    return a.content_layer->localToGlobal(local);
  }
  // Press on one cell, move over to the other on the way, release there.
  void dragCells(int fromColumn, int fromRow, int toColumn, int toRow) {
    const platform::Point from = cellPoint(fromColumn, fromRow), to = cellPoint(toColumn, toRow);
    stage->drag(from.x, from.y, to.x, to.y);
  }
  void dragWord(const Word& w) { dragCells(w.start->column, w.start->row, w.end->column, w.end->row); }
  void dragWord(int index) { dragWord(game()._words.at(index)); }
  void findEveryWord() {
    for (int i = 0; i < static_cast<int>(game()._words.size()); ++i) dragWord(i);
  }

  // What was played but the silent sound of the first click.
  std::vector<std::string> answerSounds() const {
    std::vector<std::string> played = plays();
    std::erase(played, "common/empty.mp3");
    return played;
  }

  std::string letter(int column, int row) const { return game().matrix[column][row]->text(); }
  std::string reference() const { return game()._textReference->text(); }
  std::uint32_t referenceColour() const { return *game()._textReference->getTextFormat(0, 1).color; }
  bool ticked(int index) const { return game().wordBoxArray.at(index).check->visible(); }
  std::string clock() const { return game()._stop_watch->getTimeString(); }
};

// A placed word's step from letter to letter, as (column step, row step).
inline std::pair<int, int> directionOf(const Word& w) {
  return {(w.end->column > w.start->column) - (w.end->column < w.start->column),
          (w.end->row > w.start->row) - (w.end->row < w.start->row)};
}

// The letters a grid holds along a word's placement.
inline std::string lettersAlong(const Wordsearch& a, const Word& w) {
  const auto [dc, dr] = directionOf(w);
  const int steps = std::max(std::abs(w.end->column - w.start->column), std::abs(w.end->row - w.start->row));
  std::string letters;
  for (int i = 0; i <= steps; ++i) letters += a.matrix[w.start->column + i * dc][w.start->row + i * dr]->text();
  return letters;
}

}  // namespace wordsearch_test
