/*
 * Builds an on-screen keyboard from a token list and edits the active text field with it, from key
 * presses on screen and from the stage's key events alike. Both routes change the text through the
 * two halves cut at the caret, recut them with sliceTextField and end in changeText, which refits
 * the text, tells the listeners and places the caret. A keyboard has to be built first, and its
 * keys stay deaf until openKeyboard or setupStaticKeyboard. Stage keys type only while canWrite is
 * set, which changeText does and hideKeyboard undoes.
 */
#include "games/spelling/keyboard/KeyboardManager.h"

#include <glib.h>

#include <algorithm>
#include <numbers>
#include <sstream>

#include "activity/ButtonStrip.h"
#include "activity/TextUtils.h"
#include "games/spelling/keyboard/KeyboardLayout.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/FocusEvent.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/geom/Matrix.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "platform/text/Unicode.h"
#include "platform/time/Timer.h"
#include "platform/time/TimerEvent.h"
#include "platform/tween/Tween.h"

namespace {

constexpr const char* TAB = "Tab";
constexpr const char* PREV = "Prev";
constexpr const char* NEXT = "Next";
constexpr const char* BACKSPACE = "BackSpace";
constexpr const char* DELETE = "Delete";
constexpr const char* SPACE = "Space";
constexpr const char* CAPS_LOCK = "CapsLock";
// A layout token must match one of these exactly, case included, to act as a command. Spelled
// otherwise it becomes a regular key that types its own label.
constexpr const char* SPECIAL_KEYS[] = {TAB, PREV, NEXT, BACKSPACE, DELETE, SPACE, CAPS_LOCK};

// Key codes of the stage's keyboard events.
constexpr std::uint32_t KEY_BACKSPACE = 8, KEY_TAB = 9, KEY_SHIFT = 16, KEY_CAPS_LOCK = 20, KEY_SPACE = 32,
                        KEY_LEFT = 37, KEY_RIGHT = 39, KEY_DELETE = 46;

// Keys: a token of more than two characters widens its key; the space bar is six keys and a gap.
constexpr double WIDE_KEY_BASE = 30, WIDE_KEY_PER_CHARACTER = 20, SPACE_WIDTH = 372;
constexpr double LABEL_SIZE = 32, LABEL_HEIGHT = 60, LABEL_DROP = 5;
constexpr std::uint32_t BLACK = 0x000000, WHITE = 0xFFFFFF;
// The faces are drawn at twice their size on screen.
constexpr double FACE_SCALE = 2;
// In pixels of the doubled drawing, so a face stands 60 high on screen.
constexpr double FACE_HEIGHT = 120;

constexpr double BACKDROP_Y = -20, FAINT_BACKDROP_ALPHA = 0.1;
constexpr double CLOSE_BUTTON_X = 1350, CLOSE_BUTTON_Y = -5;

constexpr double CARET_WIDTH = 1, CARET_HEIGHT = 15;
constexpr double CARET_BLINK_MS = 500, HIDDEN_EVENT_MS = 500;
// The caret stands this far down the free height of the field.
constexpr double CARET_DROP = 0.3;
constexpr double TEXT_TOP = 10;
constexpr int FIT_STEPS = 30;

constexpr double RISE = 30, SHOW_SECONDS = 0.4, FLASH_SECONDS = 0.4, ZOOM_SECONDS = 0.4;
// The middle of the 1450-wide activity stage, where the zoom brings the field's middle.
constexpr double STAGE_MIDDLE_X = 725;
// Marks _x as not yet noted. declareZoomingContainer and hideKeyboard compare with it exactly.
constexpr double NO_HOME = -10000;

constexpr std::uint32_t FEEDBACK_RED = 0xFF4601, FEEDBACK_GREEN = 0xA8D330;
constexpr double GRADIENT_RIM = 4;

bool isSpecial(const std::string& token) {
  return std::find(std::begin(SPECIAL_KEYS), std::end(SPECIAL_KEYS), token) != std::end(SPECIAL_KEYS);
}

using platform::Unicode;

// The character a key typed, from the code in its key event.
std::string fromCodePoint(std::uint32_t code) {
  // g_unichar_to_utf8 writes at most six bytes and no terminator, so the string is built from the
  // count it returns.
  char bytes[6];
  return std::string(bytes, std::size_t(g_unichar_to_utf8(code, bytes)));
}

// Takes the half-open range from..to. An end past the last piece is cut off, and an empty range
// gives an empty string.
std::string joined(const std::vector<std::string>& pieces, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to && i < pieces.size(); ++i) out += pieces[i];
  return out;
}

