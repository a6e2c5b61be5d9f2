/*
 * Hides vocabulary words in a letter grid and lets the learner find them by dragging a line over
 * them. fillWords() picks the words once, initGraphics() builds the cells and the word list, and
 * resetGame() has buildMatrix() place the words and fill the gaps. A drag leaves two points in
 * _lineStartPoint and _lineEndPoint, which checkWord() turns into cells and compares with the ends
 * that placeWord() stored. _words and wordBoxArray share their indexes, and a visible tick is what
 * marks a word as found. A replay keeps the words and builds a new grid after a short wait.
 */
#include "games/spelling/Wordsearch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "activity/CorvessaAssetsLoader.h"
#include "activity/CorvessaPopupCreator.h"
#include "activity/Logger.h"
#include "activity/Random.h"
#include "activity/SpritesheetLoader.h"
#include "activity/Stopwatch.h"
#include "activity/TextUtils.h"
#include "platform/anim/AnimatedSprite.h"
#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "platform/text/Unicode.h"
#include "platform/time/Timer.h"
#include "platform/time/TimerEvent.h"
#include "platform/tween/Tween.h"

using platform::Point;
using platform::Unicode;

namespace {

constexpr const char* TITLE = "WORDSEARCH";
constexpr const char* SHEET = "wordsearch/img/wordsearch_spritesheet";
constexpr const char* ARABIC = "arabic";
constexpr const char* RUSSIAN = "russian";

constexpr const char* INSTRUCTIONS =
    "\n Seek and find all of the words hiding in the grid. Drag a line over them when you find them. \n ";
constexpr const char* OOPS_TITLE = "Oops!";
constexpr const char* OOPS_BODY =
    "Sorry,\nthe sentences of this topic are too long to be placed on the board.\n\n Please go back to the topic "
    "selection page and try with a different one.";
constexpr const char* WELL_DONE_TITLE = " Well Done!";
constexpr const char* TRY_AGAIN = "try again";
constexpr const char* REPLAY_TITLE = "LOADING ...";
constexpr const char* REPLAY_BODY = "please wait";
// What follows the letters of the reference line, and what a miss adds to it.
constexpr const char* REFERENCE_END = "\n ";
constexpr const char* MISS_MARK = " ??";

// The filler letters of each script.
constexpr const char* ARABIC_LETTERS = "ضصثقفغعهخحجشسيبلاتنمكطدئءؤرذىةوزظ";
constexpr const char* LATIN_LOWER = "abcdefghijklmnopqrstuvwxyz";
constexpr const char* RUSSIAN_LETTERS = "йцукенгшщзхъфывапролджэячсмитьбю";
constexpr const char* CONSONANTS = "BCDFGHLMNPQRSTVWZ";

// The eight directions a word may run in, as (column step, row step).
constexpr std::array<std::pair<int, int>, 8> DIRECTIONS = {
    {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};

// The game layer's place in the activity, and the board in the game layer.
constexpr double LAYER_Y = 10;
constexpr double BACK_X = 220, BACK_Y = 56, BACK_EXTRA_HEIGHT = 25;
constexpr double CELL_TEXT_WIDTH = 34, CELL_TEXT_HEIGHT = 44;
constexpr int CELL_SIZE = 21, CELL_SIZE_ARABIC = 26;
constexpr double REFERENCE_HEIGHT = 50;
constexpr int REFERENCE_SIZE = 25, REFERENCE_SIZE_ARABIC = 33;
constexpr double CLOCK_SCALE = 0.8, CLOCK_GAP_Y = 30, CLOCK_TEXT_DY = 8;
constexpr int CLOCK_SIZE = 26;
constexpr double LIST_X = 10, LIST_BOX_WIDTH = 200, LIST_BOX_HEIGHT = 50, LIST_BOX_CORNER = 20;
constexpr double LIST_LABEL_HEIGHT = 55;
constexpr int LIST_SIZE = 20, LIST_SIZE_ARABIC = 40;
constexpr double TICK_SCALE = 0.5, TICK_MARGIN = 2;
constexpr double MASCOT_RAISE = 10;

// Selecting: an offset under this many pixels across a longer run counts as straight.
constexpr double SNAP_PIXELS = 50;
// Where the lines run, from the centre of a cell's square.
constexpr double LINE_DY = -3.5, LINE_DY_ARABIC = 6.5;
constexpr double DRAG_LINE_WIDTH = 25, DRAG_LINE_ALPHA = 0.5;
constexpr double FOUND_SHADE_WIDTH = 26, FOUND_SHADE_ALPHA = 0.4, FOUND_WIDTH = 20, FOUND_ALPHA = 0.2;
constexpr double FOUND_FADE_SECONDS = 0.3;
constexpr double REPLAY_WAIT_MS = 2000;
constexpr double REPLAY_POP_SCALE = 0.2, REPLAY_POP_SECONDS = 0.2;

constexpr std::uint32_t WHITE = 0xFFFFFF, BLACK = 0x000000;
constexpr std::uint32_t DRAG_LINE_COLOUR = 0x3366FF, FOUND_SHADE_COLOUR = 0x666666, FOUND_COLOUR = 0x99FF00;
constexpr std::uint32_t FOUND_TEXT_COLOUR = 0x00E912, MISS_TEXT_COLOUR = 0xFF0000;


bool isWhitespace(const std::string& letter) {
  static const std::vector<std::string> spaces = {
      " ", "\t", "\n", "\v", "\f", "\r", "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002",
      "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A", "\u2028", "\u2029",
      "\u202F", "\u205F", "\u3000", "\uFEFF"};
  return std::find(spaces.begin(), spaces.end(), letter) != spaces.end();
}

// Gives 0 to count - 1 and needs a count of at least 1, as the result is used as an index: 0.99 of
// 8 is 7.92, so 7.
int randomBelow(int count) { return static_cast<int>(std::floor(Random::random() * count)); }

QVSwearWords::Grid emptyGrid() {
  return QVSwearWords::Grid(Wordsearch::matrixWidth, std::vector<std::string>(Wordsearch::matrixHeight));
}

int sign(double value) { return (value > 0) - (value < 0); }

}  // namespace

const std::vector<std::string> Wordsearch::specialCharsToDelete = {
    ".", ",", "'", "`", "/", "\"", "-", "_", "!", "?", "%", "*", "&", ":", ";", "+", "=", "(", ")", "\u2019"};

Wordsearch::Wordsearch(std::optional<std::string> topic, std::optional<std::string> language, AppCaller* app)
    : CorvessaActivity(std::move(topic), std::move(language), app) {
  // Must be settled before createMatrix() lays out the cells. gridCorner() adds the same matrix_y,
  // so the pointer's cells match the drawn ones only while it stays unchanged.
  if (_language == ARABIC && !IS_APP_EMBEDDED) matrix_y = -350;

  Logger::get_instance().setLogText(Logger::createDebugField());

  _komica_font = KOMICA_FONT;
  _chalk_font = CHALK_FONT;
  _game_font = wordsInDeviceFonts() ? ARIAL_BOLD_FONT : CHALK_FONT;
  _game_instructions = INSTRUCTIONS;
  _gameAssetsLoader->hasToLoadTopicSounds = false;
  _gameAssetsLoader->hasToLoadTopicImages = false;

  loadAssets(std::nullopt, "", {}, _game_font, TITLE);
}

Wordsearch::~Wordsearch() = default;

// ---- the framework's hooks ----

void Wordsearch::initGame() {
  // The sheet comes first because initGraphics() takes bitmaps from it, and the words come before
  // the graphics because createWordBoxes() makes one entry per word.
  _gameSpritesheetLoader = std::make_unique<SpritesheetLoader>();
  _gameSpritesheetLoader->scope().tieTo(&scope());
  _gameSpritesheetLoader->loadSpritesheet(SHEET, true);

  initFirstClickSound(true);

  _loadingTimer = std::make_unique<platform::Timer>(REPLAY_WAIT_MS, 1);
  _loadingTimer->addEventListener(platform::TimerEvent::TIMER_COMPLETE, this, &Wordsearch::onLoadingTimerComplete);

  fillWords();
  initGraphics();

  // A failed grid has already put up its own pop-up in resetGame(), so the instructions are left
  // out.
  if (resetGame()) {
    showInstructions();
    activateTopBar(true);
  }

  // resetGame() may just have enabled the board, so hiding and blocking it must come after.
  // startGame() shows the layer again.
  content_layer->setVisible(false);
  setBoardPressable(false);
  content_layer->setY(LAYER_Y);
}

void Wordsearch::startGame() {
  content_layer->setVisible(true);
  _is_game_over = false;

  // The first grid was built by initGame() and only needs to be shown and timed. A later start
  // covers the old grid with the loading pop-up and leaves the rebuilding to
  // onLoadingTimerComplete(), 2000 ms later.
  if (_isFirstTime) {
    platform::AnimatedSprite* fish = initFishMascot();
    fish->setY(fish->y() - MASCOT_RAISE);
    _stop_watch->start();
    setBoardPressable(true);
  } else {
    setPopupAspect(POPUP_VOCAB, false);
    setPopupText(REPLAY_TITLE, REPLAY_BODY, "", true, false);
    platform::Sprite& popup = *_vocab_instr_popup->getPopupSprite();
    popup.setScaleX(REPLAY_POP_SCALE);
    popup.setScaleY(REPLAY_POP_SCALE);
    platform::TweenOptions options;
    options.owner = &_motion;
    platform::Tween::to(popup, REPLAY_POP_SECONDS, {{"scaleX", 1.0}, {"scaleY", 1.0}}, options);
    _loadingTimer->reset();
    _loadingTimer->start();
  }
  _isFirstTime = false;
}

void Wordsearch::freeze(bool frozen) {
  // Kept even before set-up, since resetGame() reads it to decide whether the clock may run.
  _frozen = frozen;
  // Before set-up there is nothing to pause.
  if (!_stop_watch) return;
  content_layer->setMouseChildren(!frozen);
  // Pausing also drops a drag in progress without judging it, through endSelection().
  if (frozen) {
    _stop_watch->stop();
    activateListeners(false);
  } else {
    activateListeners(true);
    _stop_watch->start();
  }
}

void Wordsearch::dispose() {
  CorvessaActivity::dispose();
  _motion.release();
  // _pointer holds listeners on the stage, which is not part of this activity, so a drag cut short
  // here has to let them go explicitly.
  _pointer.release();
  if (_loadingTimer) {
    _loadingTimer->stop();
    _loadingTimer->removeEventListener(platform::TimerEvent::TIMER_COMPLETE, this,
                                       &Wordsearch::onLoadingTimerComplete);
    _loadingTimer.reset();
  }
  if (_actionArea)
    _actionArea->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Wordsearch::onActionMouseDownHandler);
  if (_stop_watch) _stop_watch->dispose();
}

