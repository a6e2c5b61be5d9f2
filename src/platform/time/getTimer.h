#pragma once

#include <cstdint>

namespace platform {

// Whole milliseconds since the application started (the runtime's clock).
std::int64_t getTimer();

}  // namespace platform
