/*
 * Plays a spelling game as a series of runs on a board built at the first start and reused by
 * later games. startGame resets score and clock, main settles the number and order of the words,
 * and initiateRun presents one and waits for a check, Enter or a skip. A right check or a skip
 * starts a pause timer whose listener begins the next run or shows the result. runNr counts the
 * runs begun, and a non-null _myTimer2 means the current word is closed. initGame has to come
 * before startGame, as it creates vu, which buildBoard draws with.
 */
#include "games/spelling/Dictation.h"

#include <algorithm>

#include "activity/CorvessaAssetsLoader.h"
#include "activity/Random.h"
#include "activity/SpritesheetLoader.h"
#include "activity/Stopwatch.h"
#include "activity/VisualUtils.h"
#include "games/spelling/keyboard/KeyboardManager.h"
#include "games/spelling/keyboard/KeyboardManagerSettingsDictation.h"
#include "platform/display/Bitmap.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "platform/text/Unicode.h"
#include "platform/time/Timer.h"
#include "platform/time/TimerEvent.h"
#include "platform/tween/Tween.h"

using platform::Unicode;

namespace {

constexpr const char* TITLE = "DICTATION";
constexpr const char* SHEET = "dictation/img/dictation_assets";
constexpr const char* INSTRUCTIONS =
    "\nListen carefully to the words or phrases, and spell each one out before clicking the check button. \n ";
constexpr const char* START_LABEL = "start";
constexpr const char* RESULT_TITLE = " Game Over";
constexpr const char* RESULT_SCORE = "\nYour score: ";
constexpr const char* RESULT_TIME = "\nYour time: ";
constexpr const char* RESULT_END = "\n ";
constexpr const char* TRY_AGAIN = "try again";

constexpr std::uint32_t WHITE = 0xFFFFFF;

// The picture: its frame, and the box the picture is centred in, in the middle of the frame.
constexpr double FRAME_SIDE = 256, FRAME_CORNER = 20, FRAME_X = 597, FRAME_Y = 110;
constexpr double BOX_SIDE = 245;
constexpr double BOX_X = FRAME_X + (FRAME_SIDE - BOX_SIDE) / 2, BOX_Y = FRAME_Y + (FRAME_SIDE - BOX_SIDE) / 2;
constexpr double FRAME_SLIDE = 100, BOX_SLIDE = 50, SLIDE_SECONDS = 0.4;

// The typed field and its background, centred on it.
constexpr int FIELD_SIZE = 35;
constexpr double FIELD_X = 525, FIELD_Y = 425, FIELD_WIDTH = 400, FIELD_HEIGHT = 50;
constexpr double INPUT_WIDTH = 512, INPUT_HEIGHT = 60, INPUT_CORNER = 20;
// The background is larger than the field, so the halves are negative and move it left and up: 525
// + (400 - 512) / 2 = 469 and 425 + (50 - 60) / 2 = 420.
constexpr double INPUT_X = FIELD_X + (FIELD_WIDTH - INPUT_WIDTH) / 2, INPUT_Y = FIELD_Y + (FIELD_HEIGHT - INPUT_HEIGHT) / 2;
constexpr double FEEDBACK_FADE_SECONDS = 2;

// The keys, under the field.
constexpr double KEYBOARD_X = 0, KEYBOARD_X_FRENCH = -70, KEYBOARD_Y = 520;

// Left of the picture the clock, right of it the score; the run counter under the frame.
constexpr double CLOCK_X = 250, CLOCK_Y = 130;
constexpr int CLOCK_SIZE = 26;
constexpr double SCORE_X = 1040, SCORE_Y = 140, SCORE_SIDE = 142, SCORE_TEXT_HEIGHT = 46;
constexpr int SCORE_SIZE = 30;
constexpr double COUNTER_X = FRAME_X, COUNTER_Y = FRAME_Y + FRAME_SIDE + 6, COUNTER_WIDTH = 120, COUNTER_HEIGHT = 34;
constexpr int COUNTER_SIZE = 20;
// Dark enough to read on the light sea of the standalone game and on the shell's white page.
constexpr std::uint32_t COUNTER_COLOUR = 0x1F4E79;

// Listen beside the picture's lower right corner; check and skip right of the field.
constexpr double LISTEN_SCALE = 0.8, LISTEN_X = FRAME_X + FRAME_SIDE + 16, LISTEN_Y = FRAME_Y + FRAME_SIDE - 72;
constexpr double CHECK_SCALE = 0.7, CHECK_X = INPUT_X + INPUT_WIDTH + 16, CHECK_Y = INPUT_Y - 10;
constexpr double SKIP_SCALE = 0.7, SKIP_X = CHECK_X + 92, SKIP_Y = CHECK_Y;

}  // namespace