// ---- the grid builder ----

void Wordsearch::fillWords() {
  _words.clear();
  const int n = _gameAssetsLoader->getVocabDataLenght();
  // Walks a shuffled order, so a topic with more than MAX_WORDS usable values can give a different
  // choice each time; a smaller one yields what it has, possibly nothing.
  const std::vector<int> order = Random::getRandomizedSequence(n, 0);
  for (int i = 0; i < n && static_cast<int>(_words.size()) < MAX_WORDS; ++i) {
    std::string value = _gameAssetsLoader->getVocabData(order[i], "value");
    // Counts what would stand in the grid, not the raw text: "a-b" is two letters.
    if (static_cast<int>(letterSequence(value).size()) < MIN_WORD_LETTERS) continue;
    // The value is stored as written, for the list and the reference line; letterSequence() cleans
    // it again when it is placed.
    _words.push_back(Word{std::move(value), std::nullopt, std::nullopt});
  }
}

std::string Wordsearch::getReplaceWord(const std::string& text) const {
  // Case per letter, so that the word keeps its number of letters.
  const std::string cased = isChinese() ? Unicode::toLower(text) : Unicode::toUpper(text);
  // Whatever is dropped here takes no cell, so "don't stop" becomes DONTSTOP, eight cells.
  // placeWord() and the length test in fillWords() both go through this, and so agree on the
  // length.
  std::string kept;
  for (const std::string& letter : Unicode::codePoints(cased)) {
    if (isWhitespace(letter)) continue;
    if (std::find(specialCharsToDelete.begin(), specialCharsToDelete.end(), letter) != specialCharsToDelete.end())
      continue;
    kept += letter;
  }
  return kept;
}