// Hebrew, Arabic and their presentation forms.
bool isRightToLeft(const std::string& character) {
  const gunichar c = g_utf8_get_char(character.c_str());
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// The length is counted in characters, so an accented letter keeps the normal width, as does a
// token of two. "Tab" has 3 and gets 30 + 20 * 3 = 90; "BackSpace" has 9 and gets 210. "Space" is
// tested first, or it would come out at 130.
double keyWidthOf(const std::string& token, double keyWidth) {
  if (token == SPACE) return SPACE_WIDTH;
  const std::size_t length = Unicode::length(token);
  return length > 2 ? WIDE_KEY_BASE + WIDE_KEY_PER_CHARACTER * double(length) : keyWidth;
}

std::string decimalText(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Reads back the y that createInputTextField wrote into the holder's name with decimalText.
// std::stod throws on a name that does not begin with a number, and such a holder counts as 0.
double numberInName(const platform::DisplayObject& object) {
  try {
    return std::stod(object.name());
  } catch (...) {
    return 0;
  }
}

// The colour is filled opaque and the alpha set on the whole layer, so a tween of "alpha" can fade
// it in and out without drawing it again.
std::shared_ptr<platform::Sprite> roundRect(const std::string& name, double width, double height, double radius,
                                            std::uint32_t colour, double alpha) {
  auto layer = std::make_shared<platform::Sprite>();
  layer->setName(name);
  layer->graphics().beginFill(colour);
  layer->graphics().drawRoundRect(0, 0, width, height, radius, radius);
  layer->graphics().endFill();
  layer->setAlpha(alpha);
  return layer;
}

// The tweens started here are given _tweens as their owner, and disposeKeyboard releases that
// scope.
platform::TweenOptions ownedBy(const platform::Scope& owner, std::function<void()> onComplete = {}) {
  platform::TweenOptions options;
  options.owner = &owner;
  options.onComplete = std::move(onComplete);
  return options;
}

}  // namespace

// One key's parts as plain pointers; the sprite is held in _keys, so both lists are cleared
// together on a rebuild. The token keeps the lower-case form of a regular key while the label's
// text follows the case in force. "listening" is the gate for presses: the mouse listener stays
// attached and onKeyPress looks at this flag.
struct KeyboardManager::Key {
  platform::Sprite* sprite = nullptr;
  platform::Bitmap* green = nullptr;
  platform::Bitmap* red = nullptr;
  platform::TextField* label = nullptr;
  std::string token;
  bool special = false;
  bool listening = false;
};

KeyboardManager::KeyboardManager(platform::Stage& stage, bool embedFonts)
    : _embed_value(embedFonts),
      _closeBtn(std::make_shared<platform::Sprite>()),
      _helperInputTextField(std::make_shared<platform::TextField>()),
      _noZoomingContainer(std::make_shared<platform::Sprite>()) {
  _stage.hold(&stage);
  sl.loadSpritesheet(SPRITESHEET, true);
  myTmpTimer = std::make_unique<platform::Timer>(HIDDEN_EVENT_MS);
  myTmpTimer->addEventListener(platform::TimerEvent::TIMER, this, &KeyboardManager::onHiddenTimer);
  listenToStage();
}

KeyboardManager::~KeyboardManager() { disposeKeyboard(); }

// ---------------------------------------------------------------------------------------------
// Building

void KeyboardManager::createKeyboard(platform::Sprite& container, const std::vector<std::string>& layout,
                                     const std::string& font, bool canBeHidden, bool hideable, bool opaqueBackground,
                                     bool drawBackground) {
  _canBeHidden = canBeHidden;
  _hideKeyboard = hideable;
  // A rebuild begins by taking the listener off the old keys, while _keys still holds them. The
  // lists of plain pointers have to be emptied along with _keyStates, which owns what they point
  // to.
  for (const auto& key : _keys) key->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &KeyboardManager::onKeyPress);
  _keys.clear();
  _keyStates.clear();
  _regularKeys.clear();
  _lets.clear();
  _specialKeys.clear();
  _keyboard.hold(&container);

  if (drawBackground) {
    auto backdrop = sl.getBitmap("background");
    backdrop->setName("bgBmp");
    backdrop->setY(BACKDROP_Y);
    backdrop->setAlpha(opaqueBackground ? 1 : FAINT_BACKDROP_ALPHA);
    container.addChild(std::move(backdrop));
  }

  // An empty pitch moves on by one normal key and its gap, a half pitch by half of that. A real
  // key moves on by its own width, so whatever follows a wide key no longer lines up with the
  // pitches of the rows above.
  const double pitch = keyWidth + keyDistanceX;
  double x = keysOffsetX;
  int row = 0;
  for (const std::string& token : layout) {
    if (token == KeyboardLayout::NEW_ROW) {
      ++row;
      x = keysOffsetX;
    } else if (token == KeyboardLayout::EMPTY_PITCH) {
      x += pitch;
    } else if (token == KeyboardLayout::HALF_PITCH) {
      x += pitch / 2;
    } else {
      buildKey(token, font, x, row * (keyHeight + keyDistanceY));
      x += keyWidthOf(token, keyWidth) + keyDistanceX;
    }
  }
  // Leaves the new keys deaf and also hides their green and red faces, which buildKey puts opaque
  // on top of the yellow one.
  resetButtons(false, false);

  if (canBeHidden) {
    // The close button outlives a rebuild, so its picture goes in only once; position, listener
    // and parent are set on each build that can be hidden.
    if (_closeBtn->numChildren() == 0) {
      _closeBtn->addChild(sl.getBitmap("close_btn"));
      _closeBtn->setName("closeBtn");
      _closeBtn->setButtonMode(true);
      _closeBtn->setMouseChildren(false);
    }
    _closeBtn->setX(CLOSE_BUTTON_X);
    _closeBtn->setY(CLOSE_BUTTON_Y);
    _closeBtn->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &KeyboardManager::closeBtnClick);
    container.addChild(_closeBtn.get());
  }
  // A keyboard that starts hidden reports it at once, without the delay that hideKeyboard leaves
  // before the same event.
  if (hideable) {
    container.setVisible(false);
    platform::Event hidden(KEYBOARD_HIDDEN_EVENT);
    dispatchEvent(hidden);
  }

  // Each build makes a new helper field, and the old one has to leave its parent before the member
  // lets go of it. reportKeyDown and onHelperChange work through the member, so it must name the
  // field that is in the container.
  if (auto* parent = _helperInputTextField->parent()) parent->removeChild(_helperInputTextField.get());
  _helperInputTextField = std::make_shared<platform::TextField>();
  platform::TextField& helper = *_helperInputTextField;
  helper.setType(platform::TextFieldType::INPUT);
  helper.setWidth(1);
  helper.setHeight(1);
  helper.setSelectable(true);
  helper.setVisible(false);
  helper.setEmbedFonts(_embed_value);
  platform::TextFormat tiny(font, 1);
  helper.setDefaultTextFormat(tiny);
  helper.addEventListener(platform::Event::CHANGE, this, &KeyboardManager::onHelperChange);
  container.addChild(_helperInputTextField.get());
}

