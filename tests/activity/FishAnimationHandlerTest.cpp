/*
 * Runs an animated mascot against a simulated clock and checks which animation it shows at given
 * moments. A fish is brought in by loading its sheet, adding its sprite to the stage, then
 * creating and starting its timers, in that order. Two delays interact: a reaction or bored
 * animation gives way to the normal one after 2.5 s, and a bored one starts after each 10 s
 * without an answer. Expectations are placed 10 ms either side of those moments. The sprite stays
 * on the stage after its handler has ended, which lets the tests look at it then.
 */
#include "activity/FishAnimationHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "activity/Random.h"
#include "platform/anim/AnimatedSprite.h"
#include "platform/anim/SpriteSheet.h"
#include "platform/core/Scope.h"
#include "platform/display/BitmapData.h"
#include "support/HeadlessStage.h"

namespace {

enum class Mood { NORMAL, RIGHT, WRONG, BORED };

const char* moodName(Mood mood) {
  switch (mood) {
    case Mood::NORMAL: return "idle";
    case Mood::RIGHT: return "right";
    case Mood::WRONG: return "wrong";
    case Mood::BORED: return "bored";
  }
  // Reached only for a value outside the enum; it also gives the function a return on every path.
  return "?";
}

bool contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

class FishAnimationHandlerTest : public ::testing::Test {
 protected:
  // Brings the fish in as the games do at their first start.
  void bringIn(const std::string& animation = "") {
    fish->loadFishSpritesheet();
    sprite = stage.add(fish->getFishSprite(animation));
    fish->initiateTimers();
    fish->activateBoredTimer();
  }
  Mood mood() const {
    const std::string shown = sprite->currentAnimation();
    if (shown == fish->NORMAL_LABEL) return Mood::NORMAL;
    if (shown == fish->RIGHT_LABEL) return Mood::RIGHT;
    if (contains(fish->WRONG_LABEL, shown)) return Mood::WRONG;
    // An unknown animation is recorded as a failure but still returned as BORED, because a fatal
    // ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(contains(fish->BORED_LABEL, shown)) << shown;
    return Mood::BORED;
  }
  // Moves the clock to `ms` after the fish came in.
  void at(double ms) {
    stage.advance(ms - clock);
    clock = ms;
  }

