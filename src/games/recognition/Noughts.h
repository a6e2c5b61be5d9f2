#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activity/CorvessaActivity.h"
#include "games/recognition/ScoreMatrix.h"
#include "platform/core/Scope.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

class SpritesheetLoader;

namespace platform {
class Bitmap;
class Event;
class SoundChannel;
class TextField;
class Timer;
class TimerEvent;
}  // namespace platform

// Noughts and crosses on a 3 x 3 board of the topic's pictures: a player takes a square by
// dragging the picture's word from the label column onto it; a wrong word loses the turn. Three
// in a row wins, a full board without a line is a draw. Before every game the learner chooses to
// play against the computer (crosses, which wins when it can, else blocks, else takes a random
// free square) or two players on one screen. Noughts always moves first.
class Noughts : public CorvessaActivity {
 public:
  static constexpr int TOTAL_BOXES = 9;
  static constexpr const char* NOUGHTS = "noughts";
  static constexpr const char* CROSSES = "crosses";

  explicit Noughts(std::optional<std::string> topic = std::nullopt, std::optional<std::string> language = std::nullopt,
                   AppCaller* app = nullptr);
  ~Noughts() override;

  void initGame() override;
  void startGame() override;
  void freeze(bool frozen = true) override;
  void dispose() override;

  // The computer's square on this board: the first square completing its own line, else the
  // first completing one of noughts' lines, else a uniform draw among the free squares.
  static int chooseVandreloSquare(ScoreMatrix& board, const std::vector<bool>& taken);

  double IMAGE_BOX_SIZE = 0;
  double DRAG_BOX_SIZE = 0;  // the label plate's width
  double DRAG_BOX_HEIGHT = 0;

  std::vector<std::string> _players_names;
  int _current_player = 0;
  bool _is_opponent_vandrelo = true;
  bool _isFirstTime = true;
  int _picked_count = 0;
  std::vector<bool> _picked_list;
  bool _is_result_spare = false;
  std::vector<int> _random_images_sequence;
  std::vector<int> _random_drag_sequence;
  std::vector<platform::Point> _intial_drag_positions;

  platform::Sprite* _curr_box_dragged = nullptr;
  int _curr_box_dragged_index = -1;
  int _curr_over_image = -1;
  int _new_over_image = -1;
  int _frame_count = 0;
  int _check_pos_freq = 2;
  platform::Rectangle _dragging_area;
  int _random_picked = -1;

  std::unique_ptr<ScoreMatrix> _score_matrix;
  std::unique_ptr<platform::Timer> _swap_player_timer;
  std::unique_ptr<platform::Timer> _vandrelo_timer;
  std::unique_ptr<platform::Timer> _gameover_timer;
  std::unique_ptr<SpritesheetLoader> _sl;
  // The word heard on a right answer, played straight to the device.
  std::shared_ptr<platform::SoundChannel> _word_channel;

  platform::Sprite* _boxes_container = nullptr;
  std::vector<platform::Sprite*> _image_boxes;
  std::vector<platform::Sprite*> _drag_boxes;
  std::vector<platform::Sprite*> _win_ligths;
  platform::Sprite* _player_display = nullptr;
  platform::Sprite* _play_mode_popup = nullptr;
  std::shared_ptr<platform::Bitmap> _selection_light;
  std::shared_ptr<platform::Bitmap> _wrong_light;

  std::string _komica_font;
  std::string _chalk_font;
  std::string _game_font;
  platform::TextFormat _boxes_textformat;
  platform::TextFormat _numbers_textformat;
  platform::TextFormat _mode_title_textformat;

 private:
  void initGraphics();
  void initBoxes();
  void initPlayerDisplay();
  void initModePopup();
  void shuffleBoxes();
  void showPlayModePopup(bool show = true);
  void onModeSelectedHandler(platform::MouseEvent& event);
  void activateBoxes(bool on = true);
  void activateBoxDrag();
  void onBoxesMouseHandler(platform::MouseEvent& event);
  void onEnterFrameHandler(platform::Event& event);
  int checkBoxPosition(int labelNumber) const;
  void bringCurrentBoxDraggedHome(int index, bool reactivate = false, bool passTurn = false);
  void setPlayerDisplay(const std::string& name);
  void swapPlayer(platform::TimerEvent& event);
  void vandreloMove(platform::TimerEvent& event);
  void completeVandreloMove();
  void playWinningAnimation();
  void gameOver();
  void onGameoverTimerComplete(platform::TimerEvent& event);

  void pickUp(platform::MouseEvent& event);
  void drop();
  void endDrag();
  void takeSquare(int square, platform::Sprite& label);
  void endOfMoveCheck();
  void showWrongLight(int square);
  void moveVandrelo();
  int labelForVandrelo(int square) const;

  int entryOf(int position) const;
  std::string wordOf(int position) const;
  platform::Point squareCentre(int square) const;

  // The game's own tweens: labels flying, the red glow, the turn display's pulse.
  platform::Scope _motion{*this};
  // The pointer's hold on a label: the release heard on the stage and the per-frame check.
  platform::Scope _dragging{*this};
  bool _frozen = false;
  // The computer's turn came while a top-bar pop-up was open: it moves when that closes.
  bool _vandrelo_move_pending = false;
  bool _thinking_shown = false;
  int _vandrelo_label = -1;
};