std::vector<std::string> Wordsearch::letterSequence(const std::string& text) const {
  // Split by code point, so a letter of several bytes still fills one cell.
  return Unicode::codePoints(getReplaceWord(text));
}

// Makes one try from one random start cell, with up to eight directions in random order. The start
// is stored even when no direction fits, while the end is set only on success, so the pair can be
// relied on only after placeWordsArray() has returned true.
bool Wordsearch::placeWord(int index) {
  Word& word = _words.at(index);
  const std::vector<std::string> letters = letterSequence(word.translation);
  const GridCell start{randomBelow(matrixWidth), randomBelow(matrixHeight)};
  word.start = start;

  std::vector<std::pair<int, int>> left(DIRECTIONS.begin(), DIRECTIONS.end());
  std::vector<std::pair<int, int>> order;
  while (!left.empty()) {
    const int pick = randomBelow(static_cast<int>(left.size()));
    order.push_back(left[pick]);
    left.erase(left.begin() + pick);
  }

  const int length = static_cast<int>(letters.size());
  for (const auto& [dc, dr] : order) {
    bool fits = true;
    for (int i = 0; i < length && fits; ++i) {
      const int c = start.column + i * dc, r = start.row + i * dr;
      // Has to precede the read of matrix[c][r], which isn't range-checked.
      if (c < 0 || c >= matrixWidth || r < 0 || r >= matrixHeight) {
        fits = false;
        break;
      }
      const std::string held = matrix[c][r]->text();
      // A cell may be shared by words that need the same letter there, so CAT and TEN can cross at
      // T.
      fits = held == EMPTY_CELL || held == letters[i];
    }
    if (!fits) continue;
    // Written only after the entire word is known to fit, so a rejected direction leaves no stray
    // letters behind.
    for (int i = 0; i < length; ++i) matrix[start.column + i * dc][start.row + i * dr]->setText(letters[i]);
    // The first letter is step 0, so the last is step length - 1: four letters from column 2, row
    // 5 along (1, -1) end at column 5, row 2.
    word.end = GridCell{start.column + (length - 1) * dc, start.row + (length - 1) * dr};
    return true;
  }
  return false;
}

