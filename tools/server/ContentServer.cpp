/*
 * Answers GET requests with files read afresh from disk. The constructor fixes the root folder and
 * registers one handler for every path, then bind() must succeed before listen() can accept
 * connections. Each request goes through path resolution, a file check and a full read into
 * memory, and the finished response is then logged. Handlers run at once on several worker threads
 * and share the root and the log callback, which stay unchanged after construction.
 */
#include "server/ContentServer.h"

#include <httplib.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "server/ListenQueue.h"

namespace democontent {
namespace {

namespace fs = std::filesystem;

constexpr const char* LOOPBACK = "127.0.0.1";
// Each open connection holds a worker while it is kept alive: room for a topic's sixteen at once.
constexpr std::size_t WORKERS = 32;

// Matches case-sensitively: "a.png" gives image/png, but "a.PNG" falls through to
// application/octet-stream.
std::string mimeType(const fs::path& file) {
  const auto extension = file.extension().string();
  if (extension == ".xml") return "application/xml";
  if (extension == ".png") return "image/png";
  if (extension == ".mp3") return "audio/mpeg";
  if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
  if (extension == ".txt") return "text/plain; charset=utf-8";
  return "application/octet-stream";
}

// The file that a decoded request path names below root, or nothing when the path would leave
// root: a "." or ".." segment, a backslash or NUL, or a link that points outside.
std::optional<fs::path> resolve(const fs::path& root, const std::string& path) {
  if (path.empty() || path[0] != '/') return std::nullopt;
  fs::path relative;
  std::istringstream segments(path.substr(1));
  std::string segment;
  while (std::getline(segments, segment, '/')) {
    if (segment.empty()) continue;
    // The explicit length 2 keeps the NUL in the search set; a plain C string would end before it.
    if (segment == "." || segment == ".." || segment.find_first_of(std::string("\\\0", 2)) != std::string::npos)
      return std::nullopt;
    relative /= segment;
  }
  std::error_code error;
  // Follows links in the part that exists and accepts a missing tail, so an absent file gets 404
  // from serve(), not 403.
  const fs::path file = fs::weakly_canonical(root / relative, error);
  if (error) return std::nullopt;
  // Compares whole path components, not characters: with root /srv/demo, the file /srv/demo2/a.png
  // stops at "demo" and is refused.
  const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  if (rootEnd != root.end()) return std::nullopt;
  return file;
}

std::string requestLine(const httplib::Request& request, const httplib::Response& response) {
  std::ostringstream line;
  line << request.method << " " << request.target << " -> " << response.status << " (" << response.body.size()
       << " bytes)";
  return line.str();
}

}  // namespace

struct ContentServer::Impl {
  fs::path root;
  Log log;
  httplib::Server server;

  void serve(const httplib::Request& request, httplib::Response& response) const {
    const auto file = resolve(root, request.path);
    if (!file) {
      response.status = 403;
      response.set_content("Forbidden\n", "text/plain");
      return;
    }
    std::error_code error;
    if (!fs::is_regular_file(*file, error)) {
      response.status = 404;
      response.set_content("Not found\n", "text/plain");
      return;
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream body;
    body << in.rdbuf();
    // Tests the input stream, not body: an empty file sets the fail bit on body alone and is still
    // served, with no content.
    if (!in) {
      response.status = 500;
      response.set_content("Cannot read the file\n", "text/plain");
      return;
    }
    response.set_content(body.str(), mimeType(*file).c_str());
  }
};

ContentServer::ContentServer(fs::path root, Log log) : _impl(std::make_unique<Impl>()) {
  std::error_code error;
  // Must be canonical like the paths in resolve(); a link left in the root would make its
  // components differ and refuse every file.
  _impl->root = fs::weakly_canonical(fs::absolute(root), error);
  if (error) _impl->root = fs::absolute(root);
  _impl->log = std::move(log);
  _impl->server.new_task_queue = [] { return new httplib::ThreadPool(WORKERS); };
  _impl->server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    _impl->serve(request, response);
  });
  _impl->server.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
    // An empty Log is allowed; calling it unchecked would throw.
    if (_impl->log) _impl->log(requestLine(request, response));
  });
}

ContentServer::~ContentServer() { stop(); }

int ContentServer::bind(int port) {
  return bindWithRoomForWaitingConnections(_impl->server, [&] {
    if (port == 0) return _impl->server.bind_to_any_port(LOOPBACK);
    // bind_to_port reports only success, so the port is returned here to match bind_to_any_port,
    // which yields the chosen port or -1.
    return _impl->server.bind_to_port(LOOPBACK, port) ? port : -1;
  });
}

bool ContentServer::listen() { return _impl->server.listen_after_bind(); }

void ContentServer::stop() { _impl->server.stop(); }

}  // namespace democontent
