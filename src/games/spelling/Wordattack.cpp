/*
 * Runs a typing game in which picture boxes drop into a pit and go when their word is entered.
 * initGame() builds the board and wires the listeners, startGame() begins a round, and each tick
 * of _falling_timer either ends the round or adds a box. Enter, from the key or the button, leads
 * to checkText(), which hands over to rightWord() or wrongWord(). A vocabulary index links the
 * parts: it picks the picture, identifies the box and selects the word that removes it. _frozen,
 * _started, _is_game_over and _keysLive decide which of timer, frame step and keys are active.
 */
#include "games/spelling/Wordattack.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "activity/CorvessaAssetsLoader.h"
#include "activity/Logger.h"
#include "activity/Random.h"
#include "activity/SpritesheetLoader.h"
#include "games/spelling/GravityBox2D.h"
#include "games/spelling/keyboard/KeyboardManager.h"
#include "games/spelling/keyboard/KeyboardManagerSettingsWordattack.h"
#include "platform/display/Bitmap.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "platform/text/Unicode.h"
#include "platform/time/Timer.h"
#include "platform/time/TimerEvent.h"
#include "platform/tween/Tween.h"

namespace {

constexpr const char* TITLE = "WORDATTACK";
constexpr const char* SHEET = "wordattack/img/wordtetris_spritesheet";
constexpr const char* ARABIC = "arabic";
constexpr const char* RUSSIAN = "russian";

constexpr const char* INSTRUCTIONS = "\n Type the right word to destroy the boxes with the corresponding image. \n ";
constexpr const char* GAME_OVER_TITLE = " Game over!";
constexpr const char* TRY_AGAIN = "try again";

// Keys of the stage's key events.
constexpr std::uint32_t KEY_ENTER = 13, KEY_DOWN_ARROW = 40;

// The pit and its frame.
constexpr double PIT_WIDTH = 700, PIT_HEIGHT = 1200, BOX_SIZE = 150;
constexpr double PIT_X = 800, PIT_Y = 360;
constexpr double FRAME_X = 800, FRAME_Y = 90, FRAME_WIDTH = 635, FRAME_HEIGHT = 760;
constexpr double FRAME_LINE = 5, FRAME_FILL_ALPHA = 0.2, FRAME_CORNER_RADIUS = 20;

// The keyboard, the input plate with its overlays, the field and the Enter button.
constexpr double KEYBOARD_X = -50, KEYBOARD_Y = 320;
constexpr double ARABIC_KEYBOARD_X = -62, ARABIC_KEYBOARD_SCALE = 0.9;
constexpr double PLATE_X = 70, PLATE_Y = 250, PLATE_WIDTH = 600, PLATE_HEIGHT = 60, PLATE_CORNER_RADIUS = 10;
constexpr double FIELD_X = 70, FIELD_Y = 258, FIELD_WIDTH = 600, FIELD_HEIGHT = 50;
constexpr int FIELD_FONT_SIZE = 28;
constexpr double ENTER_X = 670, ENTER_Y = 310, ENTER_SCALE = 0.6, ENTER_DX = 70, ENTER_DY = -8;
constexpr double ENTER_PRESSED_SCALE = 0.8, ENTER_SPRING_SECONDS = 1;

// The score badge and its number.
constexpr double SCORER_CENTRE_X = 370, SCORER_Y = 90, SCORE_Y = 155, SCORE_HEIGHT = 100;
constexpr int SCORE_SIZE = 30;

// The Russian board: the pit and its frame smaller and further right, the keyboard lower.
constexpr double RUSSIAN_PIT_SCALE = 0.9, RUSSIAN_PIT_DX = 70, RUSSIAN_FRAME_DY = 30;
constexpr double RUSSIAN_KEYBOARD_X = -100, RUSSIAN_KEYBOARD_DY = 80, RUSSIAN_INPUT_DY = 50;

constexpr double FLASH_SECONDS = 0.25;
constexpr double FIRST_TICK_MS = 1000;

constexpr std::uint32_t WHITE = 0xFFFFFF, BLACK = 0x000000, GREEN = 0x00FF00, RED = 0xFF0000;

// The face of the log field the framework's logger writes to.
constexpr const char* LOG_FONT = "Arial";
constexpr int LOG_SIZE = 20;


// The frame's outline and fill; as the pit's clip the fill is opaque, since a mask lets through
// only as much of the pit as it covers.
void drawPitFrame(platform::Graphics& g, double fillAlpha = FRAME_FILL_ALPHA) {
  g.lineStyle(FRAME_LINE, WHITE);
  g.beginFill(BLACK, fillAlpha);
  g.drawRoundRect(0, 0, FRAME_WIDTH, FRAME_HEIGHT, 2 * FRAME_CORNER_RADIUS);
  g.endFill();
}

std::shared_ptr<platform::Sprite> plate(const std::string& name, std::uint32_t colour, double alpha) {
  auto shape = std::make_shared<platform::Sprite>();
  shape->setName(name);
  shape->graphics().beginFill(colour);
  shape->graphics().drawRoundRect(0, 0, PLATE_WIDTH, PLATE_HEIGHT, 2 * PLATE_CORNER_RADIUS);
  shape->graphics().endFill();
  shape->setX(PLATE_X);
  shape->setY(PLATE_Y);
  shape->setAlpha(alpha);
  return shape;
}

}  // namespace