bool Wordsearch::placeWordsArray() {
  _global_attemps = 0;
  // Words already placed can leave no room for a later one, so a word that uses up MAX_WORD_TRIES
  // clears the grid and all words start over. When the attempts run out, the partly filled grid is
  // left as it is.
  while (_global_attemps < MAX_PLACEMENT_ATTEMPTS) {
    ++_global_attemps;
    resetMatrix();
    bool placedAll = true;
    for (int index = 0; index < static_cast<int>(_words.size()) && placedAll; ++index) {
      bool placed = false;
      for (int tries = 0; tries < MAX_WORD_TRIES && !placed; ++tries) placed = placeWord(index);
      placedAll = placed;
    }
    if (placedAll) return true;
    platform::Trace::line("wordsearch: placement attempt " + std::to_string(_global_attemps) + " failed");
  }
  return false;
}

void Wordsearch::resetMatrix() {
  for (auto& column : matrix)
    for (platform::TextField* cell : column) cell->setText(EMPTY_CELL);
}

std::string Wordsearch::getRandomChar() const {
  auto drawFrom = [](const char* alphabet) {
    const std::vector<std::string> letters = Unicode::codePoints(alphabet);
    return letters[randomBelow(static_cast<int>(letters.size()))];
  };
  // The filler takes the letter case that getReplaceWord() gives the words, lower for Chinese and
  // upper for Russian and the Latin default; a difference would make the hidden words stand out.
  if (_language == ARABIC) return drawFrom(ARABIC_LETTERS);
  if (isChinese()) return drawFrom(LATIN_LOWER);
  if (_language == RUSSIAN) return Unicode::toUpper(drawFrom(RUSSIAN_LETTERS));
  return drawFrom(CONSONANTS);
}

void Wordsearch::randomizeTestMatrix() {
  // Filled beside the visible grid: matrix keeps its gaps marked EMPTY_CELL, so each call can draw
  // all the filler again without touching the placed words.
  _test_matrix = emptyGrid();
  for (int c = 0; c < matrixWidth; ++c)
    for (int r = 0; r < matrixHeight; ++r) {
      const std::string held = matrix[c][r]->text();
      _test_matrix[c][r] = held == EMPTY_CELL ? getRandomChar() : held;
    }
}

// Returns true when the fill contains a listed word and another should be tried. Letters of the
// hidden words are scanned too, and a hit lying entirely in them returns with every refill.
bool Wordsearch::scanMatrixForBadWords() {
  _bad_words_found.clear();
  // The Chinese forms' grid is lower-case; there the words are compared without regard to case.
  QVSwearWords::Grid upperCased;
  if (isChinese()) {
    upperCased = _test_matrix;
    for (auto& column : upperCased)
      for (std::string& letter : column) letter = Unicode::toUpper(letter);
  }
  const QVSwearWords::Grid& scanned = isChinese() ? upperCased : _test_matrix;
  for (const std::string& stored : QVSwearWords::CRIPTO_LIST) {
    // The grid to be scanned is in upper case by now, so the decoded word is raised as well; the
    // scan compares characters exactly.
    const std::string word = Unicode::toUpper(QVSwearWords::decodeWord(stored));
    // The stored form is kept, not the decoded one, so the trace below does not print the readable
    // word.
    if (QVSwearWords::scanMatrixForWord(word, scanned)) _bad_words_found.push_back(stored);
  }

  const int hits = static_cast<int>(_bad_words_found.size());
  std::string found;
  for (const std::string& stored : _bad_words_found) found += " " + stored;
  platform::Trace::line("wordsearch: scan found " + std::to_string(hits) + (hits ? ":" + found : ""));
  if (hits == 0) {
    _best_matrix = _test_matrix;
    platform::Trace::line("wordsearch: chosen fill replaced by a clean one");
    return false;
  }
  // Strictly fewer, so of equal fills the earlier stays: fills with 3, 2 and 2 hits leave the
  // second in _best_matrix.
  if (hits < _bad_words_found_best_lenght) {
    _bad_words_found_best_lenght = hits;
    _best_matrix = _test_matrix;
    platform::Trace::line("wordsearch: chosen fill replaced by one with " + std::to_string(hits) + " hits");
  }
  return true;
}

void Wordsearch::applyTestMatrix() {
  for (int c = 0; c < matrixWidth; ++c)
    for (int r = 0; r < matrixHeight; ++r) matrix[c][r]->setText(_best_matrix[c][r]);
}

bool Wordsearch::buildMatrix() {
  // Started afresh for each build. With the last build's count left in place, a new fill with as
  // many hits would be refused and applyTestMatrix() would show the old grid over newly placed
  // words.
  _bad_words_found_best_lenght = 1000;
  if (!placeWordsArray()) return false;
  randomizeTestMatrix();
  // Stops at the first fill without hits, otherwise settles for the best one found. A fill drawn
  // after the last scan is not shown, because applyTestMatrix() reads _best_matrix.
  for (int scan = 0; scan < MAX_SCAN_MATRIX_ATTEMPTS; ++scan) {
    if (!scanMatrixForBadWords()) break;
    randomizeTestMatrix();
  }
  applyTestMatrix();
  return true;
}

