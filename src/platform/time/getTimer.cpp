/*
 * Rounds the runtime's clock down to whole milliseconds: 16.9 reads as 16.
 */
#include "platform/time/getTimer.h"

#include <cmath>

#include "platform/core/Runtime.h"

namespace platform {

std::int64_t getTimer() { return static_cast<std::int64_t>(std::floor(Runtime::instance().now())); }

}  // namespace platform
