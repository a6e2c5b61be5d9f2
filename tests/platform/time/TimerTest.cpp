/*
 * Drives timers on the shared runtime's virtual clock and compares their ticks and completions
 * with exact lists. A recorder listens to a timer and can run a test's own reaction inside the
 * tick, which is how stopping, restarting and destroying from a listener are tried. Recorded times
 * count from the clock's start, so the clock is renewed before each test and between the cases of
 * a table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/time/Timer.h"
#include "platform/time/TimerEvent.h"

using platform::Event;
using platform::Runtime;
using platform::Timer;
using platform::TimerEvent;

namespace {

// Records when a timer ticked and completed.
struct Recorder {
  std::vector<double> ticks;
  int completes = 0;
  // Declared last and so destroyed first, which ends the listeners before the fields they write to
  // are gone.
  platform::Scope scope;

  // The time is stored before onTick runs, so a tick still counts when its reaction stops or
  // destroys the timer.
  void listen(Timer& timer, std::function<void(Timer&)> onTick = {}) {
    timer.on(TimerEvent::TIMER, scope, [this, &timer, onTick](Event&) {
      ticks.push_back(Runtime::instance().now());
      if (onTick) onTick(timer);
    });
    timer.on(TimerEvent::TIMER_COMPLETE, scope, [this](Event&) { ++completes; });
  }
};

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override { rt.useVirtualClock(); }
  Runtime& rt = Runtime::instance();
};

}  // namespace

TEST_F(TimerTest, TicksOnItsPeriodUntilTheRepeatCount) {
  struct Case {
    double delay;
    int repeatCount;
    double runFor;
    std::vector<double> ticks;
    int completes;
    bool running;
  };
  // A tick due exactly at the end of the run still happens, as in the last case. With 250 ms and
  // 400 to run, the second tick would come at 500, so the timer is still running.
  const std::vector<Case> cases = {
      {100, 3, 1000, {100, 200, 300}, 1, false},
      {100, 0, 450, {100, 200, 300, 400}, 0, true},
      {250, 2, 400, {250}, 0, true},
      {1000, 1, 1000, {1000}, 1, false},
  };
  for (const auto& c : cases) {
    rt.useVirtualClock();
    Timer timer(c.delay, c.repeatCount);
    Recorder rec;
    rec.listen(timer);
    timer.start();
    rt.advance(c.runFor);
    SCOPED_TRACE(testing::Message() << "delay " << c.delay << " repeat " << c.repeatCount);
    EXPECT_EQ(rec.ticks, c.ticks);
    EXPECT_EQ(rec.completes, c.completes);
    EXPECT_EQ(timer.running(), c.running);
    EXPECT_EQ(timer.currentCount(), static_cast<int>(c.ticks.size()));
  }
}

TEST_F(TimerTest, StopKeepsTheCountAndResetClearsIt) {
  Timer timer(100, 5);
  Recorder rec;
  rec.listen(timer);
  timer.start();
  rt.advance(250);
  timer.stop();
  rt.advance(1000);
  EXPECT_EQ(timer.currentCount(), 2);
  EXPECT_FALSE(timer.running());

  timer.start();  // a whole new period from now, counting on
  rt.advance(100);
  // Stopped at 250 and left for 1000, the timer restarts at 1250. The 50 ms already waited before
  // the stop are not credited.
  EXPECT_EQ(rec.ticks.back(), 1350);
  EXPECT_EQ(timer.currentCount(), 3);

  timer.reset();
  EXPECT_EQ(timer.currentCount(), 0);
  EXPECT_FALSE(timer.running());
  rt.advance(1000);
  EXPECT_EQ(rec.ticks.size(), 3u);

  timer.start();
  rt.advance(1000);
  // Three earlier ticks plus a full new set of five; the reset gave the timer its whole repeat
  // count back.
  EXPECT_EQ(rec.ticks.size(), 8u);
  EXPECT_EQ(rec.completes, 1);
}

TEST_F(TimerTest, ListenersMayStopOrRestartTheTimer) {
  struct Case {
    std::string name;
    std::function<void(Timer&)> onTick;
    int ticks;
    int completes;
  };
  // A reset on the last tick withholds the completion. Restarting there clears the count every
  // third tick, so the timer fills all ten periods and never completes.
  const std::vector<Case> cases = {
      {"stop on the first tick", [](Timer& t) { t.stop(); }, 1, 0},
      {"reset on the last tick", [](Timer& t) { if (t.currentCount() == 3) t.reset(); }, 3, 0},
      {"restart on the last tick",
       [](Timer& t) {
         if (t.currentCount() == 3) {
           t.reset();
           t.start();
         }
       },
       10, 0},
      {"fewer repeats while running", [](Timer& t) { t.setRepeatCount(2); }, 2, 1},
  };
  for (const auto& c : cases) {
    rt.useVirtualClock();
    Timer timer(100, 3);
    Recorder rec;
    rec.listen(timer, c.onTick);
    timer.start();
    rt.advance(1000);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(static_cast<int>(rec.ticks.size()), c.ticks);
    EXPECT_EQ(rec.completes, c.completes);
  }
}

TEST_F(TimerTest, ALateTurnNeitherDelaysLaterTicksNorMakesUpMissedOnes) {
  Timer timer(100);
  Recorder rec;
  rec.listen(timer);
  timer.start();
  // Jumps the clock and then takes two turns; a second tick at the same time would show a missed
  // one being made up.
  auto lateTurn = [&](double at) {
    rt.virtualClock()->set(at);
    rt.turn();
    rt.turn();
  };
  lateTurn(110);
  rt.advance(90);
  lateTurn(530);  // the loop was held up for three periods
  rt.advance(100);
  // The tick due at 100 came at 110, yet the next keeps to 200. The ticks due at 300, 400 and 500
  // become one at 530, and the next period counts from there.
  EXPECT_EQ(rec.ticks, (std::vector<double>{110, 200, 530, 630}));
}

TEST_F(TimerTest, ADestroyedTimerNeverFires) {
  Recorder rec;
  auto timer = std::make_unique<Timer>(100);
  rec.listen(*timer);
  timer->start();
  rt.advance(150);
  // This resets the smart pointer and destroys the timer; it is not the timer's own reset.
  timer.reset();
  rt.advance(1000);
  EXPECT_EQ(rec.ticks.size(), 1u);
}

TEST_F(TimerTest, ATimerDestroyedByItsOwnListenerSendsNothingMore) {
  auto timer = std::make_unique<Timer>(100, 1);
  Recorder rec;
  // With a repeat count of 1 the completion would follow this very tick, so the timer's end must
  // be noticed in between.
  rec.listen(*timer, [&](Timer&) { timer.reset(); });
  timer->start();
  rt.advance(500);
  EXPECT_EQ(rec.ticks.size(), 1u);
  EXPECT_EQ(rec.completes, 0);
}

TEST_F(TimerTest, ATimerStoppedByAnotherDueInTheSameTurnNeverTicks) {
  Timer first(100), second(100);
  Recorder firstRec, secondRec;
  // Both are due at 100. The first was started first and stops the second before its turn comes.
  firstRec.listen(first, [&](Timer&) { second.stop(); });
  secondRec.listen(second);
  first.start();
  second.start();
  rt.advance(1000);
  EXPECT_EQ(firstRec.ticks.size(), 10u);
  EXPECT_TRUE(secondRec.ticks.empty());
  EXPECT_FALSE(second.running());
}
