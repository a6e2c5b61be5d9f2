#pragma once

#include <functional>

#include "platform/core/Runtime.h"
#include "platform/core/Scope.h"

namespace platform {

// The handle of one delayed call. Dropping it leaves the call pending; cancel() drops the call.
class DelayedCall {
 public:
  DelayedCall() = default;
  explicit DelayedCall(Runtime::TaskId task) : _task(task) {}

  void cancel();

 private:
  Runtime::TaskId _task = 0;
};

// Calls fn once after `seconds`, unless `owner` is released or the handle cancels it first.
DelayedCall delayedCall(const Scope& owner, double seconds, std::function<void()> fn);

}  // namespace platform
