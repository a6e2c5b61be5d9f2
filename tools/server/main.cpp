// The demo content server: serves the generated content folder on the loopback address.
//   content_server --root DIR [--port N]
#include <csignal>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/ContentServer.h"

namespace {

constexpr int DEFAULT_PORT = 8765;

int usage() {
  std::cerr << "usage: content_server --root DIR [--port N]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string root;
  int port = DEFAULT_PORT;
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i + 1 < args.size(); i += 2) {
    if (args[i] == "--root")
      root = args[i + 1];
    else if (args[i] == "--port")
      port = std::atoi(args[i + 1].c_str());
    else
      return usage();
  }
  if (args.size() % 2 != 0 || root.empty() || port <= 0 || port > 65535) return usage();
  if (!std::filesystem::is_directory(root)) {
    std::cerr << "content_server: " << root << " is not a folder\n";
    return 1;
  }

  // The server's threads must not take the stop signals: one thread waits for them instead.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  std::mutex output;
  democontent::ContentServer server(root, [&output](const std::string& line) {
    std::lock_guard lock(output);
    std::cout << line << std::endl;
  });
  if (server.bind(port) < 0) {
    std::cerr << "content_server: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  std::cout << "content_server: serving " << root << " on http://127.0.0.1:" << port << "/" << std::endl;
  std::thread waiter([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
  });
  const bool served = server.listen();
  pthread_kill(waiter.native_handle(), SIGTERM);  // wakes the waiter when listen ended by itself
  waiter.join();
  return served ? 0 : 1;
}
