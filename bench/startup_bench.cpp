// The application as the user starts it: a real process, timed from before it is started to the
// first frame it presents with the language page on it (the page's fade-in not counted), and its
// peak resident memory once that page has settled. Runs under the X server of DISPLAY when there
// is one, else on SDL's dummy video driver.
//
//   startup_bench [runs] [-- application arguments]   (default: 10 runs, --size 1920x1080)
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double START_GOAL_MS = 150;
constexpr double PEAK_GOAL_MB = 120;
// The language page fades in over half a second; its memory is read after that.
constexpr int SETTLE_MS = 800;
constexpr int GIVE_UP_MS = 20000;

using Clock = std::chrono::steady_clock;

struct Run {
  double startMs = 0;
  double peakMb = 0;
};

// The child's peak resident set so far, from its status file.
double peakMegabytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  return 0;
}

// Reads whole lines from the child's standard error until `wanted` or the deadline.
class Lines {
 public:
  explicit Lines(int fd) : _fd(fd) {}
  std::optional<std::string> next(Clock::time_point deadline) {
    for (;;) {
      if (auto end = _buffer.find('\n'); end != std::string::npos) {
        std::string line = _buffer.substr(0, end);
        _buffer.erase(0, end + 1);
        return line;
      }
      if (Clock::now() > deadline) return std::nullopt;
      char chunk[4096];
      const ssize_t n = ::read(_fd, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      _buffer.append(chunk, static_cast<size_t>(n));
    }
  }

 private:
  int _fd;
  std::string _buffer;
};

std::optional<Run> runOnce(const std::string& binary, const std::vector<std::string>& args) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return std::nullopt;
  const auto start = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeFds[1], STDERR_FILENO);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    ::setenv("TOLVINA_TIMING", "1", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!std::getenv("DISPLAY")) ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(binary.c_str(), argv.data());
    _exit(127);
  }
  ::close(pipeFds[1]);
  Lines lines(pipeFds[0]);
  const auto deadline = start + std::chrono::milliseconds(GIVE_UP_MS);
  bool pageBuilt = false;
  std::optional<Run> run;
  while (auto line = lines.next(deadline)) {
    if (*line == "timing: language page") pageBuilt = true;
    if (pageBuilt && *line == "timing: frame") {
      run = Run{std::chrono::duration<double, std::milli>(Clock::now() - start).count(), 0};
      break;
    }
  }
  if (run) {
    ::usleep(SETTLE_MS * 1000);
    run->peakMb = peakMegabytes(pid);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ::close(pipeFds[0]);
  return run;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 10;
  std::vector<std::string> args{"--size", "1920x1080"};
  std::string binary = TOLVINA_BINARY;
  if (const char* other = std::getenv("TOLVINA_BENCH_BINARY"); other && *other) binary = other;
  int i = 1;
  if (i < argc && std::strcmp(argv[i], "--") != 0) runs = std::max(1, std::atoi(argv[i++]));
  if (i < argc && std::strcmp(argv[i], "--") == 0) args.assign(argv + i + 1, argv + argc);

  std::vector<double> starts, peaks;
  for (int r = 0; r < runs; ++r) {
    auto run = runOnce(binary, args);
    if (!run) {
      std::fprintf(stderr, "startup_bench: %s never drew its language page\n", binary.c_str());
      return 1;
    }
    starts.push_back(run->startMs);
    peaks.push_back(run->peakMb);
  }
  std::printf("startup: process start to language page drawn, median of %d: %.0f ms (best %.0f ms), goal <= %.0f ms\n",
              runs, median(starts), *std::min_element(starts.begin(), starts.end()), START_GOAL_MS);
  std::printf("startup: peak memory on the language page, median of %d: %.1f MB, goal <= %.0f MB\n", runs,
              median(peaks), PEAK_GOAL_MB);
  return 0;
}
