#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/LiveRegistry.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseCursor.h"

namespace platform {

class Sprite;

enum class StageDisplayState { NORMAL, FULL_SCREEN, FULL_SCREEN_INTERACTIVE };

// The root of the tree and the way in for input: the window layer (or a test) reports the pointer
// and keys in stage pixels; the stage finds targets and sends the events. It also gathers the
// area that changed since the last frame for the renderer.
class Stage : public DisplayObjectContainer {
 public:
  explicit Stage(int width = 800, int height = 600);
  ~Stage() override;

  int stageWidth() const { return _width; }
  int stageHeight() const { return _height; }
  // Sends "resize" when the size changes.
  void setSize(int width, int height);
  // The background, 0xRRGGBB.
  std::uint32_t color() const { return _color; }
  void setColor(std::uint32_t rgb);

  // Sends "fullScreen" when the state changes; the window layer listens and follows.
  StageDisplayState displayState() const { return _displayState; }
  void setDisplayState(StageDisplayState state);

  // Pointer input in stage pixels. "mouseDown" goes to the deepest object under the pointer that
  // takes the mouse (the stage when none), "mouseUp" to the object that got the press, "click"
  // when the press and the release found the same object.
  void mouseDown(double x, double y);
  void mouseMove(double x, double y);
  void mouseUp(double x, double y);
  bool mouseIsDown() const { return _buttonDown; }
  // The window lost the focus or the pointer left it while pressed: a press in progress ends with
  // "mouseUp" where the pointer was last (no click), and a drag ends with it, so that nothing
  // stays stuck to a button that is no longer down.
  void pressLost();
  // The pointer wanted where the pointer is now.
  MouseCursor cursor() const override;
  // The object that would take a press at a stage point (the stage when none).
  InteractiveObject* targetAt(double x, double y);

  // Sent to the focused object, or the stage when nothing has the focus.
  void keyDown(const KeyboardEvent& event);
  void keyUp(const KeyboardEvent& event);

  InteractiveObject* focus() const;
  // Sends "focusOut" and "focusIn"; null clears the focus.
  void setFocus(InteractiveObject* object);

  // Whole-pixel stage rectangles changed since clearDirty(), inside the stage.
  const std::vector<Rectangle>& dirtyRects();
  bool hasDirty();
  void clearDirty();
  // Marks everything as changed (a new target surface, a resize).
  void invalidateAll();

 private:
  friend class DisplayObject;
  friend class DisplayObjectContainer;
  friend class Sprite;

  struct Tracked {
    DisplayObject* object = nullptr;
    Scope::Token life;
    DisplayObject* get() const { return life.expired() ? nullptr : object; }
  };
  struct Drag {
    Tracked sprite;
    Point grab;  // the grabbed point in the sprite's parent's coordinates, from its origin
    std::optional<Rectangle> bounds;
  };

  void addDirty(const Rectangle& stageArea);
  void changedLater(DisplayObject* object);
  void leaving(DisplayObject* object);
  void beginDrag(Sprite* sprite, bool lockCenter, std::optional<Rectangle> bounds);
  void endDrag(Sprite* sprite);
  void followDrag();
  void updateHover();
  void sendMouse(const char* type, InteractiveObject* target, InteractiveObject* related = nullptr,
                 bool bubbles = true);
  void flushChanged();
  // Listeners put on this stage's tree by owners from elsewhere, and the drag of one of theirs.
  void reportLive(const LiveOwners& owners, std::vector<std::string>& lines) const;

  int _width, _height;
  std::uint32_t _color = 0xFFFFFF;
  StageDisplayState _displayState = StageDisplayState::NORMAL;
  Point _pointer;
  bool _buttonDown = false;
  bool _shift = false, _ctrl = false, _alt = false;
  Tracked _pressed;
  Tracked _focus;
  std::vector<Tracked> _hoverPath;  // the target under the pointer, then its ancestors
  Tracked _lastClick;
  double _lastClickTime = 0;
  std::optional<Drag> _drag;
  std::vector<Rectangle> _dirty;
  std::vector<Tracked> _changed;
  LiveItem _live;
};

}  // namespace platform