void KeyboardManager::buildKey(const std::string& token, const std::string& font, double x, double y) {
  const bool special = isSpecial(token);
  // Regular tokens are lowered, so a layout may be written in capitals: "A" shows and types "a"
  // until the case is switched. A command keeps its spelling, since specialKeys compares it with
  // the constants.
  const std::string shown = special ? token : Unicode::toLower(token);
  const double width = keyWidthOf(token, keyWidth);

  auto key = std::make_shared<platform::Sprite>();
  key->setMouseChildren(false);
  // The order of adding is the order of drawing: yellow at the bottom, the two feedback faces over
  // it, the label on top. A flash is therefore just a change of alpha on green or red.
  key->addChild(drawKeyBackground(width, "ky", "yellow"));
  auto* green = key->addChild(drawKeyBackground(width, "kg", "green"));
  auto* red = key->addChild(drawKeyBackground(width, "kr", "red"));
  auto label = createTextField(shown, LABEL_SIZE, font, width, LABEL_HEIGHT);
  label->setName("tx");
  label->setX(width / 2 - label->width() / 2);
  label->setY(keyHeight / 2.0 - label->height() / 2 + LABEL_DROP);
  auto* tx = key->addChild(std::move(label));
  key->setButtonMode(true);
  key->setX(x);
  key->setY(y);
  key->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &KeyboardManager::onKeyPress);

  auto state = std::make_unique<Key>();
  state->sprite = key.get();
  state->green = green;
  state->red = red;
  state->label = tx;
  state->token = shown;
  state->special = special;
  if (special) {
    _specialKeys.push_back(state.get());
  } else {
    _regularKeys.push_back(state.get());
    // _lets[i] belongs to _regularKeys[i]. swapUppercaseLowercase walks both with one index, so
    // they must grow and be cleared together.
    _lets.push_back(shown);
  }
  // Moving the unique_ptr does not move the Key, so the pointers stored above stay good, also when
  // _keyStates grows.
  _keyStates.push_back(std::move(state));
  _keyboard.get()->addChild(key.get());
  _keys.push_back(std::move(key));
}

// The left cap, the middle frame repeated across the strip and the right cap, composed once per
// face and width into one picture at twice the size and shown at half scale.
std::shared_ptr<platform::Bitmap> KeyboardManager::drawKeyBackground(double width, const std::string& prefix,
                                                                     const std::string& name) {
  // A first request finds an empty entry and fills it through the reference. A key 90 wide gets a
  // picture of 180 x 120 pixels, shown as 90 x 60. Keys of equal width share the pixels, while
  // each has its own Bitmap and so its own alpha.
  auto& pixels = _faces[{prefix, width}];
  if (!pixels) {
    auto strip = ButtonStrip::fromLeft(width, {sl.getBitmap(prefix + "_a"), sl.getBitmap(prefix + "_b"),
                                               sl.getBitmap(prefix + "_c")});
    pixels = std::make_shared<platform::BitmapData>(int(FACE_SCALE * width), int(FACE_HEIGHT), true, 0x00000000);
    platform::Matrix twice;
    twice.scale(FACE_SCALE, FACE_SCALE);
    pixels->draw(*strip, twice);
  }
  auto face = std::make_shared<platform::Bitmap>(pixels, true);
  face->setScaleX(1 / FACE_SCALE);
  face->setScaleY(1 / FACE_SCALE);
  face->setName(name);
  return face;
}

std::shared_ptr<platform::TextField> KeyboardManager::createTextField(const std::string& label, double size,
                                                                      const std::string& font, double width,
                                                                      double height) const {
  auto field = std::make_shared<platform::TextField>();
  field->setWidth(width);
  field->setHeight(height);
  field->setDefaultTextFormat(platform::TextFormat(font, size, BLACK, {}, platform::TextFormatAlign::CENTER));
  field->setSelectable(false);
  field->setMultiline(true);
  field->setWordWrap(true);
  field->setMouseEnabled(false);
  field->setEmbedFonts(_embed_value);
  field->setText(label);
  return field;
}

// The field is made at twice its size and font and put in a holder scaled by half: 300 wide
// becomes 600 inside and 300 on screen. Positions within the field are thus in doubled units,
// which setCaretPosition turns back. The height and font size are kept for the manager as a whole,
// so the last field created sets them for the fitting and the caret of all.
std::shared_ptr<platform::Sprite> KeyboardManager::createInputTextField(const std::string& text, int fontSize,
                                                                        double x, double y, double width,
                                                                        double height, const std::string& font,
                                                                        bool border) {
  _inputHeight = height;
  _initialFontSize = fontSize;
  auto field = std::make_shared<platform::TextField>();
  field->setName("tf");
  field->setWidth(2 * width);
  field->setHeight(2 * height);
  field->setBorder(border);
  field->setSelectable(false);
  field->setEmbedFonts(_embed_value);
  field->setDefaultTextFormat(
      platform::TextFormat(font, 2.0 * fontSize, BLACK, {}, platform::TextFormatAlign::CENTER));
  field->setText(text);
  field->addEventListener(platform::FocusEvent::FOCUS_IN, this, &KeyboardManager::feFocusIn);

  auto holder = std::make_shared<platform::Sprite>();
  // zoomToward reads the field's y from this name, so renaming the holder would change where the
  // zoom brings it.
  holder->setName(decimalText(y));
  holder->setX(x);
  holder->setY(y);
  holder->setScaleX(0.5);
  holder->setScaleY(0.5);
  holder->addChild(std::move(field));
  return holder;
}