  platform::HeadlessStage stage;
  std::unique_ptr<FishAnimationHandler> fish = std::make_unique<FishAnimationHandler>();
  // Borrowed from the stage; it has to be set again by bringIn after the stage is emptied.
  platform::AnimatedSprite* sprite = nullptr;
  double clock = 0;
};

TEST_F(FishAnimationHandlerTest, CutsTheSheetIntoElevenLoopingAnimations) {
  struct Case {
    std::string name;
    std::size_t entries;
    int first, last;
  };
  // `entries` counts the steps of an animation, which may repeat a frame, so it can exceed the
  // number of different frames. `first` and `last` are the frames at the two ends of the list, not
  // its lowest and highest.
  const Case cases[] = {
      {"fish_normal_mc", 16, 45, 52},    {"fish_bubblegum_mc", 70, 0, 10}, {"fish_cookie_mc", 80, 11, 22},
      {"fish_good_mc", 68, 23, 23},      {"fish_juggle_mc", 40, 30, 39},   {"fish_laugh_mc", 49, 40, 40},
      {"fish_sad_mc", 45, 53, 53},       {"fish_sleep_mc", 86, 59, 59},    {"fish_tongue_mc", 58, 65, 65},
      {"fish_whistle_mc", 65, 71, 71},   {"fish_yawn_mc", 73, 76, 76},
  };
  fish->loadFishSpritesheet();
  const auto& sheet = fish->spriteSheet();
  ASSERT_TRUE(sheet);
  ASSERT_EQ(sheet->frameCount(), 84);
  EXPECT_EQ(sheet->frame(13)->width(), 167);
  EXPECT_EQ(sheet->frame(13)->height(), 169);
  for (const Case& c : cases) {
    const platform::Animation* animation = sheet->animation(c.name);
    ASSERT_TRUE(animation) << c.name;
    EXPECT_EQ(animation->frames.size(), c.entries) << c.name;
    EXPECT_EQ(animation->frames.front(), c.first) << c.name;
    EXPECT_EQ(animation->frames.back(), c.last) << c.name;
    EXPECT_TRUE(animation->loop) << c.name;
    EXPECT_EQ(animation->rate, 30) << c.name;
  }
  // Runs that the lists share with none of the others: the whistle's second sweep skips 73.
  const std::vector<int>& whistle = sheet->animation("fish_whistle_mc")->frames;
  // 65 entries less the first 52 leaves the 13 compared here: four of 74, four of 72 and five of
  // 71.
  EXPECT_EQ(std::vector<int>(whistle.begin() + 52, whistle.end()),
            (std::vector<int>{74, 74, 74, 74, 72, 72, 72, 72, 71, 71, 71, 71, 71}));
}

TEST_F(FishAnimationHandlerTest, TheFishIdlesAtTheTopRightAndMovesWithTheClock) {
  bringIn();
  EXPECT_EQ(sprite->x(), 1100);
  EXPECT_EQ(sprite->y(), 0);
  EXPECT_DOUBLE_EQ(sprite->scaleX(), 0.7);
  EXPECT_DOUBLE_EQ(sprite->scaleY(), 0.7);
  EXPECT_TRUE(sprite->smoothing());
  EXPECT_EQ(sprite->currentAnimation(), "fish_normal_mc");
  EXPECT_EQ(sprite->currentFrame(), 45);
  EXPECT_EQ(sprite->bitmapData(), fish->spriteSheet()->frame(45));
  at(250);  // entry 7.5 of 16
  EXPECT_EQ(sprite->currentEntry(), 7);
  // The 16 entries spread over frames 45 to 52 hold each frame for two entries, so entry 7 is
  // frame 45 + 3 = 48.
  EXPECT_EQ(sprite->currentFrame(), 48);
  at(550);  // once round the 533 ms loop
  EXPECT_EQ(sprite->currentEntry(), 0);
}

TEST_F(FishAnimationHandlerTest, ReactsToAnswersAndGetsBoredWithoutThem) {
  struct Step {
    double ms;
    std::string action;  // "", "right", "wrong", "bored off"
    Mood expected;
  };
  struct Scenario {
    std::string name;
    std::vector<Step> steps;
  };
  // The bored interval runs from the last answer: after one at 3000 the reaction ends at 5500 and
  // boredom starts at 13000. Without answers it repeats from its own start, at 10000 and 20000,
  // not from the return to normal. An answer at 11000 replaces the bored animation and its end at
  // 12500, so the reaction lasts until 13500. An answer does not restart a bored timer that was
  // switched off, and switching it on at 5000 begins a full new interval that ends at 15000.
  const Scenario scenarios[] = {
      {"no answer for 25 s",
       {{9990, "", Mood::NORMAL},
        {10010, "", Mood::BORED},
        {12490, "", Mood::BORED},
        {12510, "", Mood::NORMAL},
        {19990, "", Mood::NORMAL},
        {20010, "", Mood::BORED},
        {22510, "", Mood::NORMAL},
        {25000, "", Mood::NORMAL}}},
      {"two right answers 2 s apart",
       {{1000, "right", Mood::RIGHT},
        {3000, "right", Mood::RIGHT},
        {5490, "", Mood::RIGHT},
        {5510, "", Mood::NORMAL},
        {12990, "", Mood::NORMAL},
        {13010, "", Mood::BORED}}},
      {"a wrong answer 1 s into a bored animation",
       {{11000, "wrong", Mood::WRONG},
        {13490, "", Mood::WRONG},
        {13510, "", Mood::NORMAL},
        {20990, "", Mood::NORMAL},
        {21010, "", Mood::BORED}}},
      {"bored timer off, then an answer",
       {{1000, "bored off", Mood::NORMAL},
        {2000, "right", Mood::RIGHT},
        {4510, "", Mood::NORMAL},
        {12010, "", Mood::NORMAL},
        {30000, "", Mood::NORMAL}}},
      {"bored timer back on",
       {{1000, "bored off", Mood::NORMAL},
        {5000, "bored on", Mood::NORMAL},
        {14990, "", Mood::NORMAL},
        {15010, "", Mood::BORED}}},
  };
  for (const Scenario& s : scenarios) {
    // Each scenario needs a new handler and a zeroed clock, since the stage's own time runs on
    // from the one before.
    fish = std::make_unique<FishAnimationHandler>();
    clock = 0;
    stage->removeChildren();
    bringIn();
    for (const Step& step : s.steps) {
      at(step.ms);
      if (step.action == "right") fish->playRight();
      if (step.action == "wrong") fish->playWrong();
      if (step.action == "bored off") fish->activateBoredTimer(false);
      if (step.action == "bored on") fish->activateBoredTimer(true);
      // Checked after the action at the same moment, so a reaction must show at once and not on
      // the next frame.
      EXPECT_EQ(moodName(mood()), std::string(moodName(step.expected))) << s.name << " at " << step.ms << " ms";
      if (step.action == "right" || step.action == "wrong") {
        // Matters for the second right answer at 3000, when the same animation is already playing:
        // 2 s at 30 entries a second would otherwise leave it at entry 60.
        EXPECT_EQ(sprite->currentEntry(), 0) << s.name << ": a reaction starts from its first entry";
      }
    }
  }
}

// A starting animation chosen by name has no 2.5 s limit, unlike a reaction.
TEST_F(FishAnimationHandlerTest, ANamedStartLoopsUntilTheFirstBoredStep) {
  bringIn("fish_yawn_mc");
  at(9990);
  EXPECT_EQ(sprite->currentAnimation(), "fish_yawn_mc");
  at(10010);
  EXPECT_EQ(mood(), Mood::BORED);
}

TEST_F(FishAnimationHandlerTest, PicksEveryBoredAndWrongAnimationInTime) {
  // The seed makes the picks repeatable, so it must be set before the first one. A change in how
  // random numbers are drawn could leave an animation unpicked in these 40 and 20 tries and call
  // for another seed.
  Random::seed(7);
  bringIn();
  std::set<std::string> bored, wrong;
  for (int step = 1; step <= 40; ++step) {
    at(step * 10000.0 + 10);
    bored.insert(sprite->currentAnimation());
  }
  for (int answer = 0; answer < 20; ++answer) {
    // The clock stands still in this loop because playWrong switches the animation immediately.
    fish->playWrong();
    wrong.insert(sprite->currentAnimation());
  }
  // Equality of the sets also rules out any animation that is not in the handler's list.
  EXPECT_EQ(bored, std::set<std::string>(fish->BORED_LABEL.begin(), fish->BORED_LABEL.end()));
  EXPECT_EQ(wrong, std::set<std::string>(fish->WRONG_LABEL.begin(), fish->WRONG_LABEL.end()));
}

TEST_F(FishAnimationHandlerTest, AfterItsEndNoTimerFiresAndTheFishStandsStill) {
  struct Case {
    std::string ending;
    std::function<void(std::unique_ptr<FishAnimationHandler>&, platform::Scope&)> end;
  };
  // Each way of ending must stop both the timers and the sprite's own progress. Left running, the
  // fish would turn normal at 3500 and bored at 11000, well before the check at 40000.
  const Case cases[] = {
      {"dispose", [](auto& handler, platform::Scope&) { handler->dispose(); }},
      {"dispose twice",
       [](auto& handler, platform::Scope&) {
         handler->dispose();
         handler->dispose();
       }},
      {"the handler dropped", [](auto& handler, platform::Scope&) { handler.reset(); }},
      {"the activity's scope released", [](auto&, platform::Scope& owner) { owner.release(); }},
  };
  for (const Case& c : cases) {
    platform::Scope activity;
    fish = std::make_unique<FishAnimationHandler>(&activity);
    clock = 0;
    stage->removeChildren();
    bringIn();
    at(1000);
    fish->playRight();
    at(1100);
    const int entry = sprite->currentEntry();
    // The handler may be gone after this call, so the checks below use only the sprite, which the
    // stage still holds.
    c.end(fish, activity);
    at(40000);
    EXPECT_EQ(sprite->currentAnimation(), "fish_good_mc") << c.ending;
    EXPECT_EQ(sprite->currentEntry(), entry) << c.ending;
    EXPECT_EQ(sprite->parent(), &stage.stage()) << c.ending << ": the fish stays until its activity goes";
  }
}

TEST_F(FishAnimationHandlerTest, IsDrawnInItsAnimations) {
  stage->setColor(0xCEEBF7);
  struct Case {
    std::string animation;
    double ms;  // played for
  };
  const Case cases[] = {{"fish_normal_mc", 100}, {"fish_good_mc", 900}, {"fish_sad_mc", 600}};
  fish->loadFishSpritesheet();
  std::vector<std::shared_ptr<platform::AnimatedSprite>> fishes;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // One handler gives a separate sprite at each call, and no timers are started here, so nothing
    // but the lines below changes what they show.
    fishes.push_back(fish->getFishSprite(cases[i].animation));
    fishes.back()->advance(cases[i].ms);
    // Freezes the sprite at the chosen moment, so that drawing the stage cannot move it on. 900
    // ms, for example, stands at entry 27.
    fishes.back()->stopAutoAdvance();
    // A fish is 167 * 0.7, about 117 wide, so steps of 170 keep the three areas apart and no fish
    // is counted in its neighbour's area.
    fishes.back()->setX(20 + 170.0 * i);
    fishes.back()->setY(20);
    stage.add(fishes.back());
  }
  std::string png = ::testing::TempDir() + "fish_mascot.png";
  ASSERT_EQ(stage.writePng(png), "");
  std::cout << "mascot drawn to " << png << "\n";

  for (std::size_t i = 0; i < fishes.size(); ++i) {
    const platform::Rectangle area = fishes[i]->getRect(nullptr);
    EXPECT_NEAR(area.width, 167 * 0.7, 1) << cases[i].animation;
    int drawn = 0;
    for (int y = static_cast<int>(area.y); y < area.y + area.height; ++y)
      for (int x = static_cast<int>(area.x); x < area.x + area.width; ++x) drawn += stage.pixel(x, y) != 0xFFCEEBF7;
    // Counts pixels that differ from the stage colour, out of roughly 117 x 118 = 13800. The limit
    // only proves that a fish was drawn, not which one.
    EXPECT_GT(drawn, 1000) << cases[i].animation;
  }
}

}  // namespace
