/*
 * Collects the scopes of an object's whole subtree, or one scope alone, into a LiveOwners and has
 * LiveRegistry turn it into report lines.
 */
#include "platform/display/LiveWork.h"

#include <typeinfo>

#include "platform/core/LiveRegistry.h"
#include "platform/display/DisplayObjectContainer.h"

namespace platform {

namespace {

void addSubtree(LiveOwners& owners, const DisplayObject& object) {
  owners.add(object.scope(), liveNameOf(object));
  // Marks the object as the owner's own; the overload for a scope marks none.
  owners.addOwnObject(object);
  if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object))
    for (const auto& child : container->children()) addSubtree(owners, *child);
}

}  // namespace

std::vector<std::string> liveWorkOf(const DisplayObject& root) {
  LiveOwners owners;
  addSubtree(owners, root);
  return LiveRegistry::report(owners);
}

std::vector<std::string> liveWorkOf(const Scope& scope) {
  LiveOwners owners;
  owners.add(scope, "the scope");
  return LiveRegistry::report(owners);
}

// typeid looks through the reference to the dynamic class, so an unnamed object shows its derived
// type.
std::string liveNameOf(const DisplayObject& object) {
  return object.name().empty() ? LiveRegistry::className(typeid(object)) : object.name();
}

}  // namespace platform
