/*
 * Plays a letter-guessing game on its own keyboard. initGame adds the hidden "next >" button and
 * the instructions; startGame waits briefly, then main builds the board a single time. From there
 * initiateRun deals a word, fnClipClick judges each key press and endWord closes the round and
 * starts the timer that brings "next >" back, which leads to initiateRun again. Two groups of
 * vectors must stay in step by index: keyClips, _keyLabels and keysUsed for the keys, letters and
 * textFields for the blanks. Display objects are held as raw pointers to children of
 * content_layer.
 */
#include "games/spelling/Hangman.h"

#include <algorithm>
#include <map>
#include <set>

#include "activity/ButtonStrip.h"
#include "activity/CorvessaAssetsLoader.h"
#include "activity/Random.h"
#include "activity/SpritesheetLoader.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "platform/text/Unicode.h"
#include "platform/time/Timer.h"
#include "platform/time/TimerEvent.h"
#include "platform/tween/Tween.h"

namespace {

using platform::Unicode;

constexpr const char* ASSETS_SHEET = "hangman/img/spritesheet_hangman";
constexpr const char* TITLE = "HANGMAN";
constexpr const char* INSTRUCTIONS =
    "\nTry to guess the word or phrase letter by letter. Beware of too many wrong guesses!\n ";
constexpr std::uint32_t WHITE = 0xFFFFFF, BLACK = 0x000000;
constexpr std::uint32_t PANEL_GREEN = 0x83C311, PANEL_RED = 0xE35A1F;
constexpr std::uint32_t WORD_WON = 0x5EB620, WORD_LOST = 0xFF0000;

// The answer band across the top of the board, under the top bar.
constexpr double BAND_WIDTH = 1200, BAND_HEIGHT = 80, BAND_CORNER = 20;
constexpr double BAND_X = (CorvessaActivity::_STAGE_WIDTH - BAND_WIDTH) / 2, BAND_Y = 95;
constexpr int ANSWER_SIZE = 45;
// The step is smaller than the width, so neighbouring fields overlap by 15 pixels; as the text is
// centred in each field, the characters still stand 35 pixels apart.
constexpr double BLANK_WIDTH = 50, BLANK_HEIGHT = 80, BLANK_STEP = 35;
constexpr int BLANK_SIZE = 35;

// The gallows at the band's left end, the keys right of it; both move left by _keyboardOffset.
constexpr double BOARD_Y = 225;
constexpr double GALLOWS_X = BAND_X, GALLOWS_SIDE = 368, GALLOWS_SCALE = 0.73;
// 368 * 0.73 = 268.64 pixels. The keys start 18 pixels beyond that, and the picture panel is
// centred on it.
constexpr double GALLOWS_SHOWN = GALLOWS_SIDE * GALLOWS_SCALE;
// The drawing's pieces hang from the rope at this point of the scene as shown.
constexpr double STAGE_SCALE = 0.66, STAGE_X = 146, STAGE_Y = 61;
constexpr double PANEL_SIDE = 245, PANEL_CORNER = 25;
constexpr double KEYBOARD_X = GALLOWS_X + GALLOWS_SHOWN + 18;
constexpr double KEY_WIDTH = 85, KEY_HEIGHT = 72, KEY_STEP_X = 92, KEY_STEP_Y = 80;
constexpr int KEY_SIZE = 35;
constexpr int USUAL_ROW = 10;
// Half of KEY_STEP_X: for each key by which the widest row exceeds USUAL_ROW, the board moves left
// by half a key step.
constexpr double SHIFT_PER_KEY = 46;

constexpr double NEXT_WIDTH = 150;
constexpr int NEXT_LABEL_SIZE = 24;
constexpr double NEXT_X = CorvessaActivity::_STAGE_WIDTH - NEXT_WIDTH / 2 - 30;
constexpr double NEXT_Y = CorvessaActivity::_STAGE_HEIGHT - 55;

constexpr double START_DELAY_MS = 300;
constexpr double NEXT_WAIT_MS = 1000;
// Both fades are shorter than NEXT_WAIT_MS, so those begun by the last key press have time to
// finish before "next >" appears and initiateRun sets the same alphas back to 0.
constexpr double KEY_FADE_SECONDS = 0.4, PANEL_FADE_SECONDS = 0.8;

using Rows = std::vector<std::vector<std::string>>;

const Rows LATIN_ROWS = {
    {"q", "w", "e", "r", "t", "y", "u", "i", "o", "p"},
    {"a", "s", "d", "f", "g", "h", "j", "k", "l"},
    {"z", "x", "c", "v", "b", "n", "m", "-", "'"},
};

// Works on a copy, so LATIN_ROWS stays as it is for the other languages that extend it.
Rows latinWith(std::vector<std::string> lastRow) {
  Rows rows = LATIN_ROWS;
  rows.push_back(std::move(lastRow));
  return rows;
}

// Built on the first call and kept from then on. Each call returns the same map, which is why
// keyTableOf may compare iterators taken from separate calls.
const std::map<std::string, Rows>& keyRows() {
  static const std::map<std::string, Rows> tables = {
      {"arabic",
       {{"ض", "ص", "ث", "ق", "ف", "غ", "ع", "ه", "خ", "ح", "ج"},
        {"ش", "س", "ي", "ب", "ل", "ا", "ت", "ن", "م", "ك", "ط", "د"},
        {"ئ", "ء", "ؤ", "ر", "ذ", "ى", "ة", "و", "ز", "ظ"},
        {"/", "إ", "أ", "آ"}}},
      {"chinese_pinyin",
       {{"b", "c", "d", "f", "g", "l", "h", "j", "k", "m"},
        {"n", "p", "q", "r", "s", "t", "w", "x", "y", "z"},
        {"ā", "ē", "ī", "ō", "ū", "ǖ"},
        {"á", "é", "í", "ó", "ú", "ǘ"},
        {"ǎ", "ě", "ǐ", "ǒ", "ǔ", "ǚ"},
        {"à", "è", "ì", "ò", "ù", "ǜ"},
        {"a", "e", "i", "o", "u", "ü"}}},
      {"english",
       {{"q", "w", "e", "r", "t", "y", "u", "i", "o", "p"},
        {"a", "s", "d", "f", "g", "h", "j", "k", "l"},
        {"z", "x", "c", "v", "b", "n", "m", "-", "'", "é"}}},
      {"french", [] {
         // latinWith appends a single row, so the second accent row is pushed here, inside a
         // lambda that is called on the spot.
         Rows rows = latinWith({"à", "â", "é", "è", "ê", "ë", "ï", "î", "ô"});
         rows.push_back({"ù", "û", "ü", "ÿ", "æ", "œ", "ç"});
         return rows;
       }()},
      {"gaelic", latinWith({"à", "è", "ì", "ò", "ù"})},
      {"german", latinWith({"ä", "ö", "ü", "ß"})},
      {"italian", latinWith({"à", "è", "é", "ì", "ò", "ó", "ù"})},
      {"spanish", latinWith({"¿", "¡", "á", "é", "í", "ñ", "ó", "ú", "ü"})},
      {"welsh", latinWith({"â", "ê", "î", "ô", "û", "ŷ", "ŵ", "ï"})},
      // Stored in capitals; the keys show them in lower case like every other label.
      {"maori",
       {{"A", "Ā", "E", "Ē", "G", "H", "I", "Ī", "K", "M"},
        {"N", "O", "Ō", "P", "R", "T", "U", "Ū", "W"},
        {"-", "'"}}},
      {"russian",
       {{"й", "ц", "у", "к", "е", "н", "г", "ш", "щ", "з", "х", "ъ"},
        {"ф", "ы", "в", "а", "п", "р", "о", "л", "д", "ж", "э"},
        {"я", "ч", "с", "м", "и", "т", "ь", "б", "ю", "-", "'", "ё"}}},
  };
  return tables;
}

std::vector<std::string> joinRows(const Rows& rows) {
  std::vector<std::string> labels;
  for (const auto& row : rows) {
    // The marker goes between rows and not after the last one, so buildKeyboard has to measure the
    // last row after its loop.
    if (!labels.empty()) labels.push_back(Hangman::NL);
    labels.insert(labels.end(), row.begin(), row.end());
  }
  return labels;
}

// A hyphen's blank already shows "-", so it counts as found from the start.
constexpr const char* HYPHEN = "-";

bool isAmong(const std::string& character, const std::string& set) {
  // Compares whole code points rather than bytes: "£" takes two bytes in UTF-8, and a byte search
  // could match half of another character.
  const std::vector<std::string> members = Unicode::codePoints(set);
  return std::find(members.begin(), members.end(), character) != members.end();
}

// The key labels of a language in order, "NL" between rows; empty for a language without a table.
std::vector<std::string> keyTableOf(const std::string& language) {
  auto found = keyRows().find(language);
  return found == keyRows().end() ? std::vector<std::string>{} : joinRows(found->second);
}

// For a language without a table: every letter of the words, lower-cased, once each, in code
// point order, ten to a row. Characters shown from the start (punctuation, the hyphen) get none.
std::vector<std::string> keyTableFromWords(const std::vector<std::string>& words) {
  // Digits are not in this set, so they do get keys here, unlike in the fixed tables. The words
  // "Ice-cream" and "Tea" give a, c, e, i, m, r, t.
  const std::string shownFromStart = std::string(Hangman::PUNCTUATION) + HYPHEN;
  // UTF-8 strings order as their code points do.
  std::set<std::string> distinct;
  for (const std::string& word : words)
    for (const std::string& character : Unicode::codePoints(Unicode::toLower(word)))
      if (!isAmong(character, shownFromStart)) distinct.insert(character);

  Rows rows;
  for (const std::string& letter : distinct) {
    // Opens a row for the first letter and whenever the current one is full: 23 letters make rows
    // of 10, 10 and 3.
    if (rows.empty() || rows.back().size() == USUAL_ROW) rows.emplace_back();
    rows.back().push_back(letter);
  }
  return joinRows(rows);
}

}  // namespace

