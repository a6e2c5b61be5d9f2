#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Event.h"

// What the test keyboard sends: "key down" with the code of the pressed key's character, or
// "backspace". Shaped like a key event so that owners read it as they read a physical key.
class WritingQuestionKeyboardEvent : public platform::Event {
 public:
  static constexpr const char* KEY_DOWN = "key down";
  static constexpr const char* BACKSPACE = "backspace";

  explicit WritingQuestionKeyboardEvent(std::string type, bool bubbles = false, bool cancelable = false,
                                        std::uint32_t charCode = 0, std::uint32_t keyCode = 0,
                                        std::uint32_t keyLocation = 0, bool ctrlKey = false, bool altKey = false,
                                        bool shiftKey = false, bool controlKey = false, bool commandKey = false);

  std::uint32_t charCode;
  std::uint32_t keyCode;
  std::uint32_t keyLocation;
  bool ctrlKey, altKey, shiftKey, controlKey, commandKey;
};
