#pragma once

#include <memory>
#include <optional>
#include <string>

#include "activity/CorvessaActivity.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scope.h"

class GravityBox2D;
class KeyboardManager;
class SpritesheetLoader;

namespace platform {
class Event;
class KeyboardEvent;
class MouseEvent;
class TextField;
class Timer;
class TimerEvent;
}  // namespace platform

// Word attack: boxes showing the topic's pictures drop one at a time into a pit of four columns.
// The learner types the word of a picture, on the on-screen keyboard or the physical one, and
// presses Enter: every box of that word is destroyed and scores a point, and the drops come
// faster, down to one every 2 s. The game ends at the first drop once a box stands above the line
// (in practice a column of six); "try again" starts a new game.
class Wordattack : public CorvessaActivity {
 public:
  // The drop interval at the start of every game and its cut per right word, in ms; longer
  // words get more time.
  static constexpr double NORMAL_START_DELAY = 8000, NORMAL_DELAY_DECREMENT = 200;
  static constexpr double LONG_START_DELAY = 10000, LONG_DELAY_DECREMENT = 50;
  static constexpr double SHORTEST_DELAY = 2000;
  // Values of more characters than this count as long.
  static constexpr int LONG_VALUE = 15;
  // The line of the pit (metres) above which a box ends the game.
  static constexpr double LIMIT = -10;

  explicit Wordattack(std::optional<std::string> topic = std::nullopt,
                      std::optional<std::string> language = std::nullopt, AppCaller* app = nullptr);
  ~Wordattack() override;

  void initGame() override;
  void startGame() override;
  void freeze(bool frozen = true) override;
  void dispose() override;

  void resetGame();
  void gameOver();
  void checkText();
  // The typed text without its trailing spaces.
  std::string cleanInputText() const;
  void activateKeysAfterWin();

  // One drop: the end of the game when a box stands above the line, else a new box.
  void onFallingTimerTick();

  double START_DELAY = NORMAL_START_DELAY;
  double DELAY_DECREMENT = NORMAL_DELAY_DECREMENT;
  double _current_delay = NORMAL_START_DELAY;
  int _score = 0;

  std::unique_ptr<platform::Timer> _falling_timer;
  std::shared_ptr<GravityBox2D> _gravityBox;
  std::unique_ptr<KeyboardManager> _keyboardManager;
  std::unique_ptr<SpritesheetLoader> _gameSpritesheetLoader;

  // The board, bottom to top.
  platform::Sprite* _pit_frame = nullptr;
  platform::Sprite* _clip = nullptr;
  platform::Sprite* _keyboard_container = nullptr;
  platform::Sprite* _input_plate = nullptr;
  platform::Sprite* _text_back_correct = nullptr;
  platform::Sprite* _text_back_wrong = nullptr;
  platform::Sprite* _input_holder = nullptr;
  platform::TextField* _inputText = nullptr;
  platform::Sprite* _enter_button = nullptr;
  platform::DisplayObject* _scorer = nullptr;
  platform::TextField* _score_text = nullptr;

  std::string _komica_font;
  std::string _chalk_font;
  std::string _game_font;

  // A top-bar pop-up is over the game.
  bool _frozen = false;
  // Enter and Down arrow are heard; paused from the end of a game to the next start.
  bool _keysLive = false;

 private:
  void buildPit();
  void buildKeyboard();
  void buildInput();
  void buildScore();
  void moveForRussian();
  void wireKeyboard();

  void onFallingTimer(platform::TimerEvent& event);
  void onKeyboardHandler(platform::KeyboardEvent& event);
  void onEnterButtonHandler(platform::MouseEvent& event);
  void onEnterFrameHandler();
  void onTextChange(platform::Event& event);

  void rightWord(int destroyed);
  void wrongWord();
  void flash(platform::Sprite& overlay, bool thenKeysBack);
  void setBoardTakesMouse(bool on);
  // The per-frame world step runs once a game has started and while no pop-up freezes it.
  void updateWorldRunning();

  bool _started = false;
  platform::Runtime::TaskId _frameListener = 0;
  // The per-frame world step.
  platform::Scope _frames{*this};
  // The overlays' flashes and the Enter button's spring.
  platform::Scope _motion{*this};
  // The game's own key listener on the stage.
  platform::Scope _stageKeys{*this};
};
