/*
 * Drives a headless stage with pointer moves, presses and releases, and checks which object
 * receives the mouse and which events follow, in which order. Scene gives the tests a fixed tree
 * of panel, button and three children at known positions, and Recorder writes down what listeners
 * hear, so that expectations are plain lists of strings. Later tests build on the target rules of
 * the first: clicks, roll events, the cursor and drags all start from the object found under the
 * pointer. Positions are stage pixels, and the button's own coordinates begin at 50, 50 unless a
 * test moves something.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "support/HeadlessStage.h"

using namespace platform;

namespace {

// Adds a named object of type T that covers w x h at x, y in its parent. The parent owns it; the
// pointer returned is for the test's convenience.
template <class T>
T* child(DisplayObjectContainer* parent, const std::string& name, double x, double y, double w, double h) {
  auto o = std::make_shared<T>();
  o->setName(name);
  o->setX(x);
  o->setY(y);
  // A Bitmap has no graphics to draw on, so its area comes from bitmap data of the same size, with
  // fractions cut off. Other types get a filled rectangle, which gives them something to hit.
  if constexpr (!std::is_same_v<T, Bitmap>) {
    o->graphics().beginFill(0x808080);
    o->graphics().drawRect(0, 0, w, h);
  } else {
    o->setBitmapData(std::make_shared<BitmapData>(int(w), int(h)));
  }
  return parent->addChild(o);
}

// panel (0,0 200x200)
//   button (50,50 100x100): icon (shape, +10+10 20x20), picture (bitmap, +60+60 30x30),
//                           badge (sprite, +0+0 10x10)
struct Scene {
  // Declared first and so destroyed last, after the plain pointers below, which refer to objects
  // owned by its stage.
  HeadlessStage h{400, 300};
  Sprite* panel;
  Sprite* button;
  Shape* icon;
  Bitmap* picture;
  Sprite* badge;
  Scene() {
    panel = child<Sprite>(&h.stage(), "panel", 0, 0, 200, 200);
    button = child<Sprite>(panel, "button", 50, 50, 100, 100);
    icon = child<Shape>(button, "icon", 10, 10, 20, 20);
    picture = child<Bitmap>(button, "picture", 60, 60, 30, 30);
    badge = child<Sprite>(button, "badge", 0, 0, 10, 10);
  }
  std::string targetAt(double x, double y) {
    InteractiveObject* t = h->targetAt(x, y);
    // The stage carries no name, so it is recognised by its address.
    return t == &h.stage() ? "stage" : t->name();
  }
};

// Records "type:currentTarget" for every event heard at any phase.
struct Recorder {
  // Owns the listeners added by listen. They capture the recorder and the object by pointer, so
  // both have to stay where they are while events are being sent.
  Scope scope;
  std::vector<std::string> heard;
  void listen(DisplayObject* o, const char* type, bool capture = false) {
    o->on(type, scope, [this, o, type, capture](Event&) {
      // Writes the object that was listening, not the event's target, so one click that bubbles
      // leaves an entry for each listening object it passes.
      heard.push_back(std::string(capture ? "capture " : "") + type + ":" + (o->name().empty() ? "stage" : o->name()));
    }, capture);
  }
};

}  // namespace

// Shapes and bitmaps cannot be targets themselves; a hit on them goes to their container. The icon
// covers 60..80 on the stage both ways, the picture 110..140 and the badge 50..60. Turning off
// mouseEnabled on the button lets presses on its drawing and shapes through to the panel, yet the
// badge still answers.
TEST(MouseTest, TargetIsTheDeepestObjectThatTakesTheMouse) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
    double x, y;
    const char* target;
  } cases[] = {
      {"own drawing", [](Scene&) {}, 75, 75, "button"},
      {"a shape gives its press to its container", [](Scene&) {}, 65, 65, "button"},
      {"so does a bitmap", [](Scene&) {}, 115, 115, "button"},
      {"a child sprite takes it itself", [](Scene&) {}, 55, 55, "badge"},
      {"mouseChildren off keeps it", [](Scene& s) { s.button->setMouseChildren(false); }, 55, 55, "button"},
      {"mouseEnabled off lets the drawing through", [](Scene& s) { s.button->setMouseEnabled(false); }, 75, 75, "panel"},
      {"and the shapes in it", [](Scene& s) { s.button->setMouseEnabled(false); }, 65, 65, "panel"},
      {"but not its interactive children", [](Scene& s) { s.button->setMouseEnabled(false); }, 55, 55, "badge"},
      {"mouseChildren off on the panel", [](Scene& s) { s.panel->setMouseChildren(false); }, 65, 65, "panel"},
      {"panel off altogether", [](Scene& s) { s.panel->setMouseChildren(false); s.panel->setMouseEnabled(false); }, 65, 65, "stage"},
      {"alpha 0 still takes presses", [](Scene& s) { s.button->setAlpha(0); }, 75, 75, "button"},
      {"invisible does not", [](Scene& s) { s.button->setVisible(false); }, 75, 75, "panel"},
      {"nothing there", [](Scene&) {}, 300, 250, "stage"},
      {"masked in", [](Scene& s) { s.button->setMask(child<Shape>(s.panel, "mask", 50, 50, 50, 100)); }, 75, 75, "button"},
      {"masked out", [](Scene& s) { s.button->setMask(child<Shape>(s.panel, "mask", 50, 50, 50, 100)); }, 125, 75, "panel"},
      {"an overlay on top takes it",
       [](Scene& s) { child<Sprite>(&s.h.stage(), "overlay", 0, 0, 400, 300); }, 75, 75, "overlay"},
      {"unless it is disabled",
       [](Scene& s) { child<Sprite>(&s.h.stage(), "overlay", 0, 0, 400, 300)->setMouseEnabled(false); }, 75, 75, "button"},
      {"scaled and turned",
       [](Scene& s) { s.button->setRotation(90); s.button->setX(150); }, 75, 75, "button"},
  };
  // In the masked rows the mask covers 50..100 across, so 75 reaches the button and 125 falls
  // through to the panel. The mask is a shape lying above the button in the panel; if it took the
  // hit itself, the answer at 75 would be the panel.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuilt for each row, because the change made by one would alter the targets of the next.
    Scene s;
    c.change(s);
    EXPECT_EQ(s.targetAt(c.x, c.y), c.target);
  }
}

TEST(MouseTest, EventsCaptureDownAndBubbleUpWithLocalCoordinates) {
  Scene s;
  Recorder r;
  // The icon listens too, although it should hear nothing: a click on a shape is sent to its
  // container, so no entry for the icon may appear.
  for (DisplayObject* o : std::vector<DisplayObject*>{&s.h.stage(), s.panel, s.button, s.icon}) {
    r.listen(o, MouseEvent::CLICK);
    r.listen(o, MouseEvent::CLICK, true);
  }
  double localX = -1, stageX = -1;
  EventDispatcher* target = nullptr;
  s.button->on(MouseEvent::MOUSE_DOWN, r.scope, [&](Event& e) {
    auto& m = *e.as<MouseEvent>();
    localX = m.localX;
    stageX = m.stageX;
    target = e.target();
  });
  // x and y differ so that mixing up the axes would show: localX is 65 - 50 = 15, while y would
  // give 16.
  s.h.click(65, 66);
  // The button is the target, so its capture listener stays silent; capture reaches only the
  // ancestors, from the stage inwards, and bubbling then runs back outwards.
  EXPECT_EQ(r.heard, (std::vector<std::string>{"capture click:stage", "capture click:panel", "click:button",
                                               "click:panel", "click:stage"}));
  EXPECT_EQ(target, s.button);
  EXPECT_EQ(localX, 15);
  EXPECT_EQ(stageX, 65);
}

// The object pressed also gets the mouseUp, wherever the pointer is by then. A click follows only
// if the release finds the same target, so an empty string in the last column means no click.
TEST(MouseTest, ClickNeedsPressAndReleaseOnTheSameTarget) {
  struct Case {
    const char* what;
    double downX, downY, upX, upY;
    const char* mouseUpTo;
    const char* clicked;
  } cases[] = {
      {"same object", 75, 75, 80, 80, "button", "button"},
      {"shape and its container are the same target", 65, 65, 80, 80, "button", "button"},
      {"released elsewhere: mouseUp still to the pressed object", 75, 75, 20, 20, "button", ""},
      {"pressed elsewhere, released here", 20, 20, 75, 75, "panel", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    std::string up, clicked;
    Scope scope;
    // Listening on the stage is enough, since both events bubble up to it and keep their original
    // target.
    s.h->on(MouseEvent::MOUSE_UP, scope, [&](Event& e) { up = static_cast<DisplayObject*>(e.target())->name(); });
    s.h->on(MouseEvent::CLICK, scope, [&](Event& e) { clicked = static_cast<DisplayObject*>(e.target())->name(); });
    s.h.press(c.downX, c.downY);
    s.h.release(c.upX, c.upY);
    EXPECT_EQ(up, c.mouseUpTo);
    EXPECT_EQ(clicked, c.clicked);
  }
}

// When enabled, doubleClick replaces the second click instead of following it. The rows place the
// time limit somewhere between 200 and 600 ms without fixing it further.
TEST(MouseTest, SecondQuickClickIsADoubleClickWhenEnabled) {
  struct Case {
    bool enabled;
    double pauseMs;
    std::vector<std::string> heard;
  } cases[] = {
      {true, 200, {"click:button", "doubleClick:button"}},
      {true, 600, {"click:button", "click:button"}},
      {false, 200, {"click:button", "click:button"}},
  };
  for (const auto& c : cases) {
    Scene s;
    s.button->setDoubleClickEnabled(c.enabled);
    Recorder r;
    r.listen(s.button, MouseEvent::CLICK);
    r.listen(s.button, MouseEvent::DOUBLE_CLICK);
    s.h.click(75, 75);
    s.h.advance(c.pauseMs);
    s.h.click(75, 75);
    EXPECT_EQ(r.heard, c.heard) << c.enabled << " " << c.pauseMs;
  }
}

// mouseOver and mouseOut concern the target alone, while rollOver and rollOut treat an object and
// its descendants as one area.
TEST(MouseTest, OverOutAndRollEventsFollowThePointer) {
  Scene s;
  Recorder r;
  for (DisplayObject* o : std::vector<DisplayObject*>{s.panel, s.button, s.badge})
    for (const char* type : {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT, MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT})
      o->on(type, r.scope, [&r, o, type](Event& e) {
        // Over and out events bubble, so without this test the panel would also record those meant
        // for the button.
        if (e.target() == o) r.heard.push_back(std::string(type) + ":" + o->name());
      });

  // Starts from a point outside the panel, so that the next move enters the panel and the button
  // together. Roll-overs then arrive from the outside in.
  s.h.moveTo(300, 250);
  s.h.moveTo(75, 75);  // onto the button, inside the panel
  EXPECT_EQ(r.heard, (std::vector<std::string>{"mouseOver:button", "rollOver:panel", "rollOver:button"}));
  r.heard.clear();
  s.h.moveTo(55, 55);  // onto the badge inside the button
  // No rollOut for the button: the badge lies inside it, so the pointer has not left the button's
  // area.
  EXPECT_EQ(r.heard, (std::vector<std::string>{"mouseOut:button", "mouseOver:badge", "rollOver:badge"}));
  r.heard.clear();
  s.h.moveTo(20, 20);  // out to the panel
  // Roll-outs run from the inside out. The panel gets mouseOver as the new target but no rollOver,
  // because the pointer was within it all along.
  EXPECT_EQ(r.heard, (std::vector<std::string>{"mouseOut:badge", "rollOut:badge", "rollOut:button", "mouseOver:panel"}));
}

// The hand needs both buttonMode and useHandCursor. At 65, 65 the pointer is over the icon, but
// the target is the button, so the button's settings decide.
TEST(MouseTest, HandCursorOverButtons) {
  struct Case {
    const char* what;
    bool buttonMode, useHandCursor;
    double x, y;
    MouseCursor cursor;
  } cases[] = {
      {"button mode", true, true, 75, 75, MouseCursor::BUTTON},
      {"over a shape inside it", true, true, 65, 65, MouseCursor::BUTTON},
      {"hand cursor off", true, false, 75, 75, MouseCursor::ARROW},
      {"plain sprite", false, true, 75, 75, MouseCursor::ARROW},
      {"outside", true, true, 300, 250, MouseCursor::ARROW},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.button->setButtonMode(c.buttonMode);
    s.button->setUseHandCursor(c.useHandCursor);
    s.h.moveTo(c.x, c.y);
    EXPECT_EQ(s.h->cursor(), c.cursor);
  }
}

// Bounds limit the object's origin, in its parent's coordinates, not its whole area. Dragged to
// 300, -50, the origin would land at 270, -70 in the panel and is held at 60, 0.
TEST(MouseTest, DragKeepsTheGrabOffsetInsideBounds) {
  struct Case {
    const char* what;
    bool lockCenter;
    std::optional<Rectangle> bounds;
    double toX, toY;
    double expectX, expectY;  // the button's position in the panel
  } cases[] = {
      {"free", false, std::nullopt, 130, 95, 100, 75},
      {"origin under the pointer", true, std::nullopt, 130, 95, 120, 100},
      {"held inside bounds", false, Rectangle(0, 0, 60, 40), 300, -50, 60, 0},
      {"inside bounds already", false, Rectangle(0, 0, 200, 200), 130, 95, 100, 75},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    // Moving the panel makes stage and panel coordinates differ, so a drag that forgot to convert
    // would end in the wrong place. Dragging to 130, 95 puts the origin at 110, 70 on the stage,
    // which is 100, 75 in the panel.
    s.panel->setX(10);
    s.panel->setY(-5);
    s.button->on(MouseEvent::MOUSE_DOWN, s.button->scope(), [&](Event&) { s.button->startDrag(c.lockCenter, c.bounds); });
    // In the bounded row the pointer is released far from the button; this still runs because the
    // mouseUp goes to the object that was pressed.
    s.button->on(MouseEvent::MOUSE_UP, s.button->scope(), [&](Event&) { s.button->stopDrag(); });
    // The button's origin is at 60,45 on the stage: grabbed 20 px right of it and 25 px below.
    s.h.drag(80, 70, c.toX, c.toY);
    EXPECT_DOUBLE_EQ(s.button->x(), c.expectX);
    EXPECT_DOUBLE_EQ(s.button->y(), c.expectY);
    // A further move after the release must leave the button where it was.
    s.h.moveTo(0, 0);
    EXPECT_DOUBLE_EQ(s.button->x(), c.expectX) << "stopDrag ends the following";
  }
}

// pressLost stands in for a release that did not arrive. It has to send the mouseUp, clear the
// pressed state and end the drag, but must not produce a click.
TEST(MouseTest, ALostPressEndsWithAReleaseWhereThePointerWasAndNoDragSticks) {
  Scene s;
  Recorder r;
  for (const char* type : {MouseEvent::MOUSE_UP, MouseEvent::CLICK}) r.listen(s.button, type);
  // The button's drag ignores its release: only the stage can end it.
  s.button->on(MouseEvent::MOUSE_DOWN, s.button->scope(), [&](Event&) { s.button->startDrag(); });
  s.h.press(75, 75);
  // The pointer moves by 20, 10, so the button goes from 50, 50 to 70, 60.
  s.h.moveTo(95, 85);
  EXPECT_DOUBLE_EQ(s.button->x(), 70);

  s.h->pressLost();
  EXPECT_EQ(r.heard, std::vector<std::string>{"mouseUp:button"}) << "a release, but not a click";
  EXPECT_FALSE(s.h->mouseIsDown());
  s.h.moveTo(150, 150);
  EXPECT_DOUBLE_EQ(s.button->x(), 70) << "the drag ended with the press";

  s.h->pressLost();  // nothing pressed: nothing sent
  EXPECT_EQ(r.heard.size(), 1u);
  // The button now starts at 70, 60, so 75, 75 is at 5, 15 inside it, just below the badge, and
  // the button is still the target.
  s.h.click(75, 75);  // and the next press is an ordinary one
  EXPECT_EQ(r.heard, (std::vector<std::string>{"mouseUp:button", "mouseUp:button", "click:button"}));
}

TEST(MouseTest, ATargetDestroyedByItsOwnListenerEndsTheGestureSafely) {
  Scene s;
  // A weak pointer, so that watching the badge does not keep it alive.
  std::weak_ptr<DisplayObject> watch = s.badge->weak_from_this();
  int heardAfter = 0, clicks = 0, buttonUps = 0;
  Scope scope;
  // The parent held the badge, and the pointer returned by removeChild is dropped at once, so the
  // badge is destroyed while its own event is being sent. The listener added after this one must
  // then not run.
  s.badge->on(MouseEvent::MOUSE_DOWN, scope, [&](Event&) { s.button->removeChild(s.badge); });
  s.badge->on(MouseEvent::MOUSE_DOWN, scope, [&](Event&) { ++heardAfter; });
  s.h->on(MouseEvent::CLICK, scope, [&](Event&) { ++clicks; });
  s.button->on(MouseEvent::MOUSE_UP, scope, [&](Event&) { ++buttonUps; });
  // With the badge gone, the button's drawing lies at 55, 55. It gets the release, but it was not
  // the object pressed, so no click follows.
  s.h.click(55, 55);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(heardAfter, 0);
  EXPECT_EQ(buttonUps, 1) << "the release goes to what is under the pointer now";
  EXPECT_EQ(clicks, 0);
}

TEST(MouseTest, MouseMoveGoesToTheObjectUnderThePointer) {
  Scene s;
  Recorder r;
  r.listen(s.button, MouseEvent::MOUSE_MOVE);
  r.listen(s.panel, MouseEvent::MOUSE_MOVE);
  s.h.moveTo(20, 20);
  s.h.moveTo(75, 75);
  // The second move is sent to the button and bubbles, hence the last entry for the panel.
  EXPECT_EQ(r.heard, (std::vector<std::string>{"mouseMove:panel", "mouseMove:button", "mouseMove:panel"}));
  // The pointer's position in the button's own coordinates: 75 - 50 = 25.
  EXPECT_DOUBLE_EQ(s.button->mouseX(), 25);
  EXPECT_DOUBLE_EQ(s.button->mouseY(), 25);
}