Hangman::Hangman(std::optional<std::string> topic, std::optional<std::string> language, AppCaller* app)
    : CorvessaActivity(std::move(topic), std::move(language), app) {
  _komica_font = KOMICA_FONT;
  // The fonts must be chosen before loadAssets below, which is handed _chalk_font; the text fields
  // and the button made later read the same members.
  if (_language == "arabic" || isChinese()) {
    _game_font = ARIAL_BOLD_FONT;
    _chalk_font = ARIAL_BOLD_FONT;
  } else {
    _game_font = CHALK_FONT;
    _chalk_font = CHALK_FONT;
  }

  _game_instructions = INSTRUCTIONS;
  // Set before loadAssets so that the request covers the recordings and pictures that endWord and
  // initiateRun look up by word index.
  _gameAssetsLoader->hasToLoadTopicSounds = true;
  _gameAssetsLoader->hasToLoadTopicImages = true;
  loadAssets("vocab.xml", "word", {"picture", "trans", "mot", "son"}, _chalk_font, TITLE);

  sl = std::make_unique<SpritesheetLoader>();
  sl->scope().tieTo(&scope());
  sl->loadSpritesheet(ASSETS_SHEET, true);
}

Hangman::~Hangman() = default;

void Hangman::initGame() {
  auto next = addButton("next", NEXT_WIDTH, "next >");
  next->setX(NEXT_X);
  next->setY(NEXT_Y);
  next->setVisible(false);
  next->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Hangman::fnNextClick);
  btnNext = content_layer->addChild(std::move(next));

  showInstructions("start");
  activateTopBar(true);
}

