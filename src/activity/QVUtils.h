#pragma once

#include <functional>
#include <utility>

#include "platform/core/Scope.h"
#include "platform/time/DelayedCall.h"

// One call of a method a little later.
class QVUtils {
 public:
  QVUtils() = delete;

  // Calls (caller->*caller_method)(args...) once, floor(seconds x 1000) ms from now. The call
  // belongs to the caller's scope: it never runs once the caller is released. The handle cancels
  // it before then.
  template <class T, class... Params, class... Args>
  static platform::DelayedCall delayCallMethod(T* caller, void (T::*caller_method)(Params...), double seconds,
                                               Args... args) {
    return delayCall(caller->scope(), seconds, [caller, caller_method, ... args = std::move(args)]() mutable {
      (caller->*caller_method)(args...);
    });
  }

  // The same for any function, alive with `owner`.
  static platform::DelayedCall delayCall(const platform::Scope& owner, double seconds, std::function<void()> call);
};
