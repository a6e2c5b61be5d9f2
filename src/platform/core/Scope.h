#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// A lifetime. Timers, tweens, listeners, delayed calls, loads and sound completions are registered
// through their owner's scope; once the scope is released (or destroyed) none of them ever runs.
// Released scopes can be used again: registrations made after release belong to a new lifetime.
class Scope {
 public:
  // A weak handle on one lifetime: expired once the scope that gave it is released.
  using Token = std::weak_ptr<const void>;

  Scope();
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  // Ends every registration of the current lifetime and runs the release hooks, newest first.
  void release();

  Token token() const { return _life; }

  // Runs when the scope is released, to cancel work in flight (a transfer, a playing channel).
  void onRelease(std::function<void()> hook);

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
};

}  // namespace platform