Dictation::Dictation(std::optional<std::string> topic, std::optional<std::string> language, AppCaller* app)
    : CorvessaActivity(std::move(topic), std::move(language), app) {
  _komica_font = KOMICA_FONT;
  // _chalk_font goes to createKeyboard, _game_font to loadAssets and the typed field. Arabic
  // switches just the second, Chinese both.
  _chalk_font = isChinese() ? ARIAL_BOLD_FONT : CHALK_FONT;
  _game_font = _language == "arabic" || isChinese() ? ARIAL_BOLD_FONT : CHALK_FONT;

  _game_instructions = INSTRUCTIONS;
  _gameAssetsLoader->hasToLoadTopicSounds = true;
  _gameAssetsLoader->hasToLoadTopicImages = true;
  loadAssets(std::nullopt, "", {}, _game_font, TITLE);

  sl = std::make_unique<SpritesheetLoader>();
  sl->scope().tieTo(&scope());
  sl->loadSpritesheet(SHEET, true);
}

Dictation::~Dictation() = default;

// ---- the framework's hooks ----

void Dictation::initGame() {
  vu = std::make_shared<VisualUtils>();
  setPopupAspect(POPUP_INSTRUCTIONS);
  setInstructionsText(START_LABEL);
  showPopUp();
  _score = 0;
  activateTopBar(true);
}

// Serves the first start and replays alike. gameOver turns the mouse off for content_layer, so it
// comes back on here. At the first start resetGame finds no clock or text fields yet; buildBoard
// starts and fills them itself.
void Dictation::startGame() {
  content_layer->setMouseEnabled(true);
  content_layer->setMouseChildren(true);
  initFishMascot();
  resetGame();
  main();
}

void Dictation::freeze(bool frozen) {
  _frozen = frozen;
  // Before the first start there is neither clock nor keyboard.
  if (!stopwatch || !km) return;
  if (frozen) {
    stopwatch->stop();
    km->freezeKeyboard();
    keyboard->setMouseChildren(false);
  } else {
    stopwatch->start();
    km->unfreezeKeyboard();
    keyboard->setMouseChildren(true);
    if (platform::Stage* s = stage()) s->setFocus(_activeTextField);
  }
}

// The null checks cover a game closed before its board was built. The key listener sits on the
// stage, not on this game's own layer, so it is taken off explicitly. A pending pause is dropped,
// or its listener would begin another run on a closed game.
void Dictation::dispose() {
  CorvessaActivity::dispose();
  _motion.release();
  if (platform::Stage* s = stage())
    s->removeEventListener(platform::KeyboardEvent::KEY_DOWN, this, &Dictation::waitForEnter);
  if (_myTimer2) {
    _myTimer2->stop();
    _myTimer2->removeEventListener(platform::TimerEvent::TIMER, this, &Dictation::timerListener2);
    _myTimer2.reset();
  }
  attachButtons(false);
  if (km) {
    km->removeEventListener(KeyboardManager::TEXT_CHANGE_EVENT, this, &Dictation::onTextChange);
    km->disposeKeyboard();
  }
  if (stopwatch) stopwatch->dispose();
  if (soundChannel) soundChannel->stop();
}

// ---- a game ----


bool Dictation::answering() const { return runNr > 0 && !_myTimer2 && !_frozen && !_is_game_over; }

// runNr is not reset here: after a finished game it equals runs(), and initiateRun takes that as
// the cue to shuffle again and begin at 0.
void Dictation::resetGame() {
  if (_tf_nr) _tf_nr->setText("");
  _score = 0;
  showScore();
  if (stopwatch) {
    stopwatch->reset();
    stopwatch->start();
  }
}

