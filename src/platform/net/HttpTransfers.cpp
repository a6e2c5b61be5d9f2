#include "platform/net/HttpTransfers.h"

#include <curl/curl.h>

#include <cstdlib>
#include <string_view>
#include <vector>

namespace platform {

namespace {

// A connection that cannot be made in this time, or a transfer that stalls below one byte a second
// for this long, ends in an error instead of keeping the load open for ever.
constexpr long CONNECT_TIMEOUT_S = 15;
constexpr long STALL_TIME_S = 30;
constexpr long MAX_REDIRECTS = 5;

// Loopback addresses never go through a proxy the environment may name.
std::string noProxyList() {
  std::string list = "127.0.0.1,localhost,::1";
  for (const char* name : {"no_proxy", "NO_PROXY"})
    if (const char* v = std::getenv(name); v && *v) list = std::string(v) + "," + list;
  return list;
}

bool startsWithNoCase(std::string_view line, std::string_view prefix) {
  if (line.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = line[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    char p = prefix[i];
    if (p >= 'A' && p <= 'Z') p = static_cast<char>(p - 'A' + 'a');
    if (c != p) return false;
  }
  return true;
}

HttpTransfers::Limits limitsInForce;

CURLM* multiOf(void* handle) { return static_cast<CURLM*>(handle); }

}  // namespace

struct HttpTransfers::Transfer {
  Id id = 0;
  CURL* easy = nullptr;
  bool added = false;
  Callbacks callbacks;
  std::string body;
  std::uint64_t largestBody = 0;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  int status = 0;
  std::uint64_t total = 0;
  bool headersDone = false;
  bool locationSeen = false;  // in the headers of the response being read
  bool opened = false;
  bool statusSent = false;
  std::uint64_t reported = 0;
  bool finished = false;
  CURLcode result = CURLE_OK;
  bool cancelled = false;

  void readHeaders() {
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    curl_off_t length = -1;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    status = static_cast<int>(code);
    total = length > 0 ? static_cast<std::uint64_t>(length) : 0;
    headersDone = code > 0;
  }

  // A body past the largest allowed ends the transfer: curl fails it when fewer bytes are taken.
  static size_t onBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t n = size * count;
    if (t->body.size() + n > t->largestBody) {
      t->tooLarge = true;
      return 0;
    }
    t->body.append(data, n);
    return n;
  }

  // At the blank line that ends a response's headers: the status and length of the response whose
  // body follows. Interim responses and redirects that curl goes on to follow are passed by.
  static size_t onHeader(char* data, size_t size, size_t count, void* self) {
    const size_t n = size * count;
    auto* t = static_cast<Transfer*>(self);
    const std::string_view line(data, n);
    if (startsWithNoCase(line, "HTTP/")) t->locationSeen = false;
    if (startsWithNoCase(line, "location:")) t->locationSeen = true;
    if (line != "\r\n" && line != "\n") return n;
    long code = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
    if (code < 200 || (code >= 300 && code < 400 && t->locationSeen)) return n;
    t->readHeaders();
    return n;
  }

  void configure(const std::string& url) {
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, noProxyList().c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, CONNECT_TIMEOUT_S);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, STALL_TIME_S);
    const Limits limits = HttpTransfers::limits();
    largestBody = limits.largestBody;
    // A body announced larger fails at once, before any of it is read.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.largestBody));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeMs);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    // Certificates are checked with curl's defaults, which verify peer and host.
  }

  std::string failure() const {
    if (tooLarge || result == CURLE_FILESIZE_EXCEEDED)
      return "the body is larger than the largest allowed, " + std::to_string(largestBody) + " bytes";
    if (result != CURLE_OK) {
      std::string text = curl_easy_strerror(result);
      if (errorBuffer[0]) text += std::string(" (") + errorBuffer + ")";
      return text;
    }
    if (status >= 400) return "HTTP status " + std::to_string(status);
    return "";
  }
};

