#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/LiveRegistry.h"
#include "platform/core/Scope.h"

namespace platform {

// Milliseconds since the runtime started. Tests install a VirtualClock and move it by hand.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() const = 0;
};

class VirtualClock : public Clock {
 public:
  double now() const override { return _now; }
  void set(double ms) { _now = ms; }

 private:
  double _now = 0;
};

// Work that completes outside the main loop's own queue: network transfers, sound completions,
// microphone samples, window input. Polled once a turn, on the main thread.
class Poller {
 public:
  virtual ~Poller() = default;
  // Delivers whatever has completed since the last poll.
  virtual void poll() = 0;
  // Whether work is in flight, so that the loop must come back soon rather than sleep.
  virtual bool busy() const = 0;
  // Sleeps until this poller has something to deliver or `ms` has passed (negative: no limit),
  // and says whether it slept. Only the poller that owns the window input sleeps; others return
  // false at once and the loop sleeps for them.
  virtual bool wait(double ms) {
    (void)ms;
    return false;
  }
};

// The one main loop: input and completions, due calls, frame events at a fixed 60 per second,
// then a render when anything changed. Tests drive the same loop with advance().
class Runtime {
 public:
  using TaskId = std::uint64_t;
  static constexpr double FRAME_MS = 1000.0 / 60.0;

  static Runtime& instance();

  double now() const;  // ms
  void setClock(std::shared_ptr<Clock> clock);
  // The virtual clock installed by useVirtualClock(), or null when the system clock runs.
  VirtualClock* virtualClock() const { return _virtual.get(); }
  // Installs a fresh virtual clock at 0 and drops every pending call, frame listener and poller.
  void useVirtualClock();

  // Calls fn once, `delayMs` from now and always on a later turn, unless `owner` is released first.
  TaskId callLater(const Scope& owner, double delayMs, std::function<void()> fn);
  // Calls fn on the next turn.
  TaskId post(const Scope& owner, std::function<void()> fn) { return callLater(owner, 0, std::move(fn)); }
  void cancel(TaskId id);

  // Calls fn on every frame while registered and `owner` lives.
  TaskId addFrameListener(const Scope& owner, std::function<void()> fn);
  void removeFrameListener(TaskId id);
  bool hasFrameListeners() const;

  void addPoller(Poller* poller);
  void removePoller(Poller* poller);

  // The renderer's hook: called after the frame when something asked for a render.
  void setRenderer(std::function<void()> render) { _render = std::move(render); }
  void requestRender() { _renderWanted = true; }
  bool renderWanted() const { return _renderWanted; }

  // One turn: poll, run due calls, run frames that are due, render. Returns the ms until the next
  // deadline (negative when nothing is scheduled).
  double turn();
  // Runs turns until quit(), sleeping in the window poller between deadlines.
  void run();
  void quit() { _quit = true; }
  bool quitting() const { return _quit; }

  // Virtual clock only: moves time forward by `ms`, running every call, frame and poll in order.
  void advance(double ms);

 private:
  Runtime();
  struct Task {
    double due;
    Scope::Token life;
    std::function<void()> fn;
  };
  struct FrameListener {
    TaskId id;
    Scope::Token life;
    std::function<void()> fn;
    bool removed = false;
  };

  void reportLive(const LiveOwners& owners, std::vector<std::string>& lines) const;
  void runDueTasks();
  void runFrame();
  void render();
  double nextDeadline() const;

  std::shared_ptr<Clock> _clock;
  std::shared_ptr<VirtualClock> _virtual;
  std::map<TaskId, Task> _tasks;
  std::vector<std::shared_ptr<FrameListener>> _frames;
  std::vector<Poller*> _pollers;
  std::function<void()> _render;
  bool _renderWanted = false;
  bool _quit = false;
  double _nextFrame = 0;
  std::uint64_t _frameIndex = 0;
  TaskId _nextId = 0;
  LiveItem _live;
};

}  // namespace platform
