// The shell as the user meets it, at 1920x1080 on the real clock, its frames drawn as the window
// draws them, against the demo content on a loopback server that answers every request after a
// fixed delay (one round trip):
// - a tap on the Introduction button to its instructions pop-up, in round trips;
// - the first paint of the language page and the busiest steady frame (the Introduction page with
//   its pop-up, drawn whole);
// - peak memory, and the growth of resident memory over 50 launch/Back cycles.
#include <cairo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AllActivities.h"
#include "activity/GlobalSettings.h"
#include "platform/core/Runtime.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"
#include "platform/text/Fonts.h"
#include "shell/TolvinaAppMainPurchases.h"
#include "support/LoopbackServer.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int WIDTH = 1920, HEIGHT = 1080;
constexpr int ROUND_TRIP_MS = 50;
constexpr int TAPS = 5;
constexpr int CYCLES = 50;
constexpr double ROUND_TRIPS_GOAL = 3.5, FRAME_GOAL_MS = 2, PEAK_GOAL_MB = 120, GROWTH_GOAL_MB = 2;
const char* const LANGUAGE = "french";
const char* const TOPIC = "house";
const char* const ACTIVITY = "Introduction";
const char* const POPUP_BUTTON = "exit";

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double statusMegabytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::strtod(line.c_str() + std::string(field).size(), nullptr) / 1024.0;
  return 0;
}

platform::DisplayObject* findNamed(const platform::DisplayObject& top, const std::string& name) {
  const auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&top);
  if (!container) return nullptr;
  for (const auto& child : container->children()) {
    if (child->name() == name && child->visible()) return child.get();
    if (auto* found = findNamed(*child, name)) return found;
  }
  return nullptr;
}

// The packaged folder of the build with its settings pointing at the loopback server, and the
// build's demo content served from it. The server runs in a process of its own, so that its
// threads and buffers are not counted in the shell's memory.
class DemoContent {
 public:
  DemoContent() {
    std::string pattern = (fs::temp_directory_path() / "tolvina-shell-bench-XXXXXX").string();
    _root = ::mkdtemp(pattern.data());
    const fs::path build = TOLVINA_BUILD_DIR;
    startServer(build / "content");
    fs::create_directories(_root / "app");
    fs::create_directories(_root / "data");
    for (const auto& entry : fs::directory_iterator(build / "app")) {
      if (entry.path().filename() == "global_settings.xml") continue;
      fs::create_symlink(entry.path(), _root / "app" / entry.path().filename());
    }
    std::stringstream settings;
    settings << std::ifstream(build / "app" / "global_settings.xml").rdbuf();
    std::string text = settings.str();
    const std::string from = "<assets_root_url>", to = "</assets_root_url>";
    const auto a = text.find(from), b = text.find(to);
    if (a != std::string::npos && b != std::string::npos) text.replace(a + from.size(), b - a - from.size(), url);
    std::ofstream(_root / "app" / "global_settings.xml") << text;
    ::setenv("TOLVINA_ASSETS", (_root / "app").c_str(), 1);
    ::setenv("TOLVINA_DATA_DIR", (_root / "data").c_str(), 1);
  }
  ~DemoContent() {
    ::close(_commands);
    ::waitpid(_server, nullptr, 0);
    std::error_code ec;
    fs::remove_all(_root, ec);
  }
  void delayEveryAnswer(int delayMs) {
    int done = 0;
    if (::write(_commands, &delayMs, sizeof delayMs) != sizeof delayMs || ::read(_answers, &done, sizeof done) <= 0)
      std::exit(1);
  }

  std::string url;

 private:
  // The server process answers a delay sent on one pipe, once set for every file, on the other.
  void startServer(const fs::path& content) {
    int commands[2], answers[2];
    if (::pipe(commands) != 0 || ::pipe(answers) != 0) std::exit(1);
    _server = ::fork();
    if (_server == 0) {
      ::close(commands[1]);
      ::close(answers[0]);
      std::vector<std::string> paths;
      for (const auto& entry : fs::recursive_directory_iterator(content))
        if (entry.is_regular_file()) paths.push_back("/" + fs::relative(entry.path(), content).string());
      LoopbackServer server(content.string());
      int port = server.port();
      if (::write(answers[1], &port, sizeof port) != sizeof port) _exit(1);
      int delayMs = 0;
      while (::read(commands[0], &delayMs, sizeof delayMs) == sizeof delayMs) {
        for (const auto& path : paths) server.setRule(path, {.delayMs = delayMs});
        if (::write(answers[1], &delayMs, sizeof delayMs) != sizeof delayMs) break;
      }
      _exit(0);
    }
    ::close(commands[0]);
    ::close(answers[1]);
    _commands = commands[1];
    _answers = answers[0];
    int port = 0;
    if (::read(_answers, &port, sizeof port) != sizeof port) std::exit(1);
    url = "http://127.0.0.1:" + std::to_string(port) + "/";
  }

  fs::path _root;
  pid_t _server = -1;
  int _commands = -1, _answers = -1;
};

