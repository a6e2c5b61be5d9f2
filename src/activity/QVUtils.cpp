/*
 * Cuts the delay to whole milliseconds (0.0125 s gives 12) and hands the call to the runtime under
 * the owner's scope.
 */
#include "activity/QVUtils.h"

#include <cmath>

#include "platform/core/Runtime.h"

platform::DelayedCall QVUtils::delayCall(const platform::Scope& owner, double seconds, std::function<void()> call) {
  double ms = std::floor(seconds * 1000.0);
  return platform::DelayedCall(platform::Runtime::instance().callLater(owner, ms, std::move(call)));
}
