/*
 * Checks delayed calls and the timer reading on the runtime's virtual clock, which the tests move
 * by hand. A call belongs to an owning scope and returns a handle: releasing the scope or
 * cancelling before the call is due prevents it, while dropping the handle does not.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/time/DelayedCall.h"
#include "platform/time/getTimer.h"

using platform::DelayedCall;
using platform::Runtime;
using platform::Scope;

TEST(DelayedCall, RunsOnceAfterItsSecondsUnlessCancelledOrOrphaned) {
  struct Case {
    std::string name;
    double cancelAt;    // ms, negative: never
    double releaseAt;   // ms, negative: never
    std::vector<double> runs;
  };
  const std::vector<Case> cases = {
      {"left alone", -1, -1, {500}},
      {"cancelled before", 499, -1, {}},
      {"cancelled after it ran", 600, -1, {500}},
      {"owner released before", -1, 200, {}},
  };
  auto& rt = Runtime::instance();
  for (const auto& c : cases) {
    // Expected times are absolute, so each case restarts the clock: 0.5 s then means a run at 500.
    rt.useVirtualClock();
    auto owner = std::make_unique<Scope>();
    std::vector<double> runs;
    DelayedCall call = platform::delayedCall(*owner, 0.5, [&] { runs.push_back(rt.now()); });
    if (c.cancelAt >= 0) rt.callLater(*owner, c.cancelAt, [&] { call.cancel(); });
    if (c.releaseAt >= 0) {
      // The owner goes with 300 ms still left to wait.
      rt.advance(c.releaseAt);
      owner.reset();
    }
    rt.advance(2000);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(runs, c.runs);
  }
}

TEST(DelayedCall, DroppingTheHandleKeepsTheCall) {
  auto& rt = Runtime::instance();
  rt.useVirtualClock();
  Scope owner;
  int runs = 0;
  platform::delayedCall(owner, 0.1, [&] { ++runs; });
  rt.advance(100);
  EXPECT_EQ(runs, 1);
}

TEST(GetTimer, WholeMillisecondsOfTheRuntimeClock) {
  auto& rt = Runtime::instance();
  rt.useVirtualClock();
  // The fraction is cut off, not rounded, or this would read 1235.
  rt.advance(1234.7);
  EXPECT_EQ(platform::getTimer(), 1234);
}
