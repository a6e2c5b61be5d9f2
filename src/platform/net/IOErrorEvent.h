#pragma once

#include "platform/core/Event.h"

namespace platform {

// A load that failed. errorID is the HTTP status when the server answered with an error status,
// otherwise STREAM_ERROR; text says what went wrong and names the URL.
class IOErrorEvent : public Event {
 public:
  static constexpr const char* IO_ERROR = "ioError";
  static constexpr int STREAM_ERROR = 2032;

  IOErrorEvent(std::string type, std::string text, int errorID = STREAM_ERROR)
      : Event(std::move(type)), text(std::move(text)), errorID(errorID) {}

  std::string text;
  int errorID;
};

}  // namespace platform
