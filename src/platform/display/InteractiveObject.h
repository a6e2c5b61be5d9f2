#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/MouseCursor.h"

namespace platform {

class KeyboardEvent;

// A display object that takes the mouse and the keyboard focus.
class InteractiveObject : public DisplayObject {
 public:
  // Off: presses on this object's own content go to whatever lies below; its children still
  // take them (see DisplayObjectContainer::mouseChildren).
  bool mouseEnabled() const { return _mouseEnabled; }
  void setMouseEnabled(bool value) { _mouseEnabled = value; }
  // On: a second click soon after the first on the same object also sends "doubleClick".
  bool doubleClickEnabled() const { return _doubleClickEnabled; }
  void setDoubleClickEnabled(bool value) { _doubleClickEnabled = value; }
  bool tabEnabled() const { return _tabEnabled; }
  void setTabEnabled(bool value) { _tabEnabled = value; }
  int tabIndex() const { return _tabIndex; }
  void setTabIndex(int value) { _tabIndex = value; }

  // The pointer wanted over this object; AUTO leaves the choice to its ancestors.
  virtual MouseCursor cursor() const { return MouseCursor::AUTO; }

 protected:
  // Whether a press on this object gives it the stage focus (an input field does).
  virtual bool takesFocusOnPress() const { return false; }
  // Called after "focusIn" / "focusOut" went to this object.
  virtual void focusIn() {}
  virtual void focusOut() {}
  // Called while this object has the focus, after its "keyDown" event, unless a listener
  // prevented the event's default.
  virtual void keyDownDefault(const KeyboardEvent& event) { (void)event; }

 private:
  friend class Stage;
  bool _mouseEnabled = true;
  bool _doubleClickEnabled = false;
  bool _tabEnabled = false;
  int _tabIndex = -1;
};

}  // namespace platform
