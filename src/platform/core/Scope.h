#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

class EventDispatcher;

// A lifetime. Timers, tweens, listeners, delayed calls, loads and sound completions are registered
// through their owner's scope; once the scope is released (or destroyed) none of them ever runs.
// Released scopes can be used again: registrations made after release belong to a new lifetime.
//
// A scope can be tied to an owning scope (an object's member scopes, a helper object's own scope):
// what still runs for the owner (liveWorkOf) then includes what runs for the tied scope. A tie
// outlives releases and ends when either scope is destroyed.
class Scope {
 public:
  // A weak handle on one lifetime: expired once the scope that gave it is released.
  using Token = std::weak_ptr<const void>;

  Scope();
  // A scope tied to the owner's own scope, e.g. `platform::Scope _stageFit{*this};` in a class.
  explicit Scope(const EventDispatcher& owner);
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  // Ends every registration of the current lifetime and runs the release hooks, newest first.
  void release();

  Token token() const { return _life; }

  // Runs when the scope is released, to cancel work in flight (a transfer, a playing channel).
  void onRelease(std::function<void()> hook);

  // Counts this scope's work as the owner's; replaces an earlier tie. Null unties.
  void tieTo(const Scope* owner);
  const Scope* tiedTo() const { return _owner; }
  // The scopes tied to this one (not those tied to them).
  const std::vector<const Scope*>& tied() const { return _tied; }

  // Wraps a callback so that it does nothing once this lifetime has ended.
  template <class F>
  auto guard(F fn) const {
    return [life = token(), fn = std::move(fn)](auto&&... args) mutable {
      if (!life.expired()) fn(std::forward<decltype(args)>(args)...);
    };
  }

  static bool alive(const Token& token) { return !token.expired(); }

 private:
  std::shared_ptr<const void> _life;
  std::vector<std::function<void()>> _releaseHooks;
  const Scope* _owner = nullptr;
  mutable std::vector<const Scope*> _tied;
};

}  // namespace platform
