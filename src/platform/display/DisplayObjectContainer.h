#pragma once

#include <climits>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/InteractiveObject.h"

namespace platform {

// A display object with children, drawn in order (the last on top). It owns them; see
// DisplayObject for the ownership model. Adding or removing sends "added" / "removed" (bubbling)
// to the child and "addedToStage" / "removedFromStage" to it and all its descendants, parents
// first, before the call returns; listeners may change the tree meanwhile.
class DisplayObjectContainer : public InteractiveObject {
 public:
  using ChildList = std::vector<std::shared_ptr<DisplayObject>>;

  DisplayObjectContainer() = default;
  ~DisplayObjectContainer() override;

  // Adds on top; a child already here moves to the top; a child of another container moves here.
  template <class T>
  T* addChild(std::shared_ptr<T> child) {
    T* raw = child.get();
    insert(std::move(child), -1);
    return raw;
  }
  template <class T>
  T* addChildAt(std::shared_ptr<T> child, int index) {
    T* raw = child.get();
    insert(std::move(child), index);
    return raw;
  }
  // The same for an object already owned by a shared_ptr (a child elsewhere or kept by a caller).
  DisplayObject* addChild(DisplayObject* child);
  DisplayObject* addChildAt(DisplayObject* child, int index);

  // Returns the child's ownership, or null (and a trace line) when it is not a child here.
  std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
  std::shared_ptr<DisplayObject> removeChildAt(int index);
  void removeChildren(int beginIndex = 0, int endIndex = INT_MAX);

  int numChildren() const { return static_cast<int>(_children.size()); }
  DisplayObject* getChildAt(int index) const;
  DisplayObject* getChildByName(std::string_view name) const;
  int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
  void setChildIndex(DisplayObject* child, int index);
  void swapChildren(DisplayObject* a, DisplayObject* b);
  // Whether `object` is this container or one of its descendants.
  bool contains(const DisplayObject* object) const;
  const ChildList& children() const { return _children; }

  // Off: presses anywhere in the subtree go to this container (when it takes the mouse).
  bool mouseChildren() const { return _mouseChildren; }
  void setMouseChildren(bool value) { _mouseChildren = value; }

 private:
  friend class DisplayObject;
  DisplayObjectContainer* asContainer() override { return this; }
  const DisplayObjectContainer* asContainer() const override { return this; }

  void insert(std::shared_ptr<DisplayObject> child, int index);
  void detach(DisplayObject* child);

  ChildList _children;
  bool _mouseChildren = true;
};

}  // namespace platform
