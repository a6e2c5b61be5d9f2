/*
 * Answers which running work belongs to given owners. LiveOwners maps the address of each owner's
 * current lifetime to a name, and LiveRegistry hands it to each registered reporter, which adds
 * its own lines. Work joins and leaves the registry through a LiveItem, whose id is the key of its
 * entry. Names are tied to the lifetimes current when they were added, so a scope released
 * afterwards has to be added again.
 */
#include "platform/core/LiveRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "platform/core/EventDispatcher.h"

namespace platform {

namespace {

// Never destroyed: work held by other statics may stop during exit, after this would be gone.
std::map<std::uint64_t, LiveRegistry::Reporter>& reporters() {
  static auto* all = new std::map<std::uint64_t, LiveRegistry::Reporter>();
  return *all;
}

void addTied(std::unordered_map<const void*, std::string>& names, const Scope& scope, const std::string& name) {
  const auto life = scope.token().lock();
  // The first name given to a lifetime stays, and stopping here also ends the recursion when ties
  // form a ring.
  if (!names.emplace(life.get(), name).second) return;  // already in, with what is tied to it
  for (const Scope* tied : scope.tied()) addTied(names, *tied, name);
}

}  // namespace

void LiveOwners::add(const Scope& scope, const std::string& name) { addTied(_names, scope, name); }

void LiveOwners::addOwnObject(const EventDispatcher& object) { _own.insert(&object); }

bool LiveOwners::ownsObject(const EventDispatcher& object) const { return _own.count(&object) > 0; }

const std::string* LiveOwners::find(const Scope::Token& token) const {
  const auto life = token.lock();
  // An expired lifetime has no address to compare, so work of a released scope has no owner.
  if (!life) return nullptr;
  auto found = _names.find(life.get());
  return found == _names.end() ? nullptr : &found->second;
}

const std::string* LiveOwners::listenerOwner(const EventDispatcher& dispatcher) const {
  const std::string* owner = nullptr;
  dispatcher.forEachListener([&](const std::string&, const Scope::Token& life) {
    // The walk cannot be broken off, so later listeners are passed over once an owner is known.
    if (!owner) owner = find(life);
  });
  return owner;
}

std::string LiveOwners::attribution(const EventDispatcher& dispatcher) const {
  // The dispatcher's own scope goes before its listeners, so an object that is owned and also
  // listened to gets the first wording.
  if (const std::string* own = find(dispatcher.scope().token())) return ", owned by " + *own;
  if (const std::string* listener = listenerOwner(dispatcher)) return ", listener owned by " + *listener;
  return {};
}

std::vector<std::string> LiveRegistry::report(const LiveOwners& owners) {
  std::vector<std::string> lines;
  // A reporter may not add or remove entries; a copy keeps the walk safe all the same.
  const auto all = reporters();
  for (const auto& [id, reporter] : all) reporter(owners, lines);
  return lines;
}

std::string LiveRegistry::className(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  // A name that cannot be demangled is used raw. "platform::Sprite" becomes "Sprite"; a name
  // without "::" stays whole.
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  const auto colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

std::uint64_t LiveRegistry::add(Reporter reporter) {
  static std::uint64_t next = 0;
  // Ids start at 1, which leaves 0 free to mean "not started" in LiveItem.
  reporters().emplace(++next, std::move(reporter));
  return next;
}

void LiveRegistry::remove(std::uint64_t id) { reporters().erase(id); }

void LiveItem::start(LiveRegistry::Reporter reporter) {
  stop();
  _id = LiveRegistry::add(std::move(reporter));
}

void LiveItem::stop() {
  // Calling this twice, or before start(), does nothing.
  if (_id) LiveRegistry::remove(_id);
  _id = 0;
}

}  // namespace platform
