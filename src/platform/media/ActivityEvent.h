#pragma once

#include "platform/core/Event.h"

namespace platform {

// A microphone starting to hear sound above its silence level (activating), or falling silent for
// its silence timeout.
class ActivityEvent : public Event {
 public:
  static constexpr const char* ACTIVITY = "activity";
  explicit ActivityEvent(bool activating) : Event(ACTIVITY), activating(activating) {}
  bool activating;
};

}  // namespace platform
