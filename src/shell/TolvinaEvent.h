#pragma once

#include <string>

#include "platform/core/Event.h"

// An event that carries one string: the topic menu's family or topic selection.
class TolvinaEvent : public platform::Event {
 public:
  TolvinaEvent(std::string type, std::string data) : platform::Event(std::move(type)), data(std::move(data)) {}
  std::string data;
};