Wordattack::Wordattack(std::optional<std::string> topic, std::optional<std::string> language, AppCaller* app)
    : CorvessaActivity(std::move(topic), std::move(language), app) {
  Logger::get_instance().setLogText(Logger::createDebugField(platform::TextFormat(LOG_FONT, LOG_SIZE)));

  _komica_font = KOMICA_FONT;
  _chalk_font = isChinese() ? ARIAL_BOLD_FONT : CHALK_FONT;
  _game_font = wordsInDeviceFonts() ? ARIAL_BOLD_FONT : CHALK_FONT;
  _game_instructions = INSTRUCTIONS;
  _gameAssetsLoader->hasToLoadTopicSounds = false;
  _gameAssetsLoader->hasToLoadTopicImages = true;

  loadAssets(std::nullopt, "", {}, _game_font, TITLE);
}

Wordattack::~Wordattack() = default;

// ---- the framework's hooks ----

void Wordattack::initGame() {
  // The keyboard hears the stage; an activity loads only while it is on one.
  if (!stage()) return;

  // The longest value of the topic sets the pace for all its words. A longest value of 16
  // characters means a start at 10000 ms and 50 ms less per right word; with 15 the pace stays at
  // 8000 and 200. Length is counted in characters, so letters of several bytes count once.
  int longest = 0;
  for (int i = 0; i < _gameAssetsLoader->getVocabDataLenght(); ++i)
    longest = std::max(longest, static_cast<int>(platform::Unicode::length(_gameAssetsLoader->getVocabData(i, "value"))));
  if (longest > LONG_VALUE) {
    START_DELAY = LONG_START_DELAY;
    DELAY_DECREMENT = LONG_DELAY_DECREMENT;
  }

  _gameSpritesheetLoader = std::make_unique<SpritesheetLoader>();
  _gameSpritesheetLoader->scope().tieTo(&scope());
  _gameSpritesheetLoader->loadSpritesheet(SHEET, true);
  initFirstClickSound(true);

  // The order matters twice: children added later lie on top, and each step uses what earlier ones
  // made. The keyboard must exist before its input field, the field before wireKeyboard(), and all
  // the pieces before moveForRussian() shifts them.
  buildPit();
  buildKeyboard();

  setPopupAspect(POPUP_INSTRUCTIONS);
  setInstructionsText();
  showPopUp();
  activateTopBar(true);
  content_layer->setVisible(false);
  setBoardTakesMouse(false);

  buildInput();
  wireKeyboard();
  buildScore();
  if (_language == RUSSIAN) moveForRussian();

  _keyboardManager->changeText();
  _falling_timer = std::make_unique<platform::Timer>(FIRST_TICK_MS);
  resetGame();
  _falling_timer->addEventListener(platform::TimerEvent::TIMER, this, &Wordattack::onFallingTimer);
  _enter_button->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Wordattack::onEnterButtonHandler);
  // Registered through _stageKeys because the stage does not belong to this activity; releasing
  // that scope in dispose() drops the listener.
  stage()->addEventListener(platform::KeyboardEvent::KEY_DOWN, _stageKeys, this, [this](platform::Event& event) {
    if (auto* key = dynamic_cast<platform::KeyboardEvent*>(&event)) onKeyboardHandler(*key);
  });
}

