#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activity/CorvessaActivity.h"
#include "platform/core/Scope.h"

class KeyboardManager;
class VisualUtils;

namespace platform {
class Bitmap;
class Event;
class KeyboardEvent;
class MouseEvent;
class SoundChannel;
class TextField;
class Timer;
class TimerEvent;
}  // namespace platform

// Labelling: ten of the topic's pictures in two rows of five, a typed field under each. The
// learner picks a field by pressing its picture (or moves on with Tab) and types on the on-screen
// keyboard, which slides in on demand and zooms the board toward the field. Once every field holds
// text the check button marks them green or red; all right wins. A clock counts up meanwhile.
class Labelling : public CorvessaActivity {
 public:
  static constexpr int _rows = 2;
  static constexpr int _columns = 5;
  static constexpr int offsetX = 32;
  static constexpr int offsetY = 90;
  static constexpr double START_DELAY_MS = 300;
  static constexpr std::uint32_t TAB_KEY = 9;

  explicit Labelling(std::optional<std::string> topic = std::nullopt,
                     std::optional<std::string> language = std::nullopt, AppCaller* app = nullptr);
  ~Labelling() override;

  void startGame() override;
  void initGame() override;
  void freeze(bool frozen = true) override;
  void dispose() override;

  // The keyboard of the language: the full dictation keyboard with this game's own spacing, and a
  // "-" key for Maori; none for a language without a keyboard.
  static std::vector<std::string> getKeysArray(const std::string& language);

  // The board's order: box k shows the vocabulary entry arrIndexes[k]; as many boxes as the topic
  // has words with a value, up to ten.
  std::vector<int> arrIndexes;
  std::vector<platform::Sprite*> _boxes;
  std::vector<platform::Sprite*> _targets;
  std::vector<platform::Sprite*> _textFieldsContainers;
  int numberOfCorrectAnswers = 0;
  bool fieldsAreColored = false;
  platform::Sprite* btn_check = nullptr;
  platform::Sprite* timer = nullptr;
  platform::Sprite* keyboardButton = nullptr;
  std::unique_ptr<KeyboardManager> km;
  platform::Sprite* keyboard = nullptr;
  platform::Sprite* zoomingContainer = nullptr;
  platform::Bitmap* zoomMask = nullptr;
  bool IS_MOBILE_APP = true;
  std::unique_ptr<platform::Timer> _myTimer;
  std::shared_ptr<platform::SoundChannel> soundChannel;
  std::shared_ptr<VisualUtils> vu;

  std::string _komica_font;
  std::string _chalk_font;
  std::string _game_font;

  // Field k's text field.
  platform::TextField* field(int k) const;
  bool checkActive() const { return _checkActive; }

 private:
  void gotoCheck(platform::MouseEvent& event);
  void feFocusIn(platform::MouseEvent& event);
  void onTextChange(platform::Event& event);
  void onTabKeyPressed(platform::Event& event);
  void onKeyboardHiding(platform::Event& event);
  void onKeyboardHidden(platform::Event& event);
  void keyDown(platform::KeyboardEvent& event);
  void timerListener(platform::TimerEvent& event);

  void resetGame();
  void delay();
  void main();
  void initBoxes();
  void focusOnNext();
  void changeBackgroundsColors(bool show);
  void gameOver();

  void setCheckActive(bool on);
  void boxesListen(bool on);
  void listenToStageKeys();
  std::vector<std::string> typedTexts() const;

  bool _built = false;
  bool _frozen = false;
  bool _checkActive = false;
  // The fields' texts when they were last marked.
  std::vector<std::string> _markedTexts;
};
