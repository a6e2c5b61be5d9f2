#include "games/spelling/JumbledWords.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "activity/CorvessaAssetsLoader.h"
#include "activity/GlobalSettings.h"
#include "activity/Logger.h"
#include "activity/PackagedPicture.h"
#include "activity/Random.h"
#include "activity/Scorer.h"
#include "activity/SpritesheetLoader.h"
#include "activity/Stopwatch.h"
#include "games/spelling/LetterButton.h"
#include "games/spelling/LetterClip.h"
#include "games/spelling/ListenButton.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormatAlign.h"
#include "platform/text/Unicode.h"
#include "platform/time/Timer.h"
#include "platform/time/TimerEvent.h"
#include "platform/tween/Tween.h"

namespace {

constexpr const char* TITLE = "JUMBLED WORDS";
constexpr const char* ASSETS_SHEET = "jumbledwords/img/_test_assets";
constexpr const char* LISTEN_FRAME = "listening_play_mc0000";
constexpr const char* LETTER_BUTTON_PICTURE = "jumbledwords/img/letter_button.png";
constexpr const char* NEXT_PICTURE = "jumbledwords/img/next_question.png";
constexpr const char* STOPWATCH_PICTURE = "jumbledwords/img/stopwatch.png";
constexpr const char* SCORER_PICTURE = "jumbledwords/img/scorerback.png";
constexpr const char* MAC_BROWSER = "mozilla/5.0 (macintosh";
constexpr std::uint32_t WHITE = 0xFFFFFF, BLACK = 0x000000;

constexpr double LETTER_SIZE = 36, CHINESE_LETTER_SIZE = 42;
constexpr double PHRASE_SIZE = 84, CHINESE_PHRASE_SIZE = 90;
constexpr double CLOCK_SIZE = 24, SCORE_SIZE = 36;
constexpr double CLOCK_TEXT_OFFSET = 4;
constexpr unsigned MAC_LETTER_OFFSET = 3;

// The board, on the 1450 x 860 stage under the 62-pixel top bar.
constexpr double SCORER_X = 20, SCORER_Y = 80;
constexpr double SCORE_TEXT_X = 90, SCORE_TEXT_Y = 25;
constexpr double STOPWATCH_RIGHT = 20, STOPWATCH_Y = 80;
constexpr double PICTURE_Y = 120;
constexpr double LISTEN_GAP = 20;
constexpr double ROWS_GAP = 40;
constexpr double BUTTONS_GAP = 40;
constexpr double BUTTON_ROW_GAP = 10;
constexpr double BUTTONS_START_X = 725, BUTTONS_START_Y = 430;
constexpr double NEXT_BELOW_BUTTONS = 40;
constexpr double PHRASE_WIDTH = 1450, PHRASE_HEIGHT = 200;
constexpr double LOGGER_SIDE = 400;

constexpr int RIGHT_POINTS = 10, WRONG_POINTS = -5;
constexpr double LOCK_MS = 500;
constexpr double NEXT_BUTTON_DELAY_MS = 800;
constexpr double WAVE_MS = 500;

constexpr double PICTURE_FADE_SECONDS = 0.75;
constexpr double ROW_SLIDE_SECONDS = 1.5;
constexpr platform::Elastic ROW_SWING = {1, 0.3};
constexpr double BUTTON_MOVE_SECONDS = 0.3;
constexpr double LISTEN_FADE_SECONDS = 0.5;
constexpr double PHRASE_FADE_SECONDS = 0.5;
constexpr double NEXT_SLIDE_SECONDS = 0.5;

const std::set<std::string> SHOWN_CHARACTERS = {".", ",", ":", ";", "'", "\"", " ", "-", "=", "+", "_",
                                                "?", "!", "£", "*", "&", "%", "^", "$", "(", ")"};
const std::set<std::string> BREAK_CHARACTERS = {".", ",", ":", ";", "'", "\"", " ", ")", "!", "?"};

// Welsh letters of two characters: the second character and the first it joins.
bool joinsWelsh(const std::string& token, const std::string& next) {
  if (next == "d" || next == "f" || next == "l") return token == next;
  if (next == "g") return token == "n";
  if (next == "h") return token == "c" || token == "p" || token == "t" || token == "r";
  return false;
}

platform::TextFormat format(const std::string& font, double size, std::uint32_t colour,
                            std::optional<platform::TextFormatAlign> align = std::nullopt) {
  platform::TextFormat f(font, size, colour);
  f.align = align;
  return f;
}

std::shared_ptr<platform::Sprite> holding(std::shared_ptr<platform::Bitmap> picture) {
  auto sprite = std::make_shared<platform::Sprite>();
  sprite->addChild(std::move(picture));
  return sprite;
}

}  // namespace