void Wordattack::startGame() {
  if (!_gravityBox) return;
  content_layer->setVisible(true);
  setBoardTakesMouse(true);
  _is_game_over = false;
  resetGame();
  _started = true;
  updateWorldRunning();
  // Drops the first box at once; the timer alone would leave the pit empty for a full START_DELAY,
  // 8 or 10 seconds.
  onFallingTimerTick();
  _falling_timer->start();
}

void Wordattack::freeze(bool frozen) {
  _frozen = frozen;
  if (!_gravityBox) return;
  setBoardTakesMouse(!frozen);
  // Closing a pop-up restarts the drops only during a round. Without the two tests, one closed
  // before the start or after the end would set boxes falling.
  if (frozen)
    _falling_timer->stop();
  else if (_started && !_is_game_over)
    _falling_timer->start();
  updateWorldRunning();
}

void Wordattack::dispose() {
  CorvessaActivity::dispose();
  // The scopes are released before the pit goes: the frame step dereferences _gravityBox unchecked
  // and the tween callbacks hold this, so neither may run later.
  _stageKeys.release();
  _frames.release();
  _frameListener = 0;
  _motion.release();
  if (_falling_timer) {
    _falling_timer->stop();
    _falling_timer->removeEventListener(platform::TimerEvent::TIMER, this, &Wordattack::onFallingTimer);
  }
  if (_enter_button)
    _enter_button->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Wordattack::onEnterButtonHandler);
  if (_keyboardManager) {
    _keyboardManager->removeEventListener(KeyboardManager::TEXT_CHANGE_EVENT, this, &Wordattack::onTextChange);
    _keyboardManager->disposeKeyboard();
  }
  // The pit's world, its boxes and its "+1" effects go with it.
  if (_gravityBox) {
    content_layer->removeChild(_gravityBox.get());
    _gravityBox.reset();
  }
}

// ---- the board ----

void Wordattack::buildPit() {
  auto frame = std::make_shared<platform::Sprite>();
  frame->setName("pit_frame");
  drawPitFrame(frame->graphics());
  frame->setX(FRAME_X);
  frame->setY(FRAME_Y);
  _pit_frame = content_layer->addChild(std::move(frame));

  // The mask needs a shape of its own, because the visible frame is only 0.2 opaque. Both have the
  // same outline and place; moving one alone would cut the pit off beside its frame.
  auto clip = std::make_shared<platform::Sprite>();
  clip->setName("clip");
  drawPitFrame(clip->graphics(), 1);
  clip->setX(FRAME_X);
  clip->setY(FRAME_Y);
  _clip = content_layer->addChild(std::move(clip));

  _gravityBox = std::make_shared<GravityBox2D>(PIT_WIDTH, PIT_HEIGHT, BOX_SIZE, false);
  _gravityBox->setName("pit");
  _gravityBox->setX(PIT_X);
  _gravityBox->setY(PIT_Y);
  _gravityBox->setPlusOneBitmapdata(_gameSpritesheetLoader->getBitmap("plusOne")->bitmapData());
  _gravityBox->setMask(_clip);
  content_layer->addChild(_gravityBox);
  _gravityBox->updateWorld();
}

void Wordattack::buildKeyboard() {
  _keyboardManager = std::make_unique<KeyboardManager>(*stage(), _language != ARABIC);
  _keyboardManager->scope().tieTo(&scope());
  _keyboardManager->setTextFitting(true);
  auto container = std::make_shared<platform::Sprite>();
  container->setName("keyboard");
  _keyboard_container = content_layer->addChild(std::move(container));
  _keyboardManager->createKeyboard(*_keyboard_container, KeyboardManagerSettingsWordattack::getSmallKeysArray(_language),
                                   _chalk_font, false, false, false, false);
  _keyboard_container->setY(KEYBOARD_Y);
  if (_language == ARABIC) {
    _keyboard_container->setX(ARABIC_KEYBOARD_X);
    _keyboard_container->setScaleX(ARABIC_KEYBOARD_SCALE);
    _keyboard_container->setScaleY(ARABIC_KEYBOARD_SCALE);
  } else {
    _keyboard_container->setX(KEYBOARD_X);
  }
}

