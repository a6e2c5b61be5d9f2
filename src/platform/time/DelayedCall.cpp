/*
 * Converts seconds to the runtime's milliseconds when scheduling, and clears the handle on cancel,
 * so cancelling twice is harmless.
 */
#include "platform/time/DelayedCall.h"

namespace platform {

void DelayedCall::cancel() {
  if (_task) Runtime::instance().cancel(_task);
  _task = 0;
}

DelayedCall delayedCall(const Scope& owner, double seconds, std::function<void()> fn) {
  return DelayedCall(Runtime::instance().callLater(owner, seconds * 1000.0, std::move(fn)));
}

}  // namespace platform