// ---- the board ----

void Wordsearch::initGraphics() {
  _actionArea = content_layer;

  auto back = _gameSpritesheetLoader->getBitmap("matrix_back.png");
  back->setSmoothing(true);
  back->setHeight(back->height() + BACK_EXTRA_HEIGHT);
  back->setX(BACK_X);
  back->setY(BACK_Y);
  _matrix_back = content_layer->addChild(std::move(back));

  // Both line layers are added before createMatrix(), which puts the letters above them, and
  // neither takes the mouse.
  auto board = std::make_shared<platform::Sprite>();
  board->setName("drag_line");
  board->setMouseEnabled(false);
  board->setMouseChildren(false);
  _board = content_layer->addChild(std::move(board));
  auto found = std::make_shared<platform::Sprite>();
  found->setName("found_lines");
  found->setMouseEnabled(false);
  found->setMouseChildren(false);
  _boardCorrect = content_layer->addChild(std::move(found));

  createMatrix();

  const Point corner = gridCorner();
  auto reference = std::make_shared<platform::TextField>();
  reference->setName("reference");
  platform::TextFormat format(isChinese() ? _game_font : _komica_font,
                              _language == ARABIC ? REFERENCE_SIZE_ARABIC : REFERENCE_SIZE, WHITE);
  format.align = platform::TextFormatAlign::CENTER;
  reference->setDefaultTextFormat(format);
  reference->setEmbedFonts(_language != ARABIC);
  reference->setWidth(matrixWidth * boxSize);
  reference->setHeight(REFERENCE_HEIGHT);
  reference->setSelectable(false);
  reference->setMouseEnabled(false);
  reference->setX(corner.x);
  reference->setY(corner.y - REFERENCE_HEIGHT);
  _textReference = content_layer->addChild(std::move(reference));

  platform::TextFormat clockFormat(_game_font, CLOCK_SIZE, WHITE);
  auto clock = std::make_shared<Stopwatch>(_gameSpritesheetLoader->getBitmap("clockBack.png"), clockFormat);
  clock->setName("stopwatch");
  clock->adjustTextPosition(0, CLOCK_TEXT_DY);
  clock->setScaleX(CLOCK_SCALE);
  clock->setScaleY(CLOCK_SCALE);
  const double backRight = _matrix_back->x() + _matrix_back->width();
  clock->setX(backRight + (_STAGE_WIDTH - backRight - clock->width()) / 2);
  clock->setY(BACK_Y + CLOCK_GAP_Y);
  _stop_watch = content_layer->addChild(std::move(clock));

  createWordBoxes();
}

void Wordsearch::createMatrix() {
  auto grid = std::make_shared<platform::Sprite>();
  grid->setName("matrix");
  grid->setMouseEnabled(false);
  grid->setMouseChildren(false);
  grid->setX(_matrix_back->x() + _matrix_back->width() / 2);
  grid->setY(_matrix_back->y() + _matrix_back->height() / 2);

  platform::TextFormat format(_game_font, _language == ARABIC ? CELL_SIZE_ARABIC : CELL_SIZE, BLACK, true,
                              platform::TextFormatAlign::CENTER);
  matrix.assign(matrixWidth, std::vector<platform::TextField*>(matrixHeight, nullptr));
  for (int c = 0; c < matrixWidth; ++c)
    for (int r = 0; r < matrixHeight; ++r) {
      auto square = std::make_shared<platform::Sprite>();
      square->setX(matrix_x + c * boxSize);
      square->setY(matrix_y + r * boxSize);
      square->graphics().beginFill(WHITE, 0);
      square->graphics().drawRect(0, 0, boxSize, boxSize);
      square->graphics().endFill();
      auto letter = std::make_shared<platform::TextField>();
      letter->setDefaultTextFormat(format);
      letter->setEmbedFonts(_language != ARABIC);
      letter->setWidth(CELL_TEXT_WIDTH);
      letter->setHeight(CELL_TEXT_HEIGHT);
      letter->setSelectable(false);
      letter->setText(EMPTY_CELL);
      // matrix only points at the fields; the squares own them through the display tree, so its
      // entries last as long as _matrixBoard.
      matrix[c][r] = square->addChild(std::move(letter));
      grid->addChild(std::move(square));
    }
  _matrixBoard = content_layer->addChild(std::move(grid));
}

