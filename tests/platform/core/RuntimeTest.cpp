/*
 * Drives the shared runtime by hand to check when delayed calls, posted calls and frame listeners
 * run. Work is queued against a scope and runs once the test advances the virtual clock or takes a
 * single turn, so the results do not depend on real time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Runtime.h"

using platform::Runtime;
using platform::Scope;

class RuntimeTest : public ::testing::Test {
 protected:
  // The runtime is one shared instance, so the virtual clock is selected again before each test.
  void SetUp() override { Runtime::instance().useVirtualClock(); }
  Runtime& rt = Runtime::instance();
};

TEST_F(RuntimeTest, CallsRunInTimeOrderAndNeverInsideTheCall) {
  Scope scope;
  std::vector<std::string> log;
  // The later call is queued first, so running in the order of queueing would fail.
  rt.callLater(scope, 300, [&] { log.push_back("300"); });
  rt.callLater(scope, 100, [&] { log.push_back("100"); });
  rt.post(scope, [&] { log.push_back("now"); });
  EXPECT_TRUE(log.empty());
  rt.advance(0);
  EXPECT_EQ(log, (std::vector<std::string>{"now"}));
  // 99 ms is one short of the first call; 1 more reaches 100, and 200 more reaches 300.
  rt.advance(99);
  EXPECT_EQ(log.size(), 1u);
  rt.advance(1);
  EXPECT_EQ(log.back(), "100");
  rt.advance(200);
  EXPECT_EQ(log.back(), "300");
}

TEST_F(RuntimeTest, ReleasedScopeDropsItsCalls) {
  int runs = 0;
  {
    Scope scope;
    rt.callLater(scope, 10, [&] { ++runs; });
    rt.addFrameListener(scope, [&] { ++runs; });
  }
  // The scope is already gone, so neither the delayed call nor the listener may run, although
  // their time comes.
  rt.advance(1000);
  EXPECT_EQ(runs, 0);
}

TEST_F(RuntimeTest, SixtyFramesASecond) {
  Scope scope;
  int frames = 0;
  rt.addFrameListener(scope, [&] { ++frames; });
  rt.advance(1000);
  // One frame of tolerance allows for where the first and last frame fall in the second.
  EXPECT_NEAR(frames, 60, 1);
}

TEST_F(RuntimeTest, PostedFromACallWaitsForTheNextTurn) {
  Scope scope;
  std::vector<int> log;
  rt.post(scope, [&] {
    log.push_back(1);
    rt.post(scope, [&] { log.push_back(2); });
  });
  rt.turn();
  EXPECT_EQ(log, (std::vector<int>{1}));
  rt.turn();
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

TEST_F(RuntimeTest, ACallCancelledByAnEarlierCallOfTheSameTurnNeverRuns) {
  Scope scope;
  std::vector<std::string> log;
  // The id is known only after the second call is queued, so the first call captures this variable
  // by reference and reads it when it runs.
  Runtime::TaskId second = 0;
  rt.callLater(scope, 100, [&] {
    log.push_back("first");
    rt.cancel(second);
  });
  second = rt.callLater(scope, 100, [&] { log.push_back("second"); });
  rt.advance(1000);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}
