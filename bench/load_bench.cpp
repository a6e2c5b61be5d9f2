// Twenty small files from the loopback server, each answered after 50 ms: the total time over
// 50 ms says how far the loads run side by side. One connection per load would give about 1; at
// most HttpTransfers::MAX_HOST_CONNECTIONS connections to one host give about
// ceil(20 / MAX_HOST_CONNECTIONS); loads one after another would give 20.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/Scope.h"
#include "platform/net/HttpTransfers.h"
#include "platform/net/IOErrorEvent.h"
#include "platform/net/URLLoader.h"
#include "support/LoopbackServer.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

constexpr int FILES = 20;
constexpr int LATENCY_MS = 50;

// Starts all the loads before the first turn of the runtime, then turns it until each load has
// ended or the deadline passes.
void loadAll(const LoopbackServer& server) {
  Scope scope;
  int ended = 0;
  // Declared last and so destroyed first, while the counter that the handlers refer to still
  // exists.
  std::vector<std::unique_ptr<URLLoader>> loaders;
  for (int i = 0; i < FILES; ++i) {
    auto loader = std::make_unique<URLLoader>();
    loader->on(Event::COMPLETE, scope, [&](Event&) { ++ended; });
    // A failed load counts as ended too, so an error does not hold the loop until the deadline.
    loader->on(IOErrorEvent::IO_ERROR, scope, [&](Event&) { ++ended; });
    loader->load(URLRequest(server.url("file" + std::to_string(i) + ".txt")));
    loaders.push_back(std::move(loader));
  }
  // Ten seconds is far above the one second that 20 loads of 50 ms take in a row. Running out is
  // not reported: the time spent simply counts as the result.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (ended < FILES && std::chrono::steady_clock::now() < deadline) {
    Runtime::instance().turn();
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
}

void BM_TwentyLoadsWithAddedLatency(benchmark::State& state) {
  // mkdtemp writes the final name over the X characters, so it needs a string it can change.
  std::string pattern = (fs::temp_directory_path() / "tolvina-bench-XXXXXX").string();
  const fs::path folder = ::mkdtemp(pattern.data());
  {
    // The inner block ends the server's life before the folder it serves is deleted.
    LoopbackServer server(folder.string());
    for (int i = 0; i < FILES; ++i) {
      const std::string name = "file" + std::to_string(i) + ".txt";
      std::ofstream(folder / name) << "small file " << i;
      server.setRule("/" + name, {.delayMs = LATENCY_MS});
    }
    double ratios = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      loadAll(server);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      state.SetIterationTime(seconds);
      // A pass of 250 ms adds 250 / 50 = 5, and the counter below is the mean over the passes.
      ratios += seconds * 1000.0 / LATENCY_MS;
    }
    state.counters["total_over_latency"] = ratios / static_cast<double>(state.iterations());
    // The division is done in doubles because whole numbers would round down first: a limit of 6
    // gives 3.33 and so 4, not 3.
    state.counters["floor_at_max_connections"] =
        std::ceil(static_cast<double>(FILES) / static_cast<double>(HttpTransfers::MAX_HOST_CONNECTIONS));
  }
  fs::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_TwentyLoadsWithAddedLatency)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
