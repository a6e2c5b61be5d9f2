/*
 * Drives the tween engine on the runtime's virtual clock and checks the numbers it writes into a
 * small property target. SetUp restarts the clock, kills leftover tweens and zeroes the completion
 * count; a test then starts tweens, moves to absolute times with runTo and reads the sprite.
 * Runtime and the running tweens are shared by the whole process, so tests that loop over cases
 * call restart again themselves. The clock counts in milliseconds, the tween calls in seconds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/NumericProperties.h"
#include "platform/core/Runtime.h"
#include "platform/tween/Tween.h"

using platform::Ease;
using platform::Runtime;
using platform::Scope;
using platform::Tween;

namespace {

// A target with a few numeric properties and a lifetime, as a display object has.
class Sprite : public platform::EventDispatcher, public platform::NumericProperties {
 public:
  // The transparent comparator lets find take a string_view without building a std::string.
  std::map<std::string, double, std::less<>> values{{"x", 0}, {"y", 0}, {"alpha", 1}};

  std::optional<double> getNumber(std::string_view name) const override {
    auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
  }
  // An unknown name returns false and adds nothing to the map.
  bool setNumber(std::string_view name, double value) override {
    auto found = values.find(name);
    if (found == values.end()) return false;
    found->second = value;
    return true;
  }
  // at throws for an unknown name, where std::map's own operator[] would insert a zero and hide a
  // misspelling.
  double& operator[](const std::string& name) { return values.at(name); }
};

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { restart(); }
  // Leaves the sprite's values as they are, so a loop that needs fresh ones sets them itself.
  void restart() {
    rt.useVirtualClock();
    Tween::killAll();
    completes = 0;
  }
  // Runs the clock to just past `ms` since the start, so that the frame due at `ms` has run
  // whatever the rounding of the frame times. Every time used is a whole number of frames.
  void runTo(double ms) { rt.advance(ms + 1e-6 - rt.now()); }

  Runtime& rt = Runtime::instance();
  Sprite sprite;
  int completes = 0;
  std::function<void()> countComplete = [this] { ++completes; };
};

}  // namespace

TEST_F(TweenTest, DefaultExponentialEaseOutLandsOnTheEndValue) {
  Tween::to(sprite, 2, {{"alpha", 0.0}}, {.onComplete = countComplete});
  EXPECT_TRUE(rt.hasFrameListeners());
  runTo(200);
  // A tenth of the duration: 1 - 2^(-10 * 0.1) = 0.5, so alpha is half way from 1 to 0.
  EXPECT_NEAR(sprite["alpha"], 0.5, 1e-6);
  runTo(1900);
  EXPECT_GT(sprite["alpha"], 0);
  EXPECT_EQ(completes, 0);
  // The extra frame covers an end frame whose time is rounded to just under 2000 ms. The exact
  // comparison needs the end value itself, as the bare curve stops at 1 - 2^-10 and would leave
  // alpha near 0.001.
  runTo(2000 + rt.FRAME_MS);
  EXPECT_EQ(sprite["alpha"], 0);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(Tween::isTweening(sprite));
  EXPECT_FALSE(rt.hasFrameListeners());
  runTo(3000);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, NamedEasingsAndUpdates) {
  struct Case {
    Ease curve;
    // Value of x at half time, going from 0 to 100. QuadOut gives 1 - 0.5^2 = 0.75; BounceOut
    // gives 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625; BounceIn mirrors it, 1 - 0.765625 =
    // 0.234375.
    double atHalf;
    platform::Elastic elastic = {};
  };
  // Elastic 2 / 0.4 at half time: 1 + 2 * 2^-5 * sin(pi / 3).
  const std::vector<Case> cases = {{Ease::Linear, 50},
                                   {Ease::QuadOut, 75},
                                   {Ease::BounceOut, 76.5625},
                                   {Ease::BounceIn, 23.4375},
                                   {Ease::ElasticOut, 100 * (1 + std::sqrt(3.0) / 32), {2, 0.4}}};
  for (const auto& c : cases) {
    restart();
    sprite["x"] = 0;
    int updates = 0;
    // The callback refers to this iteration's counter, so the tween has to end within the
    // iteration; the run past 600 ms sees to that.
    Tween::to(sprite, 0.6, {{"x", 100.0}}, {.ease = c.curve, .elastic = c.elastic, .onUpdate = [&] { ++updates; }});
    runTo(300);
    SCOPED_TRACE(static_cast<int>(c.curve));
    EXPECT_NEAR(sprite["x"], c.atHalf, 1e-3);
    EXPECT_EQ(updates, 19);  // frames at 0, 1/60 s, ... 0.3 s
    runTo(600 + rt.FRAME_MS);
    EXPECT_EQ(sprite["x"], 100);
  }
}

TEST_F(TweenTest, ANewTweenTakesOverOnePropertyFromItsCurrentValue) {
  Tween::to(sprite, 1, {{"x", 100.0}, {"alpha", 0.0}}, {.onComplete = countComplete});
  runTo(500);
  const double x500 = sprite["x"];
  // The curve is at 100 * (1 - 2^-5) = 96.875 here. If x had barely moved, the comparisons below
  // would prove little.
  ASSERT_GT(x500, 90);
  // Delayed, so that nothing moves x for half a second if the old tween really let go of it.
  Tween::to(sprite, 1, {{"x", 0.0}}, {.delay = 0.5, .ease = Ease::Linear});
  runTo(1000 - rt.FRAME_MS);
  EXPECT_EQ(sprite["x"], x500);
  runTo(1000 + rt.FRAME_MS);
  EXPECT_EQ(sprite["alpha"], 0);
  EXPECT_EQ(completes, 1);  // the old tween still ends, with the properties it kept
  runTo(1500);
  // The second tween waits from 500 to 1000 ms and runs to 2000 ms, so this is half way from x500
  // to 0.
  EXPECT_NEAR(sprite["x"], x500 / 2, 1e-3);
  runTo(2000 + rt.FRAME_MS);
  EXPECT_EQ(sprite["x"], 0);
}

TEST_F(TweenTest, StepsWithoutOverwriteRunOneAfterAnother) {
  const std::vector<double> steps = {40, 60, 50};
  auto shake = [&] {
    // Step i waits i tenths of a second. If a later step overwrote too, it would cancel the
    // earlier ones, which are still pending when the loop adds it.
    for (size_t i = 0; i < steps.size(); ++i)
      Tween::to(sprite, 0.1, {{"x", steps[i]}}, {.delay = 0.1 * static_cast<double>(i), .overwrite = i == 0});
  };
  sprite["x"] = 50;
  shake();
  std::vector<double> seen;
  for (double t : {100.0, 200.0, 300.0 + rt.FRAME_MS}) {
    runTo(t);
    seen.push_back(sprite["x"]);
  }
  // An exponential ease-out is within 0.1 % of its end just before it.
  EXPECT_NEAR(seen[0], 40, 0.05);
  EXPECT_NEAR(seen[1], 60, 0.05);
  EXPECT_EQ(seen[2], 50);

  // A later tween with overwrite cancels the steps still waiting.
  shake();
  // Left alone, the waiting steps would pull x on to 60 and 50 after this short tween had ended.
  Tween::to(sprite, 0.05, {{"x", 10.0}});
  runTo(1000);
  EXPECT_EQ(sprite["x"], 10);
  EXPECT_FALSE(Tween::isTweening(sprite));
}

TEST_F(TweenTest, StartValuesAreReadWhenTheDelayEnds) {
  Tween::to(sprite, 1, {{"x", 100.0}}, {.delay = 1, .ease = Ease::Linear});
  runTo(500);
  EXPECT_EQ(sprite["x"], 0);
  EXPECT_TRUE(Tween::isTweening(sprite));
  // Half way from 50 to 100 is 75; a start value read when the tween was made would give 50
  // instead.
  sprite["x"] = 50;
  runTo(1500);
  EXPECT_NEAR(sprite["x"], 75, 1e-3);
}

TEST_F(TweenTest, PausedTweensHoldTheirTimeUntilResumed) {
  Tween::to(sprite, 1, {{"x", 100.0}}, {.delay = 0.5, .ease = Ease::Linear, .onComplete = countComplete});
  runTo(1000);
  Tween::pauseTweensOf(sprite);
  const double held = sprite["x"];
  EXPECT_NEAR(held, 50, 1e-3);
  runTo(3000);
  EXPECT_EQ(sprite["x"], held);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(Tween::isTweening(sprite));
  Tween::resumeTweensOf(sprite);
  // The pause lasted 2000 ms, so the tween's own time is 1250 ms: 750 ms past its delay, hence 75.
  runTo(3250);
  EXPECT_NEAR(sprite["x"], 75, 1e-3);
  runTo(3500 + rt.FRAME_MS);
  EXPECT_EQ(sprite["x"], 100);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KilledTweensStopWhereTheyAreWithoutCompleting) {
  struct Case {
    std::string name;
    std::function<void(Sprite&)> kill;
    bool alphaGoesOn;
  };
  const std::vector<Case> cases = {
      {"all tweens of the object", [](Sprite& s) { Tween::killTweensOf(s); }, false},
      {"every tween", [](Sprite&) { Tween::killAll(); }, false},
      {"its only property", [](Sprite& s) { Tween::killTweenOf(s, "x"); }, false},
      {"one property of two", [](Sprite& s) { Tween::killTweenOf(s, "x"); }, true},
  };
  for (const auto& c : cases) {
    restart();
    sprite.values = {{"x", 0}, {"y", 0}, {"alpha", 1}};
    if (c.alphaGoesOn)
      Tween::to(sprite, 1, {{"x", 100.0}, {"alpha", 0.0}}, {.onComplete = countComplete});
    else
      Tween::to(sprite, 1, {{"x", 100.0}}, {.onComplete = countComplete});
    runTo(100);
    const double x = sprite["x"];
    c.kill(sprite);
    runTo(2000);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sprite["x"], x);
    EXPECT_EQ(completes, c.alphaGoesOn ? 1 : 0);
    EXPECT_EQ(sprite["alpha"], c.alphaGoesOn ? 0 : 1);
  }
}

TEST_F(TweenTest, AFunctionsArgumentRunsFromOneValueToAnother) {
  Scope owner;
  std::vector<double> values;
  Tween::call(owner, 10, 20, 0.5, [&](double v) { values.push_back(v); },
              {.ease = Ease::Linear, .onComplete = countComplete});
  runTo(1000);
  ASSERT_EQ(values.size(), 31u);  // frames at 0 to 0.5 s
  EXPECT_EQ(values.front(), 10);
  // Frame 15 falls at 15 / 60 = 0.25 s, half way through.
  EXPECT_NEAR(values[15], 15, 1e-3);
  EXPECT_EQ(values.back(), 20);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, AReleasedOwnerOrTargetEndsTheTweenSilently) {
  struct Case {
    std::string name;
    bool releaseTarget;
    bool callTween;
  };
  const std::vector<Case> cases = {
      {"owner of a property tween", false, false},
      {"target of a property tween", true, false},
      {"owner of a function tween", false, true},
  };
  for (const auto& c : cases) {
    restart();
    auto owner = std::make_unique<Scope>();
    auto target = std::make_unique<Sprite>();
    int calls = 0;
    auto counted = [&] { ++calls; };
    if (c.callTween)
      Tween::call(*owner, 0, 1, 1, [&](double) { ++calls; }, {.onComplete = counted});
    else
      Tween::to(*target, 1, {{"x", 100.0}}, {.onUpdate = counted, .onComplete = counted, .owner = owner.get()});
    runTo(100);
    // Must be above zero, or a tween that had not run at all would pass.
    const int before = calls;
    if (c.releaseTarget)
      target.reset();
    else
      owner->release();
    runTo(2000);
    SCOPED_TRACE(c.name);
    EXPECT_GT(before, 0);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(rt.hasFrameListeners());
    if (target) {
      EXPECT_LT((*target)["x"], 100);
      EXPECT_FALSE(Tween::isTweening(*target));
    }
  }
}

TEST_F(TweenTest, ACompletionMayStartTheNextTweenOfTheSameProperty) {
  // The new tween takes over x while the old one is finishing, so ending the old one must not
  // remove it.
  Tween::to(sprite, 0.5, {{"x", 100.0}}, {.onComplete = [this] {
    Tween::to(sprite, 0.5, {{"x", 0.0}}, {.onComplete = countComplete});
  }});
  runTo(600);
  EXPECT_TRUE(Tween::isTweening(sprite));
  EXPECT_LT(sprite["x"], 100);
  runTo(1200);
  EXPECT_EQ(sprite["x"], 0);
  // The first completion starts a tween without counting, so the one count comes from the second.
  EXPECT_EQ(completes, 1);
}
