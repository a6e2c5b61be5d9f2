#include "games/spelling/Labelling.h"

#include <algorithm>

#include "activity/CorvessaAssetsLoader.h"
#include "activity/Logger.h"
#include "activity/PackagedPicture.h"
#include "activity/Random.h"
#include "activity/VisualUtils.h"
#include "games/spelling/keyboard/KeyboardLayout.h"
#include "games/spelling/keyboard/KeyboardManager.h"
#include "games/spelling/keyboard/KeyboardManagerSettingsDictation.h"
#include "platform/display/Bitmap.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/media/SoundChannel.h"
#include "platform/text/TextField.h"
#include "platform/text/Unicode.h"
#include "platform/time/Timer.h"
#include "platform/time/TimerEvent.h"

using platform::Unicode;

namespace {

constexpr const char* TITLE = "LABELLING";
constexpr const char* INSTRUCTIONS =
    "\nWrite the correct words or phrases beneath each of the pictures. When you are finished, click the check "
    "button to mark your answers. \n ";
constexpr const char* START_LABEL = "start";
constexpr const char* WIN_TITLE = " Well done!";
constexpr const char* WIN_BODY = "\nWell done! You labelled all of the images correctly. \n ";
constexpr const char* PLAY_AGAIN = "play again";
constexpr const char* CHECK_PICTURE = "common/btn_check.png";
constexpr const char* MASK_PICTURE = "common/mask.jpg";

constexpr int MAX_BOXES = Labelling::_rows * Labelling::_columns;

// The board: boxes, the fields' backgrounds and the fields under them.
constexpr double BOX_SIDE = 260, BOX_CORNER = 20, BOX_STEP_X = 280, BOX_STEP_Y = 330;
constexpr double INPUT_HEIGHT = 50, INPUT_CORNER = 20, INPUT_DY = 264;
constexpr double FIELD_DY = 270, FIELD_INSET = 8, FIELD_HEIGHT = 50;
constexpr int FIELD_SIZE = 28;

// The keys, and how the board zooms toward the field being typed.
constexpr double KEYBOARD_X = 0, KEYBOARD_X_FRENCH = -70, KEYBOARD_Y = 505;
constexpr double FRENCH_BACKDROP_X = 70, FRENCH_CLOSE_X = 1420;
constexpr double ZOOM = 1.2, KEYBOARD_Y_OFFSET = 420;
constexpr double MASK_Y = 75;

// The bottom-right cluster, under the second row's fields (which end at y 740): the check button
// (100 px at 0.92), the keyboard button (96 px) and the clock (120 x 92), left to right.
constexpr double CHECK_SCALE = 0.92, CHECK_X = 1094, CHECK_Y = 758;
constexpr double KEYBOARD_BUTTON_X = 1200, KEYBOARD_BUTTON_Y = 756;
constexpr double CLOCK_X = 1310, CLOCK_Y = 760;
constexpr double CHECK_DIM = 0.1;

// The log field the framework's logger writes to.
constexpr double LOG_SIDE = 400;

// The row of `layout` (rows split at "NL") as a range of positions.
std::vector<std::pair<std::size_t, std::size_t>> rowsOf(const std::vector<std::string>& layout) {
  std::vector<std::pair<std::size_t, std::size_t>> rows;
  std::size_t begin = 0;
  for (std::size_t i = 0; i <= layout.size(); ++i)
    if (i == layout.size() || layout[i] == KeyboardLayout::NEW_ROW) {
      rows.emplace_back(begin, i);
      begin = i + 1;
    }
  return rows;
}

}  // namespace

