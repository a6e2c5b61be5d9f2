/*
 * Runs one load at a time and reports it to listeners as events. load() ends the previous load,
 * then picks one of three routes: an HTTP transfer, a packaged file read or a refusal. The routes
 * meet in succeed() or fail(), which send the closing event. Their callbacks are tied to _load, so
 * releasing that scope in close() silences whichever route is pending.
 */
#include "platform/net/URLLoader.h"

#include <string_view>

#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"
#include "platform/net/ContentUrl.h"
#include "platform/net/HTTPStatusEvent.h"
#include "platform/net/HttpTransfers.h"
#include "platform/net/IOErrorEvent.h"
#include "platform/net/PackagedFiles.h"
#include "platform/net/ProgressEvent.h"

namespace platform {

namespace {

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool isHttp(std::string_view url) { return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://"); }

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

}  // namespace

URLLoader::~URLLoader() { close(); }

// Can be called with nothing in flight. File reads and refusals have no transfer id, so only
// releasing _load stops them.
void URLLoader::close() {
  if (_transfer) HttpTransfers::instance().cancel(_transfer);
  _transfer = 0;
  _load.release();
  _live.stop();
}

void URLLoader::inFlight(const std::string& url) {
  _live.start([this, url](const LiveOwners& owners, std::vector<std::string>& lines) {
    const std::string owner = owners.attribution(_loadsFor ? *_loadsFor : *this);
    if (!owner.empty()) lines.push_back("load of " + url + owner);
  });
}

void URLLoader::load(const URLRequest& request) {
  close();
  data.clear();
  bytesLoaded = bytesTotal = 0;
  const std::string& url = request.url;
  inFlight(url);
  if (ContentUrl::isRefused(url)) {
    refuse(url, "a \".\" or \"..\" segment from data names no file");
  } else if (isHttp(url)) {
    loadHttp(url);
  } else if (auto path = PackagedFiles::fileForUrl(url)) {
    loadFile(url, *path);
  } else {
    refuse(url, "neither an http(s) URL nor a file in the application's folder");
  }
}

void URLLoader::loadHttp(const std::string& url) {
  HttpTransfers::Callbacks callbacks;
  callbacks.open = _load.guard([this] {
    Event open(Event::OPEN);
    send(open);
  });
  callbacks.status = _load.guard([this](int status) {
    HTTPStatusEvent e(HTTPStatusEvent::HTTP_STATUS, status);
    send(e);
  });
  callbacks.progress = _load.guard([this](std::uint64_t loaded, std::uint64_t total) {
    bytesLoaded = loaded;
    bytesTotal = total;
    ProgressEvent e(ProgressEvent::PROGRESS, loaded, total);
    send(e);
  });
  callbacks.done = _load.guard([this, url](HttpTransfers::Outcome outcome) {
    // Cleared before any event goes out: a listener may call load() again, and clearing later
    // would wipe the new transfer's id.
    _transfer = 0;
    // A 404 gives errorID 404; no response (status 0), or a body that broke off after a 200, gives
    // 2032.
    if (outcome.ok)
      succeed(std::move(outcome.body));
    else
      fail(url, outcome.error, outcome.status >= 400 ? outcome.status : IOErrorEvent::STREAM_ERROR);
  });
  _transfer = HttpTransfers::instance().start(url, std::move(callbacks));
}

void URLLoader::loadFile(const std::string& url, const std::string& path) {
  Runtime::instance().post(_load, [this, url, path] {
    PackagedFiles::Read file = PackagedFiles::readFile(path);
    if (!file.ok) {
      fail(url, file.error, IOErrorEvent::STREAM_ERROR);
      return;
    }
    Event open(Event::OPEN);
    // A listener may have closed or destroyed the loader, so no member may be touched after a
    // false result.
    if (!send(open)) return;
    bytesLoaded = bytesTotal = file.data.size();
    ProgressEvent progress(ProgressEvent::PROGRESS, bytesLoaded, bytesTotal);
    if (!send(progress)) return;
    succeed(std::move(file.data));
  });
}

void URLLoader::refuse(const std::string& url, const std::string& why) {
  Runtime::instance().post(_load, [this, url, why] { fail(url, why, IOErrorEvent::STREAM_ERROR); });
}

// Both tokens are locals taken before dispatch, so the result can be computed even if a listener
// deleted this object. The second one also catches a close() or a new load().
bool URLLoader::send(Event& event) {
  const Scope::Token self = scope().token();
  const Scope::Token load = _load.token();
  dispatchEvent(event);
  return !self.expired() && !load.expired();
}

void URLLoader::succeed(std::string body) {
  // Stopped before dispatching, since a listener that starts another load registers it in the same
  // _live.
  _live.stop();
  if (dataFormat == URLLoaderDataFormat::TEXT && std::string_view(body).substr(0, 3) == BYTE_ORDER_MARK)
    body.erase(0, BYTE_ORDER_MARK.size());
  data = std::move(body);
  Event complete(Event::COMPLETE);
  send(complete);
}

void URLLoader::fail(const std::string& url, const std::string& why, int errorID) {
  _live.stop();
  data.clear();
  const std::string text = why + ". URL: " + url;
  Trace::line("URLLoader: " + text);
  IOErrorEvent e(IOErrorEvent::IO_ERROR, text, errorID);
  send(e);
}

}  // namespace platform
