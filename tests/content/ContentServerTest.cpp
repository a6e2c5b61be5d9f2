/*
 * Runs a real ContentServer on a loopback port over a temporary folder and checks through HTTP
 * what it serves, refuses and logs. The fixture's SetUp builds the folder, binds the port and then
 * serves on a second thread; TearDown stops the server, joins that thread and deletes the folder.
 * The server's callback appends to log under logMutex, so a test must hold that mutex to read it.
 * The last test stands apart from the fixture and opens raw sockets to a server that is bound but
 * not serving.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/ContentServer.h"

namespace {

namespace fs = std::filesystem;

// Lies in dir, one level above the served root; the refusal test looks for this text in each
// response it gets.
const std::string SECRET = "a file beside the content folder";

class ContentServerTest : public testing::Test {
 protected:
  void SetUp() override {
    // ctest runs each test in a process of its own, side by side.
    dir = fs::path(testing::TempDir()) /
          ("content_server_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "root" / "media" / "sounds" / "french" / "pets");
    std::ofstream(dir / "root" / "vocab.xml") << "<vocab/>";
    std::ofstream(dir / "root" / "media" / "sounds" / "french" / "pets" / "cat.mp3") << "ID3 mp3";
    std::ofstream(dir / "secret.txt") << SECRET;
    // A link inside the root to a file outside it; the request for /link.txt must get 403.
    fs::create_symlink(dir / "secret.txt", dir / "root" / "link.txt");

    server = std::make_unique<democontent::ContentServer>(dir / "root", [this](const std::string& line) {
      std::lock_guard lock(logMutex);
      log.push_back(line);
    });
    // Port 0 asks the system for a free one, so tests running side by side do not collide. Binding
    // before the thread starts means port is set before a test sends a request.
    port = server->bind(0);
    ASSERT_GT(port, 0);
    thread = std::thread([this] { server->listen(); });
  }

  void TearDown() override {
    // stop() must come before join(), which waits for listen() to return. Either may have nothing
    // to do: SetUp can fail before the server exists, and the log test joins the thread itself.
    if (server) server->stop();
    if (thread.joinable()) thread.join();
    fs::remove_all(dir);
  }

  httplib::Result get(const std::string& target) {
    httplib::Client client("127.0.0.1", port);
    client.set_url_encode(false);  // the targets are sent exactly as written
    return client.Get(target.c_str());
  }

  fs::path dir;
  std::unique_ptr<democontent::ContentServer> server;
  std::thread thread;
  int port = 0;
  std::mutex logMutex;
  std::vector<std::string> log;
};

TEST_F(ContentServerTest, ServesFilesBelowItsRootWhateverTheQuery) {
  struct Case {
    std::string target;
    std::string body;
    std::string type;
  };
  const std::vector<Case> cases = {
      {"/vocab.xml", "<vocab/>", "application/xml"},
      {"/vocab.xml?gv=6&tv=0", "<vocab/>", "application/xml"},
      {"/media/sounds/french/pets/cat.mp3", "ID3 mp3", "audio/mpeg"},
      {"/media/sounds/french//pets/cat.mp3?x=../../secret.txt", "ID3 mp3", "audio/mpeg"},
  };
  for (const auto& c : cases) {
    const auto response = get(c.target);
    ASSERT_TRUE(response) << c.target;
    EXPECT_EQ(response->status, 200) << c.target;
    EXPECT_EQ(response->body, c.body) << c.target;
    EXPECT_EQ(response->get_header_value("Content-Type"), c.type) << c.target;
  }
}

TEST_F(ContentServerTest, NeverServesAPathOutsideItsRoot) {
  struct Case {
    std::string target;
    int status;  // 0: any refusal
  };
  // %2e is an encoded dot, %2f a slash and %5c a backslash, so the targets written with them climb
  // out of the root only once decoded.
  const std::vector<Case> cases = {
      {"/missing.xml", 404},
      {"/media", 404},
      {"/link.txt", 403},
      {"/../secret.txt", 0},
      {"/media/../../secret.txt", 0},
      {"/%2e%2e/secret.txt", 403},
      {"/media/%2E%2E/%2e%2e/secret.txt", 403},
      {"/media/..%2f..%2fsecret.txt", 403},
      {"/media/sounds/%2e%2e%2f%2e%2e%2f%2e%2e%2f..%2fsecret.txt", 403},
      {"/media/.%2e/.%2e/secret.txt", 403},
      {"/%5c..%5csecret.txt", 403},
  };
  for (const auto& c : cases) {
    const auto response = get(c.target);
    if (!response) continue;  // a refused connection serves nothing either
    EXPECT_NE(response->status, 200) << c.target;
    if (c.status != 0) {
      EXPECT_EQ(response->status, c.status) << c.target;
    }
    EXPECT_EQ(response->body.find(SECRET), std::string::npos) << c.target;
  }
}

TEST_F(ContentServerTest, LogsEveryRequestWithItsQueryAndStatus) {
  get("/vocab.xml?gv=6&tv=0");
  get("/missing.xml");
  // Stopping and joining first lets listen() return before the log is counted.
  server->stop();
  thread.join();
  std::lock_guard lock(logMutex);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("GET /vocab.xml?gv=6&tv=0 -> 200"), std::string::npos) << log[0];
  EXPECT_NE(log[1].find("GET /missing.xml -> 404"), std::string::npos) << log[1];
}

}  // namespace

// Before anything is accepted, a topic's sixteen connections and more complete their opening: none
// is left to be sent again a second later.
TEST(ContentServerQueue, ConnectionsOpenedAtOnceAllWaitToBeAcceptedWithoutARetry) {
  // listen() is not called in this test, so nothing is accepted and the connections have to wait
  // in the system's queue.
  democontent::ContentServer server(testing::TempDir(), nullptr);
  const int port = server.bind(0);
  ASSERT_GT(port, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);

  constexpr int CONNECTIONS = 24;
  std::vector<pollfd> sockets;
  for (int i = 0; i < CONNECTIONS; ++i) {
    // Non-blocking, so connect returns at once and the openings overlap; poll below tells how they
    // went.
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(socket, 0);
    ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    sockets.push_back({socket, POLLOUT, 0});
  }
  // A connection the queue had no room for would stay unopened until its retry, and then again.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  int open = 0;
  while (open < CONNECTIONS && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::poll(sockets.data(), sockets.size(), 0);
    open = 0;
    for (const pollfd& socket : sockets) open += (socket.revents & POLLOUT) ? 1 : 0;
  }
  EXPECT_EQ(open, CONNECTIONS);
  for (const pollfd& socket : sockets) ::close(socket.fd);
}