void Wordattack::buildInput() {
  // Stacked so that the two flash overlays, invisible at alpha 0, lie over the white plate and
  // under the text, which stays on top while they flash.
  _input_plate = content_layer->addChild(plate("input_plate", WHITE, 1));
  _text_back_correct = content_layer->addChild(plate("bg_green", GREEN, 0));
  _text_back_wrong = content_layer->addChild(plate("bg_red", RED, 0));
  _input_holder = content_layer->addChild(_keyboardManager->createInputTextField(
      "", FIELD_FONT_SIZE, FIELD_X, FIELD_Y, FIELD_WIDTH, FIELD_HEIGHT, _game_font, false));
  // The field is looked up by name inside its holder; wireKeyboard() and resetGame() dereference
  // the result without a test, so the holder must contain a text field called tf.
  _inputText = dynamic_cast<platform::TextField*>(_input_holder->getChildByName("tf"));
}

void Wordattack::wireKeyboard() {
  KeyboardManager& keyboard = *_keyboardManager;
  keyboard.declareKeyboardContainer(*content_layer);
  keyboard.setKeyboardVisibility(true);
  keyboard.setGameActivity(true);
  keyboard.focusIn(*_inputText);
  keyboard.setActiveTextfield(_inputText);
  keyboard.setupStaticKeyboard();
  keyboard.addEventListener(KeyboardManager::TEXT_CHANGE_EVENT, this, &Wordattack::onTextChange);
}

void Wordattack::buildScore() {
  auto button = std::make_shared<platform::Sprite>();
  button->setName("enter_btn");
  auto arrow = _gameSpritesheetLoader->getBitmap("enter_btn");
  // Taken before scaling: the offsets below reckon with the full-size arrow, and sizes read after
  // setScaleX() would be smaller and move it.
  const double w = arrow->width(), h = arrow->height();
  arrow->setScaleX(ENTER_SCALE);
  arrow->setScaleY(ENTER_SCALE);
  arrow->setX(ENTER_DX - w / 2);
  arrow->setY(ENTER_DY - h / 2);
  button->addChild(std::move(arrow));
  button->setX(ENTER_X);
  button->setY(ENTER_Y);
  button->setButtonMode(true);
  button->setMouseChildren(false);
  _enter_button = content_layer->addChild(std::move(button));

  auto badge = _gameSpritesheetLoader->getBitmap("scorer");
  badge->setName("scorer");
  badge->setX(SCORER_CENTRE_X - badge->width() / 2);
  badge->setY(SCORER_Y);
  _scorer = content_layer->addChild(std::move(badge));

  auto score = std::make_shared<platform::TextField>();
  score->setName("score");
  score->setDefaultTextFormat(
      platform::TextFormat(_chalk_font, SCORE_SIZE, WHITE, {}, platform::TextFormatAlign::CENTER));
  score->setEmbedFonts(true);
  score->setWidth(_scorer->width());
  score->setHeight(SCORE_HEIGHT);
  score->setBorder(_TEXT_BORDERS_TESTING);
  score->setSelectable(false);
  score->setMouseEnabled(false);
  score->setX(_scorer->x());
  score->setY(SCORE_Y);
  score->setText("0");
  _score_text = content_layer->addChild(std::move(score));
}

void Wordattack::moveForRussian() {
  // Pit, frame and mask are scaled and moved together, since the mask has to keep matching the
  // frame. The shifts add to the current places, so a second call would move the pieces again: the
  // pit goes from x 800 to 870, the frame and mask from y 90 to 120.
  for (platform::DisplayObject* scaled : {static_cast<platform::DisplayObject*>(_gravityBox.get()),
                                          static_cast<platform::DisplayObject*>(_pit_frame),
                                          static_cast<platform::DisplayObject*>(_clip)}) {
    scaled->setScaleX(RUSSIAN_PIT_SCALE);
    scaled->setScaleY(RUSSIAN_PIT_SCALE);
    scaled->setX(scaled->x() + RUSSIAN_PIT_DX);
  }
  _pit_frame->setY(_pit_frame->y() + RUSSIAN_FRAME_DY);
  _clip->setY(_clip->y() + RUSSIAN_FRAME_DY);
  _keyboard_container->setX(RUSSIAN_KEYBOARD_X);
  _keyboard_container->setY(_keyboard_container->y() + RUSSIAN_KEYBOARD_DY);
  for (platform::DisplayObject* lowered :
       {static_cast<platform::DisplayObject*>(_input_plate), static_cast<platform::DisplayObject*>(_text_back_correct),
        static_cast<platform::DisplayObject*>(_text_back_wrong), static_cast<platform::DisplayObject*>(_enter_button),
        static_cast<platform::DisplayObject*>(_input_holder)})
    lowered->setY(lowered->y() + RUSSIAN_INPUT_DY);
}

