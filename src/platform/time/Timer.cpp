#include "platform/time/Timer.h"

#include <algorithm>
#include <sstream>

#include "platform/time/TimerEvent.h"

namespace platform {

namespace {
// A zero delay would tick on every turn and never let the loop sleep.
constexpr double MIN_DELAY_MS = 1;
}  // namespace

Timer::Timer(double delay, int repeatCount) : _delay(std::max(MIN_DELAY_MS, delay)), _repeatCount(repeatCount) {}

Timer::~Timer() { stop(); }

void Timer::start() {
  if (_running) return;
  setRunning(true);
  schedule(Runtime::instance().now() + _delay);
}

void Timer::stop() {
  setRunning(false);
  if (_task) Runtime::instance().cancel(_task);
  _task = 0;
}

void Timer::reset() {
  stop();
  _currentCount = 0;
}

void Timer::setDelay(double ms) {
  _delay = std::max(MIN_DELAY_MS, ms);
  if (!_running) return;
  stop();
  start();
}

void Timer::setRepeatCount(int count) {
  _repeatCount = count;
  if (_running && _repeatCount > 0 && _currentCount >= _repeatCount) stop();
}

void Timer::setRunning(bool running) {
  _running = running;
  if (!running) return _live.stop();
  if (_live.started()) return;
  _live.start([this](const LiveOwners& owners, std::vector<std::string>& lines) {
    const std::string owner = owners.attribution(*this);
    if (owner.empty()) return;
    std::ostringstream line;
    line << "timer " << _delay << " ms" << owner;
    lines.push_back(line.str());
  });
}

void Timer::schedule(double due) {
  auto& runtime = Runtime::instance();
  _due = due;
  _task = runtime.callLater(_ticks, _due - runtime.now(), [this] { tick(); });
}

void Timer::tick() {
  _task = 0;
  ++_currentCount;
  const bool last = _repeatCount > 0 && _currentCount >= _repeatCount;
  if (!last) {
    // Periods follow the start, so that a slightly late turn does not push every later tick back;
    // periods missed altogether are skipped rather than made up in a burst.
    const double now = Runtime::instance().now();
    const double next = _due + _delay;
    schedule(next > now ? next : now + _delay);
  }

  // A listener may stop, restart or destroy this timer.
  const Scope::Token life = scope().token();
  TimerEvent timer(TimerEvent::TIMER);
  dispatchEvent(timer);
  if (life.expired() || !last || _task) return;
  if (_repeatCount <= 0 || _currentCount < _repeatCount) return;

  setRunning(false);
  TimerEvent complete(TimerEvent::TIMER_COMPLETE);
  dispatchEvent(complete);
}

}  // namespace platform