void Wordsearch::createWordBoxes() {
  wordBoxArray.clear();
  const int count = static_cast<int>(_words.size());
  if (count == 0) return;
  const double slot = _matrix_back->height() / count;
  platform::TextFormat format(_game_font, _language == ARABIC ? LIST_SIZE_ARABIC : LIST_SIZE, BLACK, false,
                              platform::TextFormatAlign::CENTER);
  for (int i = 0; i < count; ++i) {
    auto box = std::make_shared<platform::Sprite>();
    box->setName("word_" + std::to_string(i));
    box->graphics().beginFill(WHITE);
    box->graphics().drawRoundRect(0, 0, LIST_BOX_WIDTH, LIST_BOX_HEIGHT, LIST_BOX_CORNER, LIST_BOX_CORNER);
    box->graphics().endFill();
    box->setX(LIST_X);
    // Each box is centred in an equal share of the board's height: with 500 for 5 words the slot
    // is 100, so boxes of 50 start 25, 125 and so on below the top.
    box->setY(_matrix_back->y() + slot * i + (slot - LIST_BOX_HEIGHT) / 2);

    auto tick = _gameSpritesheetLoader->getBitmap("done_mark.png");
    tick->setSmoothing(true);
    tick->setScaleX(TICK_SCALE);
    tick->setScaleY(TICK_SCALE);
    tick->setX(LIST_BOX_WIDTH - tick->width() - TICK_MARGIN);
    tick->setY((LIST_BOX_HEIGHT - tick->height()) / 2);
    tick->setVisible(false);

    // The word keeps clear of the tick that will show beside it.
    auto label = std::make_shared<platform::TextField>();
    label->setDefaultTextFormat(format);
    label->setEmbedFonts(_language != ARABIC);
    label->setMultiline(true);
    label->setWordWrap(true);
    label->setWidth(tick->x());
    label->setHeight(LIST_LABEL_HEIGHT);
    label->setSelectable(false);
    label->setText(_words[i].translation);
    TextUtils::fitTextInField(*label);
    label->setY(LIST_BOX_HEIGHT / 2 - label->textHeight() / 2);
    shapeArabic(*label);

    WordBox entry;
    entry.label = box->addChild(std::move(label));
    entry.check = box->addChild(std::move(tick));
    entry.box = content_layer->addChild(std::move(box));
    wordBoxArray.push_back(entry);
  }
}

// ---- one grid ----

bool Wordsearch::resetGame(platform::TimerEvent* event) {
  // Runs without an event from initGame() and with one after a replay's wait; only the second
  // restarts the clock, because startGame() starts it the first time.
  _correctCount = 0;
  _textReference->setText("");
  for (const WordBox& entry : wordBoxArray) entry.check->setVisible(false);
  _boardCorrect->graphics().clear();

  if (!buildMatrix()) {
    // The half-built grid stays in view but takes no selections.
    _stop_watch->stop();
    activateListeners(false);
    setPopupAspect(POPUP_BAD, false);
    setPopupText(OOPS_TITLE, OOPS_BODY, "");
    return false;
  }

  // A top-bar pop-up opened during the wait stays, and the game stays paused under it: closing it
  // resumes the clock and the selections.
  if (_frozen) {
    if (event) _stop_watch->reset();
    return true;
  }
  showPopUp(false);
  if (event) {
    _stop_watch->reset();
    _stop_watch->start();
  }
  activateListeners(true);
  setBoardPressable(true);
  return true;
}

void Wordsearch::onLoadingTimerComplete(platform::TimerEvent& event) { resetGame(&event); }

void Wordsearch::gameOver() {
  content_layer->setMouseChildren(false);
  _is_game_over = true;
  setPopupAspect(POPUP_WELLDONE);
  const std::string time = _stop_watch->getTimeString();
  const std::size_t colon = time.find(':');
  const std::string minutes = time.substr(0, colon), seconds = time.substr(colon + 1);
  setPopupText(WELL_DONE_TITLE,
               "\nYou managed to finish this game in " + minutes + " minutes and " + seconds + " seconds.\n ",
               TRY_AGAIN);
}

// ---- selecting ----

void Wordsearch::activateListeners(bool on) {
  if (!_actionArea) return;
  if (on) {
    _actionArea->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Wordsearch::onActionMouseDownHandler);
    return;
  }
  _actionArea->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Wordsearch::onActionMouseDownHandler);
  endSelection();
}

void Wordsearch::onActionMouseDownHandler(platform::MouseEvent& event) {
  // The finished grid waits for its replacement: it takes no selections.
  if (_loadingTimer && _loadingTimer->running()) return;
  platform::Stage* window = stage();
  if (!window) return;
  // One drag at a time: the press listener goes away here and returns in onActionMouseUpHandler().
  _actionArea->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Wordsearch::onActionMouseDownHandler);
  // Heard on the whole stage, so that a release or a move anywhere ends or follows the selection.
  window->addEventListener(platform::MouseEvent::MOUSE_UP, _pointer, this, [this](platform::Event& e) {
    onActionMouseUpHandler(dynamic_cast<platform::MouseEvent*>(&e));
  });
  window->addEventListener(platform::MouseEvent::MOUSE_MOVE, _pointer, this, [this](platform::Event& e) {
    if (auto* move = dynamic_cast<platform::MouseEvent*>(&e)) onActionMouseMoveHandler(*move);
  });

  const Point pressed = pointerInGameLayer(event);
  // The stage listeners are already set when a press outside the grid returns here. That is
  // needed, as the release that follows is what puts the press listener back.
  if (!insideGrid(getPointIndexs(pressed))) return;
  _lineStartPoint = pressed;
  _lineEndPoint = pressed;
  _isDrawing = true;
}

