/*
 * Builds small trees of named sprites on a headless stage and checks parent links, child order,
 * ownership and the exact sequence of tree and stage events. Listeners append to a Log or a local
 * vector, and the assertions compare the whole list, so a changed order fails just as a missing
 * event does. The raw pointers that addChild returns stay usable only while the parent or the test
 * still holds the object. The later tests change the tree from inside a listener or drop the last
 * owner, then look at what is left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Trace.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "support/HeadlessStage.h"

using namespace platform;

namespace {

std::shared_ptr<Sprite> named(const std::string& name) {
  auto s = std::make_shared<Sprite>();
  s->setName(name);
  return s;
}

// Records "type:name" for the stage and tree events each object gets.
struct Log {
  // Ties the listeners to this Log. Their callbacks capture this, so a Log must not be copied or
  // moved once watch has been called.
  Scope scope;
  std::vector<std::string> lines;
  void watch(DisplayObject* o) {
    for (const char* type : {Event::ADDED, Event::REMOVED, Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE})
      o->on(type, scope, [this, o, type](Event& e) {
        // An ADDED event bubbles, so a parent also hears about its descendants. The target check
        // keeps only the lines about the object itself.
        if (e.target() == o) lines.push_back(std::string(type) + ":" + o->name());
      });
  }
};

class DisplayTreeTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so no children carry over. h. calls the harness,
  // while h-> reaches the stage inside it.
  HeadlessStage h{200, 100};
};

}  // namespace

TEST_F(DisplayTreeTest, StageEventsReachTheWholeSubtreeParentsFirst) {
  auto page = named("page");
  auto* menu = page->addChild(named("menu"));
  auto* button = menu->addChild(named("button"));
  auto* other = page->addChild(named("other"));
  Log log;
  // Watching begins after the tree is built, so the added events of menu, button and other are not
  // in the log.
  for (DisplayObject* o : std::vector<DisplayObject*>{page.get(), menu, button, other}) log.watch(o);

  // Only page gets "added", because only its parent changed. The stage event then goes depth
  // first: menu, its child button, then other.
  h.add(page);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"added:page", "addedToStage:page", "addedToStage:menu",
                                                 "addedToStage:button", "addedToStage:other"}));
  EXPECT_EQ(button->stage(), &h.stage());
  // root is the topmost ancestor below the stage, not the stage itself. Off the stage it is null,
  // as the end of this test shows.
  EXPECT_EQ(button->root(), page.get());

  log.lines.clear();
  // page and back both own the subtree here, which keeps the raw pointers menu, button and other
  // valid for the checks below.
  auto back = h->removeChild(page.get());
  EXPECT_EQ(back, page) << "removeChild hands the ownership back";
  EXPECT_EQ(log.lines, (std::vector<std::string>{"removed:page", "removedFromStage:page", "removedFromStage:menu",
                                                 "removedFromStage:button", "removedFromStage:other"}));
  EXPECT_EQ(button->stage(), nullptr);
  EXPECT_EQ(button->root(), nullptr);
}

TEST_F(DisplayTreeTest, AddedOffStageSendsNoStageEventsAndAddedBubbles) {
  auto page = named("page");
  std::vector<std::string> heard;
  Scope scope;
  // The target is the object that was added, not page, so the second entry is "deep" although it
  // went into menu, one level further down.
  page->on(Event::ADDED, scope, [&](Event& e) { heard.push_back(static_cast<DisplayObject*>(e.target())->name()); });
  page->on(Event::ADDED_TO_STAGE, scope, [&](Event&) { heard.push_back("stage!"); });
  auto* menu = page->addChild(named("menu"));
  menu->addChild(named("deep"));
  EXPECT_EQ(heard, (std::vector<std::string>{"menu", "deep"}));
}

TEST_F(DisplayTreeTest, ChildOrderAndMoves) {
  auto* a = h.add(named("a"));
  auto* b = h.add(named("b"));
  auto* c = h.add(named("c"));
  // Joins the names from index 0, the bottom, to the top, so a single string shows the whole
  // order.
  auto names = [&] {
    std::string s;
    for (int i = 0; i < h->numChildren(); ++i) s += h->getChildAt(i)->name();
    return s;
  };
  h->addChild(a);
  EXPECT_EQ(names(), "bca") << "adding a present child moves it to the top";
  // The index counts after the child has been taken out: "bca" without c is "ba", and c at 0 gives
  // "cba". Likewise a to index 1 turns "cba" into "cb" and then "cab".
  h->addChildAt(c, 0);
  EXPECT_EQ(names(), "cba");
  h->setChildIndex(a, 1);
  EXPECT_EQ(names(), "cab");
  h->swapChildren(c, b);
  EXPECT_EQ(names(), "bac");

  // Moving to another container takes it out of the first one, with its stage events.
  int removedFromStage = 0, addedToStage = 0;
  Scope scope;
  b->on(Event::REMOVED_FROM_STAGE, scope, [&](Event&) { ++removedFromStage; });
  b->on(Event::ADDED_TO_STAGE, scope, [&](Event&) { ++addedToStage; });
  // b still has a parent at this point. addChild detaches it first, so b is never in two
  // containers and gets one removal event and one arrival event.
  static_cast<Sprite*>(c)->addChild(b);
  EXPECT_EQ(names(), "ac");
  EXPECT_EQ(b->parent(), c);
  EXPECT_EQ(removedFromStage, 1);
  EXPECT_EQ(addedToStage, 1);
  // contains looks through all levels: b is now a grandchild of the stage.
  EXPECT_TRUE(h->contains(b));
  EXPECT_EQ(h.find("c/b"), b);
}

TEST_F(DisplayTreeTest, RefusesCyclesAndStrangers) {
  std::vector<std::string> trace;
  // Each refused call writes one trace line, which is how the count of three at the end is
  // reached.
  Trace::setSink([&](const std::string& line) { trace.push_back(line); });
  auto* outer = h.add(named("outer"));
  auto* inner = static_cast<Sprite*>(outer)->addChild(named("inner"));
  inner->addChild(outer);
  EXPECT_EQ(outer->parent(), &h.stage()) << "an ancestor cannot become a child";
  EXPECT_EQ(h->removeChild(inner), nullptr) << "inner is not the stage's child";
  // This sprite lives on the stack with no shared_ptr behind it, so a container could not share
  // its ownership.
  Sprite unowned;
  EXPECT_EQ(h->addChild(static_cast<DisplayObject*>(&unowned)), nullptr);
  // The sink is global and refers to the local vector, so it has to be replaced before the vector
  // goes away.
  Trace::setSink({});
  EXPECT_EQ(trace.size(), 3u);
}

// Adding page announces the stage to first and then to second, and first's listener changes the
// tree in between. A child that has left before its turn must hear nothing, and one that stays
// must hear it exactly once.
TEST_F(DisplayTreeTest, ListenersMayChangeTheTreeDuringStageEvents) {
  struct Case {
    const char* what;
    // Runs in the first child's addedToStage listener.
    std::function<void(Sprite& page, DisplayObject& first, DisplayObject& second)> act;
    bool secondOnStage;
    int secondAddedToStage;
  } cases[] = {
      {"removes its sibling", [](Sprite& page, DisplayObject&, DisplayObject& second) { page.removeChild(&second); },
       false, 0},
      {"removes the whole page", [](Sprite& page, DisplayObject&, DisplayObject&) { page.parent()->removeChild(&page); },
       false, 0},
      {"removes itself", [](Sprite& page, DisplayObject& first, DisplayObject&) { page.removeChild(&first); }, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto page = named("page");
    // The test keeps its own hold on both children, so it can still ask them after their removal.
    auto firstHeld = named("first"), secondHeld = named("second");
    auto* first = page->addChild(firstHeld);
    auto* second = page->addChild(secondHeld);
    Scope scope;
    int secondAdded = 0;
    first->on(Event::ADDED_TO_STAGE, scope, [&](Event&) { c.act(*page, *first, *second); });
    second->on(Event::ADDED_TO_STAGE, scope, [&](Event&) { ++secondAdded; });
    h.add(page);
    EXPECT_EQ(second->stage() != nullptr, c.secondOnStage);
    EXPECT_EQ(secondAdded, c.secondAddedToStage);
    // All the cases share one stage, so it is emptied before the next page arrives.
    h->removeChildren();
  }
}

TEST_F(DisplayTreeTest, AChildRemovingItselfWhenItArrivesIsGoneAfterwards) {
  auto page = named("page");
  // The temporary shared_ptr from named ends with this statement, which leaves page as the only
  // owner.
  std::weak_ptr<DisplayObject> watch = page->addChild(named("doomed"))->weak_from_this();
  auto* doomed = page->getChildAt(0);
  auto* after = page->addChild(named("after"));
  Scope scope;
  int afterArrived = 0;
  // The page is its only owner: the removal destroys it as soon as the announcement lets go.
  doomed->on(Event::ADDED_TO_STAGE, scope, [&](Event&) { page->removeChildAt(0); });
  // Removing index 0 shifts this child into the freed slot while the page is still being
  // announced. It must be neither skipped nor told twice.
  after->on(Event::ADDED_TO_STAGE, scope, [&](Event&) { ++afterArrived; });
  h.add(page);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(page->numChildren(), 1);
  EXPECT_EQ(afterArrived, 1);
}

TEST_F(DisplayTreeTest, DestroyedContainerLeavesItsChildrenWhole) {
  auto keep = named("kept");
  {
    auto box = named("box");
    box->addChild(keep);
    EXPECT_EQ(keep->parent(), box.get());
  }
  // The parent link is cleared when box dies at the brace above. Without that, adding keep again
  // would start from a dangling pointer.
  EXPECT_EQ(keep->parent(), nullptr);
  h.add(keep);
  EXPECT_EQ(keep->stage(), &h.stage());
}

TEST_F(DisplayTreeTest, DumpShowsTheTree) {
  auto page = named("page");
  page->setX(10);
  auto shape = std::make_shared<Shape>();
  shape->graphics().beginFill(0xFF0000);
  shape->graphics().drawRect(0, 0, 30, 20);
  // A hidden child still counts towards its parent's size: page draws nothing itself, yet the dump
  // gives it w=30 h=20.
  shape->setVisible(false);
  page->addChild(shape);
  h.add(page);
  EXPECT_EQ(h.dump(),
            "Stage 200x100\n"
            "  Sprite \"page\" x=10 y=0 w=30 h=20\n"
            "    Shape x=0 y=0 w=30 h=20 hidden\n");
  // A path that leads nowhere throws instead of returning null, so a mistyped path in a test fails
  // at once.
  EXPECT_THROW(h.find("page/nothing"), std::runtime_error);
}