// changeInputBackgroundColor finds the two overlays by the names given here. They lie above the
// white box and start at alpha 0, so neither shows before an answer is judged.
std::shared_ptr<platform::Sprite> KeyboardManager::drawInputBackground(double width, double height, double radius,
                                                                       bool gradientBorder, std::uint32_t colour) {
  auto background = std::make_shared<platform::Sprite>();
  auto bg = std::make_shared<platform::Sprite>();
  bg->setName("bg");
  platform::Graphics& g = bg->graphics();
  if (gradientBorder) {
    platform::Matrix downwards;
    downwards.createGradientBox(width, height, std::numbers::pi / 2);
    g.beginGradientFill(platform::GradientType::LINEAR, {colour, WHITE}, {1, 1}, {0, 255}, downwards);
    g.drawRoundRect(0, 0, width, height, radius, radius);
    // The white box covers the gradient except for a rim of 4 on each side: in a box 300 wide it
    // is 292 wide and starts at 4.
    g.beginFill(WHITE);
    g.drawRoundRect(GRADIENT_RIM, GRADIENT_RIM, width - 2 * GRADIENT_RIM, height - 2 * GRADIENT_RIM,
                    radius - GRADIENT_RIM, radius - GRADIENT_RIM);
  } else {
    g.beginFill(WHITE);
    g.drawRoundRect(0, 0, width, height, radius, radius);
  }
  g.endFill();
  background->addChild(std::move(bg));
  background->addChild(roundRect("bg_red", width, height, radius, FEEDBACK_RED, 0));
  background->addChild(roundRect("bg_green", width, height, radius, FEEDBACK_GREEN, 0));
  return background;
}

std::shared_ptr<platform::Sprite> KeyboardManager::createKeyboardButton(double x, double y) {
  auto button = std::make_shared<platform::Sprite>();
  button->addChild(sl.getBitmap("keyboard_button", true));
  button->setMouseChildren(false);
  button->setButtonMode(true);
  button->setX(x);
  button->setY(y);
  button->addEventListener(platform::MouseEvent::CLICK, this, &KeyboardManager::gotoKeyboard);
  _keyboardButton.hold(button.get());
  return button;
}

void KeyboardManager::declareZoomingContainer(platform::Sprite& container) {
  _zoomingContainer.hold(&container);
  // The resting place is noted from the first container only. One declared later, perhaps while
  // zoomed, does not replace it, and hideKeyboard returns to the first place.
  if (_x == NO_HOME) {
    _x = container.x();
    _y = container.y();
  }
  // The caret lives in the zooming container, so a new container needs a new caret.
  drawCaret();
}

void KeyboardManager::declareKeyboardContainer(platform::Sprite& container) { _keyboardContainer.hold(&container); }

// With no container held, a bare sprite takes its place, so the zoom and caret code can work on
// the result without a null test.
platform::Sprite& KeyboardManager::zoomingContainer() {
  auto* declared = _zoomingContainer.get();
  return declared ? *declared : *_noZoomingContainer;
}

// ---------------------------------------------------------------------------------------------
// Settings

void KeyboardManager::setZoomingAndMovement(double zoom, bool move) {
  _zoom = zoom;
  _move = move;
}
void KeyboardManager::setKeyboardYOffset(double y) { _keyboardYOffset = y; }
void KeyboardManager::setKeyboardVisibility(bool allowed) { _showKeyboard = allowed; }
void KeyboardManager::setGameActivity(bool active) { _gameIsActive = active; }
void KeyboardManager::setTextFitting(bool on) { _fitText = on; }
void KeyboardManager::setMaxInputLength(int n) { _maxInputLength = n; }
void KeyboardManager::setActiveTextfield(platform::TextField* field) { _activeTextfield.hold(field); }

bool KeyboardManager::detectIfMobile() {
  _isMobile = false;
  return false;
}

platform::TextField* KeyboardManager::getActiveTextfield() const { return _activeTextfield.get(); }
platform::Sprite* KeyboardManager::getKeyboard() const { return _keyboard.get(); }

// ---------------------------------------------------------------------------------------------
// The editor

void KeyboardManager::sliceTextField() {
  auto* field = _activeTextfield.get();
  const std::vector<std::string> characters = field ? Unicode::codePoints(field->text()) : std::vector<std::string>{};
  caretPosition = std::clamp(caretPosition, 0, int(characters.size()));
  slicedBeginning = joined(characters, 0, std::size_t(caretPosition));
  slicedEnd = joined(characters, std::size_t(caretPosition), characters.size());
}

// Needs an active field, which the callers test for, and halves that match its text, because the
// new text is built from them alone. "ho" and "se" with "u" give "hou" + "se" and caret 3. In a
// full field nothing changes. The callers recut the halves afterwards.
void KeyboardManager::insertAtCaret(const std::string& character) {
  auto* field = _activeTextfield.get();
  if (int(Unicode::length(field->text())) >= _maxInputLength) return;
  slicedBeginning += character;
  field->setText(slicedBeginning + slicedEnd);
  ++caretPosition;
}

// The key's listeners may rebuild the keyboard: what the key types is read before they run.
void KeyboardManager::keyClick(Key& key) {
  if (!_activeTextfield.get()) return;
  changeButtonColor("green", *key.sprite, false, false);
  const std::string shown = key.label->text();
  platform::Event keyEvent(KEY_EVENT);
  dispatchEvent(keyEvent);
  // Fetched again because a listener of the key event may have moved to another field or let go of
  // this one. From here on the key itself is not touched.
  auto* field = _activeTextfield.get();
  if (!field) return;
  // A full field skips the insertion, but the press still ends in changeText, so the change event
  // goes out even when the text is the same.
  if (int(Unicode::length(field->text())) < _maxInputLength) {
    insertAtCaret(shown);
    if (_fitText) placeTextVertically();
  }
  sliceTextField();
  changeText();
}

