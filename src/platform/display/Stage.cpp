/*
 * Turns raw pointer and key input into events on the display tree, and gathers the area that has
 * to be redrawn. The pointer handlers store the new pointer and button state first, then move a
 * dragged sprite, then update the hover path, and only then send their own event, so listeners see
 * current state. Listeners may remove or destroy objects, so whatever is remembered between calls
 * is kept as a pointer with a life token and looked up again after a dispatch. Changed objects
 * wait in one list until the dirty rectangles are read, which turns them into merged stage areas.
 */
#include "platform/display/Stage.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"
#include "platform/display/FocusEvent.h"
#include "platform/display/LiveWork.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"

namespace platform {

namespace {

// Beyond this many separate rectangles the dirty area becomes their union.
constexpr size_t MAX_DIRTY_RECTS = 24;
// Changed objects wait for their new area until a frame, or until this many wait (runs without
// frames, as tests advancing a long time, must not pile them up).
constexpr size_t MAX_WAITING_CHANGES = 256;
// Antialiased edges reach a little past the geometric bounds.
constexpr double EDGE_PAD = 1;
// The comparison is strict: a second click 499 ms after the first can make a double click, one
// after 500 ms cannot.
constexpr double DOUBLE_CLICK_MS = 500;

// The modifier keys are tracked from key events because the pointer calls carry no modifier state
// of their own.
constexpr unsigned KEY_SHIFT = 16, KEY_CTRL = 17, KEY_ALT = 18;

// Both fields at their defaults mean nothing was found. A hit without a target means something is
// drawn there that does not take the mouse, so the search may go on beneath it.
struct Found {
  InteractiveObject* target = nullptr;
  bool hit = false;  // something drawn is there, even when it lets presses through
};

}  // namespace

// Finds the object a press goes to; a friend of the tree, as it reads visibility and masks.
class TargetFinder {
 public:
  // Searches depth first, carrying the point down one coordinate space per level. A returned
  // target ends the whole search.
  static Found find(DisplayObject& o, const Point& inParent) {
    if (!o._visible || o._maskedBy) return {};
    // The mask test takes the point in the parent's coordinates, so it comes before the conversion
    // to local ones.
    if (o.mask() && !o.insideMask(inParent)) return {};
    const Point local = o.matrix().inverted().transformPoint(inParent);
    auto* interactive = dynamic_cast<InteractiveObject*>(&o);
    DisplayObjectContainer* container = o.asContainer();
    auto self = [&]() -> InteractiveObject* { return interactive && interactive->mouseEnabled() ? interactive : nullptr; };

    // With mouseChildren off the subtree counts as one area: a hit anywhere in it goes to the
    // container, or to nobody if the container is itself disabled.
    if (container && !container->mouseChildren()) return o.hitsLocal(local) ? Found{self(), true} : Found{};
    if (container) {
      bool hit = false;
      const auto& children = container->children();
      // Later children lie on top, so the search runs from the last one back.
      for (auto it = children.rbegin(); it != children.rend(); ++it) {
        DisplayObject& child = **it;
        Found r = find(child, local);
        if (r.target) return r;
        if (!r.hit) continue;
        hit = true;
        // A shape or bitmap is part of its container; a disabled interactive child lets presses through.
        if (!dynamic_cast<InteractiveObject*>(&child) && self()) return {self(), true};
      }
      // The container's own drawing lies under its children, so it is tested after them.
      if (o.hitContent(local.x, local.y)) return {self(), true};
      return {nullptr, hit};
    }
    if (o.hitContent(local.x, local.y)) return {self(), true};
    return {};
  }
};

Stage::Stage(int width, int height) : _width(width), _height(height) {
  _stage = this;
  invalidateAll();
  _live.start([this](const LiveOwners& owners, std::vector<std::string>& lines) { reportLive(owners, lines); });
}

void Stage::reportLive(const LiveOwners& owners, std::vector<std::string>& lines) const {
  auto visit = [&](const DisplayObject& o, auto& self) -> void {
    // Objects that belong to the owners are not listed themselves, but their children are still
    // visited, as those can carry reportable listeners.
    if (!owners.ownsObject(o)) {
      const std::string where = &o == this ? std::string("the stage") : liveNameOf(o);
      o.forEachListener([&](const std::string& type, const Scope::Token& life) {
        // Frame events reach objects off stage too; they are reported with them.
        if (type == Event::ENTER_FRAME) return;
        if (const std::string* owner = owners.find(life))
          lines.push_back(type + " listener on " + where + ", owned by " + *owner);
      });
    }
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&o))
      for (const auto& child : container->children()) self(*child, self);
  };
  // The lambda is handed to itself because it has no name to call itself by.
  visit(*this, visit);

  if (!_drag) return;
  const DisplayObject* dragged = _drag->sprite.get();
  if (!dragged) return;
  if (owners.ownsObject(*dragged))
    lines.push_back("drag of " + liveNameOf(*dragged));
  else if (const std::string* owner = owners.find(dragged->scope().token()))
    lines.push_back("drag of " + liveNameOf(*dragged) + ", owned by " + *owner);
}

