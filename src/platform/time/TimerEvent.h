/*
 * The event a timer sends, whose type string tells a tick from the final completion.
 */
#pragma once

#include <string>

#include "platform/core/Event.h"

namespace platform {

class TimerEvent : public Event {
 public:
  static constexpr const char* TIMER = "timer";
  static constexpr const char* TIMER_COMPLETE = "timerComplete";

  explicit TimerEvent(std::string type) : Event(std::move(type)) {}
};

}  // namespace platform
