#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activity/CorvessaActivity.h"
#include "platform/core/Scope.h"
#include "platform/geom/Point.h"
#include "platform/text/TextFormat.h"
#include "platform/time/DelayedCall.h"

class SpritesheetLoader;

namespace platform {
class TextField;
}  // namespace platform

// One picture and four word boxes a round: press the word that names the picture before the
// round clock has turned once. A right answer scores a point and deals the next round with a
// clock half a second shorter; a wrong one costs one of three lives and dims the box. The third
// wrong answer or a clock that runs out ends the game.
class MultipleChoice : public CorvessaActivity {
 public:
  const double TIMEOUT_START_VALUE = 15;  // s
  const double IMG_BOX_SIZE = 260;
  const double BOXES_CENTRAL_Y = 600;
  double BOX_TEXT_WIDTH = 0;
  double BOX_TEXT_HEIGHT = 0;

  // Boxes a round shows when the topic has enough different words.
  static constexpr int BOXES = 4;
  static constexpr int LIVES = 3;

  explicit MultipleChoice(std::optional<std::string> topic = std::nullopt,
                          std::optional<std::string> language = std::nullopt, AppCaller* app = nullptr);
  ~MultipleChoice() override;

  void startGame() override;
  void initGame() override;
  void freeze(bool frozen = true) override;
  void dispose() override;

  std::vector<int> _randomRoundSequence;
  int _round = 0;
  int _score = 0;
  int _wrongAttempts = 0;
  double _current_timeout_value = 15;
  int _tween_end_count = 0;
  bool _isFirstTime = true;

  // As many boxes as the topic has different words, at most four; fewer than two leave the
  // board empty.
  std::vector<platform::Sprite*> _boxes;
  std::vector<bool> _boxes_selectable;
  std::vector<platform::Point> _boxes_final_positions;
  platform::TextFormat _boxes_textformat;

  platform::Sprite* _round_image_container = nullptr;
  platform::Sprite* timer_container = nullptr;
  platform::Sprite* _clock_hand = nullptr;
  platform::Sprite* _starsContainer = nullptr;
  platform::TextField* _scoreTxt = nullptr;

  std::unique_ptr<SpritesheetLoader> _gameSpritesheetLoader;

  std::string _komica_font;
  std::string _chalk_font;
  std::string _game_font;

 private:
  int boxCount() const { return static_cast<int>(_boxes.size()); }

  void initGraphics();
  void initBoxes();
  void initStarsContainer();
  std::shared_ptr<platform::Sprite> getTextBox();

  void shuffleBoxes(int answer, bool movement = true);
  void dealNextRound(int answer);
  void fillBoxWithPicture(int index);
  void setBoxText(int box, int index);
  void setBoxToState(int box, const std::string& state);
  void activateBoxes(bool on = true);
  void onBoxMouseHanlder(platform::MouseEvent& event);
  void onBoxInPosition();
  void finish();

  void tweenBoxesToTheCenter();
  void showNextRound();
  void resetRoundTimer(bool isNewGame = false);
  void roundTimeout();
  void resetGame();
  void resetStars();
  void gameOver(bool youWin, bool timeUp = false);
  void holdDeal();
  void releaseDeal();

  platform::TextField& labelOf(int box) const;
  std::vector<int> wordOrder() const;
  std::string valueOf(int index) const;
  // Words that are written differently: the most boxes a round can fill.
  int differentWords() const;

  // From a right answer until the next round's clock starts: the clock on the dial is the old
  // round's, paused, and a pop-up's closing must not set it going again.
  bool _roundChanging = false;
  // The next round's deal, due a moment after its clock starts; a pop-up holds it.
  platform::DelayedCall _pendingDeal;
  bool _dealPending = false;
  int _dealAnswer = 0;
  double _dealDueMs = 0;
  double _dealHeldMs = -1;
  // Every movement, fade and the round clock; stopping them all ends this lifetime.
  platform::Scope _motion;
};
