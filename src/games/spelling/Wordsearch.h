#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activity/CorvessaActivity.h"
#include "games/spelling/GridCell.h"
#include "games/spelling/QVSwearWords.h"
#include "games/spelling/Word.h"
#include "games/spelling/WordBox.h"
#include "platform/core/Scope.h"
#include "platform/geom/Point.h"

class SpritesheetLoader;
class Stopwatch;

namespace platform {
class Bitmap;
class MouseEvent;
class TextField;
class Timer;
class TimerEvent;
}  // namespace platform

// Word search: up to ten of the topic's words hidden in a 30 x 20 letter grid, listed beside it.
// The learner drags a straight line from a word's first letter to its last; a stopwatch runs, and
// when every word is found the result gives the time. "try again" hides the same words in a new
// grid. The filler letters are drawn again while they spell one of the offensive words.
class Wordsearch : public CorvessaActivity {
 public:
  static constexpr int matrixWidth = 30;
  static constexpr int matrixHeight = 20;
  static constexpr int MAX_SCAN_MATRIX_ATTEMPTS = 20;
  static constexpr int MAX_PLACEMENT_ATTEMPTS = 10;
  static constexpr int MAX_WORD_TRIES = 100;
  static constexpr int MAX_WORDS = 10;
  // A word of fewer letters could never be selected: it is left out of the game.
  static constexpr int MIN_WORD_LETTERS = 2;
  static constexpr double boxSize = 34;
  // The grid's empty marker, also one of the characters taken out of the words.
  static constexpr const char* EMPTY_CELL = "*";
  // Taken out of a word before it is placed, with its whitespace.
  static const std::vector<std::string> specialCharsToDelete;

  explicit Wordsearch(std::optional<std::string> topic = std::nullopt,
                      std::optional<std::string> language = std::nullopt, AppCaller* app = nullptr);
  ~Wordsearch() override;

  void startGame() override;
  void initGame() override;
  void freeze(bool frozen = true) override;
  void dispose() override;

  // The grid builder, in the order of one build.
  void fillWords();
  std::string getReplaceWord(const std::string& text) const;
  bool placeWord(int index);
  bool placeWordsArray();
  void resetMatrix();
  std::string getRandomChar() const;
  void randomizeTestMatrix();
  bool scanMatrixForBadWords();
  void applyTestMatrix();

  // One grid build with what it shows: the new grid and its listeners, or the "Oops!" pop-up.
  // The loading timer's event marks a replay, which starts the clock from zero.
  bool resetGame(platform::TimerEvent* event = nullptr);

  // The cell that holds a point of the game layer, and the centre of that cell.
  platform::Point getPointIndexs(const platform::Point& point) const;
  platform::Point normalizePoint(const platform::Point& point) const;

  double matrix_x = -matrixWidth * boxSize / 2;
  double matrix_y = -matrixHeight * boxSize / 2;

  // matrix[column][row]: the letters on screen.
  std::vector<std::vector<platform::TextField*>> matrix;
  QVSwearWords::Grid _test_matrix;
  QVSwearWords::Grid _best_matrix;
  std::vector<std::string> _bad_words_found;
  int _bad_words_found_best_lenght = 1000;
  int _global_attemps = 0;
  std::vector<Word> _words;

  platform::Sprite* _matrixBoard = nullptr;
  platform::Bitmap* _matrix_back = nullptr;
  platform::Sprite* _board = nullptr;
  platform::Sprite* _boardCorrect = nullptr;
  platform::TextField* _textReference = nullptr;
  std::vector<WordBox> wordBoxArray;
  int _correctCount = 0;
  bool _isFirstTime = true;
  bool _isDrawing = false;
  platform::Point _lineStartPoint, _lineEndPoint;
  platform::Sprite* _actionArea = nullptr;
  std::unique_ptr<platform::Timer> _loadingTimer;
  Stopwatch* _stop_watch = nullptr;
  std::unique_ptr<SpritesheetLoader> _gameSpritesheetLoader;

  std::string _komica_font;
  std::string _chalk_font;
  std::string _game_font;

 private:
  void initGraphics();
  void createMatrix();
  void createWordBoxes();
  bool buildMatrix();
  void activateListeners(bool on = true);
  void onActionMouseDownHandler(platform::MouseEvent& event);
  void onActionMouseMoveHandler(platform::MouseEvent& event);
  void onActionMouseUpHandler(platform::MouseEvent* event = nullptr);
  void onLoadingTimerComplete(platform::TimerEvent& event);
  void drawLine(const platform::Point& from, const platform::Point& to);
  void drawLineCorrect(const platform::Point& from, const platform::Point& to);
  void updateTextReference();
  void checkWord();
  void highLightWord(int index);
  void gameOver();

  bool insideGrid(const platform::Point& cell) const;
  platform::Point gridCorner() const;
  platform::Point pointerInGameLayer(const platform::MouseEvent& event) const;
  platform::Point onLine(const platform::Point& centre) const;
  std::string selectedLetters() const;
  std::vector<std::string> letterSequence(const std::string& text) const;
  void showReference(const std::string& text, std::uint32_t colour);
  // Inside the application, Arabic: the app's shaping of the text, as HTML.
  void showShapedReference(const std::string& text, std::uint32_t colour);
  void endSelection();

  bool _frozen = false;
  // The move and release listeners on the stage while a press lasts.
  platform::Scope _pointer{*this};
  // The found word's fade-in and the replay pop-up's growth.
  platform::Scope _motion{*this};
};