void Wordattack::setBoardTakesMouse(bool on) {
  content_layer->setMouseEnabled(on);
  content_layer->setMouseChildren(on);
}

// ---- one game ----

void Wordattack::resetGame() {
  // Used by initGame() to prepare and by startGame() for each round, so starting the timer is left
  // to startGame(). The interval returns to START_DELAY, undoing the cuts of the last round.
  _gravityBox->removeAllBoxes();
  _current_delay = START_DELAY;
  _falling_timer->setDelay(_current_delay);
  _falling_timer->reset();
  _score = 0;
  _score_text->setText("0");
  KeyboardManager& keyboard = *_keyboardManager;
  // Undoes what gameOver() did to the keyboard: active again, thawed, with the focus on an empty
  // field.
  keyboard.clearActiveTextfield();
  keyboard.setGameActivity(true);
  keyboard.unfreezeKeyboard();
  keyboard.focusIn(*_inputText);
  keyboard.setActiveTextfield(_inputText);
  _keysLive = true;
}

void Wordattack::onFallingTimer(platform::TimerEvent&) { onFallingTimerTick(); }

void Wordattack::onFallingTimerTick() {
  // Nothing drops into a pit that a pop-up holds still.
  if (!_gravityBox || _frozen) return;
  // Tested before the drop, so the game ends at the tick after the stack grew too high. Smaller
  // values are higher: -10.5 ends the game, -10 exactly does not.
  if (_gravityBox->checkLimit(0) < LIMIT) {
    gameOver();
    return;
  }
  const int count = _gameAssetsLoader->getVocabDataLenght();
  if (count == 0) return;
  const int item = static_cast<int>(std::floor(Random::random() * count));
  // The index serves as the box's id; checkText() passes the same one to destroyBoxWithId().
  _gravityBox->addNewBox(item, _gameAssetsLoader->getTopicImageByIndex(item));
}

void Wordattack::updateWorldRunning() {
  // Acts only when the wanted state differs from the present one, with 0 meaning no listener, so
  // repeated calls don't register the step twice. gameOver() leaves _started set and so does not
  // stop the step by itself.
  const bool running = _started && !_frozen;
  if (running && !_frameListener) {
    _frameListener = platform::Runtime::instance().addFrameListener(_frames, [this] { onEnterFrameHandler(); });
  } else if (!running && _frameListener) {
    _frames.release();
    _frameListener = 0;
  }
}

void Wordattack::onEnterFrameHandler() { _gravityBox->updateWorld(); }

void Wordattack::gameOver() {
  setBoardTakesMouse(false);
  _is_game_over = true;
  _keyboardManager->setGameActivity(false);
  _keyboardManager->freezeKeyboard();
  _keysLive = false;

  const int count = _gameAssetsLoader->getVocabDataLenght();
  // The test for under 3 comes first and holds for any topic size. Halving by 2.0 keeps the
  // fraction: with 7 items the bar is 3.5, so 3 points is middling and 4 is well done. With 5
  // items the bar is 2.5 and the middle result can't occur.
  if (_score < 3)
    setPopupAspect(POPUP_BAD);
  else if (_score < count / 2.0)
    setPopupAspect(POPUP_NOTBAD);
  else
    setPopupAspect(POPUP_WELLDONE);

  _falling_timer->stop();
  setPopupText(GAME_OVER_TITLE, "\nYour score is\n " + std::to_string(_score) + "\n ", TRY_AGAIN, true, true);
}

// ---- judging a word ----

