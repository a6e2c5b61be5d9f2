/*
 * Pins down the order in which an event reaches its listeners and what may change while it is
 * under way. Small named nodes linked by parent pointers log each call, so the path down through
 * the ancestors, at the target and back up can be compared as text. The remaining tests use bare
 * dispatchers with lambdas tied to a scope, and cover listeners that are removed, added, stopped
 * or destroyed, including destruction of the dispatcher itself in mid-dispatch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"

using platform::Event;
using platform::EventDispatcher;
using platform::EventPhase;
using platform::Scope;

namespace {

// A dispatcher with a parent, standing in for a display object in a tree.
class Node : public EventDispatcher {
 public:
  explicit Node(std::string name, Node* parent = nullptr) : name(std::move(name)), parent(parent) {}
  std::string name;
  Node* parent;
  // This must be set before an event arrives, since onEvent writes through it unchecked.
  std::vector<std::string>* log = nullptr;
  // The number after the name is the phase: 1 capture, 2 target, 3 bubble.
  void onEvent(Event& e) { log->push_back(name + ":" + std::to_string(static_cast<int>(e.eventPhase()))); }

 protected:
  // The dispatcher finds its way up through this override; a null parent ends the path.
  EventDispatcher* eventParent() const override { return parent; }
};

}  // namespace

TEST(EventDispatcher, CaptureTargetBubbleOrder) {
  std::vector<std::string> log;
  Node root("root"), mid("mid", &root), leaf("leaf", &mid);
  for (Node* n : {&root, &mid, &leaf}) n->log = &log;
  // The last argument asks for the capture phase. The same method is added to root again below
  // without it, and the two count as separate listeners.
  root.addEventListener("ping", &root, &Node::onEvent, true);
  mid.addEventListener("ping", &mid, &Node::onEvent);
  leaf.addEventListener("ping", &leaf, &Node::onEvent);
  root.addEventListener("ping", &root, &Node::onEvent);

  Event bubbling("ping", true);
  leaf.dispatchEvent(bubbling);
  EXPECT_EQ(log, (std::vector<std::string>{"root:1", "leaf:2", "mid:3", "root:3"}));

  log.clear();
  // Without bubbling the event still passes the root's capture listener on its way down, but
  // nothing runs after the target.
  Event flat("ping", false);
  leaf.dispatchEvent(flat);
  EXPECT_EQ(log, (std::vector<std::string>{"root:1", "leaf:2"}));
}

TEST(EventDispatcher, SameMethodAddedTwiceRunsOnce) {
  std::vector<std::string> log;
  Node n("n");
  n.log = &log;
  n.addEventListener("x", &n, &Node::onEvent);
  n.addEventListener("x", &n, &Node::onEvent);
  Event e("x");
  n.dispatchEvent(e);
  EXPECT_EQ(log.size(), 1u);
  // One removal is enough after two additions, because the second addition did not create another
  // listener.
  n.removeEventListener("x", &n, &Node::onEvent);
  n.dispatchEvent(e);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_FALSE(n.hasEventListener("x"));
}

TEST(EventDispatcher, RemovalAndAdditionDuringDispatch) {
  EventDispatcher d;
  Scope scope;
  std::vector<std::string> log;
  // Only the addresses of these variables matter: they are the keys by which a lambda can be
  // removed later.
  int key1 = 0, key2 = 0;
  d.addEventListener("x", scope, &key1, [&](Event&) {
    log.push_back("first");
    d.removeEventListener("x", &key2);
    // Every run of the first listener adds one more "late". The second dispatch therefore logs a
    // single "late", from the first round, while the one added during it waits.
    d.on("x", scope, [&](Event&) { log.push_back("late"); });
  });
  d.addEventListener("x", scope, &key2, [&](Event&) { log.push_back("second"); });
  Event e("x");
  d.dispatchEvent(e);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));  // removed now: not heard; added now: next time
  log.clear();
  d.dispatchEvent(e);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
}

TEST(EventDispatcher, StopPropagationKeepsCurrentObjectsListeners) {
  std::vector<std::string> log;
  Node root("root"), leaf("leaf", &root);
  Scope scope;
  // Stopping propagation keeps the event from root but lets "b" run, since it listens on the same
  // object.
  leaf.on("x", scope, [&](Event& e) { log.push_back("a"); e.stopPropagation(); });
  leaf.on("x", scope, [&](Event&) { log.push_back("b"); });
  root.on("x", scope, [&](Event&) { log.push_back("root"); });
  Event e("x", true);
  leaf.dispatchEvent(e);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

  log.clear();
  EventDispatcher d;
  // The immediate form also silences the later listeners of the same object.
  d.on("y", scope, [&](Event& ev) { log.push_back("a"); ev.stopImmediatePropagation(); });
  d.on("y", scope, [&](Event&) { log.push_back("b"); });
  Event y("y");
  d.dispatchEvent(y);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST(EventDispatcher, ReleasedOwnerNeverHears) {
  EventDispatcher d;
  int heard = 0;
  {
    Node listener("gone");
    std::vector<std::string> log;
    listener.log = &log;
    // No scope is passed here, so the listening object's own lifetime is what ends the
    // registration.
    d.addEventListener("x", &listener, &Node::onEvent);
  }
  Scope scope;
  d.on("x", scope, [&](Event&) { ++heard; });
  // The scope object still exists; releasing it by hand must silence the listener just as
  // destruction does.
  scope.release();
  Event e("x");
  d.dispatchEvent(e);  // the destroyed listener object must not be called
  EXPECT_EQ(heard, 0);
  EXPECT_FALSE(d.hasEventListener("x"));
}

TEST(EventDispatcher, TargetDestroyedByItsOwnListener) {
  Scope scope;
  auto* d = new EventDispatcher;
  int after = 0;
  // The dispatcher is freed while its dispatch is still on the call stack, so the loop must not
  // touch its members or go on to the next listener afterwards.
  d->on("x", scope, [&](Event&) { delete d; });
  d->on("x", scope, [&](Event&) { ++after; });
  Event e("x");
  d->dispatchEvent(e);
  EXPECT_EQ(after, 0);
}
