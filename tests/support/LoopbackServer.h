#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A content server for tests: serves the files of a folder over HTTP on 127.0.0.1, on a free port,
// from a thread of its own. Each request is logged on arrival. A path (as decoded by the server,
// "/media/a b.png") can be told to misbehave.
class LoopbackServer {
 public:
  struct Rule {
    int delayMs = 0;        // wait this long before answering
    int status = 0;         // answer with this error status instead of the file
    bool reset = false;     // drop the connection with a reset, sending nothing
    bool truncate = false;  // announce the file's length, send half of it, close
    bool chunked = false;   // send the file chunked, with no length
    bool endless = false;   // after the file, send more bytes for ever (chunked, no length)
    int trickleMs = 0;      // send the body chunked, one byte at a time, this long apart
  };
  struct Request {
    std::string target;  // as sent: the encoded path and the query
    std::string path;    // decoded, without the query
    int clientPort = 0;  // tells connections apart: one port per connection
  };

  explicit LoopbackServer(std::string folder);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return _port; }
  // "http://127.0.0.1:<port>/" followed by `path`.
  std::string url(const std::string& path = "") const;

  void setRule(const std::string& path, Rule rule);
  std::vector<Request> requests() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
  int _port = 0;
  std::thread _thread;
};