void KeyboardManager::specialKeyClick(Key& key) {
  if (!_activeTextfield.get()) return;
  // Copied before the event, as a rebuild in a listener would destroy the key. The sprite's
  // pointer is kept merely to be compared.
  const std::string token = key.token;
  const platform::Sprite* sprite = key.sprite;
  platform::Event keyEvent(KEY_EVENT);
  dispatchEvent(keyEvent);
  if (!_activeTextfield.get()) return;
  // Finds nothing if the keyboard was rebuilt meanwhile. Then no face is lit, but the command is
  // still carried out from the copied token.
  if (Key* still = keyOf(sprite)) {
    if (token == CAPS_LOCK)
      lightCapsLock(*still);
    else
      changeButtonColor("green", *still->sprite, false, false);
  }
  specialKeys(token);
  changeText();
}

// CapsLock stays lit while capitals are on; called before the case switches.
void KeyboardManager::lightCapsLock(Key& key) {
  if (isLowerCase)
    changeButtonColor("green", *key.sprite, false, true);
  else
    changeButtonColor("neutral", *key.sprite, false, false);
}

// Carries out a command on the text without lighting a key or sending the key event; both the
// screen and the stage route come here. BackSpace, Delete and Space write the field first and
// slice after, because sliceTextField reads the field's text.
void KeyboardManager::specialKeys(const std::string& name) {
  auto* field = _activeTextfield.get();
  if (!field) return;
  if (name == BACKSPACE) {
    if (slicedBeginning.empty()) return;
    // Split into code points so that a whole letter goes: removing one byte of "é" would leave
    // broken UTF-8. The caret steps back with it, or the new cut would fall one letter too far to
    // the right.
    std::vector<std::string> before = Unicode::codePoints(slicedBeginning);
    before.pop_back();
    slicedBeginning = joined(before, 0, before.size());
    field->setText(slicedBeginning + slicedEnd);
    --caretPosition;
    sliceTextField();
  } else if (name == DELETE) {
    if (slicedEnd.empty()) return;
    const std::vector<std::string> after = Unicode::codePoints(slicedEnd);
    // Drops the first code point behind the caret. The caret stays where it is, as nothing before
    // it has changed.
    slicedEnd = joined(after, 1, after.size());
    field->setText(slicedBeginning + slicedEnd);
    sliceTextField();
  } else if (name == PREV || name == NEXT) {
    if (name == PREV && caretPosition > 0) --caretPosition;
    if (name == NEXT && caretPosition < int(Unicode::length(field->text()))) ++caretPosition;
    sliceTextField();
    changeText();
  } else if (name == SPACE) {
    // Never first, never after a space, never past the limit.
    const std::string text = field->text();
    if (text.empty() || int(Unicode::length(text)) >= _maxInputLength || caretPosition == 0) return;
    // Comparing the last byte is enough: in UTF-8 no byte of a longer character equals a blank.
    if (!slicedBeginning.empty() && slicedBeginning.back() == ' ') return;
    insertAtCaret(" ");
    sliceTextField();
  } else if (name == CAPS_LOCK) {
    swapUppercaseLowercase();
  } else if (name == TAB) {
    // Tab edits nothing itself. A listener may make another field active, and the placing below
    // and the caller's changeText then apply to that one.
    platform::Event tab(TAB_KEY_PRESSED);
    dispatchEvent(tab);
    if (_fitText) placeTextVertically();
  }
}

// Changes the labels, and with them what the keys type, since keyClick reads the label; text
// already entered keeps its case. Lower case comes back from _lets rather than from lowering the
// capitals, so the original token returns exactly.
void KeyboardManager::swapUppercaseLowercase() {
  for (std::size_t i = 0; i < _regularKeys.size(); ++i)
    _regularKeys[i]->label->setText(isLowerCase ? Unicode::toUpper(_lets[i]) : _lets[i]);
  isLowerCase = !isLowerCase;
}

// Works in the doubled units inside the holder. With an input height of 60 and text 40 high, y is
// 10 + 30 - 20 = 20, which is 10 on screen.
void KeyboardManager::placeTextVertically() {
  auto* field = _activeTextfield.get();
  if (!field) return;
  field->setX(0);
  field->setY(TEXT_TOP + _inputHeight / 2 - field->textHeight() / 2);
}

// The common end of an edit or a change of focus. In an inactive game it does nothing at all: no
// event, no caret, and canWrite stays as it was.
void KeyboardManager::changeText() {
  if (!_gameIsActive) return;
  int size = _initialFontSize;
  // The fit starts from the doubled size the field was created with. Without a field the size
  // stays the plain one, which makes the scale below 1.
  if (auto* field = _activeTextfield.get()) size = int(TextUtils::fitTextInField(*field, FIT_STEPS, 2 * _initialFontSize));
  platform::Event change(TEXT_CHANGE_EVENT);
  dispatchEvent(change);
  // With a font size of 20 and a fitted size of 30 the caret is scaled by 1.5. The cast keeps the
  // fraction, and the test keeps a size of 0 out of the division.
  currentFontScale = _initialFontSize > 0 ? double(size) / _initialFontSize : 1;
  canWrite = true;
  // Comes after the event, so the caret is placed by the text and field as the listeners left
  // them.
  setCaretPosition();
}