void Wordsearch::onActionMouseMoveHandler(platform::MouseEvent& event) {
  if (!_isDrawing) {
    _board->graphics().clear();
    if (platform::Stage* window = stage()) window->removeEventListener(platform::MouseEvent::MOUSE_MOVE, this);
    return;
  }
  const Point pointer = pointerInGameLayer(event);
  if (!insideGrid(getPointIndexs(pointer))) {
    // Leaving the grid ends the drag and judges the line as last drawn, so _lineEndPoint stays on
    // a cell of the grid.
    onActionMouseUpHandler();
    return;
  }

  const Point start = normalizePoint(_lineStartPoint);
  const Point end = normalizePoint(pointer);
  double dx = end.x - start.x, dy = end.y - start.y;
  // A nearly straight drag is flattened to its longer direction: dx 200 with dy 34 becomes 200 by
  // 0.
  if (std::abs(dx) < SNAP_PIXELS && std::abs(dy) > SNAP_PIXELS) dx = 0;
  if (std::abs(dy) < SNAP_PIXELS && std::abs(dx) > SNAP_PIXELS) dy = 0;
  // What is still slanted becomes a true diagonal by cutting the longer side: -120 by 80 becomes
  // -80 by 80. Shortening keeps the end within the span of the two cells, both inside the grid,
  // which matters because selectedLetters() reads cells without a range check.
  if (dx != 0 && dy != 0) {
    const double run = std::min(std::abs(dx), std::abs(dy));
    dx = sign(dx) * run;
    dy = sign(dy) * run;
  }
  _lineStartPoint = start;
  _lineEndPoint = Point(start.x + dx, start.y + dy);
  drawLine(_lineStartPoint, _lineEndPoint);
  updateTextReference();
}

void Wordsearch::onActionMouseUpHandler(platform::MouseEvent*) {
  // Read first, because endSelection() clears the flag; it leaves the two points for checkWord().
  const bool wasDrawing = _isDrawing;
  endSelection();
  // Before checkWord(), not after: when the last word is found, checkWord() removes this listener,
  // and adding it later would reopen a finished grid.
  if (_actionArea)
    _actionArea->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Wordsearch::onActionMouseDownHandler);
  if (wasDrawing) checkWord();
}

void Wordsearch::endSelection() {
  _pointer.release();
  _isDrawing = false;
  if (_board) _board->graphics().clear();
}

void Wordsearch::checkWord() {
  const Point s = getPointIndexs(_lineStartPoint), e = getPointIndexs(_lineEndPoint);
  const double length = std::max(std::abs(s.x - e.x), std::abs(s.y - e.y));
  if (length == 0) {
    _textReference->setText("");
    return;
  }

  const GridCell start{static_cast<int>(s.x), static_cast<int>(s.y)};
  const GridCell end{static_cast<int>(e.x), static_cast<int>(e.y)};
  int found = -1;
  // Both ends must match in order, so a line drawn from a word's last letter to its first does not
  // match it, and neither does a word whose tick already shows.
  for (int i = 0; i < static_cast<int>(_words.size()) && found < 0; ++i)
    if (_words[i].start == start && _words[i].end == end && !wordBoxArray[i].check->visible()) found = i;

  if (found >= 0) {
    highLightWord(found);
  } else {
    playResultSound(false);
    // The first format colours the text on show, the changed default what is appended after it.
    // showReference() sets the colour anew for the next selection.
    platform::TextFormat red;
    red.color = MISS_TEXT_COLOUR;
    _textReference->setTextFormat(red);
    platform::TextFormat format = _textReference->defaultTextFormat();
    format.color = MISS_TEXT_COLOUR;
    _textReference->setDefaultTextFormat(format);
    if (!shapesArabic()) _textReference->appendText(MISS_MARK);
  }

  if (_correctCount == static_cast<int>(_words.size())) {
    _stop_watch->stop();
    activateListeners(false);
    gameOver();
  }
}

void Wordsearch::highLightWord(int index) {
  wordBoxArray[index].check->setVisible(true);
  drawLineCorrect(_lineStartPoint, _lineEndPoint);

  // The reference line shows the vocabulary's own text with its spaces and punctuation, which the
  // grid leaves out.
  const std::string& word = _words[index].translation;
  if (shapesArabic())
    showShapedReference(Unicode::toLower(word), FOUND_TEXT_COLOUR);
  else
    showReference((isChinese() ? Unicode::toLower(word) : Unicode::toUpper(word)) + REFERENCE_END, FOUND_TEXT_COLOUR);
  // Must follow the text, since showReference() sets alpha to 1 and kills running fades.
  _textReference->setAlpha(0);
  platform::TweenOptions options;
  options.owner = &_motion;
  platform::Tween::to(*_textReference, FOUND_FADE_SECONDS, {{"alpha", 1.0}}, options);

  ++_correctCount;
  playResultSound(true);
}