void Dictation::main() {
  // A topic of 6 words gives 6 runs, one of 40 gives 10. With an empty topic no run begins, and
  // the handlers' runNr tests make them do nothing.
  _runs = std::min(_gameAssetsLoader->getVocabDataLenght(), MAX_RUNS);
  arrInt = Random::getRandomizedSequence(runs(), 0);
  if (!km) {
    buildBoard();
    buildKeyboard();
  }
  attachButtons(true);
  if (runs() > 0) initiateRun();
  km->changeText();
}

// km comes first because it draws the input background. Later children lie above earlier ones, so
// that background goes in before buildKeyboard adds the field.
void Dictation::buildBoard() {
  km = std::make_unique<KeyboardManager>(*stage(), _language != "arabic");
  km->scope().tieTo(&scope());

  imageBg = content_layer->addChild(vu->drawEmptyBoxWithBlackOutline(FRAME_SIDE, FRAME_SIDE, FRAME_CORNER));
  imageBg->setName("imageBg");
  imageBg->setX(FRAME_X);
  imageBg->setY(FRAME_Y);
  imageBox = content_layer->addChild(std::make_shared<platform::Sprite>());
  imageBox->setName("imageBox");
  imageBox->setX(BOX_X);
  imageBox->setY(BOX_Y);
  imageBox->setMouseChildren(false);
  // An empty holder: initiateRun finds it by the name "content", casts it to Bitmap unchecked and
  // swaps its pixels, so name and type have to stay.
  auto content = std::make_shared<platform::Bitmap>(nullptr, true);
  content->setName("content");
  imageBox->addChild(std::move(content));

  _input_bg = content_layer->addChild(km->drawInputBackground(INPUT_WIDTH, INPUT_HEIGHT, INPUT_CORNER, true));
  _input_bg->setName("input_bg");
  _input_bg->setX(INPUT_X);
  _input_bg->setY(INPUT_Y);

  platform::TextFormat clockFormat(_komica_font, CLOCK_SIZE, WHITE);
  auto clock = std::make_shared<Stopwatch>(sl->getBitmap("time"), clockFormat);
  clock->setName("stopwatch");
  clock->setX(CLOCK_X);
  clock->setY(CLOCK_Y);
  stopwatch = content_layer->addChild(std::move(clock));
  stopwatch->start();

  auto scoreBack = sl->getBitmap("score_btn");
  scoreBack->setX(SCORE_X);
  scoreBack->setY(SCORE_Y);
  content_layer->addChild(std::move(scoreBack));
  auto score = std::make_shared<platform::TextField>();
  score->setName("score");
  score->setEmbedFonts(true);
  score->setSelectable(false);
  score->setMouseEnabled(false);
  score->setWidth(SCORE_SIDE);
  score->setHeight(SCORE_TEXT_HEIGHT);
  score->setX(SCORE_X);
  score->setY(SCORE_Y + (SCORE_SIDE - SCORE_TEXT_HEIGHT) / 2);
  score->setDefaultTextFormat(
      platform::TextFormat(_komica_font, SCORE_SIZE, WHITE, {}, platform::TextFormatAlign::CENTER));
  _tf_score = content_layer->addChild(std::move(score));
  showScore();

  auto counter = std::make_shared<platform::TextField>();
  counter->setName("run_counter");
  counter->setEmbedFonts(true);
  counter->setSelectable(false);
  counter->setMouseEnabled(false);
  counter->setWidth(COUNTER_WIDTH);
  counter->setHeight(COUNTER_HEIGHT);
  counter->setX(COUNTER_X);
  counter->setY(COUNTER_Y);
  counter->setDefaultTextFormat(
      platform::TextFormat(_komica_font, COUNTER_SIZE, COUNTER_COLOUR, {}, platform::TextFormatAlign::LEFT));
  _tf_nr = content_layer->addChild(std::move(counter));

  createButton(listen_btn, "listen_btn", LISTEN_SCALE, LISTEN_X, LISTEN_Y);
  createButton(skip_btn, "skip_btn", SKIP_SCALE, SKIP_X, SKIP_Y);
  createButton(check_btn, "enter_btn", CHECK_SCALE, CHECK_X, CHECK_Y);
}

// The face is scaled, not the sprite, so the button's own scale stays 1. With mouseChildren off,
// the sprite itself is the target of clicks on its face.
void Dictation::createButton(platform::Sprite*& button, const std::string& frame, double scale, double x, double y) {
  auto made = std::make_shared<platform::Sprite>();
  made->setName(frame);
  auto face = sl->getBitmap(frame, true);
  face->setScaleX(scale);
  face->setScaleY(scale);
  made->addChild(std::move(face));
  made->setButtonMode(true);
  made->setUseHandCursor(true);
  made->setMouseChildren(false);
  made->setX(x);
  made->setY(y);
  button = content_layer->addChild(std::move(made));
}

