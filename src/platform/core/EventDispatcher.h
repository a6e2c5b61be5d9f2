#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Scope.h"

namespace platform {

// Identifies a listener so that adding it twice keeps one and removing it finds it: an object and
// one of its methods, or a key address chosen by the caller.
struct ListenerKey {
  const void* object = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> method{};

  template <class T, class M>
  static ListenerKey of(const T* object, M method) {
    static_assert(sizeof(M) <= sizeof(ListenerKey::method), "method pointer too large");
    ListenerKey key;
    key.object = object;
    std::memcpy(key.method.data(), &method, sizeof(M));
    return key;
  }
  static ListenerKey of(const void* key) {
    ListenerKey k;
    k.object = key;
    return k;
  }
  bool operator==(const ListenerKey&) const = default;
};

using ListenerId = std::uint64_t;

// Dispatches events with string types to listeners in the order they were added. Display objects
// send events through their ancestors: capture from the root down, the target, then bubbling up.
// Every listener belongs to a lifetime and never runs once that lifetime has ended.
class EventDispatcher {
 public:
  using Handler = std::function<void(Event&)>;

  EventDispatcher() = default;
  virtual ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // A method as listener, e.g. addEventListener(Event::COMPLETE, this, &Game::onComplete). It runs
  // while the object's scope() lives; an event of another class than E passes it by.
  template <class T, class E>
  void addEventListener(const std::string& type, T* object, void (T::*method)(E&), bool useCapture = false) {
    addListener(type, useCapture, ListenerKey::of(object, method), object->scope().token(),
                [object, method](Event& e) {
                  if (auto* typed = dynamic_cast<E*>(&e)) (object->*method)(*typed);
                });
  }
  template <class T, class E>
  void removeEventListener(const std::string& type, T* object, void (T::*method)(E&), bool useCapture = false) {
    removeListener(type, useCapture, ListenerKey::of(object, method));
  }

  // A function as listener, identified by `key` (an address the caller owns), alive with `owner`.
  void addEventListener(const std::string& type, const Scope& owner, const void* key, Handler handler,
                        bool useCapture = false);
  void removeEventListener(const std::string& type, const void* key, bool useCapture = false);

  // An anonymous function as listener, alive with `owner`; the id removes it.
  ListenerId on(const std::string& type, const Scope& owner, Handler handler, bool useCapture = false);
  void off(ListenerId id);

  bool hasEventListener(const std::string& type) const;
  // Whether this object or an ancestor listens for the type.
  bool willTrigger(const std::string& type) const;

  // Calls fn with the type and owner lifetime of every listener that can still run.
  void forEachListener(const std::function<void(const std::string& type, const Scope::Token& owner)>& fn) const;

  // Sends the event; returns false when a listener prevented its default.
  bool dispatchEvent(Event& event);

  // This object's own lifetime, ended when it is destroyed; its methods listen through it.
  Scope& scope() { return _scope; }
  const Scope& scope() const { return _scope; }

 protected:
  // The next object up the propagation path (a display object's parent).
  virtual EventDispatcher* eventParent() const { return nullptr; }

 private:
  struct Listener {
    ListenerKey key;
    ListenerId id = 0;
    bool capture = false;
    bool removed = false;
    Scope::Token life;
    Handler handler;
  };
  using ListenerList = std::vector<std::shared_ptr<Listener>>;

  void addListener(const std::string& type, bool capture, ListenerKey key, Scope::Token life, Handler handler);
  void removeListener(const std::string& type, bool capture, const ListenerKey& key);
  // Calls this object's listeners of one phase; returns false once the event was stopped at once.
  bool notify(Event& event, EventPhase phase, const Scope::Token& self);

  std::map<std::string, ListenerList> _listeners;
  Scope _scope;
};

}  // namespace platform
