#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/core/Runtime.h"

namespace support {

// Runs turns of the main loop in real time until `done` holds; false after `timeoutMs`. For tests
// whose work crosses real sockets or devices, where the virtual clock cannot stand in.
inline bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    platform::Runtime::instance().turn();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Runs turns for a while, to show that nothing more arrives.
inline void pumpFor(int ms) {
  pumpUntil([] { return false; }, ms);
}

}  // namespace support
