/*
 * Keeps a list of listeners for each event type and sends an event down from the outermost
 * ancestor to the target and, if it bubbles, back up. A listener ends by removal or when its
 * owner's token expires; expired ones stay listed until the next add for that type, so readers
 * check both. Records are shared with the snapshot of a running notify(), which is why removal
 * marks them before erasing them. Nothing here locks.
 */
#include "platform/core/EventDispatcher.h"

#include <algorithm>

namespace platform {

namespace {
// Counts from 1 across all dispatchers, so an id belongs to one listener in the program, not just
// in its dispatcher.
ListenerId nextListenerId() {
  static ListenerId next = 0;
  return ++next;
}
}  // namespace

EventDispatcher::~EventDispatcher() {
  for (auto& [type, list] : _listeners)
    for (auto& l : list) l->removed = true;
}

void EventDispatcher::addListener(const std::string& type, bool capture, ListenerKey key, Scope::Token life,
                                  Handler handler) {
  auto& list = _listeners[type];
  // Must come before the duplicate check: a dead listener with the same key would otherwise make
  // the new one be ignored.
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& l) { return l->removed || l->life.expired(); }),
             list.end());
  // For an equal key and phase the first registration stays, with its old handler and owner.
  // Listeners without a key are added every time.
  for (auto& l : list)
    if (l->key == key && l->capture == capture && key.object != nullptr) return;
  auto listener = std::make_shared<Listener>();
  listener->key = key;
  listener->id = nextListenerId();
  listener->capture = capture;
  listener->life = std::move(life);
  listener->handler = std::move(handler);
  list.push_back(std::move(listener));
}

void EventDispatcher::removeListener(const std::string& type, bool capture, const ListenerKey& key) {
  auto found = _listeners.find(type);
  if (found == _listeners.end()) return;
  auto& list = found->second;
  // The mark reaches a dispatch already running, whose snapshot still holds the record after the
  // erase below.
  for (auto& l : list)
    if (l->key == key && l->capture == capture) l->removed = true;
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& l) { return l->removed; }), list.end());
}

void EventDispatcher::addEventListener(const std::string& type, const Scope& owner, const void* key, Handler handler,
                                       bool useCapture) {
  addListener(type, useCapture, ListenerKey::of(key), owner.token(), std::move(handler));
}

void EventDispatcher::removeEventListener(const std::string& type, const void* key, bool useCapture) {
  removeListener(type, useCapture, ListenerKey::of(key));
}

ListenerId EventDispatcher::on(const std::string& type, const Scope& owner, Handler handler, bool useCapture) {
  addListener(type, useCapture, ListenerKey{}, owner.token(), std::move(handler));
  // The new listener is surely the last, since an empty key never counts as a duplicate.
  return _listeners[type].back()->id;
}

void EventDispatcher::off(ListenerId id) {
  for (auto& [type, list] : _listeners) {
    for (auto& l : list)
      if (l->id == id) l->removed = true;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& l) { return l->removed; }), list.end());
  }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  auto found = _listeners.find(type);
  if (found == _listeners.end()) return false;
  return std::any_of(found->second.begin(), found->second.end(),
                     [](const auto& l) { return !l->removed && !l->life.expired(); });
}

// fn runs while the lists are being walked, so it must not add or remove listeners on this
// dispatcher.
void EventDispatcher::forEachListener(
    const std::function<void(const std::string& type, const Scope::Token& owner)>& fn) const {
  for (const auto& [type, list] : _listeners)
    for (const auto& l : list)
      if (!l->removed && !l->life.expired()) fn(type, l->life);
}

// Looks at neither phase nor bubbling: a listener on an ancestor counts even if a given event
// would not reach it.
bool EventDispatcher::willTrigger(const std::string& type) const {
  for (const EventDispatcher* d = this; d; d = d->eventParent())
    if (d->hasEventListener(type)) return true;
  return false;
}

bool EventDispatcher::notify(Event& event, EventPhase phase, const Scope::Token& self) {
  auto found = _listeners.find(event.type());
  if (found == _listeners.end()) return true;
  // False at the target too, so a capture listener on the target itself is not called.
  const bool capture = phase == EventPhase::Capturing;
  ListenerList snapshot = found->second;  // listeners added now wait for the next event
  event._currentTarget = this;
  event._phase = phase;
  for (auto& l : snapshot) {
    if (self.expired()) return false;  // a listener destroyed this object
    // Checked just before each call, because an earlier handler may have removed this listener or
    // released its owner.
    if (l->removed || l->capture != capture || l->life.expired()) continue;
    l->handler(event);
    if (event._stoppedNow) return false;
  }
  return true;
}

bool EventDispatcher::dispatchEvent(Event& event) {
  // Cleared so that an event can be dispatched again; a default prevented earlier stays prevented.
  event._stopped = event._stoppedNow = false;
  event._target = this;

  // The path is fixed before the first listener runs; objects destroyed on the way are passed by.
  struct Node {
    EventDispatcher* dispatcher;
    Scope::Token life;
  };
  std::vector<Node> ancestors;
  // Nearest parent first. For a button in a panel on a stage this holds panel, stage: capturing
  // walks it backwards (stage, panel), bubbling forwards (panel, stage).
  for (EventDispatcher* p = eventParent(); p; p = p->eventParent()) ancestors.push_back({p, p->scope().token()});
  const Scope::Token self = scope().token();

  auto visit = [&](const Node& node, EventPhase phase) {
    if (node.life.expired()) return true;
    // stopPropagation is looked at only here, after the node's other listeners have run.
    return node.dispatcher->notify(event, phase, node.life) && !event._stopped;
  };

  bool going = true;
  for (auto it = ancestors.rbegin(); going && it != ancestors.rend(); ++it) going = visit(*it, EventPhase::Capturing);
  if (going) going = visit({this, self}, EventPhase::AtTarget);
  if (event.bubbles())
    for (auto it = ancestors.begin(); going && it != ancestors.end(); ++it) going = visit(*it, EventPhase::Bubbling);

  // From here only the event is touched, as a listener may have destroyed this dispatcher.
  event._currentTarget = nullptr;
  event._phase = EventPhase::None;
  return !event.isDefaultPrevented();
}

}  // namespace platform
