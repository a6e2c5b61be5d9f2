/*
 * Checks that releasing a scope disables the callbacks it guarded and runs its release hooks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Scope.h"

using platform::Scope;

TEST(Scope, GuardedCallbackStopsAtReleaseAndScopeIsReusable) {
  Scope scope;
  int calls = 0;
  auto old = scope.guard([&] { ++calls; });
  old();
  scope.release();
  old();
  // A guard made after the release works again, while the old one stays dead: one call each makes
  // 2.
  auto fresh = scope.guard([&] { ++calls; });
  fresh();
  EXPECT_EQ(calls, 2);
}

TEST(Scope, ReleaseHooksRunNewestFirstOnce) {
  std::vector<int> order;
  {
    Scope scope;
    scope.onRelease([&] { order.push_back(1); });
    scope.onRelease([&] { order.push_back(2); });
    // The destructor follows at the end of the block and must not run the hooks again.
    scope.release();
  }
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
}