void Wordsearch::updateTextReference() {
  if (shapesArabic())
    showShapedReference(selectedLetters(), WHITE);
  else
    showReference(selectedLetters() + REFERENCE_END, WHITE);
}

std::string Wordsearch::selectedLetters() const {
  const Point s = getPointIndexs(_lineStartPoint), e = getPointIndexs(_lineEndPoint);
  // From column 2, row 5 to column 5, row 2 gives steps of 1 and -1 and a distance of 3, so the
  // inclusive loop reads four cells.
  const int dc = sign(e.x - s.x), dr = sign(e.y - s.y);
  const int steps = static_cast<int>(std::max(std::abs(e.x - s.x), std::abs(e.y - s.y)));
  std::string letters;
  for (int i = 0; i <= steps; ++i)
    letters += matrix[static_cast<int>(s.x) + i * dc][static_cast<int>(s.y) + i * dr]->text();
  return letters;
}

void Wordsearch::showReference(const std::string& text, std::uint32_t colour) {
  // A fade still running from the last found word would go on changing the new text's alpha.
  platform::Tween::killTweensOf(*_textReference);
  _textReference->setAlpha(1);
  platform::TextFormat format = _textReference->defaultTextFormat();
  format.color = colour;
  _textReference->setDefaultTextFormat(format);
  _textReference->setText(text);
}

void Wordsearch::showShapedReference(const std::string& text, std::uint32_t colour) {
  showReference("", colour);
  _textReference->setHtmlText(getArabicMobile(text, *_textReference, _textReference->defaultTextFormat()));
}

void Wordsearch::drawLine(const Point& from, const Point& to) {
  platform::Graphics& g = _board->graphics();
  g.clear();
  g.lineStyle(DRAG_LINE_WIDTH, DRAG_LINE_COLOUR, DRAG_LINE_ALPHA);
  g.moveTo(onLine(from).x, onLine(from).y);
  g.lineTo(onLine(to).x, onLine(to).y);
}

void Wordsearch::drawLineCorrect(const Point& from, const Point& to) {
  platform::Graphics& g = _boardCorrect->graphics();
  // Not cleared here, so lines of found words add up until resetGame(). The grey stroke of 26
  // under the green of 20 leaves a rim of 3 on each side.
  g.lineStyle(FOUND_SHADE_WIDTH, FOUND_SHADE_COLOUR, FOUND_SHADE_ALPHA);
  g.moveTo(onLine(from).x, onLine(from).y);
  g.lineTo(onLine(to).x, onLine(to).y);
  g.lineStyle(FOUND_WIDTH, FOUND_COLOUR, FOUND_ALPHA);
  g.moveTo(onLine(from).x, onLine(from).y);
  g.lineTo(onLine(to).x, onLine(to).y);
}

Point Wordsearch::onLine(const Point& centre) const {
  const bool low = _language == ARABIC && !IS_APP_EMBEDDED;
  return Point(centre.x, centre.y + (low ? LINE_DY_ARABIC : LINE_DY));
}

// ---- grid geometry ----

Point Wordsearch::gridCorner() const {
  return Point(_matrixBoard->x() + matrix_x, _matrixBoard->y() + matrix_y);
}

Point Wordsearch::getPointIndexs(const Point& point) const {
  const Point corner = gridCorner();
  // Rounded down rather than cast, so a point just left of the grid gives column -1 and fails
  // insideGrid(); a cast would turn -0.3 into 0 and count it as the first column.
  return Point(std::floor((point.x - corner.x) / boxSize), std::floor((point.y - corner.y) / boxSize));
}

Point Wordsearch::normalizePoint(const Point& point) const {
  const Point cell = getPointIndexs(point), corner = gridCorner();
  // Half a box past the cell's corner; a point already at a centre maps to itself, so snapping
  // _lineStartPoint again on each move doesn't shift it.
  return Point(corner.x + boxSize * cell.x + boxSize / 2, corner.y + boxSize * cell.y + boxSize / 2);
}

bool Wordsearch::insideGrid(const Point& cell) const {
  return cell.x >= 0 && cell.x < matrixWidth && cell.y >= 0 && cell.y < matrixHeight;
}

Point Wordsearch::pointerInGameLayer(const platform::MouseEvent& event) const {
  // Presses come from the layer and moves from the stage, so both are taken in stage coordinates
  // and converted, which also accounts for the layer's offset.
  return content_layer->globalToLocal(Point(event.stageX, event.stageY));
}