// Places the caret in the coordinates of the holder's parent, so the caret's own parent has to
// share them. A field without a parent leaves the caret as it was.
void KeyboardManager::setCaretPosition() {
  auto* caret = _caret.get();
  if (!caret) return;
  if (!_gameIsActive) {
    caret->setVisible(false);
    return;
  }
  auto* field = _activeTextfield.get();
  platform::DisplayObjectContainer* holder = field ? field->parent() : nullptr;
  if (!holder) return;
  caret->setScaleX(currentFontScale);
  caret->setScaleY(currentFontScale);
  caret->setVisible(true);
  // With an input height of 60 and a caret 15 high, it stands 0.3 * 45 = 13.5 below the holder's
  // top.
  caret->setY(holder->y() + CARET_DROP * (_inputHeight - caret->height()));

  const std::vector<std::string> characters = Unicode::codePoints(field->text());
  // An empty field has no character to measure. The text is centred, so the first letter will
  // appear around the middle.
  if (characters.empty()) {
    caret->setX(holder->x() + holder->width() / 2);
    return;
  }
  // The edge of the character before the caret on its reading side (the left of an Arabic letter),
  // or the start of the first character when the caret is at 0.
  const int at = std::clamp(caretPosition, 0, int(characters.size()));
  // In "abc" a caret at 2 is measured on "b", index 1. At 0 there is no character before it, so
  // the first one is used.
  const int index = at == 0 ? 0 : at - 1;
  const auto box = field->getCharBoundaries(index);
  if (!box) {
    caret->setX(holder->x() + holder->width() / 2);
    return;
  }
  const bool rtl = isRightToLeft(characters[std::size_t(index)]);
  const bool startEdge = at == 0;
  // Left to right, the caret takes the right edge of the character before it, or the left edge of
  // the first at 0. Right to left both are swapped, which is what comparing the two flags does: an
  // Arabic letter before the caret gives its left edge, the first one at caret 0 its right.
  const double edge = (rtl != startEdge) ? box->left() : box->right();
  // The edge is in the field's doubled units: a holder at 100 with scale 0.5 and an edge at 60
  // puts the caret at 130.
  caret->setX(holder->x() + (field->x() + edge) * holder->scaleX());
}

// Empties the text and the halves without changeText: no event goes out, and the caret on screen
// moves only with the next placing.
void KeyboardManager::clearActiveTextfield() {
  auto* field = _activeTextfield.get();
  if (!field) return;
  field->setText("");
  caretPosition = 0;
  sliceTextField();
}

// Puts the caret behind the last character and zooms only if the keyboard is already open. That is
// why gotoKeyboard and feFocusIn call openKeyboard, where they do, before this. Drawing the caret
// is left to the changeText that follows in both.
void KeyboardManager::focusIn(platform::TextField& field) {
  _activeTextfield.hold(&field);
  caretPosition = int(Unicode::length(field.text()));
  sliceTextField();
  if (keyboardIsVisible) zoomToward(field);
}

void KeyboardManager::zoomToward(platform::TextField& field) {
  platform::Sprite& zooming = zoomingContainer();
  double x = zooming.x(), y = zooming.y();
  if (_move) {
    if (const auto* holder = field.parent()) {
      // Solves for the x that brings the field's middle to 725 once scaled. A holder at 400, 300
      // wide, with zoom 1.5 gives 725 - 600 - 225 = -100; its middle, 550, then lands at 550 * 1.5
      // - 100 = 725.
      x = STAGE_MIDDLE_X - holder->x() * _zoom - holder->width() * _zoom / 2;
      // Brings the field's top to _keyboardYOffset: with an offset of 200, a y of 100 and zoom 1.5
      // the container goes to 50.
      y = _keyboardYOffset - numberInName(*holder) * _zoom;
    }
  }
  zooming.setVisible(true);
  platform::Tween::to(zooming, ZOOM_SECONDS, {{"scaleX", _zoom}, {"scaleY", _zoom}, {"x", x}, {"y", y}},
                      ownedBy(_tweens));
  if (auto* caret = _caret.get()) {
    caret->setScaleX(currentFontScale);
    caret->setScaleY(currentFontScale);
  }
}

bool KeyboardManager::changeInputBackgroundColor(bool show, const std::string& typed, const std::string& expected,
                                                 platform::Sprite& background, double seconds) {
  auto* red = background.getChildByName("bg_red");
  auto* green = background.getChildByName("bg_green");
  // Hiding fades both overlays, as either may be showing. The false returned here says nothing
  // about the answer.
  if (!show) {
    for (auto* overlay : {red, green}) {
      if (!overlay) continue;
      overlay->setVisible(true);
      platform::Tween::to(*overlay, seconds, {{"alpha", 0}}, ownedBy(_tweens));
    }
    return false;
  }
  std::string answer = typed;
  // Drops one trailing blank, which the Space key can leave at the end. Beyond that the comparison
  // is exact, capitals included.
  if (!answer.empty() && answer.back() == ' ') answer.pop_back();
  const bool right = answer == expected;
  // Fades in one overlay and leaves the other as it is; a call with show false clears both.
  if (auto* overlay = right ? green : red) {
    overlay->setVisible(true);
    platform::Tween::to(*overlay, seconds, {{"alpha", 1}}, ownedBy(_tweens));
  }
  return right;
}

// ---------------------------------------------------------------------------------------------
// Showing

void KeyboardManager::openKeyboard() {
  if (!_showKeyboard) return;
  auto* keyboard = _keyboard.get();
  if (keyboard && _canBeHidden && !keyboardIsVisible) {
    // A rise still under way goes on toward the rest position it started from.
    if (!platform::Tween::isTweening(*keyboard)) {
      // With a rest position of 500 the rise starts at 530. Reading y halfway, at 515, would make
      // 515 the new rest position, and the keyboard would sink a little on each quick reopening.
      _keyboardX = keyboard->x();
      _keyboardY = keyboard->y();
    }
    keyboard->setX(_keyboardX);
    keyboard->setY(_keyboardY + RISE);
    keyboard->setAlpha(0);
    keyboard->setVisible(true);
    platform::Event visible(KEYBOARD_VISIBLE_EVENT);
    dispatchEvent(visible);
    platform::Tween::to(*keyboard, SHOW_SECONDS, {{"x", _keyboardX}, {"y", _keyboardY}, {"alpha", 1}},
                        ownedBy(_tweens));
  }
  keyboardIsVisible = true;
  resetButtons(true, true);
  // resetButtons has just put out every face, so CapsLock has to be lit again if capitals are
  // still on.
  if (!isLowerCase) {
    for (Key* key : _specialKeys)
      if (key->token == CAPS_LOCK) {
        changeButtonColor("green", *key->sprite, false, true);
        break;
      }
  }
}

