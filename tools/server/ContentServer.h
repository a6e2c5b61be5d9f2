#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace democontent {

// Serves the files below one folder over HTTP GET, on the loopback address only. A request path
// never reaches outside the folder: a ".." segment, written plainly or percent-encoded, is refused.
// The query string plays no part in finding the file. Every request is logged.
class ContentServer {
 public:
  using Log = std::function<void(const std::string& line)>;  // called from the server's threads

  ContentServer(std::filesystem::path root, Log log);
  ~ContentServer();

  // Binds 127.0.0.1; port 0 takes any free port. Returns the bound port, or -1.
  int bind(int port);
  // Serves until stop(), on the calling thread. Returns false when it could not serve.
  bool listen();
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace democontent
