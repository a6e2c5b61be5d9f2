#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activity/CorvessaActivity.h"
#include "games/recognition/BoxData.h"
#include "platform/core/Scope.h"

class SpritesheetLoader;

namespace platform {
class TextFormat;
class Timer;
class TimerEvent;
}  // namespace platform

// Eighteen face-down cards in six columns and three rows hide nine pairs: a word's picture and its
// written form. The learner turns two cards at a time; a pair of one word stays open, any other
// two close again 1.2 s later. A written word plays its recording when turned. Once every pair is
// open the accuracy (pairs over counted attempts) shows in the pop-up, whose button deals anew.
// A wrong pair of two cards never turned before in the game costs nothing.
class MemoryGame : public CorvessaActivity {
 public:
  static constexpr int TOTAL_BOXES = 18;
  // The pairs of a full board; a topic with fewer words deals one pair per word.
  static constexpr int WIN_SCORE = 9;
  static constexpr double ATTEMPT_MS = 1200;

  explicit MemoryGame(std::optional<std::string> topic = std::nullopt,
                      std::optional<std::string> language = std::nullopt, AppCaller* app = nullptr);
  ~MemoryGame() override;

  void startGame() override;
  void initGame() override;
  void freeze(bool frozen = true) override;
  void dispose() override;

  // The side of the square every card's contents are placed on: the face's width.
  double BOX_SIZE = 0;

  platform::Sprite* _boxes_container = nullptr;
  // The cards in grid order, row by row.
  std::vector<platform::Sprite*> _boxes;
  // The two glows of an attempt; each lives in a card once it has been shown.
  std::vector<std::shared_ptr<platform::Sprite>> _pair_lights;

  std::vector<int> _random_images_sequence;
  std::vector<int> _random_box_sequence;
  std::vector<BoxData> _pair_picked;
  // The names of the cards turned in earlier attempts of this game.
  std::vector<std::string> _boxes_picked_list;
  int _pairs_dealt = 0;
  int _correct_count = 0;
  int _total_attempts = 0;
  double _score = 0;
  std::unique_ptr<platform::Timer> _next_attempt_timer;
  std::unique_ptr<SpritesheetLoader> _gameSpritesheetLoader;

  std::string _komica_font;
  std::string _chalk_font;
  std::string _game_font;

 private:
  void initGraphics();
  void initBoxes();
  std::shared_ptr<platform::Sprite> buildCard(int i, const platform::TextFormat& letters,
                                              const platform::TextFormat& labels);
  void initLights();
  void shuffleBoxes();
  void dealPicture(platform::Sprite& card, int index);
  void dealWord(platform::Sprite& card, int index);
  void activateBoxes(bool on = true);
  void openBox(platform::Sprite& card, bool open = true);
  void onBoxesMouseHandler(platform::MouseEvent& event);
  void judgeAttempt();
  void showLights(bool show, bool right);
  void onAttemptTimerComplete(platform::TimerEvent& event);
  void gameOver();
  bool seen(const std::string& name) const;

  // The lights' fades; dispose ends them.
  platform::Scope _motion{*this};
};