Stage::~Stage() = default;

void Stage::setSize(int width, int height) {
  if (width == _width && height == _height) return;
  _width = width;
  _height = height;
  // Size and dirty area are up to date before the event goes out, so a listener reads the new
  // values.
  invalidateAll();
  Event resized(Event::RESIZE);
  dispatchEvent(resized);
}

void Stage::setColor(std::uint32_t rgb) {
  if (rgb == _color) return;
  _color = rgb;
  invalidateAll();
}

void Stage::setDisplayState(StageDisplayState state) {
  if (state == _displayState) return;
  _displayState = state;
  Event changed(Event::FULLSCREEN);
  dispatchEvent(changed);
}

// ---- pointer ----

InteractiveObject* Stage::targetAt(double x, double y) {
  const Point p{x, y};
  // Starts at the children with the stage point as it is. The stage is the fallback, so callers
  // never get null.
  for (auto it = children().rbegin(); it != children().rend(); ++it) {
    Found r = TargetFinder::find(**it, p);
    if (r.target) return r.target;
  }
  return this;
}

void Stage::sendMouse(const char* type, InteractiveObject* target, InteractiveObject* related, bool bubbles) {
  if (!target) return;
  // Local coordinates come from the stored pointer, so callers must set _pointer before sending.
  const Point local = target->globalToLocal(_pointer);
  MouseEvent event(type, bubbles, local.x, local.y, related);
  event.stageX = _pointer.x;
  event.stageY = _pointer.y;
  event.buttonDown = _buttonDown;
  event.shiftKey = _shift;
  event.ctrlKey = _ctrl;
  event.altKey = _alt;
  target->dispatchEvent(event);
}

void Stage::updateHover() {
  std::vector<Tracked> path;
  for (DisplayObject* o = targetAt(_pointer.x, _pointer.y); o; o = o->parent()) path.push_back({o, o->scope().token()});
  auto contains = [](const std::vector<Tracked>& list, DisplayObject* o) {
    return std::any_of(list.begin(), list.end(), [&](const Tracked& t) { return t.get() == o; });
  };
  const std::vector<Tracked> old = std::move(_hoverPath);
  // The new path is stored before any event is sent, so a listener that causes another hover
  // update compares against the current path.
  _hoverPath = path;
  auto* oldTarget = old.empty() ? nullptr : dynamic_cast<InteractiveObject*>(old.front().get());
  auto* newTarget = static_cast<InteractiveObject*>(path.front().object);
  // The path holds at least the stage, so front() is valid. With an unchanged target nothing is
  // sent, even if its ancestors differ.
  if (oldTarget == newTarget) return;

  sendMouse(MouseEvent::MOUSE_OUT, oldTarget, newTarget);
  // Roll events go only to objects in one of the two paths. Moving from button A to button B in
  // one panel rolls out of A and over B, while the panel gets neither. Leaving runs from the
  // innermost object outwards, entering from the outermost inwards.
  for (const Tracked& t : old)
    if (DisplayObject* o = t.get(); o && !contains(path, o))
      sendMouse(MouseEvent::ROLL_OUT, static_cast<InteractiveObject*>(o), newTarget, false);
  // A listener of the events above may have destroyed the new target.
  if (!Scope::alive(path.front().life)) return;
  sendMouse(MouseEvent::MOUSE_OVER, newTarget, oldTarget);
  for (auto it = path.rbegin(); it != path.rend(); ++it)
    if (DisplayObject* o = it->get(); o && !contains(old, o))
      sendMouse(MouseEvent::ROLL_OVER, static_cast<InteractiveObject*>(o), oldTarget, false);
}