void Dictation::buildKeyboard() {
  km->setZoomingAndMovement(1, false);

  auto field = km->createInputTextField("", FIELD_SIZE, FIELD_X, FIELD_Y, FIELD_WIDTH, FIELD_HEIGHT, _game_font, false);
  platform::Sprite* holder = content_layer->addChild(std::move(field));
  _activeTextField = dynamic_cast<platform::TextField*>(holder->getChildByName("tf"));
  km->setActiveTextfield(_activeTextField);
  km->focusIn(*_activeTextField);

  auto keys = std::make_shared<platform::Sprite>();
  keys->setName("keyboard");
  keys->setX(_language == "french" ? KEYBOARD_X_FRENCH : KEYBOARD_X);
  keys->setY(KEYBOARD_Y);
  km->setTextFitting(true);
  km->createKeyboard(*keys, KeyboardManagerSettingsDictation::getKeysArray(_language), _chalk_font, false, false,
                     false, false);

  auto caretHolder = std::make_shared<platform::Sprite>();
  caretHolder->setName("caret_holder");
  _caretHolder = content_layer->addChild(std::move(caretHolder));
  km->declareZoomingContainer(*_caretHolder);
  keyboard = content_layer->addChild(std::move(keys));
  km->declareKeyboardContainer(*content_layer);

  km->setKeyboardVisibility(true);
  km->setGameActivity(true);
  km->resetButtons(true, true);
  km->openKeyboard();

  km->addEventListener(KeyboardManager::TEXT_CHANGE_EVENT, this, &Dictation::onTextChange);
  stage()->addEventListener(platform::KeyboardEvent::KEY_DOWN, this, &Dictation::waitForEnter);
}

// listen_btn stands for all three buttons, which buildBoard creates together. Skip is only
// detached here: initiateRun attaches it for each word, because fnSkip takes it off on use.
void Dictation::attachButtons(bool on) {
  if (!listen_btn) return;
  if (on) {
    listen_btn->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Dictation::fnListen);
    check_btn->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Dictation::fnCheck);
  } else {
    listen_btn->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Dictation::fnListen);
    check_btn->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Dictation::fnCheck);
    skip_btn->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Dictation::fnSkip);
  }
}

// runNr is a zero-based index until the end of this method and a count of runs begun afterwards:
// the first of 10 runs shows "1/10" and leaves runNr at 1.
void Dictation::initiateRun() {
  skip_btn->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Dictation::fnSkip);
  if (runNr >= runs()) {
    arrInt = Random::getRandomizedSequence(runs(), 0);
    runNr = 0;
  }
  _tf_nr->setText(std::to_string(runNr + 1) + "/" + std::to_string(runs()));

  km->clearActiveTextfield();
  if (platform::Stage* s = stage()) s->setFocus(_activeTextField);

  const int entry = arrInt[runNr];
  if (auto sound = _gameAssetsLoader->getSoundByIndex(entry)) playSound(*sound);
  _picName = _gameAssetsLoader->getVocabData(entry, "value");
  km->setCaretPosition();

  auto* picture = static_cast<platform::Bitmap*>(imageBox->getChildByName("content"));
  auto shown = _gameAssetsLoader->getTopicImageByIndex(entry);
  // A word without a picture clears the previous one. The Bitmap is reused, so its scale returns
  // to 1 before its size is read: a 200 by 100 picture lands at 22.5, 72.5.
  picture->setBitmapData(shown ? shown->bitmapData() : nullptr);
  picture->setSmoothing(true);
  picture->setScaleX(1);
  picture->setScaleY(1);
  picture->setX((BOX_SIDE - picture->width()) / 2);
  picture->setY((BOX_SIDE - picture->height()) / 2);

  // The very first run appears in place. Later ones, a replay's first included, slide the frame
  // from 497 to 597 and the picture from 552.5 to 602.5 while it fades in.
  if (!gameStartedForTheFirstTime) {
    platform::TweenOptions options;
    options.owner = &_motion;
    imageBg->setX(FRAME_X - FRAME_SLIDE);
    imageBox->setX(BOX_X - BOX_SLIDE);
    imageBox->setAlpha(0);
    platform::Tween::to(*imageBg, SLIDE_SECONDS, {{"x", FRAME_X}}, options);
    platform::Tween::to(*imageBox, SLIDE_SECONDS, {{"x", BOX_X}, {"alpha", 1.0}}, options);
  }
  ++runNr;
  gameStartedForTheFirstTime = false;
}

