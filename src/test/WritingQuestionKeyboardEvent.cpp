/*
 * Hands the type and flags to the base event and stores the key's details unchecked. An event made
 * from a type alone has both codes 0 and no modifier set, so receivers must tell "backspace" by
 * its type.
 */
#include "test/WritingQuestionKeyboardEvent.h"

#include <utility>

WritingQuestionKeyboardEvent::WritingQuestionKeyboardEvent(std::string type, bool bubbles, bool cancelable,
                                                           std::uint32_t charCode, std::uint32_t keyCode,
                                                           std::uint32_t keyLocation, bool ctrlKey, bool altKey,
                                                           bool shiftKey, bool controlKey, bool commandKey)
    : platform::Event(std::move(type), bubbles, cancelable),
      charCode(charCode),
      keyCode(keyCode),
      keyLocation(keyLocation),
      ctrlKey(ctrlKey),
      altKey(altKey),
      shiftKey(shiftKey),
      controlKey(controlKey),
      commandKey(commandKey) {}