JumbledWords::JumbledWords(std::optional<std::string> topic, std::optional<std::string> language, AppCaller* app)
    : CorvessaActivity(std::move(topic), std::move(language), app) {
  letterClipTextFormat = format(CHALK_FONT, LETTER_SIZE, BLACK);
  letterButtonTextFormat = format(CHALK_FONT, LETTER_SIZE, WHITE);
  completePhraseFormat = format(KOMICA_FONT, PHRASE_SIZE, WHITE, platform::TextFormatAlign::CENTER);

  _game_instructions = "\nSpell out the words or phrases by clicking on the letters in order.\n ";
  _gameAssetsLoader->hasToLoadTopicImages = true;
  _gameAssetsLoader->hasToLoadTopicSounds = true;
  loadAssets(std::nullopt, "", {}, CHALK_FONT, TITLE);

  sl = std::make_unique<SpritesheetLoader>();
  sl->scope().tieTo(&scope());
  sl->loadSpritesheet(ASSETS_SHEET, true);

  auto log = std::make_shared<platform::TextField>();
  log->setWidth(LOGGER_SIDE);
  log->setHeight(LOGGER_SIDE);
  log->setBorder(true);
  log->setText("Logger ...");
  if (_SHOW_LOGGER) addChild(log);
  Logger::get_instance().setLogText(std::move(log));
}

JumbledWords::~JumbledWords() = default;

void JumbledWords::initGame() {
  initGraphics();
  std::string browser = GlobalSettings::get_instance()._browser_info_string;
  std::transform(browser.begin(), browser.end(), browser.begin(), [](unsigned char c) { return std::tolower(c); });
  if (browser.find(MAC_BROWSER) != std::string::npos) offsetY = MAC_LETTER_OFFSET;
  if (_language == "chinese_pinyin" || _language == "chinese_hanzi") {
    for (platform::TextFormat* f : {&letterClipTextFormat, &letterButtonTextFormat, &completePhraseFormat})
      f->font = ARIAL_BOLD_FONT;
    letterClipTextFormat.size = letterButtonTextFormat.size = CHINESE_LETTER_SIZE;
    completePhraseFormat.size = CHINESE_PHRASE_SIZE;
  }
  setPopupAspect(POPUP_INSTRUCTIONS);
  setInstructionsText();
  showPopUp();
  activateTopBar(true);
}