void Hangman::startGame() {
  setBoardPressable(true);
  initFishMascot();
  currentHangmanStage = 0;
  delay();
}

void Hangman::delay() {
  // Created on first use and then reused. The reset before the start makes a repeated startGame
  // begin the wait anew instead of adding a second timer.
  if (!_myTimer) {
    _myTimer = std::make_unique<platform::Timer>(START_DELAY_MS);
    _myTimer->addEventListener(platform::TimerEvent::TIMER, this, &Hangman::timerListener);
  }
  _myTimer->reset();
  _myTimer->start();
}

void Hangman::timerListener(platform::TimerEvent&) {
  // The timer was made without a repeat count, so it has to be stopped here to give a single tick.
  _myTimer->stop();
  main();
}

void Hangman::freeze(bool frozen) {
  // Stored even when there is no board yet: a keyboard built later during the freeze is switched
  // off by refreshKeyboard, which reads this flag.
  _frozen = frozen;
  if (!content_layer) return;
  setBoardPressable(!frozen);
  if (frozen) {
    freezeKeyboard();
    if (soundChannel) soundChannel->stop();
  } else {
    unfreezeKeyboard();
  }
}

void Hangman::dispose() {
  CorvessaActivity::dispose();
  // Ends running fades before the rest is taken down, as a tween goes on writing the alpha of its
  // target.
  _motion.release();
  for (platform::Sprite* key : keyClips)
    key->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Hangman::fnClipClick);
  // The button and both timers exist only once initGame, delay or runTimer has run, so each is
  // checked; dispose can therefore come at any stage of the game.
  if (btnNext) btnNext->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Hangman::fnNextClick);
  if (myTimer) {
    myTimer->removeEventListener(platform::TimerEvent::TIMER_COMPLETE, this, &Hangman::completeHandler);
    myTimer.reset();
  }
  if (_myTimer) {
    _myTimer->removeEventListener(platform::TimerEvent::TIMER, this, &Hangman::timerListener);
    _myTimer.reset();
  }
  if (soundChannel) soundChannel->stop();
}

