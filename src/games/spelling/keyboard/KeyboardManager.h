#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "activity/SpritesheetLoader.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Scope.h"

namespace platform {
class Bitmap;
class BitmapData;
class DisplayObject;
class Event;
class FocusEvent;
class KeyboardEvent;
class MouseEvent;
class Sprite;
class Stage;
class TextField;
class Timer;
}  // namespace platform

// The on-screen keyboard of the typing games and the editor of the one text field being typed
// into. A game keeps one manager for the life of the activity: it builds a keyboard from a token
// list (KeyboardLayout; per language in KeyboardManagerSettingsDictation and
// KeyboardManagerSettingsWordattack) into a container of its own, makes its input fields and their
// backgrounds here, and listens to the manager's events. On-screen keys and the stage's physical
// keys edit the active field at the caret; the manager refits the field's font after each change.
// A closable keyboard opens with a short rise and hides again; while it is open, focusing a field
// zooms the declared zooming container toward the field.
//
// Everything the manager starts (stage key listeners, key presses, caret blink, tweens, the hidden
// event's timer) ends with disposeKeyboard; the displays stay for the game to remove.
class KeyboardManager : public platform::EventDispatcher {
 public:
  // Events, all plain platform::Event.
  static constexpr const char* KEY_EVENT = "key_event";
  static constexpr const char* TEXT_CHANGE_EVENT = "text_change_event";
  static constexpr const char* TAB_KEY_PRESSED = "tab_key_pressed";
  static constexpr const char* KEYBOARD_VISIBLE_EVENT = "keyboard_visible_event";
  static constexpr const char* KEYBOARD_HIDING_EVENT = "keyboard_hiding_event";
  static constexpr const char* KEYBOARD_HIDDEN_EVENT = "keyboard_hidden_event";

  // The packaged sheet of the key faces, the close button, the keyboard button and the backdrop.
  static constexpr const char* SPRITESHEET = "common/spritesheet_keyboard";

  // Starts hearing the stage's key-down and key-up events and reads the packaged sheet.
  explicit KeyboardManager(platform::Stage& stage, bool embedFonts = true);
  ~KeyboardManager() override;

  // Building. The keys of `layout` go into `container`, labelled in `font`; they ignore presses
  // until openKeyboard or setupStaticKeyboard. canBeHidden adds the close button and the opening
  // rise; hideable starts the keyboard invisible (and sends KEYBOARD_HIDDEN_EVENT at once).
  void createKeyboard(platform::Sprite& container, const std::vector<std::string>& layout, const std::string& font,
                      bool canBeHidden, bool hideable, bool opaqueBackground, bool drawBackground = true);
  // A field shown at (x, y) with the given size: a container named after y, scaled 0.5, holding
  // the text field "tf" at twice the size. The caller adds it to its display.
  std::shared_ptr<platform::Sprite> createInputTextField(const std::string& text, int fontSize, double x, double y,
                                                         double width, double height, const std::string& font,
                                                         bool border);
  // "bg" (white, or white inside a 4-wide gradient frame from `colour`), and the feedback
  // overlays "bg_red" and "bg_green" at opacity 0.
  std::shared_ptr<platform::Sprite> drawInputBackground(double width, double height, double radius,
                                                        bool gradientBorder, std::uint32_t colour = 0xFF760F);
  // The button that opens the keyboard and focuses the active field again.
  std::shared_ptr<platform::Sprite> createKeyboardButton(double x, double y);
  // The container zoomed toward the focused field (its first declared position is its home), and
  // the holder of the caret. Its coordinates must be those of the fields' containers' parent.
  void declareZoomingContainer(platform::Sprite& container);
  // Where setupStaticKeyboard draws the caret.
  void declareKeyboardContainer(platform::Sprite& container);

  // Settings.
  void setZoomingAndMovement(double zoom, bool move);
  void setKeyboardYOffset(double y);
  void setKeyboardVisibility(bool allowed);
  // Inactive: changeText does nothing and the caret stays hidden.
  void setGameActivity(bool active);
  // On: the text is placed vertically in its field after the keys.
  void setTextFitting(bool on);
  void setMaxInputLength(int n);
  // Which field the keys edit; neither the caret nor the slices move (focusIn does that).
  void setActiveTextfield(platform::TextField* field);
  bool detectIfMobile();

  // Editing and showing.
  platform::TextField* getActiveTextfield() const;
  // The field becomes active with the caret at its end; zooms when the keyboard is open.
  void focusIn(platform::TextField& field);
  // Refits the font, sends TEXT_CHANGE_EVENT (a listener may rewrite the field), enables the
  // physical keys and places the caret; only while the game is active.
  void changeText();
  void setCaretPosition();
  void clearActiveTextfield();
  // show: colours `background` green and returns true when `typed`, less one trailing space, is
  // `expected`, else red and false; !show: fades both colours out and returns false.
  bool changeInputBackgroundColor(bool show, const std::string& typed, const std::string& expected,
                                  platform::Sprite& background, double seconds = 0.4);
  void openKeyboard();
  void hideKeyboard();
  // A keyboard that is never opened: the caret in the keyboard container, every key active.
  void setupStaticKeyboard();
  // Clears every key's lit and red faces; the keys show the button cursor when buttonMode and take
  // presses when listen.
  void resetButtons(bool buttonMode, bool listen);
  // colour "green" or "red": a flash, or kept lit when permanent; "neutral": both faces off.
  void changeButtonColor(const std::string& colour, platform::Sprite& key, bool deactivate, bool permanent);
  // Stop and resume hearing the stage's key events; after resuming, the manager hears them after
  // every stage listener added in between.
  void freezeKeyboard();
  void unfreezeKeyboard();
  void disposeKeyboard();
  platform::Sprite* getKeyboard() const;