void JumbledWords::initGraphics() {
  auto next = holding(std::make_shared<platform::Bitmap>(PackagedPicture::load(NEXT_PICTURE), true));
  next->setName("next_question");
  next->setVisible(false);
  next->setButtonMode(true);
  next->setMouseChildren(false);
  nextQuestionButton = addChildAt(std::move(next), getChildIndex(content_layer) + 1);
  nextQuestionButton->addEventListener(platform::MouseEvent::CLICK, this, &JumbledWords::clickNextQuestion);

  listeningPlayGraphic = sl->getBitmap(LISTEN_FRAME);
  letterButtonBack = PackagedPicture::load(LETTER_BUTTON_PICTURE);

  nextQuestionButtonShowTimer = std::make_unique<platform::Timer>(NEXT_BUTTON_DELAY_MS, 1);
  nextQuestionButtonShowTimer->addEventListener(platform::TimerEvent::TIMER, this,
                                                &JumbledWords::nextQuestionButtonShow);
  _lockTimer = std::make_unique<platform::Timer>(LOCK_MS, 1);
  _lockTimer->addEventListener(platform::TimerEvent::TIMER, this, &JumbledWords::lockScreenTemporarilyComplete);

  auto turn = std::make_shared<platform::Sprite>();
  turn->setName("turn");
  _turnLayer = content_layer->addChild(std::move(turn));

  platform::TextFormat clockFormat = format(CHALK_FONT, CLOCK_SIZE, WHITE);
  auto clock = std::make_shared<Stopwatch>(
      std::make_shared<platform::Bitmap>(PackagedPicture::load(STOPWATCH_PICTURE), true), clockFormat,
      CLOCK_TEXT_OFFSET);
  clock->setName("stopwatch");
  stopwatch = content_layer->addChild(std::move(clock));
  stopwatch->setX(_STAGE_WIDTH - stopwatch->width() - STOPWATCH_RIGHT);
  stopwatch->setY(STOPWATCH_Y);

  auto badge = std::make_shared<Scorer>(
      std::make_shared<platform::Bitmap>(PackagedPicture::load(SCORER_PICTURE), true),
      format(CHALK_FONT, SCORE_SIZE, WHITE, platform::TextFormatAlign::CENTER),
      platform::Point(SCORE_TEXT_X, SCORE_TEXT_Y));
  badge->setName("scorer");
  scorer = content_layer->addChild(std::move(badge));
  scorer->setX(SCORER_X);
  scorer->setY(SCORER_Y);
}

void JumbledWords::startGame() {
  turnIndexes = Random::getRandomizedSequence(_gameAssetsLoader->getVocabDataLenght());
  currentTurn = 0;
  scorer->reset();
  stopwatch->reset();
  _clockRunning = _clockFrozen = false;
  // A topic without words leaves the board empty and the clock at "00:00".
  if (turnIndexes.empty()) return;
  displayTurn();
  startClock();
}

void JumbledWords::freeze(bool frozen) {
  if (!content_layer || !nextQuestionButton) return;
  content_layer->setMouseChildren(!frozen);
  nextQuestionButton->setMouseEnabled(!frozen);
  if (frozen && _clockRunning) {
    stopClock();
    _clockFrozen = true;
  } else if (!frozen && _clockFrozen) {
    _clockFrozen = false;
    startClock();
  }
}

void JumbledWords::dispose() {
  CorvessaActivity::dispose();
  _motion.release();
  nextQuestionButtonShowTimer.reset();
  _lockTimer.reset();
  if (mySoundChannel) mySoundChannel->stop();
  if (stopwatch) stopwatch->dispose();
  clearBoard();
  // The badge's count ends with the badge.
  if (scorer) content_layer->removeChild(scorer);
  scorer = nullptr;
}

// --- a word on the board ---

void JumbledWords::displayTurn() {
  clearBoard();
  currentTileIndex = 0;
  const int item = turnIndexes[currentTurn];
  const std::string word = _gameAssetsLoader->getVocabData(item, "value");

  addPicture();
  addListenButton();
  std::vector<std::shared_ptr<LetterButton>> made = addTileRows(lettersOf(word, _language));
  addCompletePhrase(word);
  placeRows();
  addLetterButtons(std::move(made));
  highlightLetterTile(tiles.empty() ? nullptr : tiles.front());

  if (tiles.empty()) wordComplete();
}

void JumbledWords::clearBoard() {
  if (_turnLayer) _turnLayer->removeChildren();
  tiles.clear();
  buttons.clear();
  rows.clear();
  _usedButtons.clear();
  imageSprite = nullptr;
  completePhrase = nullptr;
  playSoundButton = nullptr;
}

void JumbledWords::addPicture() {
  auto picture = _gameAssetsLoader->getTopicImageByIndex(turnIndexes[currentTurn]);
  if (!picture) picture = std::make_shared<platform::Bitmap>(nullptr, true);
  picture->setName("picture");
  imageSprite = _turnLayer->addChild(std::move(picture));
  imageSprite->setX((_STAGE_WIDTH - imageSprite->width()) / 2);
  imageSprite->setY(PICTURE_Y);
  imageSprite->setAlpha(0);
  platform::TweenOptions options;
  options.owner = &_motion;
  platform::Tween::to(*imageSprite, PICTURE_FADE_SECONDS, {{"alpha", 1.0}}, options);
}

