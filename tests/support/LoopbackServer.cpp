#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "server/ListenQueue.h"

namespace {

constexpr const char* HOST = "127.0.0.1";
constexpr size_t WORKERS = 32;  // enough for every connection the tests open at once
constexpr size_t CHUNK = 1024;

int portOf(const sockaddr_storage& a) {
  if (a.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(a).sin_port);
  if (a.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(a).sin6_port);
  return -1;
}

// The server's own sockets of connections from `clientPort` (any client when 0). The clients run
// in this process too, so both ends are open here; only the server's end has the server's port as
// its own.
std::vector<int> serverSockets(int serverPort, int clientPort) {
  std::vector<int> found;
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return found;
  while (dirent* e = readdir(dir)) {
    int fd = std::atoi(e->d_name);
    struct stat st;
    if (fd <= 2 || fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
    sockaddr_storage local{}, peer{};
    socklen_t ll = sizeof local, pl = sizeof peer;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &ll) != 0) continue;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &pl) != 0) continue;
    if (portOf(local) == serverPort && (clientPort == 0 || portOf(peer) == clientPort)) found.push_back(fd);
  }
  closedir(dir);
  return found;
}

// Resets the connection: with a zero linger the last close sends RST. The descriptor number is
// taken over by an unconnected socket, so the server's own writes and close that follow fail
// harmlessly instead of touching another descriptor.
void resetConnection(int serverPort, int clientPort) {
  auto sockets = serverSockets(serverPort, clientPort);
  if (sockets.size() != 1) return;
  const int fd = sockets.front();
  linger l{1, 0};
  setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
  int spare = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (spare < 0) return;
  dup2(spare, fd);
  close(spare);
}

bool readFile(const std::string& path, std::string& out) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  out = bytes.str();
  return static_cast<bool>(in);
}

bool safePath(const std::string& path) {
  if (path.empty() || path[0] != '/') return false;
  std::istringstream parts(path);
  std::string part;
  while (std::getline(parts, part, '/'))
    if (part == "." || part == "..") return false;
  return true;
}

}  // namespace

struct LoopbackServer::Impl {
  std::string folder;
  httplib::Server server;
  mutable std::mutex mutex;
  std::condition_variable stopped;
  bool stopping = false;
  std::map<std::string, Rule> rules;
  std::vector<Request> log;
  int port = 0;

  Rule ruleFor(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex);
    auto found = rules.find(path);
    return found == rules.end() ? Rule{} : found->second;
  }

  // Returns false once the server is stopping.
  bool wait(int ms) {
    std::unique_lock<std::mutex> lock(mutex);
    return !stopped.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stopping; });
  }

  // The file, then (when endless) more bytes for as long as the client reads and the server runs,
  // each piece `rule.trickleMs` after the one before.
  void stream(const Rule& rule, std::shared_ptr<std::string> body, httplib::Response& res) {
    res.set_chunked_content_provider("application/octet-stream", [this, rule, body](size_t, httplib::DataSink& sink) {
      const std::string filler(CHUNK, 'x');
      const size_t piece = rule.trickleMs > 0 ? 1 : CHUNK;
      for (size_t at = 0; at < body->size() || rule.endless; at += piece) {
        const bool inFile = at < body->size();
        const char* bytes = inFile ? body->data() + at : filler.data();
        const size_t n = inFile ? std::min(piece, body->size() - at) : piece;
        if (!sink.write(bytes, n)) return false;
        if (!wait(rule.trickleMs)) return false;
      }
      sink.done();
      return true;
    });
  }

  void handle(const httplib::Request& req, httplib::Response& res) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      log.push_back({req.target, req.path, req.remote_port});
    }
    const Rule rule = ruleFor(req.path);
    if (rule.delayMs > 0) wait(rule.delayMs);
    if (rule.reset) {
      resetConnection(port, req.remote_port);
      return;
    }
    if (rule.status > 0) {
      res.status = rule.status;
      res.set_content("error " + std::to_string(rule.status), "text/plain");
      return;
    }
    auto body = std::make_shared<std::string>();
    if (!safePath(req.path) || !readFile(folder + req.path, *body)) {
      res.status = 404;
      res.set_content("not found", "text/plain");
      return;
    }
    res.status = 200;
    if (rule.truncate) {
      res.set_content_provider(body->size(), "application/octet-stream",
                               [body](size_t, size_t, httplib::DataSink& sink) {
                                 sink.write(body->data(), body->size() / 2);
                                 return false;  // the connection closes, the rest never comes
                               });
    } else if (rule.chunked || rule.endless || rule.trickleMs > 0) {
      stream(rule, body, res);
    } else {
      res.set_content(*body, "application/octet-stream");
    }
  }
};

LoopbackServer::LoopbackServer(std::string folder) : _impl(std::make_unique<Impl>()) {
  // A client that goes away mid-response must not end the test process.
  std::signal(SIGPIPE, SIG_IGN);
  _impl->folder = std::move(folder);
  _impl->server.new_task_queue = [] { return new httplib::ThreadPool(WORKERS); };
  _impl->server.set_keep_alive_max_count(1000);
  // Headers and body leave in separate writes; without this the body waits for a delayed ACK.
  _impl->server.set_tcp_nodelay(true);
  _impl->server.Get(R"(.*)", [impl = _impl.get()](const httplib::Request& req, httplib::Response& res) {
    impl->handle(req, res);
  });
  _port = democontent::bindWithRoomForWaitingConnections(_impl->server,
                                                         [&] { return _impl->server.bind_to_any_port(HOST); });
  if (_port <= 0) throw std::runtime_error("LoopbackServer: cannot bind 127.0.0.1");
  _impl->port = _port;
  _thread = std::thread([impl = _impl.get()] { impl->server.listen_after_bind(); });
  // stop() only ends a loop that is running, so the destructor must not come before it runs.
  while (!_impl->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  {
    std::lock_guard<std::mutex> lock(_impl->mutex);
    _impl->stopping = true;
  }
  _impl->stopped.notify_all();
  _impl->server.stop();
  // Workers wait on idle kept-alive connections for seconds; ending the connections ends the wait.
  for (int fd : serverSockets(_port, 0)) shutdown(fd, SHUT_RDWR);
  if (_thread.joinable()) _thread.join();
}

std::string LoopbackServer::url(const std::string& path) const {
  return "http://" + std::string(HOST) + ":" + std::to_string(_port) + "/" +
         (path.size() && path[0] == '/' ? path.substr(1) : path);
}

void LoopbackServer::setRule(const std::string& path, Rule rule) {
  std::lock_guard<std::mutex> lock(_impl->mutex);
  _impl->rules[path] = rule;
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
  std::lock_guard<std::mutex> lock(_impl->mutex);
  return _impl->log;
}