// The stage drawn after every turn that asks for it, into a canvas of the screen's size.
class Screen {
 public:
  Screen() : stage(WIDTH, HEIGHT), canvas(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, WIDTH, HEIGHT)) {
    stage.setColor(0xA8DEF8);
    platform::Runtime::instance().setRenderer([this] {
      const auto start = Clock::now();
      renderer.render(stage, canvas);
      frameTimes.push_back(ms(Clock::now() - start));
      ++frames;
    });
  }
  ~Screen() {
    platform::Runtime::instance().setRenderer({});
    cairo_surface_destroy(canvas);
  }
  // Runs turns until `done` holds after one; false when `limitMs` passed first.
  bool runUntil(const std::function<bool()>& done, double limitMs = 20000) {
    const auto start = Clock::now();
    while (ms(Clock::now() - start) < limitMs) {
      platform::Runtime::instance().turn();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
  }
  void runFor(double spanMs) {
    runUntil([] { return false; }, spanMs);
  }
  void tap(platform::DisplayObject& object) {
    const auto area = object.getBounds(&stage).intersection({0, 0, double(WIDTH), double(HEIGHT)});
    const auto c = area.center();
    stage.mouseMove(c.x, c.y);
    stage.mouseDown(c.x, c.y);
    stage.mouseUp(c.x, c.y);
  }
  double fullFrameMs() {
    stage.invalidateAll();
    const auto start = Clock::now();
    renderer.render(stage, canvas);
    return ms(Clock::now() - start);
  }

  platform::Stage stage;
  cairo_surface_t* canvas;
  platform::Renderer renderer;
  std::vector<double> frameTimes;
  int frames = 0;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "shell_bench: %s\n", what.c_str());
  std::exit(1);
}

}  // namespace

int main() {
  DemoContent content;
  registerAllActivities();
  platform::Fonts::registerPackagedFonts(std::getenv("TOLVINA_ASSETS"));
  GlobalSettings::get_instance().WEB_ROOT_URL = content.url;
  Screen screen;
  auto app = std::make_shared<TolvinaAppMainPurchases>(WIDTH, HEIGHT);
  screen.stage.addChild(app);
  auto& shell = *app;

  // The language page's first paint: the longest frame while it fades in (its pictures are
  // scaled for the screen the first time they are drawn).
  auto languagePage = [&] { return findNamed(shell, LANGUAGE) && findNamed(shell, "enterPage"); };
  if (!screen.runUntil(languagePage)) fail("no language page");
  screen.frameTimes.clear();
  screen.runFor(1000);
  const double firstPaintMs = *std::max_element(screen.frameTimes.begin(), screen.frameTimes.end());

  // Language, topic, then the activity page, which shows once its atlas is in.
  auto* flag = findNamed(shell, LANGUAGE);
  screen.tap(*flag);
  if (!screen.runUntil([&] { return findNamed(shell, TOPIC) != nullptr; })) fail("no topic page");
  screen.runFor(1000);
  screen.tap(*findNamed(shell, TOPIC));
  if (!screen.runUntil([&] { return findNamed(shell, ACTIVITY) != nullptr; })) fail("no activity page");
  screen.runFor(1000);

  auto backButton = [&] { return findNamed(shell, "backButton"); };
  auto popupShown = [&] {
    const auto& game = findNamed(shell, "gameContainer");
    return game && findNamed(*game, POPUP_BUTTON) != nullptr;
  };
  // One launch: the tap, then the time to the frame that shows the pop-up.
  auto launch = [&]() -> double {
    auto* button = findNamed(shell, ACTIVITY);
    if (!button) fail("no activity button");
    const auto start = Clock::now();
    screen.tap(*button);
    const int before = screen.frames;
    if (!screen.runUntil([&] { return popupShown() && screen.frames > before; })) fail("no instructions pop-up");
    return ms(Clock::now() - start);
  };
  auto back = [&] {
    screen.tap(*backButton());
    if (!screen.runUntil([&] { return findNamed(shell, ACTIVITY) != nullptr && !popupShown(); })) fail("no way back");
    screen.runFor(700);
  };

  content.delayEveryAnswer(ROUND_TRIP_MS);
  std::vector<double> taps;
  for (int i = 0; i < TAPS; ++i) {
    taps.push_back(launch() / ROUND_TRIP_MS);
    if (i + 1 == TAPS) break;
    back();
  }
  // The busiest steady frame: the Introduction page with its pop-up open, drawn whole.
  screen.runFor(1500);
  std::vector<double> frames;
  for (int i = 0; i < 30; ++i) frames.push_back(screen.fullFrameMs());
  const double peakMb = statusMegabytes("VmHWM:");
  back();

  content.delayEveryAnswer(0);
  launch();
  back();
  const double startMb = statusMegabytes("VmRSS:");
  for (int i = 0; i < CYCLES; ++i) {
    launch();
    screen.runFor(600);
    back();
  }
  const double growthMb = statusMegabytes("VmRSS:") - startMb;

  std::printf("shell: tap on %s to its instructions pop-up, %d ms round trips, median of %d: %.2f round trips "
              "(best %.2f), goal <= %.1f\n",
              ACTIVITY, ROUND_TRIP_MS, TAPS, median(taps), *std::min_element(taps.begin(), taps.end()),
              ROUND_TRIPS_GOAL);
  std::printf("shell: first paint of the language page (longest frame of its fade-in) at %dx%d: %.2f ms\n", WIDTH,
              HEIGHT, firstPaintMs);
  std::printf("shell: busiest steady frame (%s with its pop-up, drawn whole) at %dx%d, median of 30: %.2f ms, "
              "goal <= %.0f ms\n",
              ACTIVITY, WIDTH, HEIGHT, median(frames), FRAME_GOAL_MS);
  std::printf("shell: peak memory of the shell in %s: %.1f MB, goal <= %.0f MB\n", ACTIVITY, peakMb, PEAK_GOAL_MB);
  std::printf("shell: growth over %d launch/Back cycles: %+.1f MB, goal <= %.0f MB\n", CYCLES, growthMb,
              GROWTH_GOAL_MB);
  app.reset();
  return 0;
}
