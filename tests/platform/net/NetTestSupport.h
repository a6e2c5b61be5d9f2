/*
 * Shared helpers for the network tests: they record what a loader sends, capture trace lines, and
 * make temporary folders and binary bodies. A test attaches a LoadLog before load(), pumps until
 * ended() is true, then compares the recorded list. TraceCapture and TempFolder work by lifetime,
 * so each has to outlive the loads or reads it serves.
 */
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Runtime.h"
#include "support/Pump.h"
#include "platform/core/Scope.h"
#include "platform/core/Trace.h"
#include "platform/net/HTTPStatusEvent.h"
#include "platform/net/IOErrorEvent.h"
#include "platform/net/ProgressEvent.h"
#include "platform/net/URLLoader.h"

namespace nettest {

using support::pumpFor;
using support::pumpUntil;

// Every event a loader sends, in order: "open", "httpStatus 200", "progress", "complete",
// "ioError 404".
struct LoadLog {
  platform::Scope scope;
  std::vector<std::string> events;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
  std::string errorText;

  // The listeners capture this, so an attached log must stay at its address: never copy or move
  // it.
  void attach(platform::URLLoader& loader) {
    using namespace platform;
    loader.on(Event::OPEN, scope, [this](Event&) { events.push_back("open"); });
    loader.on(HTTPStatusEvent::HTTP_STATUS, scope,
              [this](Event& e) { events.push_back("httpStatus " + std::to_string(e.as<HTTPStatusEvent>()->status)); });
    loader.on(ProgressEvent::PROGRESS, scope, [this](Event& e) {
      auto* p = e.as<ProgressEvent>();
      // Progress events in a row share one entry, as their number depends on how the body arrives.
      // Three of them leave one "progress" but three byte pairs.
      if (events.empty() || events.back() != "progress") events.push_back("progress");
      progress.emplace_back(p->bytesLoaded, p->bytesTotal);
    });
    loader.on(Event::COMPLETE, scope, [this](Event&) { events.push_back("complete"); });
    loader.on(IOErrorEvent::IO_ERROR, scope, [this](Event& e) {
      auto* error = e.as<IOErrorEvent>();
      events.push_back("ioError " + std::to_string(error->errorID));
      errorText = error->text;
    });
  }
  bool ended() const {
    return !events.empty() && (events.back() == "complete" || events.back().rfind("ioError", 0) == 0);
  }
};

// Collects developer-trace lines while it lives.
struct TraceCapture {
  std::vector<std::string> lines;
  TraceCapture() {
    platform::Trace::setSink([this](const std::string& line) { lines.push_back(line); });
  }
  // Sets a null sink, not the one before, so captures do not nest.
  ~TraceCapture() { platform::Trace::setSink(nullptr); }
};

// A fresh folder, removed with everything in it at the end.
struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    // mkdtemp overwrites the X's in place and so needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvina-net-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string write(const std::string& relative, const std::string& content) const {
    auto file = path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file.string();
  }
};

// A body with every byte value, NUL included, of the given length.
inline std::string bytesOfLength(size_t n) {
  std::string s(n, '\0');
  // 7 and 256 share no factor, so 256 bytes in a row hold each value once; NUL comes first at i =
  // 219, where 1536 is 6 * 256.
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + 3) % 256);
  return s;
}

}  // namespace nettest
