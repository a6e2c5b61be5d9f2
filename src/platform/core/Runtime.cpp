/*
 * Runs the main loop on one clock. Each turn polls completions, runs the calls that are due, then
 * at most one frame, then a render if one was requested, and works out how long the loop may
 * sleep. Calls and frame listeners carry a token of their owner's lifetime, which is tested just
 * before they run, so releasing a scope silences them without a search. run() sleeps between
 * turns, while advance() sets a virtual clock to each deadline in turn, so both go through the
 * same turn().
 */
#include "platform/core/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <thread>

namespace platform {

namespace {

// Uses the steady clock, so that setting the computer's time neither delays nor hurries what is
// scheduled.
class SystemClock : public Clock {
 public:
  double now() const override {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _start).count();
  }

 private:
  std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

// Negative, because 0 already means that something is due now.
constexpr double NOTHING_SCHEDULED = -1;
// While a transfer or a sound is in flight the loop looks again this soon.
constexpr double BUSY_POLL_MS = 4;

}  // namespace

Runtime& Runtime::instance() {
  static Runtime runtime;
  return runtime;
}

Runtime::Runtime() : _clock(std::make_shared<SystemClock>()) {
  _live.start([this](const LiveOwners& owners, std::vector<std::string>& lines) { reportLive(owners, lines); });
}

void Runtime::reportLive(const LiveOwners& owners, std::vector<std::string>& lines) const {
  for (const auto& [id, task] : _tasks)
    if (const std::string* owner = owners.find(task.life))
      lines.push_back("delayed call in " + std::to_string(static_cast<long>(std::ceil(task.due - now()))) +
                      " ms, owned by " + *owner);
  for (const auto& f : _frames)
    if (const std::string* owner = f->removed ? nullptr : owners.find(f->life))
      lines.push_back("frame listener, owned by " + *owner);
}

double Runtime::now() const { return _clock->now(); }

void Runtime::setClock(std::shared_ptr<Clock> clock) {
  _clock = std::move(clock);
  // Null for a clock of another kind; advance() tells by this whether it can move time.
  _virtual = std::dynamic_pointer_cast<VirtualClock>(_clock);
}

void Runtime::useVirtualClock() {
  _tasks.clear();
  _frames.clear();
  _pollers.clear();
  _renderWanted = false;
  _quit = false;
  // _nextId is not reset, so an id handed out earlier never matches a new call or listener.
  _nextFrame = 0;
  _frameIndex = 0;
  setClock(std::make_shared<VirtualClock>());
}

Runtime::TaskId Runtime::callLater(const Scope& owner, double delayMs, std::function<void()> fn) {
  TaskId id = ++_nextId;
  // A negative delay counts as 0.
  _tasks.emplace(id, Task{now() + std::max(0.0, delayMs), owner.token(), std::move(fn)});
  return id;
}

void Runtime::cancel(TaskId id) { _tasks.erase(id); }

Runtime::TaskId Runtime::addFrameListener(const Scope& owner, std::function<void()> fn) {
  // The first live listener restarts the frame grid at the next whole frame. At 20 ms, 20 / 16.67
  // is 1.2, so the index becomes 2 and the frame falls at 33.3 ms. Otherwise a deadline left from
  // before an idle time would be used.
  if (!hasFrameListeners()) {
    _frameIndex = static_cast<std::uint64_t>(std::ceil(now() / FRAME_MS));
    _nextFrame = static_cast<double>(_frameIndex) * 1000.0 / 60.0;
  }
  TaskId id = ++_nextId;
  _frames.push_back(std::make_shared<FrameListener>(FrameListener{id, owner.token(), std::move(fn)}));
  return id;
}

void Runtime::removeFrameListener(TaskId id) {
  // The flag is set before the entry is erased because runFrame() may be walking a snapshot that
  // still holds the same object.
  for (auto& f : _frames)
    if (f->id == id) f->removed = true;
  std::erase_if(_frames, [](const auto& f) { return f->removed; });
}

bool Runtime::hasFrameListeners() const {
  return std::any_of(_frames.begin(), _frames.end(), [](const auto& f) { return !f->removed && !f->life.expired(); });
}

void Runtime::addPoller(Poller* poller) {
  if (std::find(_pollers.begin(), _pollers.end(), poller) == _pollers.end()) _pollers.push_back(poller);
}

void Runtime::removePoller(Poller* poller) { std::erase(_pollers, poller); }

void Runtime::runDueTasks() {
  // Only calls that were due when the turn began: a call posted now waits for the next turn.
  const double t = now();
  const TaskId last = _nextId;
  std::vector<std::pair<double, TaskId>> due;
  for (const auto& [id, task] : _tasks)
    if (task.due <= t && id <= last) due.push_back({task.due, id});
  // Sorts by due time, then by id, so calls due at the same moment run in the order they were
  // posted.
  std::sort(due.begin(), due.end());
  // Each call stays in the queue until its moment, so that an earlier call can still cancel it.
  for (const auto& [when, id] : due) {
    auto found = _tasks.find(id);
    if (found == _tasks.end()) continue;
    // Taken out of the queue before it runs, so the function may cancel its own id or schedule
    // more calls while it is executing.
    Task task = std::move(found->second);
    _tasks.erase(found);
    if (!task.life.expired()) task.fn();
  }
}

void Runtime::runFrame() {
  std::erase_if(_frames, [](const auto& f) { return f->removed || f->life.expired(); });
  if (_frames.empty()) return;
  const double t = now();
  if (t < _nextFrame) return;
  // Frame n falls at n x FRAME_MS exactly; missed frames are not replayed.
  _frameIndex = std::max(_frameIndex + 1, static_cast<std::uint64_t>(std::floor(t / FRAME_MS)) + 1);
  // Multiplied out from the index, so rounding errors do not add up. If the frame due at 33.3 ms
  // runs at 40 ms, the index becomes 3 and the next frame falls at 50 ms. The step of at least one
  // above keeps a rounded-down division from giving the same frame twice.
  _nextFrame = static_cast<double>(_frameIndex) * 1000.0 / 60.0;
  // Listeners may add or remove others while they run: an added one waits for the next frame, a
  // removed one is caught by its flag.
  auto snapshot = _frames;
  for (auto& f : snapshot)
    if (!f->removed && !f->life.expired()) f->fn();
}

void Runtime::render() {
  if (!_renderWanted) return;
  // Cleared before drawing, so that a request made during the render is kept for the next turn.
  _renderWanted = false;
  if (_render) _render();
}

double Runtime::nextDeadline() const {
  double next = std::numeric_limits<double>::infinity();
  for (auto& [id, task] : _tasks) next = std::min(next, task.due);
  if (hasFrameListeners()) next = std::min(next, _nextFrame);
  return next;
}

double Runtime::turn() {
  // A poll may change the list, so a copy is walked and each poller is looked up again before it
  // is used.
  auto pollers = _pollers;
  for (Poller* p : pollers)
    if (std::find(_pollers.begin(), _pollers.end(), p) != _pollers.end()) p->poll();
  runDueTasks();
  runFrame();
  render();
  const double next = nextDeadline();
  if (std::isinf(next)) return NOTHING_SCHEDULED;
  return std::max(0.0, next - now());
}

void Runtime::run() {
  _quit = false;
  while (!_quit) {
    double wait = turn();
    if (_quit) break;
    const bool busy = std::any_of(_pollers.begin(), _pollers.end(), [](Poller* p) { return p->busy(); });
    // With work in flight, a wait of 12 ms or an unlimited one both become 4 ms.
    if (busy) wait = wait < 0 ? BUSY_POLL_MS : std::min(wait, BUSY_POLL_MS);
    // A request still standing after the turn was made during its render, so the loop goes round
    // at once.
    if (_renderWanted) wait = 0;
    // A negative wait means "until input"; the window poller sleeps in SDL.
    bool slept = false;
    // wait() stands before the "or" so that it is called on every poller, even after one has
    // slept.
    for (Poller* p : std::vector<Poller*>(_pollers)) slept = p->wait(wait) || slept;
    // When no poller slept, an unlimited wait is cut into sleeps of 100 ms, after which the loop
    // looks again.
    if (!slept && wait != 0)
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(wait < 0 ? BUSY_POLL_MS * 25 : wait));
  }
}

void Runtime::advance(double ms) {
  // Switching to the virtual clock here drops the calls, frame listeners and pollers registered so
  // far.
  if (!_virtual) useVirtualClock();
  const double target = now() + ms;
  for (;;) {
    double next = nextDeadline();
    if (next > target) break;
    // An overdue deadline must not set the clock back. With a frame listener added at 0,
    // advance(40) takes turns at 0, 16.7 and 33.3 ms, then the last one at 40.
    _virtual->set(std::max(now(), next));
    turn();
  }
  _virtual->set(target);
  turn();
}

}  // namespace platform