int Hangman::wordCount() const {
  if (!_gameAssetsLoader) return 0;
  // A topic of 25 words gives 10, one of 3 words gives 3. Without a loader the answer is 0, which
  // main treats as a topic without words.
  return std::min(_gameAssetsLoader->getVocabDataLenght(), WORDS_PER_ORDER);
}

// A topic of fewer than ten words goes round the words it has.
std::vector<int> Hangman::newOrder() const { return Random::getRandomizedSequence(wordCount(), 0); }

void Hangman::main() {
  // A second timer tick after another startGame must not stack a second board on the first. The
  // steps below depend on their order: buildKeyboard sets _keyboardOffset, which buildGallows
  // reads, and initiateRun needs the stages, the picture panel and the answer field in place.
  if (_built) return;
  _built = true;
  arrInt = newOrder();
  runNr = 0;

  auto band = drawEmptyWhiteBox(BAND_WIDTH, BAND_HEIGHT, BAND_CORNER);
  band->setName("answer_band");
  band->setX(BAND_X);
  band->setY(BAND_Y);
  answerBand = content_layer->addChild(std::move(band));

  // A topic without words shows the empty board: nothing to guess, so no keys.
  if (wordCount() > 0) {
    _keysArray = keyTableOf(_language);
    if (_keysArray.empty()) {
      std::vector<std::string> words;
      // Takes the same first words that newOrder draws from, so a keyboard made from them covers
      // each word that can come up.
      for (int i = 0; i < wordCount(); ++i) words.push_back(_gameAssetsLoader->getVocabData(i, "value"));
      _keysArray = keyTableFromWords(words);
    }
    buildKeyboard();
  }
  buildGallows();
  buildJoinedAnswer();
  if (wordCount() > 0) initiateRun();
}