std::vector<std::string> Labelling::getKeysArray(const std::string& language) {
  std::vector<std::string> layout = KeyboardManagerSettingsDictation::getKeysArray(language);
  if (layout.empty()) return layout;
  const auto lastRow = rowsOf(layout).back();
  auto space = std::find(layout.begin() + lastRow.first, layout.begin() + lastRow.second, "Space");

  if (language == "arabic") {
    layout.insert(space + 1, KeyboardLayout::EMPTY_PITCH);
  } else if (language == "maori") {
    // The empty pitch after the one that follows Space becomes a hyphen.
    if (space + 2 < layout.begin() + lastRow.second) *(space + 2) = "-";
  } else if (language == "welsh") {
    layout.insert(layout.begin() + lastRow.first, KeyboardLayout::EMPTY_PITCH);
  } else if (language == "chinese_pinyin") {
    const auto rows = rowsOf(layout);
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
      if (row->first < row->second && layout[row->first] == KeyboardLayout::EMPTY_PITCH)
        layout.erase(layout.begin() + row->first);
  }
  return layout;
}

Labelling::Labelling(std::optional<std::string> topic, std::optional<std::string> language, AppCaller* app)
    : CorvessaActivity(std::move(topic), std::move(language), app) {
  auto log = std::make_shared<platform::TextField>();
  log->setWidth(LOG_SIDE);
  log->setHeight(LOG_SIDE);
  log->setBorder(true);
  log->setText("Logger ...");
  Logger::get_instance().setLogText(std::move(log));

  _komica_font = KOMICA_FONT;
  _chalk_font = isChinese() ? ARIAL_BOLD_FONT : CHALK_FONT;
  _game_font = _language == "arabic" || isChinese() ? ARIAL_BOLD_FONT : CHALK_FONT;

  _game_instructions = INSTRUCTIONS;
  _gameAssetsLoader->hasToLoadTopicSounds = false;
  _gameAssetsLoader->hasToLoadTopicImages = true;
  loadAssets("vocab.xml", "word", {"picture", "trans", "mot", "son"}, _game_font, TITLE);
}

Labelling::~Labelling() = default;

// ---- the framework's hooks ----

void Labelling::initGame() {
  vu = std::make_shared<VisualUtils>();
  setPopupAspect(POPUP_INSTRUCTIONS);
  setInstructionsText(START_LABEL);
  showPopUp();
  resetGame();
  activateTopBar(true);
}

void Labelling::startGame() {
  content_layer->setMouseEnabled(true);
  content_layer->setMouseChildren(true);
  resetGame();
  if (km) {
    km->setGameActivity(true);
  } else {
    km = std::make_unique<KeyboardManager>(*stage(), !wordsInDeviceFonts());
    km->scope().tieTo(&scope());
  }
  listenToStageKeys();
  initFishMascot();
  delay();
}

void Labelling::freeze(bool frozen) {
  _frozen = frozen;
  if (content_layer) {
    content_layer->setMouseEnabled(!frozen);
    content_layer->setMouseChildren(!frozen);
  }
  if (frozen) {
    // The clock exists from the first board on.
    if (timer) vu->stopTimer();
    if (soundChannel) soundChannel->stop();
    if (km) km->freezeKeyboard();
  } else {
    if (timer) vu->startTimer();
    if (km) {
      km->unfreezeKeyboard();
      // The keyboard hears the keys again after every other listener: the game's Tab listener
      // goes back behind it.
      listenToStageKeys();
    }
  }
}

void Labelling::dispose() {
  CorvessaActivity::dispose();
  if (_myTimer) {
    _myTimer->stop();
    _myTimer->removeEventListener(platform::TimerEvent::TIMER, this, &Labelling::timerListener);
    _myTimer.reset();
  }
  if (km) {
    km->removeEventListener(KeyboardManager::TEXT_CHANGE_EVENT, this, &Labelling::onTextChange);
    km->removeEventListener(KeyboardManager::KEYBOARD_HIDING_EVENT, this, &Labelling::onKeyboardHiding);
    km->removeEventListener(KeyboardManager::KEYBOARD_HIDDEN_EVENT, this, &Labelling::onKeyboardHidden);
    km->removeEventListener(KeyboardManager::TAB_KEY_PRESSED, this, &Labelling::onTabKeyPressed);
  }
  boxesListen(false);
  if (btn_check) btn_check->removeEventListener(platform::MouseEvent::CLICK, this, &Labelling::gotoCheck);
  if (timer) {
    vu->stopTimer();
    vu->disposeTimer();
  }
  if (platform::Stage* s = stage()) s->removeEventListener(platform::KeyboardEvent::KEY_DOWN, this, &Labelling::keyDown);
  if (km) km->disposeKeyboard();
  if (soundChannel) soundChannel->stop();
}