void Stage::mouseDown(double x, double y) {
  _pointer = {x, y};
  _buttonDown = true;
  updateHover();
  // Looked up afresh, since hover listeners may have changed the tree.
  InteractiveObject* target = targetAt(x, y);
  _pressed = {target, target->scope().token()};
  sendMouse(MouseEvent::MOUSE_DOWN, target);

  InteractiveObject* focusable = nullptr;
  // Focus goes to the nearest object, from the pressed one upwards, that takes it. If there is
  // none, or the pressed object was destroyed by its listener, the focus is cleared.
  for (DisplayObject* o = _pressed.get(); o; o = o->parent())
    if (auto* io = dynamic_cast<InteractiveObject*>(o); io && io->takesFocusOnPress()) {
      focusable = io;
      break;
    }
  setFocus(focusable);
}

void Stage::mouseMove(double x, double y) {
  _pointer = {x, y};
  // The sprite moves before the hover update so that the hit test finds it in its new place.
  followDrag();
  updateHover();
  if (!_hoverPath.empty())
    if (DisplayObject* o = _hoverPath.front().get()) sendMouse(MouseEvent::MOUSE_MOVE, static_cast<InteractiveObject*>(o));
}

void Stage::mouseUp(double x, double y) {
  _pointer = {x, y};
  _buttonDown = false;
  followDrag();
  updateHover();
  InteractiveObject* under = targetAt(x, y);
  auto* pressed = static_cast<InteractiveObject*>(_pressed.get());
  // An object taken off the stage during the press no longer gets the release; the object under
  // the pointer does.
  if (pressed && pressed->stage() != this) pressed = nullptr;
  _pressed = {};
  // Taken before the dispatch, because a listener may destroy the object and it could not be asked
  // afterwards.
  const Scope::Token underLife = under->scope().token();
  sendMouse(MouseEvent::MOUSE_UP, pressed ? pressed : under);
  if (!pressed || pressed != under || !Scope::alive(underLife)) return;

  const double now = Runtime::instance().now();
  const bool twice = under->doubleClickEnabled() && _lastClick.get() == under && now - _lastClickTime < DOUBLE_CLICK_MS;
  // A double click forgets the first click, so with double clicks enabled, releases at 0, 300 and
  // 600 ms give click, double click, click.
  _lastClick = twice ? Tracked{} : Tracked{under, underLife};
  _lastClickTime = now;
  sendMouse(twice ? MouseEvent::DOUBLE_CLICK : MouseEvent::CLICK, under);
}

void Stage::pressLost() {
  if (!_buttonDown) return;
  _buttonDown = false;
  auto* pressed = static_cast<InteractiveObject*>(_pressed.get());
  if (pressed && pressed->stage() != this) pressed = nullptr;
  _pressed = {};
  sendMouse(MouseEvent::MOUSE_UP, pressed ? pressed : targetAt(_pointer.x, _pointer.y));
  // Dropped after the event, so a drag started by a "mouseUp" listener ends here too.
  _drag.reset();
}