void Hangman::buildKeyboard() {
  auto board = std::make_shared<platform::Sprite>();
  board->setName("keyboard");
  keyboard = content_layer->addChild(std::move(board));

  // Starting at USUAL_ROW keeps the offset from turning positive: a table with narrow rows stays
  // where a ten-key one would be instead of moving right.
  int column = 0, row = 0, widest = USUAL_ROW;
  for (const std::string& label : _keysArray) {
    if (label == NL) {
      widest = std::max(widest, column);
      column = 0;
      ++row;
      continue;
    }
    auto clip = std::make_shared<platform::Sprite>();
    clip->setName("clip");
    clip->addChild(sl->getBitmap("key_neutral"));
    auto green = sl->getBitmap("key_green");
    green->setName("green");
    // Both colour overlays lie invisible over the neutral key, beneath the label; fnClipClick
    // fades one in and refreshKeyboard hides them again. They are found by name, so the names must
    // match.
    green->setAlpha(0);
    clip->addChild(std::move(green));
    auto red = sl->getBitmap("key_red");
    red->setName("red");
    red->setAlpha(0);
    clip->addChild(std::move(red));
    auto tx = createDetailedTextField(Unicode::toLower(label), KEY_SIZE, KEY_WIDTH, KEY_HEIGHT, 0, 0);
    tx->setName("tx");
    tx->setY((KEY_HEIGHT - tx->textHeight()) / 2 - 2);
    clip->addChild(std::move(tx));
    clip->setX(column * KEY_STEP_X);
    clip->setY(row * KEY_STEP_Y);
    // Makes the key itself the target of a press, whichever of its pictures lies under the
    // pointer.
    clip->setMouseChildren(false);
    clip->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Hangman::fnClipClick);
    keyClips.push_back(keyboard->addChild(std::move(clip)));
    // The label is kept as the table stores it, capitals included for Maori; comparisons
    // lower-case both sides.
    _keyLabels.push_back(label);
    keysUsed.push_back(false);
    // The three vectors have just grown together, so the last index is this key. initiateRun later
    // corrects the state if the game is frozen.
    setKeyEnabled(keyClips.size() - 1, true);
    ++column;
  }
  widest = std::max(widest, column);
  // Russian and Arabic have rows of 12 keys: -(12 - 10) * 46 = -92, so keys, gallows and picture
  // panel move 92 pixels left. Tables no wider than 10 give no shift.
  _keyboardOffset = -(widest - USUAL_ROW) * SHIFT_PER_KEY;
  keyboard->setX(KEYBOARD_X + _keyboardOffset);
  keyboard->setY(BOARD_Y);
}

void Hangman::buildGallows() {
  auto scene = sl->getBitmap("h_bg");
  scene->setName("h_bg");
  scene->setScaleX(GALLOWS_SCALE);
  scene->setScaleY(GALLOWS_SCALE);
  scene->setX(GALLOWS_X + _keyboardOffset);
  scene->setY(BOARD_Y);
  gallows = content_layer->addChild(std::move(scene));

  hangmanStages.assign(1, nullptr);
  for (int stage = 1; stage <= MAX_STAGES; ++stage) {
    auto piece = sl->getBitmap("h_" + std::to_string(stage));
    piece->setName("h_" + std::to_string(stage));
    piece->setScaleX(STAGE_SCALE);
    piece->setScaleY(STAGE_SCALE);
    piece->setX(gallows->x() + STAGE_X);
    piece->setY(gallows->y() + STAGE_Y);
    piece->setVisible(false);
    hangmanStages.push_back(content_layer->addChild(std::move(piece)));
  }

  // Added after the drawing's pieces, so it covers them once it fades in. Inside, the picture is
  // added last and lies over the coloured backgrounds.
  auto panel = std::make_shared<platform::Sprite>();
  panel->setName("imageBox");
  auto green = drawEmptyBox(PANEL_SIDE, PANEL_SIDE, PANEL_CORNER, PANEL_GREEN);
  green->setName("bg_green");
  green->setVisible(false);
  panel->addChild(std::move(green));
  auto red = drawEmptyBox(PANEL_SIDE, PANEL_SIDE, PANEL_CORNER, PANEL_RED);
  red->setName("bg_red");
  red->setVisible(false);
  panel->addChild(std::move(red));
  getPictureBox(*panel);
  panel->setX(gallows->x() + (GALLOWS_SHOWN - PANEL_SIDE) / 2);
  panel->setY(gallows->y() + (GALLOWS_SHOWN - PANEL_SIDE) / 2);
  panel->setAlpha(0);
  imageBox = content_layer->addChild(std::move(panel));
}