void JumbledWords::addListenButton() {
  auto picture = std::make_shared<platform::Bitmap>(listeningPlayGraphic->bitmapData(), true);
  auto button = std::make_shared<ListenButton>(std::move(picture));
  button->setName("listen");
  button->setVisible(false);
  button->setX(imageSprite->x() + imageSprite->width() + LISTEN_GAP);
  button->setY(imageSprite->y() + (imageSprite->height() - button->height()) / 2);
  playSoundButton = _turnLayer->addChild(std::move(button));
  playSoundButton->addEventListener(platform::MouseEvent::CLICK, this, &JumbledWords::clickPlaySoundButton);
}

// Tiles go left to right; after a shown character the row ends unless a place to break lies
// within reach ahead, so that rows never break inside a run of letters.
std::vector<std::shared_ptr<LetterButton>> JumbledWords::addTileRows(const std::vector<std::string>& letters) {
  const bool embed = embedsLetters();
  std::vector<std::shared_ptr<LetterButton>> made;
  std::vector<LetterClip*> clips;
  auto newRow = [this] {
    auto fresh = std::make_shared<platform::Sprite>();
    fresh->setName("row_" + std::to_string(rows.size()));
    rows.push_back(_turnLayer->addChild(std::move(fresh)));
    return rows.back();
  };
  platform::Sprite* row = newRow();
  double x = 0;
  const int count = static_cast<int>(letters.size());
  for (int i = 0; i < count; ++i) {
    const std::string& letter = letters[i];
    auto clip = std::make_shared<LetterClip>(letter, letterClipTextFormat, TILE_WIDTH, TILE_HEIGHT, offsetY,
                                             LetterClip::GLOW_COLOUR, embed);
    const bool shown = isShownCharacter(letter);
    if (shown) {
      clip->hideBackground();
    } else {
      clip->hideLetter();
      tiles.push_back(clip.get());
      made.push_back(std::make_shared<LetterButton>(letterButtonBack, letter, letterButtonTextFormat, offsetY, embed));
    }
    clip->setX(x);
    clips.push_back(row->addChild(std::move(clip)));
    x += TILE_PITCH;

    if (!shown || i == count - 1) continue;
    bool roomToBreakAhead = false;
    for (int j = i + 1; j < count && x + (j - i - 1) * TILE_PITCH < ROW_LOOK_AHEAD; ++j) {
      if (isBreakCharacter(letters[j]) || j == count - 1) {
        roomToBreakAhead = true;
        break;
      }
    }
    if (roomToBreakAhead) continue;
    closeRow(clips);
    row = newRow();
    x = 0;
  }
  closeRow(clips);
  return made;
}

void JumbledWords::closeRow(std::vector<LetterClip*>& clips) {
  if (_language == "arabic") reverseLetters(clips);
  clips.clear();
}

void JumbledWords::reverseLetters(const std::vector<LetterClip*>& clips) {
  const int m = static_cast<int>(clips.size());
  for (int k = 0; k < m; ++k) clips[k]->setX((m - 1 - k) * TILE_PITCH);
}

void JumbledWords::addCompletePhrase(const std::string& word) {
  auto phrase = std::make_shared<platform::TextField>();
  phrase->setName("complete_phrase");
  phrase->setSelectable(false);
  phrase->setEmbedFonts(false);
  phrase->setDefaultTextFormat(completePhraseFormat);
  phrase->setWidth(PHRASE_WIDTH);
  phrase->setHeight(PHRASE_HEIGHT);
  phrase->setText(word);
  shapeArabic(*phrase);
  phrase->setAlpha(0);
  completePhrase = _turnLayer->addChild(std::move(phrase));
}