MouseCursor Stage::cursor() const {
  // The walk stops before the stage itself, whose cursor() is this method and would call itself
  // without end.
  for (DisplayObject* o = const_cast<Stage*>(this)->targetAt(_pointer.x, _pointer.y); o && o != this; o = o->parent())
    if (auto* io = dynamic_cast<InteractiveObject*>(o))
      if (MouseCursor c = io->cursor(); c != MouseCursor::AUTO) return c;
  return MouseCursor::ARROW;
}

// ---- dragging ----

void Stage::beginDrag(Sprite* sprite, bool lockCenter, std::optional<Rectangle> bounds) {
  if (sprite->stage() != this) return;
  const Point inParent = sprite->parent() ? sprite->parent()->globalToLocal(_pointer) : _pointer;
  // With the pointer at x 120 and the sprite at 100 the grab is 20, so moving the pointer to 150
  // puts the sprite at 130. With lockCenter the grab is 0 and the sprite goes to 150.
  const Point grab = lockCenter ? Point{} : Point{inParent.x - sprite->x(), inParent.y - sprite->y()};
  _drag = Drag{{sprite, sprite->scope().token()}, grab, bounds};
  // Applies the bounds and lockCenter at once, without waiting for a pointer move.
  followDrag();
}

void Stage::endDrag(Sprite* sprite) {
  if (_drag && _drag->sprite.get() == sprite) _drag.reset();
}

void Stage::followDrag() {
  if (!_drag) return;
  DisplayObject* sprite = _drag->sprite.get();
  if (!sprite || sprite->stage() != this) {
    _drag.reset();
    return;
  }
  const Point inParent = sprite->parent() ? sprite->parent()->globalToLocal(_pointer) : _pointer;
  double x = inParent.x - _drag->grab.x, y = inParent.y - _drag->grab.y;
  if (const auto& b = _drag->bounds) {
    // std::clamp needs its low limit first, and bounds may have a negative size: x 50 with width
    // -20 gives the range 30 to 50.
    x = std::clamp(x, std::min(b->left(), b->right()), std::max(b->left(), b->right()));
    y = std::clamp(y, std::min(b->top(), b->bottom()), std::max(b->top(), b->bottom()));
  }
  sprite->setX(x);
  sprite->setY(y);
}

// ---- keyboard and focus ----

void Stage::keyDown(const KeyboardEvent& e) {
  if (e.keyCode == KEY_SHIFT) _shift = true;
  if (e.keyCode == KEY_CTRL) _ctrl = true;
  if (e.keyCode == KEY_ALT) _alt = true;
  InteractiveObject* target = focus();
  KeyboardEvent event(KeyboardEvent::KEY_DOWN, e.charCode, e.keyCode, e.shiftKey, e.ctrlKey, e.altKey);
  if (!target) {
    dispatchEvent(event);
    return;
  }
  const Scope::Token life = target->scope().token();
  const bool allowed = target->dispatchEvent(event);
  // The default action runs only if no listener prevented it, destroyed the target or moved the
  // focus elsewhere.
  if (allowed && Scope::alive(life) && focus() == target) target->keyDownDefault(event);
}

void Stage::keyUp(const KeyboardEvent& e) {
  if (e.keyCode == KEY_SHIFT) _shift = false;
  if (e.keyCode == KEY_CTRL) _ctrl = false;
  if (e.keyCode == KEY_ALT) _alt = false;
  KeyboardEvent event(KeyboardEvent::KEY_UP, e.charCode, e.keyCode, e.shiftKey, e.ctrlKey, e.altKey);
  InteractiveObject* target = focus();
  (target ? static_cast<EventDispatcher*>(target) : this)->dispatchEvent(event);
}

InteractiveObject* Stage::focus() const {
  auto* o = static_cast<InteractiveObject*>(_focus.get());
  // An object that has left the stage reads as no focus, even while _focus still points to it.
  return o && o->stage() == this ? o : nullptr;
}

