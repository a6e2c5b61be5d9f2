/*
 * Drives an input text field through simulated keys and clicks on a stage without a window, and
 * checks the text, the caret, the selection and the number of change events. The fixture puts one
 * single-line input field on the stage. Tests set text and selection in code, give the field the
 * focus, and then send keys through the harness, because keys go to the focused object and not to
 * a field named by the test. A counter listening for CHANGE separates edits from keys that had no
 * effect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/display/FocusEvent.h"
#include "platform/text/TextField.h"
#include "support/HeadlessStage.h"

namespace platform {
namespace {

struct Key {
  std::uint32_t charCode, keyCode;
};
// Lower-case letters carry the code of their capital as key code: 'a' is 97 and its key 65. Other
// characters, capitals included, get key code 0, so the field must rely on the character code.
Key ch(char32_t c) { return {static_cast<std::uint32_t>(c), c >= 'a' && c <= 'z' ? c - 32 : 0u}; }
// Each pair is character code, then key code. The arrows have no character, while Delete carries
// character 127, which must not be typed as text.
const Key BACKSPACE{8, 8}, DEL{127, 46}, LEFT{0, 37}, RIGHT{0, 39}, ENTER{13, 13};

class TextFieldInput : public ::testing::Test {
 protected:
  TextFieldInput() {
    // The field is handed over in a shared pointer and only a plain pointer is kept, so it must
    // not be used after the stage has released it.
    field = harness.add(std::make_shared<TextField>());
    field->setType(TextFieldType::INPUT);
    field->setDefaultTextFormat(TextFormat("Arial", 20));
    field->setWidth(300);
    field->setHeight(40);
    field->on(Event::CHANGE, scope, [this](Event&) { ++changes; });
  }
  void press(const std::vector<Key>& keys) {
    for (const Key& k : keys) harness.key(k.keyCode, k.charCode);
  }

  Scope scope;
  HeadlessStage harness{800, 600};
  // Members are initialised in the order of declaration, so this reference has to follow the
  // harness it comes from.
  Stage& stage = harness.stage();
  TextField* field;
  int changes = 0;
};

TEST_F(TextFieldInput, KeysEditAtTheCaret) {
  // A caret index counts the gap before a character, in characters and not bytes: two non-ASCII
  // letters leave it at 2. For "insert after moving left" it goes from 3 to 1, X lands before "b",
  // and it ends at 2. `changes` counts edits only, so moving the caret or deleting past an end
  // adds nothing.
  struct Case {
    const char* name;
    std::string start;
    int caret;
    std::vector<Key> keys;
    std::string text;
    int caretAfter;
    int changes;
    bool multiline = false;
  } cases[] = {
      {"typing", "", 0, {ch('a'), ch('b'), ch('c')}, "abc", 3, 3},
      {"insert after moving left", "abc", 3, {LEFT, LEFT, ch('X')}, "aXbc", 2, 1},
      {"backspace", "abc", 2, {BACKSPACE}, "ac", 1, 1},
      {"delete", "abc", 1, {DEL}, "ac", 1, 1},
      {"backspace at the start", "abc", 0, {BACKSPACE}, "abc", 0, 0},
      {"delete at the end", "abc", 3, {DEL}, "abc", 3, 0},
      {"arrows stop at the ends", "ab", 0, {LEFT, RIGHT, RIGHT, RIGHT}, "ab", 2, 0},
      {"enter in one line", "ab", 2, {ENTER}, "ab", 2, 0},
      {"enter in several lines", "ab", 1, {ENTER}, "a\nb", 2, 1, true},
      {"backspace joins lines", "a\nb", 2, {BACKSPACE}, "ab", 1, 1, true},
      {"characters beyond ASCII", "", 0, {ch(U'\u0645'), ch(U'\u4F60')}, "\xD9\x85\xE4\xBD\xA0", 2, 2},
      // '.' shares its code with Delete and '%' with the left arrow; the typed character wins.
      {"punctuation with command codes", "a", 1, {{'.', 190}, {'%', 53}, {'\'', 222}}, "a.%'", 4, 3},
      {"control keys type nothing", "a", 1, {{0, 16}, {0, 112}}, "a", 1, 0},
  };
  for (const Case& c : cases) {
    field->setMultiline(c.multiline);
    field->setText(c.start);
    field->setSelection(c.caret, c.caret);
    stage.setFocus(field);
    // Reset after the setup, so that only the keys can raise the count.
    changes = 0;
    press(c.keys);
    EXPECT_EQ(field->text(), c.text) << c.name;
    EXPECT_EQ(field->caretIndex(), c.caretAfter) << c.name;
    EXPECT_EQ(changes, c.changes) << c.name;
  }
}

TEST_F(TextFieldInput, TypingReplacesTheSelection) {
  // The selection 1..3 is "bc". Backspace and Delete remove it without taking a neighbour as well.
  // The arrows do not step from the caret but collapse the selection to its near edge, 1 for left
  // and 3 for right.
  struct Case {
    Key key;
    std::string text;
    int caret;
  } cases[] = {{ch('X'), "aXd", 2}, {BACKSPACE, "ad", 1}, {DEL, "ad", 1}, {LEFT, "abcd", 1}, {RIGHT, "abcd", 3}};
  for (const Case& c : cases) {
    field->setText("abcd");
    field->setSelection(1, 3);
    stage.setFocus(field);
    press({c.key});
    EXPECT_EQ(field->text(), c.text);
    EXPECT_EQ(field->caretIndex(), c.caret);
    EXPECT_EQ(field->selectionBeginIndex(), field->selectionEndIndex());
  }
}

TEST_F(TextFieldInput, MaxCharsAndRestrictLimitTyping) {
  // A limit of 0 means no limit. An unset restriction allows everything, whereas an empty one
  // allows nothing. A caret sign excludes what follows it, so "a-z^x" is every small letter but x,
  // and a backslash makes a dash or caret sign literal. In the last case "A" and "1" are refused
  // without using up the limit, so "b" and "c" still fit.
  struct Case {
    int maxChars;
    std::optional<std::string> restrict;
    const char* typed;
    std::string text;
  } cases[] = {
      {3, std::nullopt, "abcdef", "abc"},
      {0, std::nullopt, "abcdef", "abcdef"},
      {0, "0-9", "a1b2c3", "123"},
      {0, "^aeiou", "education", "dctn"},
      {0, "a-z^x", "xaxbx", "ab"},
      {0, "\\-\\^", "a-^b", "-^"},
      {0, "", "abc", ""},
      {2, "a-z", "A1bcd", "bc"},
  };
  for (const Case& c : cases) {
    field->setText("");
    field->setMaxChars(c.maxChars);
    field->setRestrict(c.restrict);
    stage.setFocus(field);
    changes = 0;
    harness.type(c.typed);
    EXPECT_EQ(field->text(), c.text) << c.typed << " max " << c.maxChars;
    // One event per accepted character; refused ones must stay silent. The expected texts are
    // ASCII, so bytes equal characters.
    EXPECT_EQ(changes, static_cast<int>(c.text.size())) << c.typed;
  }
  // Code is not limited by maxChars.
  field->setMaxChars(2);
  field->setText("longer than two");
  EXPECT_EQ(field->text(), "longer than two");
}

TEST_F(TextFieldInput, PressingAnInputFieldFocusesItAtThePressedCharacter) {
  field->setX(50);
  field->setY(50);
  field->setText("abcdef");
  int focusIns = 0;
  field->on(FocusEvent::FOCUS_IN, scope, [&](Event&) { ++focusIns; });

  auto box = field->getCharBoundaries(3);
  // Boundaries are relative to the field, so its position of 50 is added. One pixel inside the
  // left edge of "d" puts the caret before it, at 3.
  harness.click(50 + box->x + 1, 50 + box->center().y);
  EXPECT_EQ(stage.focus(), field);
  EXPECT_EQ(focusIns, 1);
  EXPECT_EQ(field->caretIndex(), 3);
  harness.type("X");
  EXPECT_EQ(field->text(), "abcXdef");
}

TEST_F(TextFieldInput, DynamicAndUnfocusedFieldsIgnoreKeys) {
  auto* label = stage.addChild(std::make_shared<TextField>());
  label->setText("label");
  label->setWidth(100);
  label->setHeight(30);
  label->setY(200);
  harness.click(10, 210);
  EXPECT_NE(stage.focus(), label);
  // The click did not focus the label, so the focus is forced on it: its type alone must then keep
  // the keys out.
  stage.setFocus(label);
  press({ch('x'), BACKSPACE});
  EXPECT_EQ(label->text(), "label");

  field->setText("input");
  stage.setFocus(nullptr);
  press({ch('x')});
  EXPECT_EQ(field->text(), "input");
}

TEST_F(TextFieldInput, AChangeListenerMayRemoveTheField) {
  // This listener is added to the one from the fixture. Removing the field may release it while
  // its own event is still being sent, and the second key then arrives with no field there. The
  // test therefore looks only at the stage afterwards.
  field->on(Event::CHANGE, scope, [this](Event&) { stage.removeChild(field); });
  stage.setFocus(field);
  press({ch('a'), ch('b')});
  EXPECT_EQ(stage.numChildren(), 0);
}

TEST_F(TextFieldInput, TypingScrollsTheCaretIntoView) {
  field->setMultiline(true);
  field->setText("");
  stage.setFocus(field);
  press({ch('1'), ENTER, ch('2'), ENTER, ch('3'), ENTER, ch('4')});
  EXPECT_EQ(field->text(), "1\n2\n3\n4");
  EXPECT_EQ(field->bottomScrollV(), 4);
  EXPECT_GT(field->scrollV(), 1);
}

}  // namespace
}  // namespace platform
