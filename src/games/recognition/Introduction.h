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
class BitmapData;
class Sound;
class SoundChannel;
class TextField;
class Timer;
class TimerEvent;
}  // namespace platform

// The presentation of ten of the topic's words before the games: a grid of two rows of five
// pictures whose words show under them when pressed, and a single view of one picture at twice
// the size with its word, a "k / 10" counter and arrows that wrap. No task, no score, no end.
class Introduction : public CorvessaActivity {
 public:
  static constexpr int _rows = 2;
  static constexpr int _columns = 5;
  static constexpr double offsetX = 32;
  static constexpr double offsetY = 90;
  static constexpr double SCALE_VALUE = 1;

  explicit Introduction(std::optional<std::string> topic = std::nullopt,
                        std::optional<std::string> language = std::nullopt, AppCaller* app = nullptr);
  ~Introduction() override;

  void startGame() override;
  void initGame() override;
  void freeze(bool frozen = true) override;
  void dispose() override;

  // The first ten of a random order of the topic's items, and the same ten in presentation
  // order: grid box g and single-view position g show item arrRandomIndexes[g].
  std::vector<int> arrIndexesDrags;
  std::vector<int> arrRandomIndexes;
  int currentImage = 0;

  std::vector<platform::Sprite*> _boxes;
  platform::Sprite* _allBoxesGrid = nullptr;
  platform::Sprite* _boxSingleView = nullptr;
  platform::Sprite* single_bg = nullptr;
  platform::Sprite* single_inner_bg = nullptr;
  platform::Bitmap* bmp_content_single = nullptr;
  platform::TextField* _label_text_field_single = nullptr;
  platform::TextField* _single_number = nullptr;
  platform::Sprite* sp_prev = nullptr;
  platform::Sprite* sp_next = nullptr;
  platform::Sprite* btn_grid_single = nullptr;
  platform::Sprite* _lbl = nullptr;

  std::unique_ptr<platform::Timer> _myTimer;
  std::unique_ptr<platform::Timer> _snd_protection_timer;
  std::shared_ptr<platform::SoundChannel> soundChannel;
  std::unique_ptr<SpritesheetLoader> sl;
  std::shared_ptr<VisualUtils> vu;

  std::string _komica_font;
  std::string _chalk_font;
  std::string _game_font;

 private:
  void initGraphics();
  void main();
  void deal();
  void initBoxes();
  void initGrid();
  void initSingleView();
  void getPictureBox(platform::Sprite& box);
  void showImage(int position);

  void onBoxClickEventHandler(platform::MouseEvent& event);
  void delay();
  void timerListener(platform::TimerEvent& event);
  void onProtectionTimerCompleteHandler(platform::TimerEvent& event);
  void onGridSingleClickEventHandler(platform::MouseEvent& event);
  void onPrevClickEventHandler(platform::MouseEvent& event);
  void onNextClickEventHandler(platform::MouseEvent& event);
  void playSingleImageSound(platform::MouseEvent& event);
  void onSingleViewSoundCompleteHandler(platform::Event& event);

  std::string wordOf(int item) const;
  std::shared_ptr<platform::BitmapData> pictureOf(int item) const;
  std::shared_ptr<platform::SoundChannel> playWord(int item);
  void setGridTakesPresses(bool on);
  void setSingleViewTakesPresses(bool on);
  void endSingleViewBlock();
  void releaseSingleViewIfSilenced();

  // The channel whose end opens the single view to presses again.
  std::shared_ptr<platform::SoundChannel> _singleViewChannel;
  // The fades and pops of the presentation; dispose ends them.
  platform::Scope _motion{*this};
};
