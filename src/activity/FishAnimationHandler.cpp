/*
 * Plays the fish's animations from one tiled picture and switches between them by answers and by
 * two one-shot timers. Run tables are expanded into lists of tile numbers, which the sprite sheet
 * stores under the names that show later passes to the current fish. An answer shows its animation
 * and restarts both timers; the bored timer shows a random animation and restarts itself, and the
 * other timer brings back the idle one. Before initiateTimers and after dispose the timers are
 * null, and the methods that use them skip them.
 */
#include "activity/FishAnimationHandler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "activity/PackagedPicture.h"
#include "activity/Random.h"
#include "platform/anim/AnimatedSprite.h"
#include "platform/anim/SpriteSheet.h"
#include "platform/core/Scope.h"
#include "platform/display/BitmapData.h"
#include "platform/time/Timer.h"
#include "platform/time/TimerEvent.h"

namespace {

// A tile shown for `entries` list entries in a row.
struct Run {
  int tile;
  int entries;
};

struct AnimationRuns {
  const char* name;
  std::vector<Run> runs;
};

// Drawn for these runs: the longer holds at the ends are where a pose settles.
const std::vector<AnimationRuns>& animations() {
  // Names must match the label constants in the header, since playing looks them up by name. Tile
  // numbers must stay below COLUMNS * ROWS = 84; the highest here is 81. At 30 entries a second
  // fish_good_mc has 68 entries, about 2.3 s, so it plays through once before the 2.5 s return to
  // idle.
  static const std::vector<AnimationRuns> all = {
      {"fish_normal_mc", {{45, 2}, {46, 2}, {47, 2}, {48, 2}, {49, 2}, {50, 2}, {51, 2}, {52, 2}}},
      {"fish_bubblegum_mc",
       {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}, {9, 4}, {10, 4}, {9, 4}, {10, 4},
        {9, 4}, {10, 14}}},
      {"fish_cookie_mc",
       {{11, 4}, {12, 4}, {13, 4}, {14, 4}, {15, 4}, {16, 4}, {17, 4}, {18, 4}, {19, 4}, {20, 4}, {21, 4}, {22, 4},
        {19, 4}, {20, 4}, {21, 4}, {22, 4}, {19, 4}, {20, 4}, {21, 4}, {22, 4}}},
      {"fish_good_mc",
       {{23, 4}, {24, 4}, {25, 4}, {26, 4}, {27, 4}, {28, 8}, {27, 4}, {29, 4}, {27, 4}, {29, 4}, {27, 4}, {29, 4},
        {26, 4}, {25, 4}, {24, 4}, {23, 4}}},
      {"fish_juggle_mc",
       {{30, 4}, {31, 4}, {32, 4}, {33, 4}, {34, 4}, {35, 4}, {36, 4}, {37, 4}, {38, 4}, {39, 4}}},
      {"fish_laugh_mc",
       {{40, 4}, {41, 4}, {42, 4}, {43, 4}, {44, 4}, {43, 4}, {44, 4}, {43, 4}, {44, 4}, {42, 4}, {41, 4}, {40, 5}}},
      {"fish_sad_mc", {{53, 3}, {54, 3}, {55, 3}, {56, 3}, {57, 17}, {58, 3}, {55, 3}, {54, 3}, {53, 7}}},
      {"fish_sleep_mc",
       {{59, 4}, {60, 4}, {61, 4}, {62, 4}, {63, 4}, {64, 4}, {63, 4}, {62, 4}, {61, 4}, {60, 4}, {59, 7},
        {60, 4}, {61, 4}, {62, 4}, {63, 4}, {64, 4}, {63, 4}, {62, 4}, {61, 4}, {60, 4}, {59, 3}}},
      {"fish_tongue_mc",
       {{65, 4}, {66, 4}, {67, 4}, {68, 4}, {69, 4}, {70, 4}, {69, 4}, {70, 4}, {69, 4}, {70, 4}, {68, 4}, {67, 4},
        {66, 4}, {65, 6}}},
      {"fish_whistle_mc",
       {{71, 4}, {72, 4}, {73, 4}, {74, 4}, {75, 4}, {74, 4}, {73, 4}, {72, 4}, {71, 4}, {72, 4}, {73, 4}, {74, 4},
        {75, 4}, {74, 4}, {72, 4}, {71, 5}}},
      {"fish_yawn_mc",
       {{76, 9}, {77, 3}, {78, 3}, {79, 3}, {80, 3}, {81, 11}, {80, 5}, {81, 5}, {80, 5}, {81, 5}, {80, 5}, {79, 3},
        {78, 3}, {77, 3}, {76, 7}}},
  };
  return all;
}

std::vector<int> entries(const std::vector<Run>& runs) {
  std::vector<int> list;
  // Repeats each tile for the length of its run: {45, 2}, {46, 2} becomes 45, 45, 46, 46.
  for (const Run& run : runs) list.insert(list.end(), run.entries, run.tile);
  return list;
}

// One of `labels`, each as likely.
const std::string& pick(const std::vector<std::string>& labels) {
  // With two labels a random value of 0.7 gives floor(1.4) = 1, the second. The min below keeps a
  // value of 1.0 inside the list. The list must not be empty, as size() - 1 would wrap around.
  auto index = static_cast<std::size_t>(std::floor(Random::random() * labels.size()));
  return labels[std::min(index, labels.size() - 1)];
}

}  // namespace

