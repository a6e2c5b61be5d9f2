#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Runtime.h"

namespace platform {

// Every HTTP GET of the program runs on one libcurl multi handle, driven by the main loop as a
// Poller: connections are kept alive and reused, at most MAX_HOST_CONNECTIONS to one host, and
// further transfers wait their turn. Callbacks run only from poll(), never inside start(), and
// never after cancel().
// A transfer fails when it cannot connect in time, when it stalls, when its body grows past the
// largest body or when it has not ended within the total time, whatever the server does.
class HttpTransfers : public Poller {
 public:
  using Id = std::uint64_t;
  // Enough for a topic's recordings and its picture sheet in one wave.
  static constexpr long MAX_HOST_CONNECTIONS = 16;

  struct Limits {
    // Far above the largest file the content has (the vocabulary, about 300 KB).
    std::uint64_t largestBody = 32ull << 20;
    long totalTimeMs = 120'000;
  };
  // Apply to the transfers started after the call; tests set small ones.
  static void setLimits(Limits limits);
  static Limits limits();

  struct Outcome {
    bool ok = false;
    int status = 0;       // of the final response, 0 when none came
    std::string body;     // empty unless ok
    std::string error;    // why it failed, unless ok
  };
  struct Callbacks {
    std::function<void()> open;
    std::function<void(int status)> status;
    std::function<void(std::uint64_t loaded, std::uint64_t total)> progress;  // total 0: unknown
    std::function<void(Outcome outcome)> done;
  };

  static HttpTransfers& instance();

  Id start(const std::string& url, Callbacks callbacks);
  void cancel(Id id);
  std::size_t inFlight() const { return _transfers.size(); }

  void poll() override;
  bool busy() const override { return !_transfers.empty(); }

 private:
  struct Transfer;
  HttpTransfers();
  ~HttpTransfers() override;
  // Returns false once the transfer was cancelled by the callback just made.
  bool deliver(const std::shared_ptr<Transfer>& t);
  void finish(const std::shared_ptr<Transfer>& t);

  void* _multi = nullptr;
  Id _nextId = 0;
  std::map<Id, std::shared_ptr<Transfer>> _transfers;
};

}  // namespace platform
