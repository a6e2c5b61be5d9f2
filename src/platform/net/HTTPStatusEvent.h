#pragma once

#include "platform/core/Event.h"

namespace platform {

// The status of the final response of an HTTP load, sent once its headers are in.
class HTTPStatusEvent : public Event {
 public:
  static constexpr const char* HTTP_STATUS = "httpStatus";

  HTTPStatusEvent(std::string type, int status) : Event(std::move(type)), status(status) {}

  int status;
};

}  // namespace platform