void HttpTransfers::setLimits(Limits limits) { limitsInForce = limits; }

HttpTransfers::Limits HttpTransfers::limits() { return limitsInForce; }

HttpTransfers& HttpTransfers::instance() {
  // Never destroyed: loaders in static storage may still cancel through it while the program ends.
  static HttpTransfers* transfers = new HttpTransfers;
  return *transfers;
}

HttpTransfers::HttpTransfers() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  _multi = curl_multi_init();
  if (_multi) curl_multi_setopt(multiOf(_multi), CURLMOPT_MAX_HOST_CONNECTIONS, MAX_HOST_CONNECTIONS);
}

HttpTransfers::~HttpTransfers() {
  for (auto& [id, t] : _transfers) {
    if (t->added) curl_multi_remove_handle(multiOf(_multi), t->easy);
    curl_easy_cleanup(t->easy);
  }
  if (_multi) curl_multi_cleanup(multiOf(_multi));
}

HttpTransfers::Id HttpTransfers::start(const std::string& url, Callbacks callbacks) {
  auto t = std::make_shared<Transfer>();
  t->id = ++_nextId;
  t->callbacks = std::move(callbacks);
  t->easy = curl_easy_init();
  if (t->easy && _multi) {
    t->configure(url);
    t->added = curl_multi_add_handle(multiOf(_multi), t->easy) == CURLM_OK;
  }
  if (!t->added) {
    // Reported from the next poll like any other failure.
    t->finished = true;
    t->result = CURLE_FAILED_INIT;
  }
  _transfers[t->id] = t;
  Runtime::instance().addPoller(this);
  return t->id;
}

void HttpTransfers::cancel(Id id) {
  auto found = _transfers.find(id);
  if (found == _transfers.end()) return;
  auto t = found->second;
  _transfers.erase(found);
  t->cancelled = true;
  if (t->added) curl_multi_remove_handle(multiOf(_multi), t->easy);
  if (t->easy) curl_easy_cleanup(t->easy);
  t->easy = nullptr;
}

void HttpTransfers::poll() {
  // Transfers started by a callback below wait for the next poll.
  std::vector<std::shared_ptr<Transfer>> snapshot;
  for (auto& [id, t] : _transfers) snapshot.push_back(t);

  if (_multi) {
    int running = 0;
    curl_multi_perform(multiOf(_multi), &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multiOf(_multi), &left)) {
      if (m->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
      if (!t) continue;
      t->finished = true;
      t->result = m->data.result;
      if (!t->headersDone) t->readHeaders();
    }
  }

  for (auto& t : snapshot)
    if (!t->cancelled) deliver(t);
  if (_transfers.empty()) Runtime::instance().removePoller(this);
}

bool HttpTransfers::deliver(const std::shared_ptr<Transfer>& t) {
  if (!t->opened) {
    t->opened = true;
    if (t->callbacks.open) t->callbacks.open();
    if (t->cancelled) return false;
  }
  if (t->headersDone && !t->statusSent) {
    t->statusSent = true;
    if (t->callbacks.status) t->callbacks.status(t->status);
    if (t->cancelled) return false;
  }
  // An error page's body is no progress of the load.
  if (t->status < 400 && t->body.size() > t->reported) {
    t->reported = t->body.size();
    if (t->callbacks.progress) t->callbacks.progress(t->reported, t->total);
    if (t->cancelled) return false;
  }
  if (t->finished) finish(t);
  return !t->cancelled;
}

void HttpTransfers::finish(const std::shared_ptr<Transfer>& t) {
  Outcome outcome;
  outcome.status = t->status;
  outcome.error = t->failure();
  outcome.ok = outcome.error.empty();
  if (outcome.ok) outcome.body = std::move(t->body);
  auto done = std::move(t->callbacks.done);
  cancel(t->id);
  if (done) done(std::move(outcome));
}

}  // namespace platform