// ---- a game ----

platform::TextField* Labelling::field(int k) const {
  return dynamic_cast<platform::TextField*>(_textFieldsContainers.at(k)->getChildByName("tf"));
}

void Labelling::listenToStageKeys() {
  platform::Stage* s = stage();
  if (!s) return;
  s->removeEventListener(platform::KeyboardEvent::KEY_DOWN, this, &Labelling::keyDown);
  s->addEventListener(platform::KeyboardEvent::KEY_DOWN, this, &Labelling::keyDown);
}

void Labelling::resetGame() {
  if (timer) vu->resetTimer();
  setCheckActive(false);
  if (km && km->getKeyboard()) km->hideKeyboard();
}

void Labelling::delay() {
  _myTimer = std::make_unique<platform::Timer>(START_DELAY_MS);
  _myTimer->addEventListener(platform::TimerEvent::TIMER, this, &Labelling::timerListener);
  _myTimer->start();
}

void Labelling::timerListener(platform::TimerEvent&) {
  _myTimer->stop();
  main();
}

void Labelling::main() {
  std::shared_ptr<platform::Sprite> keys;
  if (!_built) {
    auto check = std::make_shared<platform::Sprite>();
    check->setName("btn_check");
    vu->createButton(*check, CHECK_PICTURE, CHECK_PICTURE, CHECK_PICTURE, CHECK_X, CHECK_Y, false, CHECK_DIM);
    check->setScaleX(CHECK_SCALE);
    check->setScaleY(CHECK_SCALE);
    check->setMouseChildren(false);
    btn_check = content_layer->addChild(std::move(check));

    auto clock = vu->createTimer();
    clock->setName("timer");
    clock->setX(CLOCK_X);
    clock->setY(CLOCK_Y);
    timer = content_layer->addChild(std::move(clock));
  } else {
    vu->startTimer();
  }
  // A pop-up opened during the start delay keeps the clock still.
  if (_frozen) vu->stopTimer();

  if (!_built) {
    km->setTextFitting(true);
    km->setKeyboardYOffset(KEYBOARD_Y_OFFSET);
    auto button = km->createKeyboardButton(KEYBOARD_BUTTON_X, KEYBOARD_BUTTON_Y);
    button->setName("keyboard_button");
    keyboardButton = content_layer->addChild(std::move(button));

    keys = std::make_shared<platform::Sprite>();
    keys->setName("keyboard");
    keys->setX(KEYBOARD_X);
    keys->setY(KEYBOARD_Y);
    km->createKeyboard(*keys, getKeysArray(_language), _chalk_font, true, true, true, true);
    if (_language == "french") {
      keys->setX(KEYBOARD_X_FRENCH);
      if (auto* backdrop = keys->getChildByName("bgBmp")) backdrop->setX(FRENCH_BACKDROP_X);
      if (auto* close = keys->getChildByName("closeBtn")) close->setX(FRENCH_CLOSE_X);
    }
    auto zooming = std::make_shared<platform::Sprite>();
    zooming->setName("zoomingContainer");
    zoomingContainer = content_layer->addChild(std::move(zooming));
  }

  initBoxes();

  if (!_built) {
    km->detectIfMobile();
    if (IS_MOBILE_APP) km->_isMobile = true;

    km->declareZoomingContainer(*zoomingContainer);
    auto mask = std::make_shared<platform::Bitmap>(PackagedPicture::load(MASK_PICTURE));
    mask->setName("zoomMask");
    mask->setY(MASK_Y);
    zoomMask = content_layer->addChild(std::move(mask));
    zoomingContainer->setMask(zoomMask);
    keyboard = content_layer->addChild(std::move(keys));
    km->declareKeyboardContainer(*content_layer);

    km->setZoomingAndMovement(ZOOM, true);
    km->setKeyboardVisibility(true);

    km->addEventListener(KeyboardManager::TEXT_CHANGE_EVENT, this, &Labelling::onTextChange);
    km->addEventListener(KeyboardManager::KEYBOARD_HIDING_EVENT, this, &Labelling::onKeyboardHiding);
    km->addEventListener(KeyboardManager::KEYBOARD_HIDDEN_EVENT, this, &Labelling::onKeyboardHidden);
    km->addEventListener(KeyboardManager::TAB_KEY_PRESSED, this, &Labelling::onTabKeyPressed);
  }
  _built = true;
}

