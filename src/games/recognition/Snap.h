#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activity/CorvessaActivity.h"
#include "platform/core/Scope.h"

class SpritesheetLoader;
class Stopwatch;
class VisualUtils;

namespace platform {
class TextField;
class Timer;
class TimerEvent;
}  // namespace platform

// Two cards that flip on their own timers, a word on the left and a picture on the right. SNAP
// when they belong together: a right snap scores 10 and takes the word out of play, a wrong one
// costs 5 and one of three lives. Snapping every pair of the window wins, the third wrong snap
// loses; a stopwatch times the game.
class Snap : public CorvessaActivity {
 public:
  // Pairs to snap in a game, at most: a smaller topic offers what it has.
  static constexpr int PAIRS_TO_SNAP = 10;
  static constexpr int LIVES = 3;
  static constexpr int RIGHT_POINTS = 10;
  static constexpr int WRONG_POINTS = 5;
  // A card's flip delay in ms: getInteger's defaults.
  static constexpr int FLIP_MINIMUM_MS = 3500;
  static constexpr int FLIP_RANGE_MS = 5000;

  explicit Snap(std::optional<std::string> topic = std::nullopt, std::optional<std::string> language = std::nullopt,
                AppCaller* app = nullptr);
  ~Snap() override;

  void startGame() override;
  void initGame() override;
  void freeze(bool frozen = true) override;
  void dispose() override;

  // An integer from a to b inclusive; with b = a - 1 it gives a.
  static int randomRange(int a, int b);
  // max(minimum, floor(random x range)).
  static int getInteger(int minimum = FLIP_MINIMUM_MS, int range = FLIP_RANGE_MS);

  // The pool: the vocabulary indexes of the words that have a written form, in vocabulary order,
  // less those snapped in this game. Cards are drawn from its first _number_of_images_left places.
  std::vector<int> arrId;
  int _number_of_images_left = PAIRS_TO_SNAP;
  // Pairs a game offers: the window at its start.
  int _pairs_in_game = PAIRS_TO_SNAP;
  // Pool position of the word on show; NO_POSITION once that word has been snapped.
  int _left_arr_nr = 0;
  int _right_arr_nr = 0;
  int _word_nr = 0;
  int _image_nr = 0;
  int _number_of_uncovered_labels = 0;
  int _number_of_wrong_answers = 0;
  int _score = 0;
  int hardnessScale1to10 = 2;
  bool _game_runs_for_the_first_time = true;
  // After a right snap the pair on show is spent: SNAP waits for two flips, whatever else happens.
  bool _waiting_for_flips = false;

  std::unique_ptr<platform::Timer> _myTimerLeft;
  std::unique_ptr<platform::Timer> _myTimerRight;

  platform::Sprite* _leftBoxContainer = nullptr;
  platform::Sprite* _rightBoxContainer = nullptr;
  platform::Sprite* _leftBox = nullptr;
  platform::Sprite* _rightBox = nullptr;
  platform::TextField* _label_text_field_single = nullptr;
  platform::Sprite* _btn_snap = nullptr;
  platform::TextField* _tf_score = nullptr;
  Stopwatch* stopwatch = nullptr;
  platform::Sprite* sp_score_cross1 = nullptr;
  platform::Sprite* sp_score_cross2 = nullptr;
  platform::Sprite* sp_score_cross3 = nullptr;

  std::shared_ptr<VisualUtils> vu;
  std::unique_ptr<SpritesheetLoader> sl;

  std::string _komica_font;
  std::string _chalk_font;
  std::string _game_font;

  static constexpr int NO_POSITION = -1;

 private:
  void initGraphics();
  void resetGame();
  void main();
  void buildScreen();
  void displayWord();
  void displayImage();
  bool getProbability() const;
  void delayLeft();
  void delayRight();
  void startCardTimer(std::unique_ptr<platform::Timer>& timer, void (Snap::*listener)(platform::TimerEvent&));
  void timerLeftListener(platform::TimerEvent& event);
  void timerRightListener(platform::TimerEvent& event);
  void countFlip();
  void flip(platform::Sprite& container);
  void fnSnap(platform::MouseEvent& event);
  void activateBtnSnap();
  void deactivateBtnSnap();
  void flashCards(const char* overlay);
  void showScore();
  void gameOver();
  void attachCardTimers(bool on);
  void stopCardTimers();
  platform::Sprite* createSprite(std::shared_ptr<platform::Sprite> sprite, const std::string& frame, double x = 0,
                                 double y = 0);
  platform::Sprite& getPictureBox(platform::Sprite& box, double size);

  bool _btn_snap_on = false;
  // The flips and flashes of the cards; dispose ends them.
  platform::Scope _motion;
};
