#pragma once

#include <cstdint>

#include "platform/core/Event.h"

namespace platform {

// A key going down or up, sent to the focused object (or the stage) and bubbling to the stage.
// keyCode is the key (Backspace 8, Enter 13, Delete 46, arrows 37-40, letters 65-90...), charCode
// the character it typed (0 for none). A listener that prevents its default keeps the focused
// object from acting on the key (a field from typing it).
class KeyboardEvent : public Event {
 public:
  static constexpr const char* KEY_DOWN = "keyDown";
  static constexpr const char* KEY_UP = "keyUp";

  explicit KeyboardEvent(std::string type, std::uint32_t charCode = 0, std::uint32_t keyCode = 0,
                         bool shiftKey = false, bool ctrlKey = false, bool altKey = false, bool bubbles = true)
      : Event(std::move(type), bubbles, true), charCode(charCode), keyCode(keyCode), shiftKey(shiftKey),
        ctrlKey(ctrlKey), altKey(altKey) {}

  std::uint32_t charCode = 0;
  std::uint32_t keyCode = 0;
  bool shiftKey = false, ctrlKey = false, altKey = false;
};

}  // namespace platform
