#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activity/CorvessaActivity.h"
#include "platform/core/Scope.h"

class KeyboardManager;
class SpritesheetLoader;
class Stopwatch;
class VisualUtils;

namespace platform {
class Event;
class KeyboardEvent;
class MouseEvent;
class Sound;
class SoundChannel;
class TextField;
class Timer;
class TimerEvent;
}  // namespace platform

// Dictation: the learner hears one of the topic's words, sees its picture and types it on the
// on-screen keyboard (or a physical one), then checks it. Ten runs (fewer for a smaller topic) in
// a random order; a right check scores 10 and moves on after a second, a wrong one costs 5, a skip
// moves on at a further 5. The result gives the score and the time; "try again" plays again.
class Dictation : public CorvessaActivity {
 public:
  static constexpr int MAX_RUNS = 10;
  static constexpr int RIGHT_POINTS = 10;
  static constexpr int WRONG_POINTS = -5;
  static constexpr int SKIP_POINTS = -5;
  static constexpr double PAUSE_MS = 1000;
  static constexpr int ENTER_KEY = 13;

  explicit Dictation(std::optional<std::string> topic = std::nullopt,
                     std::optional<std::string> language = std::nullopt, AppCaller* app = nullptr);
  ~Dictation() override;

  void startGame() override;
  void initGame() override;
  void freeze(bool frozen = true) override;
  void dispose() override;

  // The runs of one game: the topic's words up to ten.
  int runs() const { return _runs; }
  // The current run's word has been played and is being answered: no pause, no pop-up over it.
  bool answering() const;

  int _score = 0;
  int runNr = 0;
  std::vector<int> arrInt;
  std::string _picName;
  std::unique_ptr<platform::Timer> _myTimer2;
  bool gameStartedForTheFirstTime = true;

  std::unique_ptr<KeyboardManager> km;
  platform::Sprite* keyboard = nullptr;
  platform::TextField* _activeTextField = nullptr;
  platform::Sprite* _input_bg = nullptr;
  platform::Sprite* imageBox = nullptr;
  platform::Sprite* imageBg = nullptr;
  Stopwatch* stopwatch = nullptr;
  platform::TextField* _tf_score = nullptr;
  platform::TextField* _tf_nr = nullptr;
  platform::Sprite* listen_btn = nullptr;
  platform::Sprite* skip_btn = nullptr;
  platform::Sprite* check_btn = nullptr;
  std::shared_ptr<platform::SoundChannel> soundChannel;
  std::unique_ptr<SpritesheetLoader> sl;
  std::shared_ptr<VisualUtils> vu;

  std::string _komica_font;
  std::string _chalk_font;
  std::string _game_font;

 private:
  void fnListen(platform::MouseEvent& event);
  void fnCheck(platform::MouseEvent& event);
  void fnSkip(platform::MouseEvent& event);
  void waitForEnter(platform::KeyboardEvent& event);
  void onTextChange(platform::Event& event);
  void timerListener2(platform::TimerEvent& event);

  void resetGame();
  void main();
  void buildBoard();
  void buildKeyboard();
  void initiateRun();
  bool checkAnswer();
  // A check started by the button or Enter: scored, shown, and the pause after a right answer.
  void check();
  void delay2();
  void gameOver();
  void createButton(platform::Sprite*& button, const std::string& frame, double scale, double x, double y);
  void showScore();
  void playWord();
  void attachButtons(bool on);

  int _runs = 0;
  bool _frozen = false;
  bool _skipAvailable = false;
  // The zooming container the keyboard draws its caret in.
  platform::Sprite* _caretHolder = nullptr;
  // The picture's slide-in and the field's colours.
  platform::Scope _motion{*this};
};