void Stage::setFocus(InteractiveObject* object) {
  if (object == this) object = nullptr;
  if (object && object->stage() != this) {
    Trace::line("Stage::setFocus: the object is not on this stage");
    return;
  }
  InteractiveObject* old = focus();
  if (old == object) return;
  // Set before the events, so focus() already gives the new object inside "focusOut" listeners.
  _focus = object ? Tracked{object, object->scope().token()} : Tracked{};
  if (old) {
    const Scope::Token life = old->scope().token();
    FocusEvent out(FocusEvent::FOCUS_OUT, object);
    old->dispatchEvent(out);
    if (Scope::alive(life)) old->focusOut();
  }
  // A "focusOut" listener may have moved the focus again or destroyed the object; then it gets no
  // "focusIn".
  if (object && focus() == object) {
    const Scope::Token life = object->scope().token();
    FocusEvent in(FocusEvent::FOCUS_IN, old);
    object->dispatchEvent(in);
    if (Scope::alive(life)) object->focusIn();
  }
}

void Stage::leaving(DisplayObject* object) {
  auto* container = object->asContainer();
  auto inside = [&](DisplayObject* o) { return o && (o == object || (container && container->contains(o))); };
  // This has to run while the object is still on the stage: once it is off, focus() gives null and
  // no "focusOut" would be sent.
  if (inside(focus())) setFocus(nullptr);
  if (_drag && inside(_drag->sprite.get())) _drag.reset();
}

// ---- dirty area ----

void Stage::addDirty(const Rectangle& stageArea) {
  if (stageArea.isEmpty()) return;
  Rectangle r = stageArea;
  r.inflate(EDGE_PAD, EDGE_PAD);
  r = r.roundedOut().intersection({0, 0, double(_width), double(_height)});
  if (r.isEmpty()) return;
  // Overlapping rectangles merge, and a merge may reach others.
  for (bool merged = true; merged;) {
    // The scan starts over after a merge, since the grown rectangle may now reach one already
    // passed. With 0..10 and 20..30 in a row, adding 5..25 first gives 0..25, then 0..30.
    merged = false;
    for (auto it = _dirty.begin(); it != _dirty.end(); ++it)
      if (it->intersects(r)) {
        r = r.unionWith(*it);
        _dirty.erase(it);
        merged = true;
        break;
      }
  }
  _dirty.push_back(r);
  if (_dirty.size() > MAX_DIRTY_RECTS) {
    Rectangle all;
    for (const Rectangle& d : _dirty) all = all.unionWith(d);
    _dirty = {all};
  }
}

void Stage::changedLater(DisplayObject* object) {
  // Catches only repeats in direct succession, which is cheap; flushChanged() drops the others.
  if (!_changed.empty() && _changed.back().object == object) return;
  if (_changed.size() >= MAX_WAITING_CHANGES) flushChanged();
  _changed.push_back({object, object->scope().token()});
}

void Stage::flushChanged() {
  std::unordered_set<DisplayObject*> done;
  // The list is moved out first, so anything queued while areas are computed lands in a fresh
  // list.
  const auto changed = std::move(_changed);
  _changed.clear();
  for (const Tracked& t : changed)
    if (DisplayObject* o = t.get(); o && done.insert(o).second && o->drawingStage() == this) addDirty(o->drawnArea());
}

const std::vector<Rectangle>& Stage::dirtyRects() {
  flushChanged();
  return _dirty;
}

bool Stage::hasDirty() { return !dirtyRects().empty(); }

void Stage::clearDirty() {
  _dirty.clear();
  // Changes still waiting are dropped as well, so dirtyRects() has to be read before this call or
  // their areas are lost.
  _changed.clear();
}

void Stage::invalidateAll() {
  // The full stage covers every earlier rectangle, so the old ones need no merging.
  _dirty.clear();
  addDirty({0, 0, double(_width), double(_height)});
  Runtime::instance().requestRender();
}

}  // namespace platform