void Hangman::buildJoinedAnswer() {
  auto field = createDetailedTextField("", ANSWER_SIZE, BAND_WIDTH, BAND_HEIGHT, BAND_X, BAND_Y);
  field->setName("correct_answer");
  field->setVisible(false);
  _tfCorrectAnswer = content_layer->addChild(std::move(field));
}

void Hangman::initiateRun() {
  resetGame();
  imageBox->setAlpha(0);
  if (answer) {
    content_layer->removeChild(answer);
    answer = nullptr;
    // The pointers refer to children of the row just removed, so they must not outlive it.
    textFields.clear();
  }
  for (int stage = 1; stage <= MAX_STAGES; ++stage) hangmanStages[stage]->setVisible(false);

  // The order is used up: a new one is drawn. With 3 words this happens at the fourth round, the
  // seventh and so on.
  if (runNr >= static_cast<int>(arrInt.size())) {
    arrInt = newOrder();
    runNr = 0;
  }
  _wordIndex = arrInt[runNr];
  _correctAnswer = _gameAssetsLoader->getVocabData(_wordIndex, "value");

  _tfCorrectAnswer->setVisible(false);
  _tfCorrectAnswer->setText(_correctAnswer);
  _tfCorrectAnswer->setY(BAND_Y + (BAND_HEIGHT - _tfCorrectAnswer->textHeight()) / 2 - 2);
  // Must follow setText, since it recolours the text now in the field; it also takes the last
  // round's green or red away.
  convertArabicText(BLACK);
  buildWordBlanks(_correctAnswer);

  auto* picture = static_cast<platform::Bitmap*>(imageBox->getChildByName("content"));
  auto topicPicture = _gameAssetsLoader->getTopicImageByIndex(_wordIndex);
  // A word without a picture clears the bitmap, so the previous word's picture cannot show up
  // again.
  picture->setBitmapData(topicPicture ? topicPicture->bitmapData() : nullptr);
  picture->setSmoothing(true);
  // Measured after the new pixels are set, because the size comes from them. A picture 200 wide
  // lands at (245 - 200) / 2 = 22.5.
  picture->setX((PANEL_SIDE - picture->width()) / 2);
  picture->setY((PANEL_SIDE - picture->height()) / 2);
  // From here runNr points at the next word; the current one is kept in _wordIndex, which endWord
  // uses for the recording.
  ++runNr;
}

void Hangman::buildWordBlanks(const std::string& word) {
  letters = Unicode::codePoints(word);
  // Blanks are laid out from left to right, so the reversal puts the first letter of an Arabic
  // word at the right end. Matching is by position in letters and is not affected.
  if (_language == "arabic") std::reverse(letters.begin(), letters.end());

  auto row = std::make_shared<platform::Sprite>();
  row->setName("answer");
  textFields.clear();
  // A character that no key carries (a typographic apostrophe, a digit, a letter the table lacks)
  // could never be revealed and the word never won: it shows from the start, as punctuation does.
  const auto shownFromStart = [&](const std::string& character) {
    const std::string lower = Unicode::toLower(character);
    return isAmong(character, punctuation) ||
           std::none_of(_keyLabels.begin(), _keyLabels.end(),
                        [&](const std::string& label) { return Unicode::toLower(label) == lower; });
  };
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const std::string& character = letters[i];
    auto blank = createDetailedTextField(shownFromStart(character) ? character : HYPHEN, BLANK_SIZE,
                                         BLANK_WIDTH, BLANK_HEIGHT, i * BLANK_STEP, 0);
    textFields.push_back(row->addChild(std::move(blank)));
  }
  // The last blank counts with its full width, the others with their step: 5 letters take 4 * 35 +
  // 50 = 190 pixels. The empty case is separate because size() - 1 would wrap round on an unsigned
  // zero.
  const double rowWidth = letters.empty() ? 0 : (letters.size() - 1) * BLANK_STEP + BLANK_WIDTH;
  row->setX((_STAGE_WIDTH - rowWidth) / 2);
  const double lineHeight = textFields.empty() ? 0 : textFields.front()->textHeight();
  row->setY(BAND_Y + (BAND_HEIGHT - lineHeight) / 2 - 2);
  answer = content_layer->addChild(std::move(row));
}

