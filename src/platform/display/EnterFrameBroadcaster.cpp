#include "platform/display/EnterFrameBroadcaster.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/LiveRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/LiveWork.h"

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
  LiveItem live;
};

void reportLive(const LiveOwners& owners, std::vector<std::string>& lines);

State& state() {
  static State s;
  if (!s.live.started()) s.live.start(reportLive);
  return s;
}

// Frame events reach objects on stage or not, so a removed object's frame listener is live work.
void reportLive(const LiveOwners& owners, std::vector<std::string>& lines) {
  for (const Watched& w : state().watched) {
    if (w.life.expired()) continue;
    w.object->forEachListener([&](const std::string& type, const Scope::Token& life) {
      if (type != Event::ENTER_FRAME) return;
      if (const std::string* owner = owners.find(life))
        lines.push_back("enterFrame listener on " + liveNameOf(*w.object) + ", owned by " + *owner);
    });
  }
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
