#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"

namespace platform {
class AnimatedSprite;
class BitmapData;
class Scope;
class SpriteSheet;
class Timer;
class TimerEvent;
}  // namespace platform

// The fish mascot of the games: it idles, plays a bored animation when no answer came for 10 s,
// cheers at a right answer and sulks at a wrong one, and idles again 2.5 s after each. The game
// reports answers; the handler picks and times the animations. Call in this order:
// loadFishSpritesheet, getFishSprite, initiateTimers, then the rest; dispose from the game's
// dispose. Its timers and frame advance end with dispose, with the handler, and with the owner
// scope given to the constructor (the activity's), whichever comes first.
class FishAnimationHandler : public platform::EventDispatcher {
 public:
  static constexpr const char* SPRITESHEET = "common/fish.png";
  static constexpr int COLUMNS = 12, ROWS = 7, TILE_WIDTH = 167, TILE_HEIGHT = 169;
  static constexpr double ENTRIES_PER_SECOND = 30;
  static constexpr double SCALE = 0.7;
  static constexpr double X = 1100, Y = 0;

  const std::string NORMAL_LABEL = "fish_normal_mc";
  const std::string RIGHT_LABEL = "fish_good_mc";
  const std::vector<std::string> WRONG_LABEL = {"fish_sad_mc", "fish_tongue_mc"};
  const std::vector<std::string> BORED_LABEL = {"fish_whistle_mc", "fish_juggle_mc",  "fish_laugh_mc",
                                                "fish_bubblegum_mc", "fish_cookie_mc", "fish_yawn_mc",
                                                "fish_sleep_mc"};

  explicit FishAnimationHandler(platform::Scope* owner = nullptr);
  ~FishAnimationHandler() override;

  // Reads the packaged picture, cuts its tiles and defines the eleven looping animations.
  void loadFishSpritesheet();
  // A new fish at (1100, 0), scale 0.7, showing `animation` (the idle one when empty) and moving
  // with the clock. Only the latest fish reacts; the game adds it to its tree.
  std::shared_ptr<platform::AnimatedSprite> getFishSprite(const std::string& animation = "");
  void initiateTimers();
  // On: the bored timer counts its 10 s from now. Off: it stops and its expiry does nothing.
  void activateBoredTimer(bool on = true);
  void playRight();
  void playWrong();
  // Stops both timers and the fish's movement; the fish stays on its last frame.
  void dispose();

  const std::shared_ptr<const platform::SpriteSheet>& spriteSheet() const { return _spriteSheet; }

 private:
  void playNormal(platform::TimerEvent& event);
  void playBored();
  void boredTimerTimeout(platform::TimerEvent& event);
  void resetAllTimers();
  void show(const std::string& animation);
  static void restart(platform::Timer& timer);

  std::string _defaultBehaviour = NORMAL_LABEL;
  int _boredTimeout = 10000;  // ms
  int _backToNormalTimeout = 2500;  // ms
  std::unique_ptr<platform::Timer> _boredTimer;
  std::unique_ptr<platform::Timer> _backToNormalTimer;
  std::shared_ptr<platform::BitmapData> _spriteSheetBitmap;
  std::shared_ptr<const platform::SpriteSheet> _spriteSheet;
  std::shared_ptr<platform::AnimatedSprite> _as;
};