// The hiding event goes out first, while the keyboard is still as it was. The hidden event follows
// 500 ms later, when the 0.4 s zoom home has had time to end, and only for a keyboard that really
// hides.
void KeyboardManager::hideKeyboard() {
  platform::Event hiding(KEYBOARD_HIDING_EVENT);
  dispatchEvent(hiding);
  if (_hideKeyboard) {
    if (auto* keyboard = _keyboard.get()) keyboard->setVisible(false);
    keyboardIsVisible = false;
    myTmpTimer->reset();
    myTmpTimer->start();
  }
  resetButtons(false, false);
  if (auto* caret = _caret.get()) caret->setVisible(false);
  // Stage keys are ignored from here until a changeText in an active game.
  canWrite = false;
  if (_move) {
    platform::Sprite& zooming = zoomingContainer();
    zooming.setVisible(true);
    platform::TweenProperties home = {{"scaleX", 1}, {"scaleY", 1}};
    // With no resting place noted only the scale goes back; tweening to the marker would throw the
    // container far off the stage.
    if (_x != NO_HOME) {
      home.emplace_back("x", _x);
      home.emplace_back("y", _y);
    }
    platform::Tween::to(zooming, ZOOM_SECONDS, std::move(home), ownedBy(_tweens));
  }
}

void KeyboardManager::onHiddenTimer(platform::Event&) {
  // The timer is stopped on its first tick, so one hiding gives one event.
  myTmpTimer->stop();
  platform::Event hidden(KEYBOARD_HIDDEN_EVENT);
  dispatchEvent(hidden);
}

// For a keyboard that stays on screen: the caret goes into the declared keyboard container, the
// keys listen without openKeyboard, and changeText opens the way for stage keys if the game is
// active. It leaves keyboardIsVisible alone, so it does not by itself make focusIn zoom.
void KeyboardManager::setupStaticKeyboard() {
  drawCaret(true);
  resetButtons(true, true);
  changeText();
}

void KeyboardManager::resetButtons(bool buttonMode, bool listen) {
  for (const auto& key : _keyStates) {
    changeButtonColor("neutral", *key->sprite, false, false);
    key->sprite->setButtonMode(buttonMode);
    key->listening = listen;
  }
}

// A flash jumps to full alpha and fades out in 0.4 s; a permanent colour fades in and stays. A
// sprite that is not a current key is ignored, as is an unknown colour name. Deactivating stops a
// regular key from listening, while a special key loses only its button cursor.
void KeyboardManager::changeButtonColor(const std::string& colour, platform::Sprite& sprite, bool deactivate,
                                        bool permanent) {
  Key* key = keyOf(&sprite);
  if (!key) return;
  if (colour == "neutral") {
    for (platform::Bitmap* face : {key->green, key->red}) {
      // A flash still running would go on writing alpha after it is set to 0, so its tween is
      // ended first.
      platform::Tween::killTweenOf(*face, "alpha");
      face->setAlpha(0);
    }
  } else if (colour == "green" || colour == "red") {
    platform::Bitmap& face = colour == "green" ? *key->green : *key->red;
    face.setVisible(true);
    if (!permanent) face.setAlpha(1);
    platform::Tween::to(face, FLASH_SECONDS, {{"alpha", permanent ? 1.0 : 0.0}}, ownedBy(_tweens));
  }
  if (deactivate) {
    sprite.setButtonMode(false);
    if (!key->special) key->listening = false;
  }
}