void JumbledWords::placeRows() {
  const double top = imageSprite->y() + imageSprite->height() + ROWS_GAP;
  double heights = 0;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    platform::Sprite& row = *rows[k];
    row.setY(top + k * ROW_PITCH);
    row.setX(0);
    platform::TweenOptions options;
    options.owner = &_motion;
    options.ease = platform::Ease::ElasticOut;
    options.elastic = ROW_SWING;
    // Measured by its places, as a blank or a hidden letter has no width of its own.
    const double width = row.numChildren() * TILE_PITCH - (TILE_PITCH - TILE_WIDTH);
    platform::Tween::to(row, ROW_SLIDE_SECONDS, {{"x", CENTRE_X - width / 2}}, options);
    heights += TILE_HEIGHT;
  }
  completePhrase->setX(CENTRE_X - completePhrase->width() / 2);
  completePhrase->setY(top + heights / 2 - completePhrase->textHeight() / 2);
  letterButtonsTopMargin = rows.back()->y() + TILE_HEIGHT + BUTTONS_GAP;
}

void JumbledWords::addLetterButtons(std::vector<std::shared_ptr<LetterButton>> made) {
  for (int pick : Random::getRandomizedSequence(static_cast<int>(made.size()))) {
    auto& button = made[pick];
    button->setName("button_" + button->letter());
    button->setX(BUTTONS_START_X);
    button->setY(BUTTONS_START_Y);
    button->addEventListener(platform::MouseEvent::CLICK, this, &JumbledWords::clickLetterButton);
    buttons.push_back(_turnLayer->addChild(std::move(button)));
  }
  positionButtons();
}

// Rows of as many buttons as fit the buttons' width; a row that is not full is centred.
void JumbledWords::positionButtons() {
  if (buttons.empty()) return;
  const int count = static_cast<int>(buttons.size());
  // Measured by the picture: a tall letter's field may stand out of it.
  const double width = buttons.front()->picture->width();
  const double height = buttons.front()->picture->height();
  const int perRow = std::max(1, static_cast<int>(std::floor(BUTTONS_WIDTH / width)));
  const double pitch = BUTTONS_WIDTH / perRow;
  for (int i = 0; i < count; ++i) {
    LetterButton& button = *buttons[i];
    const int row = i / perRow;
    const int inRow = std::min(perRow, count - row * perRow);
    const double rowStart = inRow < perRow ? CENTRE_X - pitch * inRow / 2 : BUTTONS_LEFT;
    const double x = rowStart + (i % perRow) * pitch + pitch / 2 - width / 2;
    const double y = letterButtonsTopMargin + row * (height + BUTTON_ROW_GAP);
    platform::TweenOptions options;
    options.owner = &_motion;
    platform::Tween::to(button, BUTTON_MOVE_SECONDS, {{"x", x}, {"y", y}}, options);
  }
}

// --- playing ---

void JumbledWords::clickLetterButton(platform::MouseEvent& event) {
  auto* button = dynamic_cast<LetterButton*>(event.currentTarget());
  if (!button || currentTileIndex >= static_cast<int>(tiles.size())) return;
  lockScreenTemporarily();
  LetterClip& tile = *tiles[currentTileIndex];
  if (button->letter() != tile.letter()) {
    scorer->updateScore(WRONG_POINTS);
    button->shake();
    return;
  }
  removeLetterButton(button);
  scorer->updateScore(RIGHT_POINTS);
  tile.showLetter();
  ++currentTileIndex;
  if (currentTileIndex < static_cast<int>(tiles.size())) {
    highlightLetterTile(tiles[currentTileIndex]);
  } else {
    highlightLetterTile(nullptr);
    wordComplete();
  }
}

void JumbledWords::removeLetterButton(LetterButton* button) {
  auto found = std::find(buttons.begin(), buttons.end(), button);
  if (found == buttons.end()) return;
  buttons.erase(found);
  _usedButtons.push_back(_turnLayer->removeChild(button));
  positionButtons();
}

void JumbledWords::highlightLetterTile(LetterClip* tile) {
  for (LetterClip* each : tiles) each->selected(each == tile);
}

