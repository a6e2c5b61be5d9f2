#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activity/CorvessaActivity.h"
#include "platform/core/Scope.h"

class ButtonStrip;
class SpritesheetLoader;

namespace platform {
class Bitmap;
class SoundChannel;
class TextField;
class Timer;
class TimerEvent;
}  // namespace platform

// Guessing a word or phrase of the topic letter by letter on the game's own grid of letter keys.
// Six wrong letters complete the drawing and lose the word; either way the word's picture, its
// recording and the whole word follow, and "next >" brings the next one. No score, no clock, no
// end: the words come in random orders of the topic's first ten, one order after another.
class Hangman : public CorvessaActivity {
 public:
  // The key tables' row marker.
  static constexpr const char* NL = "NL";
  static constexpr int MAX_STAGES = 6;
  // Words are drawn from the topic's first ten.
  static constexpr int WORDS_PER_ORDER = 10;
  // The characters a blank shows from the start.
  static constexpr const char* PUNCTUATION = " ,.;<>!?&£$%";

  explicit Hangman(std::optional<std::string> topic = std::nullopt,
                   std::optional<std::string> language = std::nullopt, AppCaller* app = nullptr);
  ~Hangman() override;

  void startGame() override;
  void initGame() override;
  void freeze(bool frozen = true) override;
  void dispose() override;

  std::vector<std::string> _keysArray;
  std::vector<platform::Sprite*> keyClips;
  std::vector<bool> keysUsed;
  std::string punctuation = PUNCTUATION;

  std::string _correctAnswer;
  std::vector<std::string> letters;
  std::vector<platform::TextField*> textFields;
  platform::Sprite* answer = nullptr;
  platform::TextField* _tfCorrectAnswer = nullptr;

  std::vector<int> arrInt;
  int runNr = 0;
  int currentHangmanStage = 0;
  // Index 0 stays empty: the stages are numbered 1 to 6.
  std::vector<platform::Bitmap*> hangmanStages;
  platform::Bitmap* gallows = nullptr;
  platform::Sprite* keyboard = nullptr;
  platform::Sprite* answerBand = nullptr;
  platform::Sprite* imageBox = nullptr;
  ButtonStrip* btnNext = nullptr;
  double _keyboardOffset = 0;

  std::shared_ptr<platform::SoundChannel> soundChannel;
  std::unique_ptr<platform::Timer> myTimer;
  std::unique_ptr<platform::Timer> _myTimer;
  std::unique_ptr<SpritesheetLoader> sl;

  std::string _game_font;
  std::string _chalk_font;
  std::string _komica_font;

 private:
  void main();
  void buildKeyboard();
  void buildWordBlanks(const std::string& word);
  void buildJoinedAnswer();
  void buildGallows();
  void initiateRun();
  void fnClipClick(platform::MouseEvent& event);
  void fnNextClick(platform::MouseEvent& event);
  // Shows every letter of the word that the key carries; whether there was one.
  bool revealMatches(const std::string& label);
  void endWord(bool won);
  bool wordFound() const;
  void refreshKeyboard();
  void freezeKeyboard();
  void unfreezeKeyboard();
  void setKeyEnabled(std::size_t key, bool enabled);
  void resetGame();
  void runTimer();
  void completeHandler(platform::TimerEvent& event);
  void delay();
  void timerListener(platform::TimerEvent& event);
  void convertArabicText(std::uint32_t colour = 0);
  void fadeIn(platform::DisplayObject& target, double seconds);

  std::shared_ptr<platform::TextField> createDetailedTextField(const std::string& text, int size, double width,
                                                               double height, double x, double y);
  std::shared_ptr<ButtonStrip> addButton(const std::string& name, double width, const std::string& label = "label");
  // Panels with corners of radius `corner`.
  std::shared_ptr<platform::Sprite> drawEmptyBox(double width, double height, double corner, std::uint32_t colour);
  std::shared_ptr<platform::Sprite> drawEmptyWhiteBox(double width, double height, double corner);
  void getPictureBox(platform::Sprite& panel);

  int wordCount() const;
  std::vector<int> newOrder() const;

  // The label of each key, as its table stores it.
  std::vector<std::string> _keyLabels;
  // The vocabulary index of the word on the board.
  int _wordIndex = 0;
  bool _frozen = false;
  bool _built = false;
  // The keys' and the picture panel's fades; dispose ends them.
  platform::Scope _motion{*this};
};