// Compares addresses without following the pointer, so specialKeyClick may ask about a sprite that
// no longer exists.
KeyboardManager::Key* KeyboardManager::keyOf(const platform::DisplayObject* sprite) {
  for (const auto& key : _keyStates)
    if (key->sprite == sprite) return key.get();
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The caret

void KeyboardManager::drawCaret(bool inKeyboardContainer) {
  if (auto* old = _caret.get()) {
    if (auto* parent = old->parent()) parent->removeChild(old);
  }
  if (_myTimer) _myTimer->stop();
  platform::Sprite* holder = inKeyboardContainer ? _keyboardContainer.get() : &zoomingContainer();
  // Without a declared keyboard container the caret goes where the ordinary one does.
  if (!holder) holder = &zoomingContainer();
  auto caret = std::make_shared<platform::Sprite>();
  caret->setName("caret");
  caret->graphics().beginFill(BLACK);
  caret->graphics().drawRect(0, 0, CARET_WIDTH, CARET_HEIGHT);
  caret->graphics().endFill();
  caret->setMouseEnabled(false);
  caret->setVisible(false);
  _caret.hold(holder->addChild(std::move(caret)));
  _myTimer = std::make_unique<platform::Timer>(CARET_BLINK_MS);
  _myTimer->addEventListener(platform::TimerEvent::TIMER, this, &KeyboardManager::onCaretBlink);
  _myTimer->start();
}

void KeyboardManager::onCaretBlink(platform::Event&) {
  // Blinking uses alpha and hiding uses visibility, so a tick cannot bring back a caret that was
  // hidden. The comparison with 1 holds because alpha is set only to 0 or 1 here.
  if (auto* caret = _caret.get()) caret->setAlpha(caret->alpha() == 1 ? 0 : 1);
}

// ---------------------------------------------------------------------------------------------
// Input

void KeyboardManager::onKeyPress(platform::MouseEvent& event) {
  Key* key = keyOf(dynamic_cast<platform::DisplayObject*>(event.currentTarget()));
  if (!key || !key->listening) return;
  if (key->special)
    specialKeyClick(*key);
  else
    keyClick(*key);
}

void KeyboardManager::closeBtnClick(platform::MouseEvent&) { hideKeyboard(); }

void KeyboardManager::gotoKeyboard(platform::MouseEvent&) {
  openKeyboard();
  if (auto* field = _activeTextfield.get()) {
    focusIn(*field);
    changeText();
  }
}

void KeyboardManager::feFocusIn(platform::FocusEvent& event) {
  auto* field = dynamic_cast<platform::TextField*>(event.currentTarget());
  if (!field) return;
  if (_isMobile) openKeyboard();
  focusIn(*field);
  changeText();
}

// The hidden field only holds the stage's focus; what it types is thrown away.
void KeyboardManager::onHelperChange(platform::Event&) {
  if (!_helperInputTextField->text().empty()) _helperInputTextField->setText("");
}

void KeyboardManager::reportKeyDown(platform::KeyboardEvent& event) {
  platform::Stage* stage = _stage.get();
  // Done before the canWrite test, so the hidden field takes the focus even while typing is
  // blocked. It must be on the same stage to receive it.
  if (!_isMobile && stage && _helperInputTextField->stage() == stage) stage->setFocus(_helperInputTextField.get());
  if (!canWrite || !_activeTextfield.get()) return;

  std::string name;
  switch (event.keyCode) {
    case KEY_BACKSPACE:
      name = BACKSPACE;
      // Keeps this BackSpace from listeners that come after this one.
      event.stopImmediatePropagation();
      break;
    case KEY_TAB: name = TAB; break;
    case KEY_SHIFT:
      // A held key repeats its key-down event, and without the flag each repeat would switch the
      // case again. Shift reverses the case in force, so with CapsLock on it gives small letters.
      if (!shiftJustPressed) {
        shiftJustPressed = true;
        swapUppercaseLowercase();
      }
      return;
    case KEY_CAPS_LOCK: name = CAPS_LOCK; break;
    case KEY_SPACE: name = SPACE; break;
    case KEY_LEFT: name = PREV; break;
    case KEY_RIGHT: name = NEXT; break;
    case KEY_DELETE: name = DELETE; break;
    default:
      // Whatever the key, the character it typed on the learner's own layout.
      if (event.charCode == 0) return;
      name = fromCodePoint(event.charCode);
  }

  // Matched against the labels with case set aside, commands included. The layout thus limits the
  // physical keyboard too: a character or command without a key on screen is dropped.
  const std::string wanted = Unicode::toLower(name);
  auto found = std::find_if(_keyStates.begin(), _keyStates.end(),
                            [&](const auto& key) { return Unicode::toLower(key->label->text()) == wanted; });
  if (found == _keyStates.end()) return;
  Key& key = **found;

  // This route lights the key and edits the text but does not send KEY_EVENT, which comes from
  // presses on screen alone.
  if (!key.special) {
    changeButtonColor("green", *key.sprite, false, false);
    // The case follows the on-screen state and not the character received: an "A" typed while the
    // labels are small goes in as "a".
    insertAtCaret(isLowerCase ? Unicode::toLower(name) : Unicode::toUpper(name));
    sliceTextField();
  } else {
    // Has to run before specialKeys, which flips the isLowerCase it reads.
    if (key.token == CAPS_LOCK)
      lightCapsLock(key);
    else
      changeButtonColor("green", *key.sprite, false, false);
    specialKeys(key.token);
  }
  if (_fitText) placeTextVertically();
  changeText();
}

void KeyboardManager::reportKeyUp(platform::KeyboardEvent& event) {
  // Switches back only what a key-down switched, and does so even if canWrite was cleared while
  // Shift was held.
  if (event.keyCode != KEY_SHIFT || !shiftJustPressed) return;
  shiftJustPressed = false;
  swapUppercaseLowercase();
}

void KeyboardManager::listenToStage() {
  platform::Stage* stage = _stage.get();
  if (!stage) return;
  stage->addEventListener(platform::KeyboardEvent::KEY_DOWN, this, &KeyboardManager::reportKeyDown);
  stage->addEventListener(platform::KeyboardEvent::KEY_UP, this, &KeyboardManager::reportKeyUp);
  // Set only once the listeners are really on the stage. unfreezeKeyboard relies on it to avoid
  // adding them twice.
  _listeningToStage = true;
}

void KeyboardManager::stopListeningToStage() {
  // Cleared even when there is no stage, so a later unfreezeKeyboard tries again.
  _listeningToStage = false;
  platform::Stage* stage = _stage.get();
  if (!stage) return;
  stage->removeEventListener(platform::KeyboardEvent::KEY_DOWN, this, &KeyboardManager::reportKeyDown);
  stage->removeEventListener(platform::KeyboardEvent::KEY_UP, this, &KeyboardManager::reportKeyUp);
}

// Stops the physical keyboard and hides the caret; the keys on screen keep their listening state.
// unfreezeKeyboard does not show the caret again, the next placing does.
void KeyboardManager::freezeKeyboard() {
  stopListeningToStage();
  if (auto* caret = _caret.get()) caret->setVisible(false);
}

void KeyboardManager::unfreezeKeyboard() {
  if (!_listeningToStage) listenToStage();
}

// The destructor calls this as well, so after an explicit call every step runs a second time and
// must bear it. The listeners and timers call back into this object and have to be gone before its
// members are.
void KeyboardManager::disposeKeyboard() {
  stopListeningToStage();
  if (_myTimer) _myTimer->stop();
  if (myTmpTimer) myTmpTimer->stop();
  _tweens.release();
  // Every press, click, focus and timer listener of the manager.
  scope().release();
}
