#pragma once

#include <cstdint>

#include "platform/core/Event.h"

namespace platform {

// Bytes of a body received so far; bytesTotal is 0 while the length is unknown.
class ProgressEvent : public Event {
 public:
  static constexpr const char* PROGRESS = "progress";

  ProgressEvent(std::string type, std::uint64_t bytesLoaded, std::uint64_t bytesTotal)
      : Event(std::move(type)), bytesLoaded(bytesLoaded), bytesTotal(bytesTotal) {}

  std::uint64_t bytesLoaded;
  std::uint64_t bytesTotal;
};

}  // namespace platform
