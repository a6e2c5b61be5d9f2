#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activity/CorvessaActivity.h"
#include "platform/core/Scope.h"
#include "platform/text/TextFormat.h"

class SpritesheetLoader;

namespace platform {
class Bitmap;
class MouseEvent;
class TextField;
class Timer;
class TimerEvent;
}  // namespace platform

// Ten rounds of naming a picture that comes into focus: it starts as a coarse mosaic that grows
// finer every 200 ms among ten word boxes on an ellipse. The prize of a round falls from 100 with
// every step; a right answer adds it to the score, a wrong one takes it off and dims the box.
// The mosaic is a small bitmap of the picture drawn reduced and shown enlarged without smoothing.
class Blur : public CorvessaActivity {
 public:
  static constexpr int TOTAL_ROUNDS = 10;
  static constexpr int TOTAL_BOXES = 10;
  static constexpr double IMG_BOX_SIZE = 260;
  static constexpr double BOXES_CENTRAL_Y = 600;
  static constexpr double INITIAL_SCALE_VALUE = 0.02;
  static constexpr double BLUR_STEP_MULTIPLIER = 1.02;
  static constexpr double STEP_MS = 200;

  explicit Blur(std::optional<std::string> topic = std::nullopt, std::optional<std::string> language = std::nullopt,
                AppCaller* app = nullptr);
  ~Blur() override;

  void initGame() override;
  void startGame() override;
  void freeze(bool frozen = true) override;
  void dispose() override;

  // Words on the board and rounds in a game: ten of each for a topic of ten words or more; a
  // smaller topic shows all its words and plays one round fewer.
  int boxCount() const;
  int roundCount() const;

  double BOX_TEXT_WIDTH = 0;
  double BOX_TEXT_HEIGHT = 0;

  std::unique_ptr<platform::Timer> _blur_timer;
  std::vector<int> _randomRoundSequence;
  int _round = 0;
  int _score = 0;
  int _current_score = 0;
  double _current_scale_value = INITIAL_SCALE_VALUE;
  std::shared_ptr<platform::Bitmap> _current_image;
  platform::Bitmap* _blur_image = nullptr;
  std::vector<platform::Sprite*> _boxes;
  std::vector<bool> _boxes_selectable;
  platform::TextFormat _boxes_textformat;
  int _tween_end_count = 0;
  bool _isFirstTime = true;

  platform::Sprite* _round_image_container = nullptr;
  platform::TextField* _scoreTxt = nullptr;
  platform::TextField* _roundTxt = nullptr;
  platform::TextField* _prize_txt = nullptr;
  platform::Sprite* _cup_prize_container = nullptr;
  std::unique_ptr<SpritesheetLoader> _gameSpritesheetLoader;

  std::string _komica_font;
  std::string _chalk_font;
  std::string _game_font;

 private:
  void initGraphics();
  void initBoxes();
  std::shared_ptr<platform::Sprite> getTextBox();

  void shuffleBoxes(int answer, bool movement = true);
  void fillBoxWithPicture(int word);
  void setBoxText(int box, int word);
  void setBoxToState(int box, const std::string& state);
  void activateBoxes(bool on = true);
  void onBoxInPosition();
  void finish();

  void onBlurTimer(platform::TimerEvent& event);
  void blurImageUpdate();
  void drawMosaic();
  void onBoxMouseHanlder(platform::MouseEvent& event);
  void countScoreTo(int from, int to);
  void updateScoreText(int value);
  void updatePrizeToMax();
  void updateRoundText();

  void tweenBoxesToTheCenter();
  void showNextRound();
  void resetGame();
  void gameOver(bool youWin, bool timeUp = false);
  void stopSteps();

  // Whether the steps belong to an open round: only then does unfreezing start them again.
  bool _roundOpen = false;
  bool _frozen = false;
  // Movements, fades and the cup; dispose ends them.
  platform::Scope _motion{*this};
  // The score's count, replaced by every new count and ended by a new game.
  platform::Scope _scoreCount{*this};
};
