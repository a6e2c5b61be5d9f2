/*
 * Loads URLs through the loader from a server on the loopback address and from a temporary
 * application folder, and compares the events, data and error texts that come back. Events arrive
 * only while the main loop is turned, so a test attaches a log, calls load() and pumps until the
 * log has seen the end. Server rules set per path make answers late, broken, endless or without a
 * length. Transfers run in one shared object, and each test must leave it with nothing in flight.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/net/ContentUrl.h"
#include "platform/net/HttpTransfers.h"
#include "platform/net/URLLoader.h"
#include "platform/net/URLRequest.h"
#include "support/LoopbackServer.h"
#include "support/TransferLimits.h"
#include "NetTestSupport.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace platform;
using nettest::LoadLog;
using nettest::pumpFor;
using nettest::pumpUntil;

namespace {

// A port on 127.0.0.1 that nothing listens on.
int closedPort() {
  // Binding with port 0 lets the system pick a free port, which getsockname() then reads back. The
  // socket is closed without ever listening, so a connection to that port is refused.
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  close(s);
  return ntohs(a.sin_port);
}

class URLLoaderTest : public ::testing::Test {
 protected:
  // Set anew for each test, as each fixture has its own folder. Relative URLs are looked up there.
  void SetUp() override { setenv("TOLVINA_ASSETS", app.path.c_str(), 1); }
  // The transfers object outlives the test, so a leftover would report into the next one.
  void TearDown() override { EXPECT_EQ(HttpTransfers::instance().inFlight(), 0u) << "a transfer outlived its test"; }

  nettest::TempFolder content;  // what the server serves
  nettest::TempFolder app;      // the application's folder
  // Declared after the folder whose path it needs: members are built in this order and destroyed
  // in reverse, so the server goes before the content it serves.
  LoopbackServer server{content.path.string()};
};

TEST_F(URLLoaderTest, EventsComeOnLaterTurnsInOrder) {
  content.write("a.txt", "served");
  app.write("a.txt", "packaged");
  app.write("sub/b c.txt", "spaced");
  content.write("outside.txt", "never read");
  // Where the two temporary folders lie side by side this names a file that exists, so the load
  // must fail because the path leaves the application's folder and not because nothing is there.
  const std::string outside = "../" + content.path.filename().string() + "/outside.txt";

  struct Case {
    std::string name;
    std::string url;
    std::vector<std::string> events;
    std::string data;
  };
  // A packaged file has no httpStatus event, since no server answered. A load that cannot start
  // has no "open" either: its ioError comes alone. An HTTP error carries the server's status as
  // its number, other failures carry 2032.
  const std::vector<Case> cases = {
      {"http", server.url("a.txt"), {"open", "httpStatus 200", "progress", "complete"}, "served"},
      {"http error status", server.url("missing.txt"), {"open", "httpStatus 404", "ioError 404"}, ""},
      {"relative to the application", "a.txt", {"open", "progress", "complete"}, "packaged"},
      {"relative, encoded, with a query", "sub/b%20c.txt?0.25", {"open", "progress", "complete"}, "spaced"},
      {"file URL in the folder", "file://" + app.path.string() + "/a.txt", {"open", "progress", "complete"},
       "packaged"},
      {"missing packaged file", "nothere.txt", {"ioError 2032"}, ""},
      {"relative URL leaving the folder", outside, {"ioError 2032"}, ""},
      {"file URL outside the folder", "file://" + content.path.string() + "/outside.txt", {"ioError 2032"}, ""},
      {"other scheme", "ftp://127.0.0.1/a.txt", {"ioError 2032"}, ""},
      // A whole "." or ".." from data fails as a missing file does, over HTTP or packaged.
      {"a parent segment from data", ContentUrl(server.url()).segment("..").path("/a.txt").str(), {"ioError 2032"}, ""},
      {"a current segment from data", ContentUrl().segment(".").path("/a.txt").str(), {"ioError 2032"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    URLLoader loader;
    LoadLog log;
    log.attach(loader);
    loader.load(URLRequest(c.url));
    EXPECT_TRUE(log.events.empty()) << "an event came inside load()";
    ASSERT_TRUE(pumpUntil([&] { return log.ended(); }));
    // Turns the loop a little longer after the end, so that an event coming after "complete" or
    // "ioError" would be in the list compared below.
    pumpFor(30);
    EXPECT_EQ(log.events, c.events);
    EXPECT_EQ(loader.data, c.data);
  }
}

TEST_F(URLLoaderTest, ProgressCarriesTheLengthOnlyWhenTheServerSendsOne) {
  const std::string body = nettest::bytesOfLength(300 * 1024);
  content.write("big.bin", body);
  struct Case {
    std::string name;
    bool chunked;
    // Stays 0 when the server announces no length, as a chunked answer does.
    std::uint64_t total;
  };
  for (const auto& c : std::vector<Case>{{"with length", false, body.size()}, {"chunked, no length", true, 0}}) {
    SCOPED_TRACE(c.name);
    server.setRule("/big.bin", {.chunked = c.chunked});
    URLLoader loader;
    loader.dataFormat = URLLoaderDataFormat::BINARY;
    LoadLog log;
    log.attach(loader);
    loader.load(URLRequest(server.url("big.bin")));
    ASSERT_TRUE(pumpUntil([&] { return log.ended(); }));
    ASSERT_EQ(log.events.back(), "complete");
    ASSERT_FALSE(log.progress.empty());
    for (size_t i = 0; i < log.progress.size(); ++i) {
      EXPECT_EQ(log.progress[i].second, c.total);
      if (i > 0) {
        // Strictly greater: a progress event without new bytes would fail here.
        EXPECT_GT(log.progress[i].first, log.progress[i - 1].first);
      }
    }
    // The last progress event covers the whole body, also when the total was unknown.
    EXPECT_EQ(log.progress.back().first, body.size());
    EXPECT_EQ(loader.bytesLoaded, body.size());
    EXPECT_EQ(loader.bytesTotal, c.total);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both 300 KB bodies on a failure.
    EXPECT_TRUE(loader.data == body) << "the bytes differ";
  }
}

TEST_F(URLLoaderTest, TextDropsAByteOrderMarkAndBinaryKeepsEveryByte) {
  const std::string bom = "\xEF\xBB\xBF";
  content.write("bom.txt", bom + "mot");
  struct Case {
    URLLoaderDataFormat format;
    std::string data;
  };
  // The mark is the three bytes EF BB BF, so the same file of 6 bytes gives 3 as text and 6 as
  // binary.
  for (const auto& c : std::vector<Case>{{URLLoaderDataFormat::TEXT, "mot"}, {URLLoaderDataFormat::BINARY, bom + "mot"}}) {
    URLLoader loader;
    loader.dataFormat = c.format;
    LoadLog log;
    log.attach(loader);
    loader.load(URLRequest(server.url("bom.txt")));
    ASSERT_TRUE(pumpUntil([&] { return log.ended(); }));
    EXPECT_EQ(loader.data, c.data);
  }
}

TEST_F(URLLoaderTest, BadInputEndsInOneErrorEventAndOneTraceLine) {
  content.write("page.txt", nettest::bytesOfLength(64 * 1024));
  struct Case {
    std::string name;
    LoopbackServer::Rule rule;
    std::string url;  // the page when empty
    std::string errorEvent;
    bool someBytesFirst = false;  // progress may come before the body turns out short
  };
  // Status errors keep the server's number; a failed connection, a short body and a URL that
  // cannot be used all end as 2032. The last URL is malformed because a port cannot be above
  // 65535.
  const std::vector<Case> cases = {
      {"not found", {}, server.url("missing.txt"), "ioError 404"},
      {"server error", {.status = 500}, "", "ioError 500"},
      {"connection reset", {.reset = true}, "", "ioError 2032"},
      {"body cut short", {.truncate = true}, "", "ioError 2032", true},
      {"nothing listening", {}, "http://127.0.0.1:" + std::to_string(closedPort()) + "/page.txt", "ioError 2032"},
      {"malformed URL", {}, "http://127.0.0.1:99999/page.txt", "ioError 2032"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the rule of the case before; an empty rule serves the page normally.
    server.setRule("/page.txt", c.rule);
    const std::string url = c.url.empty() ? server.url("page.txt") : c.url;
    nettest::TraceCapture trace;
    URLLoader loader;
    LoadLog log;
    log.attach(loader);
    loader.load(URLRequest(url));
    ASSERT_TRUE(pumpUntil([&] { return log.ended(); })) << "the load never ended";
    pumpFor(30);
    EXPECT_EQ(log.events.back(), c.errorEvent);
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "complete"), 0);
    if (!c.someBytesFirst) {
      // The body of an error page is not the file that was asked for, so it must not count as
      // progress.
      EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "progress"), 0) << "error bytes were reported";
    }
    EXPECT_TRUE(loader.data.empty()) << "a partial body was handed out";
    // Exactly one line: a silent failure and one reported twice are both wrong. The line and the
    // error text have to name the URL, so that the reader of a trace knows which load failed.
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_NE(trace.lines[0].find(url), std::string::npos) << trace.lines[0];
    EXPECT_NE(log.errorText.find(url), std::string::npos);
  }
  // The loop and the loader are still good for the next load.
  server.setRule("/page.txt", {});
  URLLoader loader;
  LoadLog log;
  log.attach(loader);
  loader.load(URLRequest(server.url("page.txt")));
  ASSERT_TRUE(pumpUntil([&] { return log.ended(); }));
  EXPECT_EQ(log.events.back(), "complete");
}

TEST_F(URLLoaderTest, ABodyTooLargeOrTooSlowFailsAsAMissingFileDoes) {
  constexpr std::uint64_t LARGEST = 64 * 1024;
  constexpr long TOTAL_MS = 1000;
  const support::TransferLimits limits({.largestBody = LARGEST, .totalTimeMs = TOTAL_MS});
  content.write("page.txt", nettest::bytesOfLength(LARGEST));
  // One byte over: page.txt with 65536 bytes must load and this file with 65537 must fail, which
  // makes the limit inclusive.
  content.write("large.txt", nettest::bytesOfLength(LARGEST + 1));
  content.write("slow.txt", nettest::bytesOfLength(1000));
  server.setRule("/endless.txt", {.endless = true});
  content.write("endless.txt", "");
  server.setRule("/large-chunked.txt", {.chunked = true});
  content.write("large-chunked.txt", nettest::bytesOfLength(LARGEST + 1));
  // One byte every 20 ms never stalls, and would take 20 s.
  server.setRule("/slow.txt", {.trickleMs = 20});
  struct Case {
    std::string name, path, lastEvent;
  };
  // An announced length can be judged before the body comes. The chunked and the endless bodies
  // announce none, so they can only be stopped while their bytes are being counted, and the
  // trickle stays far below the size limit, so only the time limit can end it.
  const std::vector<Case> cases = {
      {"a body of the largest size", "page.txt", "complete"},
      {"a length announced past the largest", "large.txt", "ioError 2032"},
      {"a body without a length growing past the largest", "large-chunked.txt", "ioError 2032"},
      {"a body that never ends", "endless.txt", "ioError 2032"},
      {"a body trickling in", "slow.txt", "ioError 2032"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    URLLoader loader;
    loader.dataFormat = URLLoaderDataFormat::BINARY;
    LoadLog log;
    log.attach(loader);
    loader.load(URLRequest(server.url(c.path)));
    // The trickle would take 20 s and the endless body never ends: both must fail well before.
    ASSERT_TRUE(pumpUntil([&] { return log.ended(); }, 5000)) << "the load was held open";
    EXPECT_EQ(log.events.back(), c.lastEvent) << log.errorText;
    // Bytes beyond the limit must not be reported either, not even in the progress event just
    // before the failure.
    for (const auto& [loaded, total] : log.progress) EXPECT_LE(loaded, LARGEST);
    if (c.lastEvent == "complete") {
      EXPECT_EQ(loader.data.size(), LARGEST);
    } else {
      EXPECT_TRUE(loader.data.empty());
    }
  }
}

TEST_F(URLLoaderTest, EndingALoadInFlightSendsNothingAfterwards) {
  content.write("slow.txt", nettest::bytesOfLength(200 * 1024));
  app.write("local.txt", "packaged");
  // The wait before the answer ensures that an action taken right after load() finds the transfer
  // still unfinished.
  server.setRule("/slow.txt", {.delayMs = 100});
  enum class Action { Close, Destroy, LoadAgain };
  struct Case {
    std::string name;
    std::string url;
    std::string when;  // "load" right after load(), else inside the listener of that event
    Action action;
  };
  const std::string slow = server.url("slow.txt");
  const std::vector<Case> cases = {
      {"close right after load", slow, "load", Action::Close},
      {"close on open", slow, "open", Action::Close},
      {"close on progress", slow, "progress", Action::Close},
      {"destroy right after load", slow, "load", Action::Destroy},
      {"destroy on open", slow, "open", Action::Destroy},
      {"destroy on progress", slow, "progress", Action::Destroy},
      {"destroy on http status", slow, "httpStatus", Action::Destroy},
      {"close a packaged load right after load", "local.txt", "load", Action::Close},
      {"destroy a packaged load on open", "local.txt", "open", Action::Destroy},
      {"load again on open", slow, "open", Action::LoadAgain},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Held by pointer so that a case can destroy the loader in the middle of its own event.
    auto loader = std::make_unique<URLLoader>();
    LoadLog log;
    log.attach(*loader);
    size_t eventsAtAction = 0;
    bool acted = false;
    auto act = [&] {
      acted = true;
      eventsAtAction = log.events.size();
      if (c.action == Action::Close) loader->close();
      if (c.action == Action::Destroy) loader.reset();
      if (c.action == Action::LoadAgain) loader->load(URLRequest("local.txt"));
    };
    // Added after the log's listeners, so the log has the event when the action runs.
    if (c.when != "load") loader->on(c.when, log.scope, [&](Event&) {
      // Acts once only. Loading again brings a second "open" to this same listener, which would
      // otherwise start yet another load each time. Nothing follows act() here, because the loader
      // may be gone when it returns.
      if (!acted) act();
    });
    loader->load(URLRequest(c.url));
    if (c.when == "load") act();
    if (c.action == Action::LoadAgain) {
      ASSERT_TRUE(pumpUntil([&] { return log.ended(); }));
      // The slow answer is due after 100 ms, so 200 ms is enough for events of the abandoned load
      // to show themselves.
      pumpFor(200);
      // Only the second load's own events follow: no trace of the slow body.
      EXPECT_EQ(log.events, (std::vector<std::string>{"open", "open", "progress", "complete"}));
      EXPECT_EQ(loader->data, "packaged");
    } else {
      pumpFor(200);
      EXPECT_TRUE(acted);
      // The log's size was taken at the moment of the action, so events before it are allowed and
      // a single one after it fails the case.
      EXPECT_EQ(log.events.size(), eventsAtAction) << "an event came after the load was ended";
    }
    // Ending a load must also take its transfer down, not just silence its events.
    EXPECT_EQ(HttpTransfers::instance().inFlight(), 0u);
  }
}

TEST_F(URLLoaderTest, ManyLoadsRunSideBySideOnAFewKeptAliveConnections) {
  constexpr int FILES = 12;
  for (int i = 0; i < FILES; ++i) {
    content.write("f" + std::to_string(i) + ".txt", "body " + std::to_string(i));
    // The delay keeps each connection busy for a while. Without it the first ones could finish
    // early enough to serve all the files in turn, and the loads would not have to overlap.
    server.setRule("/f" + std::to_string(i) + ".txt", {.delayMs = 100});
  }
  std::vector<std::unique_ptr<URLLoader>> loaders;
  std::vector<std::unique_ptr<LoadLog>> logs;
  for (int i = 0; i < FILES; ++i) {
    loaders.push_back(std::make_unique<URLLoader>());
    logs.push_back(std::make_unique<LoadLog>());
    logs.back()->attach(*loaders.back());
    loaders.back()->load(URLRequest(server.url("f" + std::to_string(i) + ".txt")));
  }
  ASSERT_TRUE(pumpUntil([&] {
    for (auto& l : logs)
      if (!l->ended()) return false;
    return true;
  }));
  for (int i = 0; i < FILES; ++i) EXPECT_EQ(loaders[i]->data, "body " + std::to_string(i));

  // Each connection has its own client port, so the number of different ports is the number of
  // connections opened.
  std::set<int> ports;
  for (const auto& r : server.requests()) ports.insert(r.clientPort);
  // Twelve loads at once must share the permitted connections to one host, with the rest waiting
  // their turn; at least two ports show that they did not simply queue on one.
  EXPECT_LE(ports.size(), static_cast<size_t>(HttpTransfers::MAX_HOST_CONNECTIONS));
  EXPECT_GE(ports.size(), 2u) << "the loads ran one after another";

  // Later loads go over the connections already open.
  for (int i = 0; i < 4; ++i) {
    URLLoader loader;
    LoadLog log;
    log.attach(loader);
    loader.load(URLRequest(server.url("f0.txt")));
    ASSERT_TRUE(pumpUntil([&] { return log.ended(); }));
  }
  auto requests = server.requests();
  // The exact count, 12 + 4, also shows that no load was sent twice.
  ASSERT_EQ(requests.size(), static_cast<size_t>(FILES + 4));
  // These loads ran after the first twelve had ended, so their requests are the last four. A port
  // not seen before would mean that a new connection was opened.
  for (size_t i = FILES; i < requests.size(); ++i) EXPECT_TRUE(ports.count(requests[i].clientPort)) << i;
}

TEST_F(URLLoaderTest, DataSegmentsReachTheServerAsOneSegmentEach) {
  content.write("media/sounds/french/colours/red.mp3", "rouge");
  content.write("media/sounds/french/lost property/a b.mp3", "spaced");
  content.write("media/sounds/french/ñandú/ü.mp3", "accents");
  // What a segment that stepped up or stayed put would reach instead.
  content.write("media/sounds/french/red.mp3", "the language's folder");
  content.write("media/sounds/red.mp3", "above the language's folder");
  struct Case {
    std::string topic, key;
    std::string target;  // as the server received it; empty: nothing reaches the server
    std::string data;    // empty: the load fails
  };
  // A topic of ".." is refused before anything is sent. "../.." is sent, but as the single name
  // "..%2F..", which matches no file and gives 404 instead of climbing two folders. "..." is an
  // ordinary name and fails the same way.
  const std::vector<Case> cases = {
      {"colours", "red", "/media/sounds/french/colours/red.mp3", "rouge"},
      {"lost property", "a b", "/media/sounds/french/lost%20property/a%20b.mp3", "spaced"},
      {"ñandú", "ü", "/media/sounds/french/%C3%B1and%C3%BA/%C3%BC.mp3", "accents"},
      {"..", "red", "", ""},
      {".", "red", "", ""},
      {"colours", "..", "", ""},
      {"...", "red", "/media/sounds/french/.../red.mp3", ""},
      {"../..", "red", "/media/sounds/french/..%2F../red.mp3", ""},
      {"colours/../..", "red", "/media/sounds/french/colours%2F..%2F../red.mp3", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.topic);
    // Counted before the load, since the server's list keeps growing over the cases: a refused URL
    // must leave it as it was and any other must add exactly one request.
    const size_t before = server.requests().size();
    const std::string url = ContentUrl(server.url())
                                .path("media/sounds/")
                                .segment("french")
                                .path("/")
                                .segment(c.topic)
                                .path("/")
                                .segment(c.key)
                                .path(".mp3")
                                .str();
    URLLoader loader;
    LoadLog log;
    log.attach(loader);
    loader.load(URLRequest(url));
    ASSERT_TRUE(pumpUntil([&] { return log.ended(); }));
    pumpFor(30);
    auto requests = server.requests();
    if (c.target.empty()) {
      EXPECT_EQ(requests.size(), before);
      EXPECT_EQ(log.events, std::vector<std::string>{"ioError 2032"});
      continue;
    }
    ASSERT_EQ(requests.size(), before + 1);
    // Compared in its encoded form, which shows that nothing between the URL and the server
    // decoded or shortened the path. The ñ arrives as its two UTF-8 bytes, %C3%B1.
    EXPECT_EQ(requests.back().target, c.target);
    EXPECT_EQ(loader.data, c.data);
    EXPECT_EQ(log.events.back(), c.data.empty() ? "ioError 404" : "complete");
  }

  // A query travels as given.
  content.write("vocab.xml", "<vocab/>");
  URLLoader loader;
  LoadLog log;
  log.attach(loader);
  loader.load(URLRequest(ContentUrl(server.url()).path("vocab.xml").query("gv=3&tv=0").str()));
  ASSERT_TRUE(pumpUntil([&] { return log.ended(); }));
  // The "?", "=" and "&" must arrive unescaped, or the server would take the query for part of the
  // file's name.
  EXPECT_EQ(server.requests().back().target, "/vocab.xml?gv=3&tv=0");
  EXPECT_EQ(loader.data, "<vocab/>");
}

}  // namespace