void Hangman::fnClipClick(platform::MouseEvent& event) {
  auto found = std::find(keyClips.begin(), keyClips.end(), event.currentTarget());
  if (found == keyClips.end()) return;
  const std::size_t key = found - keyClips.begin();
  // Each key counts once per word, so pressing a wrong letter again costs no further stage.
  if (keysUsed[key]) return;
  setKeyEnabled(key, false);
  keysUsed[key] = true;

  platform::Sprite& clip = **found;
  if (revealMatches(_keyLabels[key])) {
    fadeIn(*clip.getChildByName("green"), KEY_FADE_SECONDS);
    soundChannel = playResultSound(true);
    if (wordFound()) endWord(true);
  } else if (currentHangmanStage < MAX_STAGES) {
    fadeIn(*clip.getChildByName("red"), KEY_FADE_SECONDS);
    ++currentHangmanStage;
    hangmanStages[currentHangmanStage]->setVisible(true);
    // The last miss is told by the drawing and the word, not by the wrong sound.
    if (currentHangmanStage < MAX_STAGES)
      soundChannel = playResultSound(false);
    else
      endWord(false);
  }
}

bool Hangman::revealMatches(const std::string& label) {
  const std::string wanted = Unicode::toLower(label);
  bool matched = false;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    // Case is ignored in the match but kept in the display: the key "a" turns the blanks of "Anna"
    // into "A" and "a" at positions 0 and 3.
    if (Unicode::toLower(letters[i]) != wanted) continue;
    textFields[i]->setText(letters[i]);
    matched = true;
  }
  return matched;
}

bool Hangman::wordFound() const {
  // Compares what the blanks show rather than counting hits, so characters visible from the start
  // need no key press.
  for (std::size_t i = 0; i < letters.size(); ++i)
    if (Unicode::toLower(textFields[i]->text()) != Unicode::toLower(letters[i])) return false;
  return true;
}

void Hangman::endWord(bool won) {
  imageBox->getChildByName("bg_green")->setVisible(won);
  imageBox->getChildByName("bg_red")->setVisible(!won);
  fadeIn(*imageBox, PANEL_FADE_SECONDS);
  answer->setVisible(false);
  for (std::size_t key = 0; key < keyClips.size(); ++key) {
    setKeyEnabled(key, false);
    // Marking the keys as used, not just disabling them, keeps unfreezeKeyboard from reviving them
    // if a pop-up opens and closes before the next word.
    keysUsed[key] = true;
  }
  // A word without a recording leaves soundChannel as it was.
  if (auto recording = _gameAssetsLoader->getSoundByIndex(_wordIndex)) soundChannel = playSound(*recording);
  _tfCorrectAnswer->setVisible(true);
  convertArabicText(won ? WORD_WON : WORD_LOST);
  runTimer();
}

void Hangman::runTimer() {
  if (!myTimer) {
    // Runs once per start, and the reset below rearms it for the next word.
    myTimer = std::make_unique<platform::Timer>(NEXT_WAIT_MS, 1);
    myTimer->addEventListener(platform::TimerEvent::TIMER_COMPLETE, this, &Hangman::completeHandler);
  }
  myTimer->reset();
  myTimer->start();
}

void Hangman::completeHandler(platform::TimerEvent&) { btnNext->setVisible(true); }

void Hangman::fnNextClick(platform::MouseEvent&) {
  // Hidden at once, so a second press cannot skip the new word; it returns after that word has
  // ended.
  btnNext->setVisible(false);
  initiateRun();
}

void Hangman::resetGame() {
  currentHangmanStage = 0;
  refreshKeyboard();
}

