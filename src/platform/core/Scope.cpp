#include "platform/core/Scope.h"

namespace platform {

namespace {
std::shared_ptr<const void> newLife() { return std::make_shared<char>(0); }
}  // namespace

Scope::Scope() : _life(newLife()) {}

Scope::~Scope() { release(); }

void Scope::release() {
  _life = newLife();
  // A hook may register more hooks on the new lifetime; take the old list first.
  auto hooks = std::move(_releaseHooks);
  _releaseHooks.clear();
  for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) (*it)();
}

void Scope::onRelease(std::function<void()> hook) { _releaseHooks.push_back(std::move(hook)); }

}  // namespace platform
