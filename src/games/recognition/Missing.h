#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activity/CorvessaActivity.h"
#include "platform/core/Scope.h"

class SpritesheetLoader;
class VisualUtils;

namespace platform {
class Bitmap;
class MouseEvent;
class SoundChannel;
class TextField;
class Timer;
class TimerEvent;
}  // namespace platform

// A memory game: ten pictures show for 10 seconds, then one is taken away while the others are
// dealt again in a new order, and the learner presses the label of the missing one. Nine
// removals, one picture fewer each time; the result is the share of presses that were right.
class Missing : public CorvessaActivity {
 public:
  static constexpr int _rows = 2;
  static constexpr int _columns = 5;
  static constexpr double offsetX = 32;
  static constexpr double offsetY = 180;
  static constexpr double SCALE_VALUE = 1;

  explicit Missing(std::optional<std::string> topic = std::nullopt,
                   std::optional<std::string> language = std::nullopt, AppCaller* app = nullptr);
  ~Missing() override;

  void initGame() override;
  void startGame() override;
  void freeze(bool frozen = true) override;
  void dispose() override;

  // Pictures in a game: ten, or all of a smaller topic's words. A topic of fewer than two words
  // has nothing to take away and shows an empty board.
  int boxCount() const;

  std::vector<int> arrNamesImages;
  std::vector<int> arrNamesButtons;
  std::vector<int> arrDisappearingOrder;
  std::vector<int> arrRandomOrder;
  int imageDisappearing = -1;
  int _numberOfImagesLeft = 0;
  int numberOfCorrectAnswers = 0;
  int numberOfWrongAnswers = 0;

  std::vector<platform::Sprite*> _images;
  std::vector<platform::Sprite*> _buttons;
  platform::Sprite* allButtons = nullptr;
  platform::Bitmap* progress_bg = nullptr;
  platform::Bitmap* progress_bar = nullptr;
  platform::Sprite* sqMask = nullptr;
  platform::TextField* _memorise_text_field = nullptr;
  platform::TextField* _whats_missing_text_field = nullptr;

  std::unique_ptr<platform::Timer> timerCountingDown;
  std::unique_ptr<platform::Timer> myTimer;
  std::shared_ptr<platform::SoundChannel> soundChannel;
  std::unique_ptr<SpritesheetLoader> sl;
  std::shared_ptr<VisualUtils> vu;

  std::string _komica_font;
  std::string _chalk_font;

 private:
  void initGraphics();
  void resetGame();
  void main();
  void clearBoard();
  void initProgressBar();
  void initPrompts();
  void drawWords();
  void initBoxes();
  platform::Sprite& getPictureBox(platform::Sprite& box);
  void showPicture(platform::Sprite& box, int word);

  void runCountingDown();
  void timerCountingDownFinished(platform::TimerEvent& event);
  void run2CountingDown();
  void timer2CountingDownFinished(platform::TimerEvent& event);
  void buttonClicked(platform::MouseEvent& event);
  void changeBackgroundsColors(int word, bool right, platform::Sprite& label);
  void gameOver();
  void completeHandler(platform::TimerEvent& event);

  void showPrompt(bool memorise);
  void startPhase(double ms, void (Missing::*handler)(platform::TimerEvent&));
  void endPhase(void (Missing::*handler)(platform::TimerEvent&));
  void flyHome(int shown);
  void setLabelListens(platform::Sprite& label, bool on);
  void openLabelsIfInPlay();
  static bool found(const platform::Sprite& label);

  // While the labels of a deal are in play: from the deal until the right label or the end.
  bool _guessing = false;
  bool _frozen = false;
  // Flights, fades and the progress bar of the current game.
  platform::Scope _motion{*this};
};
