/*
 * Checks that QVUtils::delayCallMethod runs a member function once after a delay, with the
 * arguments given to it, and not at all once its caller is released or destroyed or the returned
 * handle is cancelled. Time is a virtual clock that moves only through advance, so the tests can
 * stop just before and just at the due moment.
 */
#include "activity/QVUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Runtime.h"

namespace {

struct Caller : platform::EventDispatcher {
  std::vector<std::string> calls;
  void answer(int index, std::string word) { calls.push_back(std::to_string(index) + word); }
  void ping() { calls.push_back("ping"); }
};

class QVUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Runtime::instance().useVirtualClock(); }
  void advance(double ms) { platform::Runtime::instance().advance(ms); }
};

TEST_F(QVUtilsTest, CallsOnceAfterTheDelayInWholeMilliseconds) {
  struct Case {
    double seconds;
    double dueMs;  // floor(seconds x 1000)
  };
  // The row 0.0019 shows the fraction being dropped: 1.9 ms becomes 1 ms, where rounding would
  // give 2.
  const Case cases[] = {{0.2, 200}, {1.0, 1000}, {0.0019, 1}, {2.5, 2500}};
  for (const Case& c : cases) {
    SetUp();
    Caller caller;
    QVUtils::delayCallMethod(&caller, &Caller::answer, c.seconds, 3, std::string("b"));
    advance(c.dueMs - 1);
    EXPECT_TRUE(caller.calls.empty()) << c.seconds << " s came early";
    advance(1);
    EXPECT_EQ(caller.calls, std::vector<std::string>{"3b"}) << c.seconds << " s";
    advance(10000);
    EXPECT_EQ(caller.calls.size(), 1u) << c.seconds << " s ran again";
  }
}

TEST_F(QVUtilsTest, NeverCallsAReleasedOrDestroyedCaller) {
  auto released = std::make_unique<Caller>();
  auto destroyed = std::make_unique<Caller>();
  Caller cancelled;
  QVUtils::delayCallMethod(released.get(), &Caller::ping, 0.2);
  QVUtils::delayCallMethod(destroyed.get(), &Caller::ping, 0.2);
  platform::DelayedCall handle = QVUtils::delayCallMethod(&cancelled, &Caller::ping, 0.2);

  // Half of the 200 ms has passed, so all three calls are still pending when they are called off.
  advance(100);
  released->scope().release();
  // No check of this caller's list can follow, as the object is gone; a call made after this would
  // use freed memory.
  destroyed.reset();
  handle.cancel();
  advance(1000);

  EXPECT_TRUE(released->calls.empty());
  EXPECT_TRUE(cancelled.calls.empty());
}

}  // namespace
