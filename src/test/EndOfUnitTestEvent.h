#pragma once

#include <string>

#include "platform/core/Event.h"

// What a section sends when the learner does something there (a list opened, a key reaching an
// open cell, a play item let go), so that the test can offer its check button. Carries no data.
class EndOfUnitTestEvent : public platform::Event {
 public:
  static constexpr const char* USER_INPUT = "user input";

  explicit EndOfUnitTestEvent(std::string type, bool bubbles = false, bool cancelable = false);
};