  // The keys in build order, for games that light or hide one.
  const std::vector<std::shared_ptr<platform::Sprite>>& keys() const { return _keys; }

  // Editor state, read by the games and their tests.
  int caretPosition = 0;
  std::string slicedBeginning;
  std::string slicedEnd;
  bool isLowerCase = true;
  bool shiftJustPressed = false;
  bool canWrite = false;
  bool keyboardIsVisible = false;
  double currentFontScale = 1;
  // On: physical keys leave the stage focus where it is, and a field taking the focus opens the
  // keyboard.
  bool _isMobile = false;

  // Layout of the keys in the keyboard's container.
  int keyWidth = 60;
  int keyHeight = 60;
  int keyDistanceX = 12;
  int keyDistanceY = 8;
  int keysOffsetX = 100;

 private:
  struct Key;
  // An object the game owns, seen through its lifetime: null once it is gone.
  template <class T>
  struct Held {
    T* object = nullptr;
    platform::Scope::Token life;
    void hold(T* o) {
      object = o;
      life = o ? o->scope().token() : platform::Scope::Token{};
    }
    T* get() const { return object && platform::Scope::alive(life) ? object : nullptr; }
  };

  void buildKey(const std::string& token, const std::string& font, double x, double y);
  std::shared_ptr<platform::Bitmap> drawKeyBackground(double width, const std::string& prefix,
                                                      const std::string& name);
  std::shared_ptr<platform::TextField> createTextField(const std::string& label, double size, const std::string& font,
                                                       double width, double height) const;
  Key* keyOf(const platform::DisplayObject* sprite);
  void keyClick(Key& key);
  void specialKeyClick(Key& key);
  void lightCapsLock(Key& key);
  void specialKeys(const std::string& name);
  void swapUppercaseLowercase();
  void insertAtCaret(const std::string& character);
  void sliceTextField();
  void placeTextVertically();
  void drawCaret(bool inKeyboardContainer = false);
  void onCaretBlink(platform::Event& event);
  void onHiddenTimer(platform::Event& event);
  void zoomToward(platform::TextField& field);
  platform::Sprite& zoomingContainer();
  void listenToStage();
  void stopListeningToStage();

  void reportKeyDown(platform::KeyboardEvent& event);
  void reportKeyUp(platform::KeyboardEvent& event);
  void onKeyPress(platform::MouseEvent& event);
  void closeBtnClick(platform::MouseEvent& event);
  void gotoKeyboard(platform::MouseEvent& event);
  void feFocusIn(platform::FocusEvent& event);
  void onHelperChange(platform::Event& event);

  Held<platform::Stage> _stage;
  bool _embed_value;
  SpritesheetLoader sl;

  Held<platform::Sprite> _keyboard;
  std::vector<std::shared_ptr<platform::Sprite>> _keys;
  std::vector<std::unique_ptr<Key>> _keyStates;
  std::vector<Key*> _regularKeys;
  std::vector<std::string> _lets;
  std::vector<Key*> _specialKeys;
  bool _canBeHidden = false;
  bool _hideKeyboard = false;
  std::shared_ptr<platform::Sprite> _closeBtn;
  std::shared_ptr<platform::TextField> _helperInputTextField;
  Held<platform::Sprite> _keyboardButton;
  bool _showKeyboard = true;
  double _keyboardX = 0, _keyboardY = 0;
  Held<platform::TextField> _activeTextfield;
  int _maxInputLength = 30;
  bool _gameIsActive = true;
  bool _fitText = false;
  int _initialFontSize = 0;
  double _inputHeight = 0;
  bool _listeningToStage = false;

  Held<platform::Sprite> _caret;
  std::unique_ptr<platform::Timer> _myTimer;
  std::unique_ptr<platform::Timer> myTmpTimer;
  // The declared zooming container, or an empty one shown nowhere.
  std::shared_ptr<platform::Sprite> _noZoomingContainer;
  Held<platform::Sprite> _zoomingContainer;
  double _zoom = 2;
  bool _move = true;
  double _keyboardYOffset = 400;
  double _x = -10000, _y = 0;
  Held<platform::Sprite> _keyboardContainer;
  // Faces already composed, by frame prefix and key width.
  std::map<std::pair<std::string, double>, std::shared_ptr<platform::BitmapData>> _faces;

  // The tweens of the keyboard, its keys' faces, the zoom and the feedback colours.
  platform::Scope _tweens;
};