// initiateRun has already advanced runNr, so the word on show is one back: in the third run runNr
// is 3 and the index 2.
void Dictation::playWord() {
  if (runNr <= 0) return;
  if (auto sound = _gameAssetsLoader->getSoundByIndex(arrInt[runNr - 1])) playSound(*sound);
}

void Dictation::fnListen(platform::MouseEvent&) { playWord(); }

// Scores the typed text but leaves showing the score to the caller. Lower-casing both sides lets
// "cat" match "Cat"; spaces are not trimmed. The expected word is shaped because onTextChange
// shapes the typed one, and the two could differ otherwise.
bool Dictation::checkAnswer() {
  const std::string typed = Unicode::toLower(_activeTextField->text());
  const std::string expected = shapeArabicText(Unicode::toLower(_picName), *_activeTextField);
  const bool right = expected == typed;

  _input_bg->getChildByName(right ? "bg_green" : "bg_red")->setAlpha(1);
  km->changeInputBackgroundColor(false, "", "", *_input_bg, FEEDBACK_FADE_SECONDS);
  // WRONG_POINTS is negative, so adding it takes points off; the score has no floor and can drop
  // below 0.
  _score += right ? RIGHT_POINTS : WRONG_POINTS;
  soundChannel = playResultSound(right);
  return right;
}

// A wrong answer starts no pause, so the same word stays open and may be checked again at 5 points
// a time: wrong, wrong, right gives -5 - 5 + 10 = 0.
void Dictation::check() {
  const bool right = checkAnswer();
  showScore();
  if (right) delay2();
}

void Dictation::fnCheck(platform::MouseEvent&) {
  if (_myTimer2 || runNr <= 0) return;
  check();
}

void Dictation::waitForEnter(platform::KeyboardEvent& event) {
  // answering also covers the frozen and finished states. Enter arrives through the stage, so
  // turning the mouse off in gameOver does not hold it back.
  if (event.keyCode != ENTER_KEY || !answering()) return;
  check();
}

// Scored as a check plus SKIP_POINTS: from 20 points, wrong or missing text gives 20 - 5 - 5 = 10,
// right text 20 + 10 - 5 = 25. Unlike a wrong check, it moves on in both cases.
void Dictation::fnSkip(platform::MouseEvent&) {
  if (_myTimer2 || runNr <= 0) return;
  skip_btn->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Dictation::fnSkip);
  checkAnswer();
  _score += SKIP_POINTS;
  showScore();
  delay2();
}

void Dictation::showScore() {
  if (_tf_score) _tf_score->setText(std::to_string(_score));
}

void Dictation::delay2() {
  _myTimer2 = std::make_unique<platform::Timer>(PAUSE_MS);
  _myTimer2->addEventListener(platform::TimerEvent::TIMER, this, &Dictation::timerListener2);
  _myTimer2->start();
}

void Dictation::timerListener2(platform::TimerEvent&) {
  _myTimer2->stop();
  // Cleared before the next step, since a run begun with _myTimer2 still set would refuse its
  // answers. With 10 runs, runNr is already 10 while the last word is answered, so its pause ends
  // in gameOver.
  _myTimer2.reset();
  if (runNr >= runs())
    gameOver();
  else
    initiateRun();
}

void Dictation::gameOver() {
  // The clock stops before its time is read for the result. With the mouse off, the board cannot
  // be clicked behind the pop-up until startGame turns it back on.
  stopwatch->stop();
  content_layer->setMouseEnabled(false);
  content_layer->setMouseChildren(false);
  _is_game_over = true;
  setPopupText(RESULT_TITLE,
               RESULT_SCORE + std::to_string(_score) + RESULT_TIME + stopwatch->getTimeString() + RESULT_END,
               TRY_AGAIN, true, true, true);
}

void Dictation::onTextChange(platform::Event&) { shapeArabic(*_activeTextField); }