FishAnimationHandler::FishAnimationHandler(platform::Scope* owner) {
  if (!owner) return;
  scope().tieTo(owner);
  // The owner may be released after this handler is gone, so the callback checks the handler's
  // lifetime token before it touches this.
  owner->onRelease([this, life = scope().token()] {
    if (!life.expired()) dispose();
  });
}

FishAnimationHandler::~FishAnimationHandler() { dispose(); }

void FishAnimationHandler::loadFishSpritesheet() {
  _spriteSheetBitmap = PackagedPicture::load(SPRITESHEET);
  auto sheet = std::make_shared<platform::SpriteSheet>(_spriteSheetBitmap, COLUMNS, ROWS, TILE_WIDTH, TILE_HEIGHT);
  for (const AnimationRuns& animation : animations())
    sheet->addAnimation(animation.name, entries(animation.runs), true, ENTRIES_PER_SECOND);
  // The member is set only once every animation is defined, and from then on the sheet is shared
  // as const.
  _spriteSheet = std::move(sheet);
}

std::shared_ptr<platform::AnimatedSprite> FishAnimationHandler::getFishSprite(const std::string& animation) {
  // The former fish may still be in the game's tree; it stops moving here, and later animations go
  // to the new one only.
  if (_as) _as->stopAutoAdvance();
  _as = std::make_shared<platform::AnimatedSprite>(_spriteSheet, true);
  _as->play(animation.empty() ? _defaultBehaviour : animation);
  _as->setScaleX(SCALE);
  _as->setScaleY(SCALE);
  _as->setX(X);
  _as->setY(Y);
  _as->startAutoAdvance(scope());
  return _as;
}

void FishAnimationHandler::initiateTimers() {
  // A repeat count of 1 makes each timer complete after a single delay. Neither is started here,
  // and the bored timer gets its handler only in activateBoredTimer.
  _boredTimer = std::make_unique<platform::Timer>(_boredTimeout, 1);
  _backToNormalTimer = std::make_unique<platform::Timer>(_backToNormalTimeout, 1);
  _backToNormalTimer->addEventListener(platform::TimerEvent::TIMER_COMPLETE, this, &FishAnimationHandler::playNormal);
}

void FishAnimationHandler::activateBoredTimer(bool on) {
  if (!_boredTimer) return;
  if (on) {
    // Adding the same handler again keeps the one.
    _boredTimer->addEventListener(platform::TimerEvent::TIMER_COMPLETE, this,
                                  &FishAnimationHandler::boredTimerTimeout);
    restart(*_boredTimer);
  } else {
    _boredTimer->stop();
    // Stopping alone would not be enough: playRight and playWrong restart this timer even while it
    // is switched off, and without the handler its expiry shows nothing.
    _boredTimer->removeEventListener(platform::TimerEvent::TIMER_COMPLETE, this,
                                     &FishAnimationHandler::boredTimerTimeout);
  }
}

void FishAnimationHandler::playRight() {
  show(RIGHT_LABEL);
  // A pending return to idle is pushed back too: a wrong answer at 0 s and a right one at 1 s
  // bring the idle animation at 3.5 s.
  resetAllTimers();
}

void FishAnimationHandler::playWrong() {
  show(pick(WRONG_LABEL));
  resetAllTimers();
}

// May run more than once, from the game, the owner's release and the destructor; the null checks
// and resets leave nothing to do for the timers on a later call.
void FishAnimationHandler::dispose() {
  if (_boredTimer) {
    _boredTimer->stop();
    _boredTimer->removeEventListener(platform::TimerEvent::TIMER_COMPLETE, this,
                                     &FishAnimationHandler::boredTimerTimeout);
  }
  if (_backToNormalTimer) {
    _backToNormalTimer->stop();
    _backToNormalTimer->removeEventListener(platform::TimerEvent::TIMER_COMPLETE, this,
                                            &FishAnimationHandler::playNormal);
  }
  _boredTimer.reset();
  _backToNormalTimer.reset();
  if (_as) _as->stopAutoAdvance();
}

void FishAnimationHandler::playNormal(platform::TimerEvent&) { show(NORMAL_LABEL); }

void FishAnimationHandler::playBored() {
  show(pick(BORED_LABEL));
  if (_backToNormalTimer) restart(*_backToNormalTimer);
}

void FishAnimationHandler::boredTimerTimeout(platform::TimerEvent&) {
  playBored();
  // The timer fires once per start, so it is started again here. Without answers the fish is bored
  // at 10 s, idle at 12.5 s and bored again at 20 s.
  if (_boredTimer) restart(*_boredTimer);
}

void FishAnimationHandler::resetAllTimers() {
  if (_boredTimer) restart(*_boredTimer);
  if (_backToNormalTimer) restart(*_backToNormalTimer);
}

void FishAnimationHandler::show(const std::string& animation) {
  if (_as) _as->play(animation);
}

void FishAnimationHandler::restart(platform::Timer& timer) {
  // The reset clears the time and the repeat already used, so that the start counts a full delay
  // whether the timer was running or had completed.
  timer.reset();
  timer.start();
}