void Labelling::initBoxes() {
  boxesListen(false);
  for (auto* list : {&_boxes, &_targets, &_textFieldsContainers})
    for (platform::Sprite* element : *list) zoomingContainer->removeChild(element);
  _boxes.clear();
  _targets.clear();
  _textFieldsContainers.clear();
  fieldsAreColored = false;

  std::vector<int> usable;
  for (int i = 0; i < _gameAssetsLoader->getVocabDataLenght(); ++i)
    if (!_gameAssetsLoader->getVocabData(i, "value").empty()) usable.push_back(i);
  const std::vector<int> order = Random::getRandomizedSequence(int(usable.size()), 0);
  arrIndexes.clear();
  for (int k = 0; k < int(order.size()) && k < MAX_BOXES; ++k) arrIndexes.push_back(usable[order[k]]);

  for (int k = 0; k < int(arrIndexes.size()); ++k) {
    const double x = offsetX + BOX_STEP_X * (k % _columns), y = offsetY + BOX_STEP_Y * (k / _columns);
    auto box = vu->drawEmptyBoxWithBlackOutline(BOX_SIDE, BOX_SIDE, BOX_CORNER);
    box->setName("box_" + std::to_string(k));
    box->setX(x);
    box->setY(y);
    box->setButtonMode(true);
    auto picture = _gameAssetsLoader->getTopicImageByIndex(arrIndexes[k]);
    picture->setName("content");
    picture->setSmoothing(true);
    picture->setX((BOX_SIDE - picture->width()) / 2);
    picture->setY((BOX_SIDE - picture->height()) / 2);
    box->addChild(std::move(picture));
    _boxes.push_back(zoomingContainer->addChild(std::move(box)));

    auto target = km->drawInputBackground(BOX_SIDE, INPUT_HEIGHT, INPUT_CORNER, true);
    target->setX(x);
    target->setY(y + INPUT_DY);
    _targets.push_back(zoomingContainer->addChild(std::move(target)));

    _textFieldsContainers.push_back(zoomingContainer->addChild(km->createInputTextField(
        "", FIELD_SIZE, x, y + FIELD_DY, BOX_SIDE - FIELD_INSET, FIELD_HEIGHT, _game_font, false)));
  }
  boxesListen(true);
}

void Labelling::boxesListen(bool on) {
  for (platform::Sprite* box : _boxes)
    if (on)
      box->addEventListener(platform::MouseEvent::CLICK, this, &Labelling::feFocusIn);
    else
      box->removeEventListener(platform::MouseEvent::CLICK, this, &Labelling::feFocusIn);
}

