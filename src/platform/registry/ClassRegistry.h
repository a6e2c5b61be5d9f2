#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/registry/ClassNotFound.h"

namespace platform {

// Classes created by their name, which is how the shell knows the activities. `Product` is the
// base every registered class derives from (a display object); `Args` are the arguments of a
// creation with arguments (topic key, language identifier, app object). One registry per
// instantiation, reached through instance().
template <class Product, class... Args>
class ClassRegistry {
 public:
  using Pointer = std::shared_ptr<Product>;
  using FactoryWithArguments = std::function<Pointer(Args...)>;
  using Factory = std::function<Pointer()>;

  static ClassRegistry& instance() {
    static ClassRegistry registry;
    return registry;
  }

  // Registers T under `name`, creatable in each of the two ways that T's constructors allow. A
  // second registration under the same name replaces the first.
  template <class T>
  void registerClass(const std::string& name) {
    static_assert(std::is_base_of_v<Product, T>, "a registered class derives from the registry's base");
    static_assert(std::is_constructible_v<T, Args...> || std::is_default_constructible_v<T>,
                  "a registered class is constructible with the registry's arguments or without any");
    Entry entry;
    if constexpr (std::is_constructible_v<T, Args...>)
      entry.withArguments = [](Args... args) -> Pointer { return std::make_shared<T>(std::forward<Args>(args)...); };
    if constexpr (std::is_default_constructible_v<T>)
      entry.withoutArguments = []() -> Pointer { return std::make_shared<T>(); };
    _entries[name] = std::move(entry);
  }

  // Registers factories; either may be empty, not both.
  void registerFactory(const std::string& name, FactoryWithArguments withArguments, Factory withoutArguments = {}) {
    _entries[name] = Entry{std::move(withArguments), std::move(withoutArguments)};
  }

  bool hasClass(const std::string& name) const { return _entries.count(name) > 0; }
  // Every registered name, in alphabetical order.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : _entries) out.push_back(name);
    return out;
  }

  // Throws ClassNotFound for a name without a class, ClassNotConstructible when the class cannot
  // be created that way; whatever the constructor throws passes through.
  Pointer create(const std::string& name, Args... args) const {
    const Entry& entry = find(name);
    if (!entry.withArguments) throw ClassNotConstructible(name, true);
    return entry.withArguments(std::forward<Args>(args)...);
  }
  Pointer createWithoutArguments(const std::string& name) const {
    const Entry& entry = find(name);
    if (!entry.withoutArguments) throw ClassNotConstructible(name, false);
    return entry.withoutArguments();
  }

 private:
  struct Entry {
    FactoryWithArguments withArguments;
    Factory withoutArguments;
  };

  const Entry& find(const std::string& name) const {
    auto found = _entries.find(name);
    if (found == _entries.end()) throw ClassNotFound(name);
    return found->second;
  }

  std::map<std::string, Entry> _entries;
};

}  // namespace platform
