#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activity/CorvessaActivity.h"
#include "platform/core/Scope.h"
#include "platform/text/TextFormat.h"

class LetterButton;
class LetterClip;
class ListenButton;
class Scorer;
class SpritesheetLoader;
class Stopwatch;

namespace platform {
class Bitmap;
class BitmapData;
class Event;
class SoundChannel;
class TextField;
class Timer;
class TimerEvent;
}  // namespace platform

// The learner rebuilds each word of the topic, in a random order, from its letters: the word's
// picture above, a grey tile per letter, and the same letters shuffled as buttons below, clicked in
// the word's order. Characters such as blanks and punctuation stand in the word as they are.
// +10 for a right letter, -5 for a wrong one (never below 0); a stopwatch runs over the game.
class JumbledWords : public CorvessaActivity {
 public:
  static constexpr double TILE_WIDTH = 65, TILE_HEIGHT = 80;
  static constexpr double TILE_PITCH = 75, ROW_PITCH = 90;
  // A row breaks only where a break character lies within this width ahead.
  static constexpr double ROW_LOOK_AHEAD = _STAGE_WIDTH * 0.95;
  static constexpr double BUTTONS_WIDTH = _STAGE_WIDTH * 0.8;
  static constexpr double BUTTONS_LEFT = (_STAGE_WIDTH - BUTTONS_WIDTH) / 2;
  static constexpr double CENTRE_X = _STAGE_WIDTH / 2;

  explicit JumbledWords(std::optional<std::string> topic = std::nullopt,
                        std::optional<std::string> language = std::nullopt, AppCaller* app = nullptr);
  ~JumbledWords() override;

  void initGame() override;
  void startGame() override;
  void freeze(bool frozen = true) override;
  void dispose() override;

  // The word as its tiles: one per character, Welsh letter pairs such as "ll" and "ch" joined.
  static std::vector<std::string> lettersOf(const std::string& word, const std::string& language);
  // Characters that stand in a word as they are and are never asked.
  static bool isShownCharacter(const std::string& letter);
  // Those of them after which a row of tiles may end.
  static bool isBreakCharacter(const std::string& letter);

  std::vector<int> turnIndexes;
  int currentTurn = 0;
  std::vector<LetterClip*> tiles;
  int currentTileIndex = 0;
  std::vector<LetterButton*> buttons;
  double letterButtonsTopMargin = 0;
  // The tile rows of the word shown, top to bottom, each holding its clips (shown characters too).
  std::vector<platform::Sprite*> rows;
  platform::Bitmap* imageSprite = nullptr;
  platform::TextField* completePhrase = nullptr;
  ListenButton* playSoundButton = nullptr;
  std::shared_ptr<platform::Bitmap> listeningPlayGraphic;
  platform::Sprite* nextQuestionButton = nullptr;
  std::unique_ptr<platform::Timer> nextQuestionButtonShowTimer;
  std::shared_ptr<platform::SoundChannel> mySoundChannel;
  Scorer* scorer = nullptr;
  Stopwatch* stopwatch = nullptr;
  unsigned offsetY = 0;

  std::shared_ptr<platform::BitmapData> letterButtonBack;
  platform::TextFormat letterClipTextFormat;
  platform::TextFormat letterButtonTextFormat;
  platform::TextFormat completePhraseFormat;

 private:
  void initGraphics();
  void displayTurn();
  void clearBoard();
  void addPicture();
  void addListenButton();
  std::vector<std::shared_ptr<LetterButton>> addTileRows(const std::vector<std::string>& letters);
  void closeRow(std::vector<LetterClip*>& clips);
  void addCompletePhrase(const std::string& word);
  void placeRows();
  void addLetterButtons(std::vector<std::shared_ptr<LetterButton>> made);
  void reverseLetters(const std::vector<LetterClip*>& clips);
  void positionButtons();
  void removeLetterButton(LetterButton* button);
  void clickLetterButton(platform::MouseEvent& event);
  void highlightLetterTile(LetterClip* tile);
  void wordComplete();
  void playCurrentSound();
  void clickPlaySoundButton(platform::MouseEvent& event);
  void nextQuestionButtonShow(platform::TimerEvent& event);
  void clickNextQuestion(platform::MouseEvent& event);
  void nextQuestion();
  void lockScreenTemporarily();
  void lockScreenTemporarilyComplete(platform::TimerEvent& event);
  void gameOver();
  void startClock();
  void stopClock();
  bool embedsLetters() const;

  std::unique_ptr<SpritesheetLoader> sl;
  std::unique_ptr<platform::Timer> _lockTimer;
  // The current word's pieces, in their stacking order; cleared for the next word.
  platform::Sprite* _turnLayer = nullptr;
  // Buttons already used, kept until the word is left: a button is taken off inside its own click.
  std::vector<std::shared_ptr<platform::DisplayObject>> _usedButtons;
  bool _clockRunning = false;
  bool _clockFrozen = false;
  // The game's own tweens (picture, rows, buttons' layout, fades, next button); dispose ends them.
  platform::Scope _motion{*this};
};
