#pragma once

#include <cstdint>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/core/LiveRegistry.h"
#include "platform/core/Scope.h"
#include "platform/net/URLLoaderDataFormat.h"
#include "platform/net/URLRequest.h"

namespace platform {

// Loads one URL at a time: over HTTP(S), or a packaged file for a URL relative to the
// application's location (or a file: URL inside its folder). Every event comes on a later turn of
// the main loop, never inside load(): "open", "httpStatus" (HTTPStatusEvent, HTTP only), any number
// of "progress" (ProgressEvent), then either "complete" with `data` set, or "ioError"
// (IOErrorEvent) with `data` empty. An HTTP status of 400 or more is an "ioError".
// close(), a new load() or destroying the loader ends the load in flight: nothing more is sent.
// A load in flight is live work of the loader's own scope's owners and of its listeners' owners.
class URLLoader : public EventDispatcher {
 public:
  URLLoader() = default;
  ~URLLoader() override;

  void load(const URLRequest& request);
  void close();

  URLLoaderDataFormat dataFormat = URLLoaderDataFormat::TEXT;
  // The body once "complete" came: text, or the exact bytes for BINARY.
  std::string data;
  std::uint64_t bytesLoaded = 0;
  std::uint64_t bytesTotal = 0;  // 0 while the length is unknown

 private:
  void loadHttp(const std::string& url);
  void loadFile(const std::string& url, const std::string& path);
  void refuse(const std::string& url, const std::string& why);
  // Dispatches and says whether this loader is still alive and its load still current.
  bool send(Event& event);
  void succeed(std::string body);
  void fail(const std::string& url, const std::string& why, int errorID);
  void inFlight(const std::string& url);

  friend class Sound;
  // The object this loader loads for (a sound), whose owners its load counts for instead of its own.
  const EventDispatcher* _loadsFor = nullptr;
  LiveItem _live;

  std::uint64_t _transfer = 0;
  // The lifetime of the load in flight; released by close().
  Scope _load;
};

}  // namespace platform