std::string Wordattack::cleanInputText() const {
  // Spaces are cut only at the end; those in front or between words count in the comparison, and a
  // field of nothing but spaces becomes empty.
  std::string typed = _inputText ? _inputText->text() : "";
  while (!typed.empty() && typed.back() == ' ') typed.pop_back();
  return typed;
}

void Wordattack::checkText() {
  if (!_gravityBox) return;
  const std::string typed = cleanInputText();
  for (int i = 0; i < _gameAssetsLoader->getVocabDataLenght(); ++i) {
    // onTextChange() shapes the field's Arabic text as it is typed, so the vocabulary's value goes
    // through shaping too before the exact comparison, which also minds upper and lower case.
    const std::string value = shapeArabicText(_gameAssetsLoader->getVocabData(i, "value"), *_inputText);
    if (typed != value) continue;
    // The first equal item decides, boxes or none.
    const int destroyed = _gravityBox->destroyBoxWithId(i);
    if (destroyed > 0) {
      rightWord(destroyed);
      return;
    }
    break;
  }
  wrongWord();
}

// Scores one point for each destroyed box but shortens the interval once per word: two boxes of
// one word give 2 points and a single cut.
void Wordattack::rightWord(int destroyed) {
  playCorrectSound();
  flash(*_text_back_correct, true);
  // The keyboard stays frozen until the green flash ends 0.25 s later, when activateKeysAfterWin()
  // empties the field and thaws it.
  _keyboardManager->freezeKeyboard();
  _score += destroyed;
  _score_text->setText(std::to_string(_score));
  // Compared before the cut, and both cuts divide the range evenly, so the interval lands on 2000
  // and stays: 30 words from 8000 in steps of 200, 160 from 10000 in steps of 50. An uneven step
  // would end a little below the floor.
  if (_current_delay > SHORTEST_DELAY) _current_delay -= DELAY_DECREMENT;
  _falling_timer->setDelay(_current_delay);
  // Starts the interval afresh, so the next box comes a full new delay after this word, not at the
  // old beat.
  _falling_timer->reset();
  _falling_timer->start();
  // A cleared pit gets its next box at once, which leaves the learner something to type.
  if (_gravityBox->boxesOnScreenCount() == 0) onFallingTimerTick();
}

void Wordattack::wrongWord() {
  playWrongSound();
  flash(*_text_back_wrong, false);
}

void Wordattack::flash(platform::Sprite& overlay, bool thenKeysBack) {
  overlay.setVisible(true);
  overlay.setAlpha(1);
  platform::TweenOptions options;
  // Ties the fade and its callback to _motion; dispose() releases that scope, so the lambda's this
  // is not used afterwards.
  options.owner = &_motion;
  if (thenKeysBack) options.onComplete = [this] { activateKeysAfterWin(); };
  platform::Tween::to(overlay, FLASH_SECONDS, {{"alpha", 0.0}}, options);
}

void Wordattack::activateKeysAfterWin() {
  // A game that ended meanwhile keeps its keyboard still until the next start.
  if (!_keysLive) return;
  _keyboardManager->clearActiveTextfield();
  _keyboardManager->unfreezeKeyboard();
  _keyboardManager->changeText();
}

// ---- input ----

void Wordattack::onKeyboardHandler(platform::KeyboardEvent& event) {
  // Under a top-bar pop-up nothing is judged: a box dropped then would hang behind it.
  if (_frozen || !_keysLive) return;
  if (event.keyCode == KEY_ENTER)
    checkText();
  else if (event.keyCode == KEY_DOWN_ARROW)
    _gravityBox->destroyBoxWithId(0);
}

void Wordattack::onEnterButtonHandler(platform::MouseEvent&) {
  _enter_button->setScaleX(ENTER_PRESSED_SCALE);
  _enter_button->setScaleY(ENTER_PRESSED_SCALE);
  platform::TweenOptions options;
  options.owner = &_motion;
  platform::Tween::to(*_enter_button, ENTER_SPRING_SECONDS, {{"scaleX", 1.0}, {"scaleY", 1.0}}, options);
  checkText();
}

// Needed after each change, because checkText() compares the field with shaped vocabulary.
void Wordattack::onTextChange(platform::Event&) { shapeArabic(*_inputText); }
