/*
 * Keeps an ordered list of owned children in step with each child's parent and stage pointers.
 * Adding goes through insert, which first takes a child out of its former container; removing goes
 * through detach. Events are sent around these edits and their listeners may change the tree, so
 * the code holds its own references and looks at the child's parent again before it goes on.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>

#include "platform/core/Trace.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {

using Owned = std::shared_ptr<DisplayObject>;

void collect(const Owned& object, std::vector<Owned>& out) {
  out.push_back(object);
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(object.get()))
    for (const auto& child : c->children()) collect(child, out);
}

// Sends a stage event to a subtree, parents first. The subtree is fixed first (and kept alive)
// because listeners may change it; an object that has meanwhile left or reached the stage is
// passed by.
void announce(const Owned& top, const char* type, Stage* stage) {
  std::vector<Owned> subtree;
  collect(top, subtree);
  for (const Owned& object : subtree) {
    // For an addition `stage` is the new stage. For a removal it is the old one, which the objects
    // still point to because detach runs after the events.
    if (object->stage() != stage) continue;
    Event event(type);
    object->dispatchEvent(event);
  }
}

}  // namespace

// A child may outlive the container through another shared_ptr, so its plain pointers to the
// parent and the stage are cleared here. No removal events are sent.
DisplayObjectContainer::~DisplayObjectContainer() {
  for (auto& child : _children) {
    child->_parent = nullptr;
    child->setStageOfSubtree(nullptr);
  }
}

DisplayObject* DisplayObjectContainer::addChild(DisplayObject* child) { return addChildAt(child, -1); }

DisplayObject* DisplayObjectContainer::addChildAt(DisplayObject* child, int index) {
  if (!child) return nullptr;
  // lock() gives null when no shared_ptr owns the object, for example one on the stack. Such an
  // object cannot join the list of owners.
  Owned owned = child->weak_from_this().lock();
  if (!owned) {
    Trace::line("addChild: the object is not owned by a shared_ptr");
    return nullptr;
  }
  insert(std::move(owned), index);
  return child;
}

void DisplayObjectContainer::insert(std::shared_ptr<DisplayObject> child, int index) {
  if (!child) return;
  DisplayObject* c = child.get();
  // Keeps the tree free of loops. If A holds B and A were added to B, the climb through the
  // parents in contains() would not end.
  if (c == this || (c->asContainer() && c->asContainer()->contains(this))) {
    Trace::line("addChild: an object cannot hold itself or an ancestor");
    return;
  }
  if (c->_parent == this) {
    setChildIndex(c, index < 0 ? numChildren() - 1 : index);
    return;
  }
  // The returned pointer is dropped at once; the `child` argument keeps the object alive.
  if (c->_parent) c->_parent->removeChild(c);
  if (c->_parent) return;  // a removal listener placed it elsewhere

  // Worked out after the removal, whose listeners may have changed this list. With 3 children,
  // index 1 inserts before the second, while -1 or 7 gives 3, the end.
  const int at = index < 0 || index > numChildren() ? numChildren() : index;
  _children.insert(_children.begin() + at, child);
  c->_parent = this;
  // Remembered before "added" is sent: if a listener then takes the child off this stage, announce
  // compares the two and passes it by.
  Stage* stage = _stage;
  if (stage) c->setStageOfSubtree(stage);
  c->changing();

  Event added(Event::ADDED, true);
  c->dispatchEvent(added);
  if (stage) announce(child, Event::ADDED_TO_STAGE, stage);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child) {
  const int index = getChildIndex(child);
  if (index < 0) {
    Trace::line("removeChild: the object is not a child of this container");
    return nullptr;
  }
  return removeChildAt(index);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) {
    Trace::line("removeChildAt: no child at index " + std::to_string(index));
    return nullptr;
  }
  Owned child = _children[index];
  DisplayObject* c = child.get();
  Stage* stage = _stage;

  // Sent while the child is still in the list, so listeners find its parent and stage in place.
  Event removed(Event::REMOVED, true);
  c->dispatchEvent(removed);
  if (stage) announce(child, Event::REMOVED_FROM_STAGE, stage);

  if (c->_parent == this) detach(c);  // unless a listener already took it away
  return child;
}

void DisplayObjectContainer::detach(DisplayObject* child) {
  // Must come before the pointers are cleared, while the child's area on the stage can still be
  // found.
  child->changing();
  if (_stage) _stage->leaving(child);
  auto found = std::find_if(_children.begin(), _children.end(), [&](const Owned& o) { return o.get() == child; });
  if (found == _children.end()) return;
  Owned keep = *found;  // alive until the tree is consistent again
  _children.erase(found);
  child->_parent = nullptr;
  child->setStageOfSubtree(nullptr);
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex) {
  beginIndex = std::max(0, beginIndex);
  endIndex = std::min(endIndex, numChildren() - 1);
  if (beginIndex > endIndex) return;
  // A copy, because each removal shifts the indexes and listeners may remove others. With 4
  // children, a begin of 1 and the default end give 1 to 3.
  const ChildList range(_children.begin() + beginIndex, _children.begin() + endIndex + 1);
  for (const Owned& child : range)
    if (child->_parent == this) removeChild(child.get());
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return _children[index].get();
}

DisplayObject* DisplayObjectContainer::getChildByName(std::string_view name) const {
  for (const auto& child : _children)
    if (child->name() == name) return child.get();
  return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
  for (int i = 0; i < numChildren(); ++i)
    if (_children[i].get() == child) return i;
  return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
  const int from = getChildIndex(child);
  if (from < 0) {
    Trace::line("setChildIndex: the object is not a child of this container");
    return;
  }
  // The index counts after the child is taken out: moving A to 2 in A B C D leaves B C D, then
  // gives B C A D. No events are sent.
  const int to = std::clamp(index, 0, numChildren() - 1);
  if (from == to) return;
  child->changing();
  Owned moving = _children[from];
  _children.erase(_children.begin() + from);
  _children.insert(_children.begin() + to, std::move(moving));
}

void DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b) {
  const int ia = getChildIndex(a), ib = getChildIndex(b);
  if (ia < 0 || ib < 0) {
    Trace::line("swapChildren: the objects are not both children of this container");
    return;
  }
  a->changing();
  b->changing();
  std::swap(_children[ia], _children[ib]);
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
  // Climbs from the object towards the top, so the cost follows the depth and not the number of
  // children. Null gives false.
  for (const DisplayObject* o = object; o; o = o->_parent)
    if (o == this) return true;
  return false;
}

}  // namespace platform