void Labelling::setCheckActive(bool on) {
  _checkActive = on;
  if (!btn_check) return;
  btn_check->setAlpha(on ? 1 : CHECK_DIM);
  btn_check->setButtonMode(on);
  if (on)
    btn_check->addEventListener(platform::MouseEvent::CLICK, this, &Labelling::gotoCheck);
  else
    btn_check->removeEventListener(platform::MouseEvent::CLICK, this, &Labelling::gotoCheck);
}

// ---- choosing and filling in ----

void Labelling::feFocusIn(platform::MouseEvent& event) {
  const auto found = std::find(_boxes.begin(), _boxes.end(), event.currentTarget());
  if (found == _boxes.end()) return;
  platform::TextField* chosen = field(int(found - _boxes.begin()));
  km->focusIn(*chosen);
  km->setActiveTextfield(chosen);
  if (km->keyboardIsVisible) km->setCaretPosition();
}

void Labelling::onTabKeyPressed(platform::Event&) { focusOnNext(); }

void Labelling::focusOnNext() {
  platform::TextField* active = km->getActiveTextfield();
  if (!active || _textFieldsContainers.empty()) return;
  int position = -1;
  for (int k = 0; k < int(_textFieldsContainers.size()); ++k)
    if (field(k) == active) position = k;
  km->focusIn(*field((position + 1) % int(_textFieldsContainers.size())));
}

void Labelling::keyDown(platform::KeyboardEvent& event) {
  if (event.keyCode == TAB_KEY) event.stopImmediatePropagation();
}

void Labelling::onKeyboardHiding(platform::Event&) { boxesListen(false); }

void Labelling::onKeyboardHidden(platform::Event&) { boxesListen(true); }

void Labelling::onTextChange(platform::Event&) {
  if (platform::TextField* active = km->getActiveTextfield()) shapeArabic(*active);
  int filled = 0;
  while (filled < int(_textFieldsContainers.size()) && !field(filled)->text().empty()) ++filled;
  if (filled > 0 && filled == int(_textFieldsContainers.size())) {
    setCheckActive(true);
    // The keyboard also reports a change when it only opens or moves on: the colours stay until
    // a text differs from the one marked.
    if (fieldsAreColored && typedTexts() != _markedTexts) {
      changeBackgroundsColors(false);
      fieldsAreColored = false;
    }
  } else {
    setCheckActive(false);
  }
}

// ---- marking ----

std::vector<std::string> Labelling::typedTexts() const {
  std::vector<std::string> texts;
  for (int k = 0; k < int(_textFieldsContainers.size()); ++k) texts.push_back(field(k)->text());
  return texts;
}

void Labelling::gotoCheck(platform::MouseEvent&) {
  _markedTexts = typedTexts();
  changeBackgroundsColors(true);
  fieldsAreColored = true;
}

void Labelling::changeBackgroundsColors(bool show) {
  numberOfCorrectAnswers = 0;
  for (int k = 0; k < int(_textFieldsContainers.size()); ++k) {
    platform::TextField& typed = *field(k);
    const std::string expected = Unicode::toLower(_gameAssetsLoader->getVocabData(arrIndexes[k], "value"));
    const bool right =
        shapesArabic()
            ? km->changeInputBackgroundColor(show, typed.text(), shapeArabicText(expected, typed), *_targets[k])
            : km->changeInputBackgroundColor(show, Unicode::toLower(typed.text()), expected, *_targets[k]);
    if (right) ++numberOfCorrectAnswers;
  }
  if (numberOfCorrectAnswers > 0 && numberOfCorrectAnswers == int(_textFieldsContainers.size())) {
    gameOver();
    return;
  }
  if (show) soundChannel = playResultSound(false);
}

void Labelling::gameOver() {
  soundChannel = playResultSound(true);
  content_layer->setMouseEnabled(false);
  content_layer->setMouseChildren(false);
  _is_game_over = true;
  vu->disposeTimer();
  km->setGameActivity(false);
  km->setActiveTextfield(nullptr);
  setPopupText(WIN_TITLE, WIN_BODY, PLAY_AGAIN, true, true, true);
}
