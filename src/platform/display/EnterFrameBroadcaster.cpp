/*
 * Keeps one process-wide list of objects and a single runtime frame listener that sends each of
 * them the frame event. watch() adds an object and registers the listener if needed; broadcast()
 * drops entries that stopped listening and unregisters once the list is empty.
 */
#include "platform/display/EnterFrameBroadcaster.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/display/DisplayObject.h"

namespace platform {

namespace {

struct Watched {
  DisplayObject* object;
  Scope::Token life;
};

struct State {
  std::vector<Watched> watched;
  Scope scope;
  Runtime::TaskId listener = 0;
  // Held by the runtime's copy of our frame function: expires when the runtime drops it (a test
  // installing a fresh virtual clock drops every frame listener).
  std::weak_ptr<int> registered;
};

State& state() {
  static State s;
  return s;
}

bool listening(const Watched& w) {
  // The life token is tested first, because the plain pointer may be used only while the object
  // exists.
  return !w.life.expired() && w.object->hasEventListener(Event::ENTER_FRAME);
}

void stop(State& s) {
  Runtime::instance().removeFrameListener(s.listener);
  s.scope.release();
  s.registered.reset();
}

void broadcast() {
  State& s = state();
  // A copy, since a handler may call watch() and change the list during the loop.
  const auto snapshot = s.watched;
  for (const Watched& w : snapshot) {
    if (!listening(w)) continue;
    Event event(Event::ENTER_FRAME);
    w.object->dispatchEvent(event);
  }
  std::erase_if(s.watched, [](const Watched& w) { return !listening(w); });
  if (s.watched.empty()) stop(s);
}

}  // namespace

void EnterFrameBroadcaster::watch(DisplayObject* object) {
  State& s = state();
  std::erase_if(s.watched, [](const Watched& w) { return w.life.expired(); });
  const bool known = std::any_of(s.watched.begin(), s.watched.end(), [&](const Watched& w) { return w.object == object; });
  if (!known) s.watched.push_back({object, object->scope().token()});
  // Still held by the registered function, so a second registration would send each event twice.
  if (!s.registered.expired()) return;
  auto sentinel = std::make_shared<int>(0);
  s.registered = sentinel;
  s.listener = Runtime::instance().addFrameListener(s.scope, [sentinel] { broadcast(); });
}

}  // namespace platform
