#pragma once

#include "platform/core/Event.h"

namespace platform {

class InteractiveObject;

// The stage focus moving: "focusOut" to the object losing it, then "focusIn" to the one getting it.
class FocusEvent : public Event {
 public:
  static constexpr const char* FOCUS_IN = "focusIn";
  static constexpr const char* FOCUS_OUT = "focusOut";

  explicit FocusEvent(std::string type, InteractiveObject* relatedObject = nullptr, bool bubbles = true)
      : Event(std::move(type), bubbles), relatedObject(relatedObject) {}

  // The object on the other side of the move (may be null).
  InteractiveObject* relatedObject = nullptr;
};

}  // namespace platform
