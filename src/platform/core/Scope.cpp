/*
 * Keeps a lifetime as a small heap object held by the scope; replacing it expires the tokens given
 * out. Ties are plain pointers kept at both ends.
 */
#include "platform/core/Scope.h"

#include <algorithm>

#include "platform/core/EventDispatcher.h"

namespace platform {

namespace {
std::shared_ptr<const void> newLife() { return std::make_shared<char>(0); }
}  // namespace

Scope::Scope() : _life(newLife()) {}

Scope::Scope(const EventDispatcher& owner) : Scope() { tieTo(&owner.scope()); }

Scope::~Scope() {
  tieTo(nullptr);
  // Both directions are cut, or the surviving scope would point at a destroyed one.
  for (const Scope* t : _tied) const_cast<Scope*>(t)->_owner = nullptr;
  release();
}

void Scope::release() {
  // The new lifetime comes first, so hooks find the old tokens expired.
  _life = newLife();
  // A hook may register more hooks on the new lifetime; take the old list first.
  auto hooks = std::move(_releaseHooks);
  _releaseHooks.clear();
  for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) (*it)();
}

void Scope::onRelease(std::function<void()> hook) { _releaseHooks.push_back(std::move(hook)); }

void Scope::tieTo(const Scope* owner) {
  if (owner == this) return;
  if (_owner) std::erase(_owner->_tied, this);
  _owner = owner;
  if (_owner) _owner->_tied.push_back(this);
}

}  // namespace platform
