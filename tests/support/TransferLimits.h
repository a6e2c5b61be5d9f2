#pragma once

#include "platform/net/HttpTransfers.h"

namespace support {

// Puts other limits on the content loads started while it lives, so that a test shows a limit at
// work with a small body or a short wait.
class TransferLimits {
 public:
  explicit TransferLimits(platform::HttpTransfers::Limits limits) { platform::HttpTransfers::setLimits(limits); }
  ~TransferLimits() { platform::HttpTransfers::setLimits(_saved); }
  TransferLimits(const TransferLimits&) = delete;
  TransferLimits& operator=(const TransferLimits&) = delete;

 private:
  platform::HttpTransfers::Limits _saved = platform::HttpTransfers::limits();
};

}  // namespace support
