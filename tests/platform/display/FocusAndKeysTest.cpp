/*
 * Drives presses and keys through a headless stage and checks which object holds the focus, which
 * events it sends and what text a field receives. A press or setFocus chooses the focused object,
 * and a key then goes to that object, bubbles to the stage and finally reaches the field's
 * keyDownDefault unless a listener prevented it. Field records its protected hooks, so the tests
 * can compare them with the public events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Trace.h"
#include "platform/display/FocusEvent.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Sprite.h"
#include "support/HeadlessStage.h"

using namespace platform;

namespace {

// Takes the focus when pressed and keeps what it is typed, as an input field does.
class Field : public Sprite {
 public:
  // The filled rectangle gives the field an area that a click can hit. An empty sprite would have
  // none.
  Field() {
    graphics().beginFill(0xFFFFFF);
    graphics().drawRect(0, 0, 100, 20);
  }
  std::string typed;
  std::vector<std::string> hooks;

 protected:
  bool takesFocusOnPress() const override { return true; }
  void focusIn() override { hooks.push_back("in"); }
  void focusOut() override { hooks.push_back("out"); }
  void keyDownDefault(const KeyboardEvent& e) override {
    // A charCode of 0 means the key produces no character, and appending it would put a null byte
    // into the text.
    if (e.charCode) typed += char(e.charCode);
  }
};

// Three targets, each 100x20, at y 0, 50 and 100. Clicks at y 10, 60 and 110 therefore each land
// in a different one. The stage owns them and the raw pointers only refer to them.
struct Scene {
  HeadlessStage h{300, 200};
  Field* first;
  Field* second;
  Sprite* plain;
  Scene() {
    first = h.add(std::make_shared<Field>());
    first->setName("first");
    second = h.add(std::make_shared<Field>());
    second->setName("second");
    second->setY(50);
    plain = h.add(std::make_shared<Sprite>());
    plain->setName("plain");
    plain->setY(100);
    plain->graphics().beginFill(0);
    plain->graphics().drawRect(0, 0, 100, 20);
  }
};

}  // namespace

TEST(FocusAndKeysTest, PressMovesTheFocusWithEvents) {
  Scene s;
  std::vector<std::string> heard;
  Scope scope;
  for (Field* f : {s.first, s.second})
    for (const char* type : {FocusEvent::FOCUS_IN, FocusEvent::FOCUS_OUT})
      f->on(type, scope, [&heard, f, type](Event& e) {
        // The object on the other side of the change: the one losing the focus for focusIn, the
        // one gaining it for focusOut. It is null when there is none.
        auto* related = e.as<FocusEvent>()->relatedObject;
        heard.push_back(std::string(type) + ":" + f->name() + "<>" + (related ? related->name() : "none"));
      });

  s.h.click(10, 10);
  EXPECT_EQ(s.h->focus(), s.first);
  s.h.click(10, 60);
  EXPECT_EQ(s.h->focus(), s.second);
  s.h.click(10, 110);
  EXPECT_EQ(s.h->focus(), nullptr) << "a press on something that takes no focus clears it";
  // The old holder hears focusOut before the new one hears focusIn.
  EXPECT_EQ(heard, (std::vector<std::string>{"focusIn:first<>none", "focusOut:first<>second", "focusIn:second<>first",
                                             "focusOut:second<>none"}));
  EXPECT_EQ(s.first->hooks, (std::vector<std::string>{"in", "out"}));
}

TEST(FocusAndKeysTest, KeysGoToTheFocusAndBubbleToTheStage) {
  Scene s;
  std::vector<std::string> heard;
  Scope scope;
  s.h->on(KeyboardEvent::KEY_DOWN, scope, [&](Event& e) {
    heard.push_back(static_cast<DisplayObject*>(e.target())->name() + ":" +
                    std::to_string(e.as<KeyboardEvent>()->keyCode));
  });
  // With no focus the key goes to the stage itself, whose name is empty, hence ":65".
  s.h.key(65, 'a');
  s.h->setFocus(s.second);
  s.h.type("Hi");
  // keyCode names the key and charCode the character: 'i' arrives with key code 73, the code of
  // capital I, while the field still types a small i.
  EXPECT_EQ(heard, (std::vector<std::string>{":65", "second:72", "second:73"}));
  EXPECT_EQ(s.second->typed, "Hi");
}

TEST(FocusAndKeysTest, PreventingTheDefaultKeepsTheKeyFromTheField) {
  Scene s;
  s.h->setFocus(s.first);
  Scope scope;
  // The final true asks for the capture phase, so the stage sees each key before the field does.
  s.h->on(KeyboardEvent::KEY_DOWN, scope, [](Event& e) {
    if (e.as<KeyboardEvent>()->charCode == 'x') e.preventDefault();
  }, true);
  s.h.type("axb");
  EXPECT_EQ(s.first->typed, "ab");
}

TEST(FocusAndKeysTest, FocusLeavesWithTheObject) {
  Scene s;
  s.h->setFocus(s.first);
  // Keeps the field alive after the stage lets go of it, so its hooks can still be read.
  auto removed = s.h->removeChild(s.first);
  EXPECT_EQ(s.h->focus(), nullptr);
  EXPECT_EQ(s.first->hooks, (std::vector<std::string>{"in", "out"}));
  std::vector<std::string> trace;
  Trace::setSink([&](const std::string& line) { trace.push_back(line); });
  // The refused call leaves the focus empty and writes one trace line.
  s.h->setFocus(s.first);
  Trace::setSink({});
  EXPECT_EQ(s.h->focus(), nullptr) << "an object off the stage cannot take the focus";
  EXPECT_EQ(trace.size(), 1u);
}
