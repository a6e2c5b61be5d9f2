#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Scope.h"

namespace platform {

class EventDispatcher;

// The owners a query of live work is about: lifetimes, each with the name its lines show, and the
// objects that count as the owner's own (listeners on them are not "put elsewhere").
class LiveOwners {
 public:
  // The scope and every scope tied to it, directly or through others, under one name.
  void add(const Scope& scope, const std::string& name);
  void addOwnObject(const EventDispatcher& object);
  bool ownsObject(const EventDispatcher& object) const;

  // The name of the owner whose current lifetime the token is; null when it is none of them.
  const std::string* find(const Scope::Token& token) const;
  // The owner of the first listener of `dispatcher` that one of them owns; null for none.
  const std::string* listenerOwner(const EventDispatcher& dispatcher) const;
  // ", owned by X" for the dispatcher's own scope, ", listener owned by X" for one of its listeners,
  // or empty when neither is one of them.
  std::string attribution(const EventDispatcher& dispatcher) const;

 private:
  std::unordered_map<const void*, std::string> _names;
  std::unordered_set<const EventDispatcher*> _own;
};

// What is running now, by kind: each kind of work keeps an item here while it runs (a timer from
// start to stop, a load while in flight) or one item for all its work (the runtime's calls, the
// running tweens). Nothing is asked of them until someone queries, so the cost of running work is
// one insertion and one removal.
class LiveRegistry {
 public:
  // Adds one line per running piece of work that belongs to the owners.
  using Reporter = std::function<void(const LiveOwners& owners, std::vector<std::string>& lines)>;

  static std::vector<std::string> report(const LiveOwners& owners);
  // A class's own name without its namespace, for lines about objects that have no name.
  static std::string className(const std::type_info& type);

 private:
  friend class LiveItem;
  static std::uint64_t add(Reporter reporter);
  static void remove(std::uint64_t id);
};

// One entry in the registry, held by the work it reports on.
class LiveItem {
 public:
  LiveItem() = default;
  ~LiveItem() { stop(); }
  LiveItem(const LiveItem&) = delete;
  LiveItem& operator=(const LiveItem&) = delete;

  // Replaces an entry already started.
  void start(LiveRegistry::Reporter reporter);
  void stop();
  bool started() const { return _id != 0; }

 private:
  std::uint64_t _id = 0;
};

}  // namespace platform