void Hangman::refreshKeyboard() {
  for (std::size_t key = 0; key < keyClips.size(); ++key) {
    platform::Sprite& clip = *keyClips[key];
    clip.getChildByName("green")->setAlpha(0);
    clip.getChildByName("red")->setAlpha(0);
    keysUsed[key] = false;
    // Keys built or refreshed under a top-bar pop-up wait for it to close.
    setKeyEnabled(key, !_frozen);
  }
}

void Hangman::freezeKeyboard() {
  // Leaves keysUsed alone: unfreezeKeyboard relies on it to bring back only the keys not yet
  // pressed.
  for (std::size_t key = 0; key < keyClips.size(); ++key) setKeyEnabled(key, false);
}

void Hangman::unfreezeKeyboard() {
  for (std::size_t key = 0; key < keyClips.size(); ++key) setKeyEnabled(key, !keysUsed[key]);
}

void Hangman::setKeyEnabled(std::size_t key, bool enabled) {
  keyClips[key]->setMouseEnabled(enabled);
  keyClips[key]->setButtonMode(enabled);
}

void Hangman::convertArabicText(std::uint32_t colour) {
  platform::TextField& field = *_tfCorrectAnswer;
  platform::TextFormat format = field.defaultTextFormat();
  format.color = colour;
  // Two steps are needed: the default format applies to text set later, while setTextFormat
  // recolours the text already there. The latter leaves font and size unset, so they stay
  // unchanged.
  field.setDefaultTextFormat(format);
  field.setTextFormat(platform::TextFormat({}, {}, colour));
  // Shaping starts from _correctAnswer and not from the field's text, so repeated calls do not
  // shape text that was shaped before.
  if (shapesArabic()) field.setHtmlText(getArabicMobile(_correctAnswer, field, format));
}

void Hangman::fadeIn(platform::DisplayObject& target, double seconds) {
  platform::TweenOptions options;
  // Ties the tween to _motion, through which dispose can end it.
  options.owner = &_motion;
  platform::Tween::to(target, seconds, {{"alpha", 1.0}}, options);
}

std::shared_ptr<platform::TextField> Hangman::createDetailedTextField(const std::string& text, int size, double width,
                                                                      double height, double x, double y) {
  auto field = std::make_shared<platform::TextField>();
  field->setDefaultTextFormat(
      platform::TextFormat(_game_font, size, BLACK, {}, platform::TextFormatAlign::CENTER));
  field->setEmbedFonts(_language != "arabic");
  field->setSelectable(false);
  field->setMouseEnabled(false);
  field->setWidth(width);
  field->setHeight(height);
  field->setX(x);
  field->setY(y);
  // Set last, so that the text takes on the default format given above.
  field->setText(text);
  return field;
}

std::shared_ptr<ButtonStrip> Hangman::addButton(const std::string& name, double width, const std::string& label) {
  auto button = ButtonStrip::centred(width);
  button->setName(name);
  button->addLabel(label, width,
                   platform::TextFormat(_chalk_font, NEXT_LABEL_SIZE, BLACK, {}, platform::TextFormatAlign::CENTER));
  return button;
}

std::shared_ptr<platform::Sprite> Hangman::drawEmptyBox(double width, double height, double corner,
                                                        std::uint32_t colour) {
  auto box = std::make_shared<platform::Sprite>();
  box->graphics().beginFill(colour);
  // drawRoundRect takes the full width and height of the corner ellipse, hence the doubling: a
  // radius of 25 is passed as 50.
  box->graphics().drawRoundRect(0, 0, width, height, 2 * corner, 2 * corner);
  box->graphics().endFill();
  return box;
}

std::shared_ptr<platform::Sprite> Hangman::drawEmptyWhiteBox(double width, double height, double corner) {
  return drawEmptyBox(width, height, corner, WHITE);
}

void Hangman::getPictureBox(platform::Sprite& panel) {
  auto picture = std::make_shared<platform::Bitmap>(nullptr, true);
  // initiateRun finds the bitmap by this name and casts it to Bitmap, so the name and the type
  // must stay as they are.
  picture->setName("content");
  panel.addChild(std::move(picture));
}
