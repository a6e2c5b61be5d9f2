#pragma once

#include <string>

#include "platform/core/Event.h"

namespace platform {

// The answer to a permission request: `status` is "granted" or "denied".
class PermissionEvent : public Event {
 public:
  static constexpr const char* PERMISSION_STATUS = "permissionStatus";
  static constexpr const char* GRANTED = "granted";
  static constexpr const char* DENIED = "denied";
  static constexpr const char* UNKNOWN = "unknown";

  explicit PermissionEvent(std::string status) : Event(PERMISSION_STATUS), status(std::move(status)) {}
  std::string status;
};

}  // namespace platform