void JumbledWords::wordComplete() {
  playCurrentSound();
  playSoundButton->setVisible(true);
  playSoundButton->setAlpha(0);
  platform::TweenOptions options;
  options.owner = &_motion;
  platform::Tween::to(*playSoundButton, LISTEN_FADE_SECONDS, {{"alpha", 1.0}}, options);

  if (!tiles.empty()) {
    const double step = std::round(WAVE_MS / static_cast<double>(tiles.size()));
    for (std::size_t k = 0; k < tiles.size(); ++k) tiles[k]->green(true, k * step, step);
  }
  nextQuestionButtonShowTimer->reset();
  nextQuestionButtonShowTimer->start();
}

void JumbledWords::playCurrentSound() {
  if (mySoundChannel) mySoundChannel->stop();
  std::shared_ptr<platform::Sound> sound = _gameAssetsLoader->getSoundByIndex(turnIndexes[currentTurn]);
  if (sound) mySoundChannel = sound->play(scope());
}

void JumbledWords::clickPlaySoundButton(platform::MouseEvent&) { playCurrentSound(); }

void JumbledWords::nextQuestionButtonShow(platform::TimerEvent&) {
  platform::TweenOptions options;
  options.owner = &_motion;
  if (_language == "arabic") {
    for (LetterClip* tile : tiles) platform::Tween::to(*tile, PHRASE_FADE_SECONDS, {{"alpha", 0.0}}, options);
    completePhrase->setVisible(true);
    completePhrase->setAlpha(0);
    platform::Tween::to(*completePhrase, PHRASE_FADE_SECONDS, {{"alpha", 1.0}}, options);
  }
  nextQuestionButton->setVisible(true);
  nextQuestionButton->setX(-nextQuestionButton->width());
  nextQuestionButton->setY(letterButtonsTopMargin + NEXT_BELOW_BUTTONS);
  options.ease = platform::Ease::BounceOut;
  platform::Tween::to(*nextQuestionButton, NEXT_SLIDE_SECONDS,
                      {{"x", (_STAGE_WIDTH - nextQuestionButton->width()) / 2}}, options);
}

void JumbledWords::clickNextQuestion(platform::MouseEvent&) {
  platform::Tween::killTweenOf(*nextQuestionButton, "x");
  nextQuestionButton->setX(2 * _STAGE_WIDTH);
  nextQuestion();
}

void JumbledWords::nextQuestion() {
  ++currentTurn;
  if (currentTurn < static_cast<int>(turnIndexes.size())) {
    displayTurn();
    return;
  }
  stopClock();
  gameOver();
}

void JumbledWords::lockScreenTemporarily() {
  setMouseChildren(false);
  _lockTimer->reset();
  _lockTimer->start();
}

void JumbledWords::lockScreenTemporarilyComplete(platform::TimerEvent&) { setMouseChildren(true); }

void JumbledWords::gameOver() {
  setPopupText(" Well done!", "\nWell done! You spelt all of the words or phrases correctly. \n ", "play again");
}

void JumbledWords::startClock() {
  stopwatch->start();
  _clockRunning = true;
}

void JumbledWords::stopClock() {
  stopwatch->stop();
  _clockRunning = false;
}

bool JumbledWords::embedsLetters() const {
  return _language != "arabic" && _language != "chinese_pinyin" && _language != "chinese_hanzi";
}

// --- letters ---

std::vector<std::string> JumbledWords::lettersOf(const std::string& word, const std::string& language) {
  std::vector<std::string> letters;
  for (std::string& character : platform::Unicode::codePoints(word)) {
    if (language == "welsh" && !letters.empty() && joinsWelsh(letters.back(), character))
      letters.back() += character;
    else
      letters.push_back(std::move(character));
  }
  return letters;
}

bool JumbledWords::isShownCharacter(const std::string& letter) { return SHOWN_CHARACTERS.count(letter) > 0; }

bool JumbledWords::isBreakCharacter(const std::string& letter) { return BREAK_CHARACTERS.count(letter) > 0; }
