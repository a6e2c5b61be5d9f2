#pragma once

#include "platform/core/EventDispatcher.h"
#include "platform/core/LiveRegistry.h"
#include "platform/core/Runtime.h"

namespace platform {

// A repeating timer on the main loop: "timer" every `delay` ms, and after `repeatCount` ticks
// (0 = forever) it stops and sends "timerComplete". A destroyed timer never ticks again.
// While running it is live work of its own scope's owners and of its listeners' owners.
class Timer : public EventDispatcher {
 public:
  explicit Timer(double delay, int repeatCount = 0);
  ~Timer() override;

  void start();
  // Keeps currentCount, so that start() goes on counting.
  void stop();
  // Stops and sets currentCount back to 0.
  void reset();

  bool running() const { return _running; }
  int currentCount() const { return _currentCount; }

  double delay() const { return _delay; }
  // A running timer starts a whole new period from now.
  void setDelay(double ms);
  int repeatCount() const { return _repeatCount; }
  // A running timer that has already made `count` ticks stops at once, without "timerComplete".
  void setRepeatCount(int count);

 private:
  void schedule(double due);
  void tick();
  void setRunning(bool running);

  double _delay;
  int _repeatCount;
  int _currentCount = 0;
  bool _running = false;
  double _due = 0;
  Runtime::TaskId _task = 0;
  // The ticks' own lifetime, so that they never count as a delayed call of whoever the timer's
  // scope is tied to: a running timer is reported once, as a timer.
  Scope _ticks;
  LiveItem _live;
};

}  // namespace platform
