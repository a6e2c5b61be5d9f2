/*
 * Answers a page call with ok left false and an error naming the call, attempting nothing.
 */
#include "platform/host/ExternalInterface.h"

namespace platform {

bool ExternalInterface::available() { return false; }

ExternalResult ExternalInterface::call(const std::string& name) {
  ExternalResult result;
  result.error = "There is no hosting page to call " + name + ".";
  return result;
}

}  // namespace platform
