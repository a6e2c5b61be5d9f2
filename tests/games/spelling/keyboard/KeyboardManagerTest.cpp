/*
 * Drives the keyboard manager through on-screen presses, simulated physical keys and a stage clock
 * that the tests advance by hand, then checks the text, caret, events, faces and positions that
 * result. Most tests call build, which creates and opens a keyboard with a focused field and
 * clears the recorded events, so an exact comparison with events covers just what the test itself
 * did. Others call createKeyboard themselves where the state before opening matters. Animations
 * and delayed events move on only when the clock is advanced, so checks made without advancing see
 * the immediate effect of a call. The last tests stop the keyboard in the middle of such work and
 * check that nothing of it continues.
 */
#include <gtest/gtest.h>

#include "games/spelling/keyboard/KeyboardFixture.h"
#include "games/spelling/keyboard/KeyboardManagerSettingsDictation.h"
#include "games/spelling/keyboard/KeyboardManagerSettingsWordattack.h"
#include "platform/display/LiveWork.h"
#include "platform/display/Stage.h"

namespace keyboard_test {
namespace {

// An unsupported language gives an empty list rather than an error; the test with "polish" relies
// on that and expects a keyboard without keys.
std::vector<std::string> full(const std::string& language) {
  return KeyboardManagerSettingsDictation::getKeysArray(language);
}
std::vector<std::string> small(const std::string& language) {
  return KeyboardManagerSettingsWordattack::getSmallKeysArray(language);
}

// Gives the suite its own type, which the tables of lambdas below take by reference; a test passes
// *this, so each row acts on the fixture of the running test.
class KeyboardManagerTest : public KeyboardFixture {};

// ----------------------------------------------------------------------------------------------
// Building

TEST_F(KeyboardManagerTest, KeysStandAtTheirPitches) {
  // The layout mixes keys with spacing entries, and only the keys become sprites, hence four of
  // them. A 60 wide key plus a gap of 12 makes a pitch of 72. In the second row "" skips one pitch
  // and "0.5" half of one, so q stands at 100 + 72 + 36 = 208, and Space at 208 + 60 + 12 = 280.
  manager->createKeyboard(*keyboardBox, {"Tab", "1", "NL", "", "0.5", "q", "Space"}, FONT, false, false, false);
  struct Expected {
    const char* label;
    double x, y, width;
  };
  const Expected expected[] = {{"Tab", 100, 0, 90}, {"1", 202, 0, 60}, {"q", 208, 68, 60}, {"Space", 280, 68, 372}};
  ASSERT_EQ(manager->keys().size(), 4u);
  for (const Expected& e : expected) {
    platform::Sprite& k = keyOf(e.label);
    EXPECT_EQ(k.x(), e.x) << e.label;
    EXPECT_EQ(k.y(), e.y) << e.label;
    EXPECT_DOUBLE_EQ(k.width(), e.width) << e.label;
    EXPECT_DOUBLE_EQ(k.getChildByName("yellow")->height(), 60) << e.label;
  }
}

TEST_F(KeyboardManagerTest, SpecialKeysTakeTheirWidths) {
  manager->createKeyboard(*keyboardBox, {"Prev", "Next", "Delete", "CapsLock", "BackSpace"}, FONT, false, false, false);
  const std::pair<const char*, double> widths[] = {
      {"Prev", 110}, {"Next", 110}, {"Delete", 150}, {"CapsLock", 190}, {"BackSpace", 210}};
  for (const auto& [label, width] : widths) EXPECT_DOUBLE_EQ(keyOf(label).width(), width) << label;
}

TEST_F(KeyboardManagerTest, ALayoutBeginningWithANewRowLeavesTheFirstRowEmpty) {
  // "NL" moves down by 68 even when no key precedes it, and the x position starts again at 100, so
  // b lands at 100 + 60 + 12 = 172.
  manager->createKeyboard(*keyboardBox, {"NL", "a", "b"}, FONT, false, false, false);
  EXPECT_EQ(keyOf("a").y(), 68);
  EXPECT_EQ(keyOf("b").x(), 172);
}

TEST_F(KeyboardManagerTest, ANewKeyboardIgnoresPressesUntilOpened) {
  manager->createKeyboard(*keyboardBox, full("english"), FONT, false, false, false);
  auto box = zooming->addChild(manager->createInputTextField("", FIELD_FONT, 0, 0, 200, 60, FONT, false));
  auto* tf = dynamic_cast<platform::TextField*>(box->getChildByName("tf"));
  // Focusing a field is not enough to type into it: until openKeyboard is called a press changes
  // no text and dispatches no event, not even the key event.
  manager->focusIn(*tf);
  press("a");
  EXPECT_EQ(tf->text(), "");
  EXPECT_TRUE(events.empty());
  manager->openKeyboard();
  press("a");
  EXPECT_EQ(tf->text(), "a");
}

TEST_F(KeyboardManagerTest, AHideableKeyboardStartsInvisibleAndSaysSoOnce) {
  manager->createKeyboard(*keyboardBox, full("english"), FONT, true, true, true);
  EXPECT_FALSE(keyboardBox->visible());
  // Comparing the whole list proves that creation dispatches the hidden event exactly once and
  // nothing else with it.
  EXPECT_EQ(events, std::vector<std::string>{KeyboardManager::KEYBOARD_HIDDEN_EVENT});
  EXPECT_EQ(keyboardBox->getChildByName("closeBtn")->x(), 1350);
  EXPECT_EQ(keyboardBox->getChildByName("bgBmp")->alpha(), 1);
}

// ----------------------------------------------------------------------------------------------
// Editing at the caret, from the screen and from the physical keyboard

struct Edit {
  const char* name;
  std::function<void(KeyboardManagerTest&)> act;
  const char* text;
  // Number of characters in front of the caret once the edit is done, not a byte offset.
  int caret;
};

TEST_F(KeyboardManagerTest, KeysEditAtTheCaretInTheMiddleOfTheText) {
  build(full("english"));
  // Every row starts from "abc" with the caret at 2, between b and c, so a wrong direction shows
  // up in the text. BackSpace takes the b and moves the caret to 1, while Delete takes the c and
  // leaves it at 2. The screen and physical variants of an action must end alike.
  const std::vector<Edit> edits = {
      {"BackSpace on screen", [](auto& t) { t.press("BackSpace"); }, "ac", 1},
      {"Delete on screen", [](auto& t) { t.press("Delete"); }, "ab", 2},
      {"x on screen", [](auto& t) { t.press("x"); }, "abxc", 3},
      {"Space on screen", [](auto& t) { t.press("Space"); }, "ab c", 3},
      {"Prev on screen", [](auto& t) { t.press("Prev"); }, "abc", 1},
      {"Next on screen", [](auto& t) { t.press("Next"); }, "abc", 3},
      {"Backspace key", [](auto& t) { t.stage->key(BACKSPACE, 8); }, "ac", 1},
      {"Delete key", [](auto& t) { t.stage->key(DELETE, 127); }, "ab", 2},
      {"x key", [](auto& t) { t.stage->key('X', 'x'); }, "abxc", 3},
      {"space bar", [](auto& t) { t.stage->key(SPACE, ' '); }, "ab c", 3},
      {"left arrow", [](auto& t) { t.stage->key(LEFT); }, "abc", 1},
      {"right arrow", [](auto& t) { t.stage->key(RIGHT); }, "abc", 3},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.name);
    setText("abc", 2);
    e.act(*this);
    EXPECT_EQ(field->text(), e.text);
    EXPECT_EQ(manager->caretPosition, e.caret);
    // The manager keeps the text as two halves split at the caret; joined, they must equal the
    // field's text after every edit, or the next insertion would work from stale text.
    EXPECT_EQ(manager->slicedBeginning + manager->slicedEnd, field->text());
    EXPECT_GE(count(KeyboardManager::TEXT_CHANGE_EVENT), 1);
  }
}

TEST_F(KeyboardManagerTest, SpaceNeverStartsTheTextNorFollowsASpace) {
  build(full("english"));
  press("Space");
  EXPECT_EQ(field->text(), "");
  press("a");
  press("Space");
  EXPECT_EQ(field->text(), "a ");
  press("Space");
  stage->key(SPACE, ' ');
  EXPECT_EQ(field->text(), "a ");
  // Two steps back take the caret from 2 to 0. The character before the caret is then no longer a
  // space, so this refusal comes from the rule about the start of the text.
  press("Prev");
  press("Prev");
  ASSERT_EQ(manager->caretPosition, 0);
  press("Space");
  EXPECT_EQ(field->text(), "a ");
}

TEST_F(KeyboardManagerTest, AFullFieldTakesNoMoreCharacters) {
  build(full("english"));
  // Thirty characters fill the field. A refused key still lights up green and still sends both its
  // key event and one text change event, so listeners can't take a text change event as proof that
  // the text differs.
  const std::string thirty(30, 'a');
  setText(thirty, 30);
  press("q");
  EXPECT_EQ(field->text(), thirty);
  EXPECT_EQ(faceAlpha(keyOf("q"), "green"), 1);
  EXPECT_EQ(count(KeyboardManager::KEY_EVENT), 1);
  EXPECT_EQ(count(KeyboardManager::TEXT_CHANGE_EVENT), 1);
  stage->key('Q', 'q');
  // With the caret in the middle the limit still counts the whole text, not just the part before
  // the caret.
  setText(thirty, 10);
  press("Space");
  EXPECT_EQ(field->text(), thirty);

  manager->setMaxInputLength(3);
  setText("ab", 2);
  // The limit is applied to each character in turn: "ab" accepts the c, then d and e are dropped,
  // rather than the whole input being refused.
  stage->type("cde");
  EXPECT_EQ(field->text(), "abc");
}

TEST_F(KeyboardManagerTest, PrevAtTheStartAndNextAtTheEndStayButStillReport) {
  build(full("english"));
  // At either end the caret is clamped instead of leaving the range from 0 to the text length, but
  // the change event still goes out.
  setText("ab", 0);
  press("Prev");
  EXPECT_EQ(manager->caretPosition, 0);
  EXPECT_GE(count(KeyboardManager::TEXT_CHANGE_EVENT), 1);
  setText("ab", 2);
  stage->key(RIGHT);
  EXPECT_EQ(manager->caretPosition, 2);
  EXPECT_GE(count(KeyboardManager::TEXT_CHANGE_EVENT), 1);
}

TEST_F(KeyboardManagerTest, ArabicIsTypedAndWalkedInLogicalOrder) {
  build(full("arabic"));
  const std::string seen = "\u0633", lam = "\u0644", meem = "\u0645";
  pressAll({seen, lam, meem});
  EXPECT_EQ(field->text(), seen + lam + meem);
  // Prev steps toward the start of the string whatever the script's direction: the caret goes from
  // 3 to 2, so BackSpace removes the middle letter. The caret then is 1 although the first letter
  // takes two bytes in UTF-8, because positions count characters.
  press("Prev");
  press("BackSpace");
  EXPECT_EQ(field->text(), seen + meem);
  EXPECT_EQ(manager->caretPosition, 1);
  typeCharacter(lam, 'L');
  EXPECT_EQ(field->text(), seen + lam + meem);
}

TEST_F(KeyboardManagerTest, ArabicShapedByTheApplicationIsEditedInLogicalOrder) {
  build(full("arabic"));
  // As the games do inside the application: the field shows the app's shaping of what was typed.
  manager->on(KeyboardManager::TEXT_CHANGE_EVENT, listening, [this](platform::Event&) {
    // Rewriting the field from inside the change event means the manager can't assume that the
    // field still holds exactly what it wrote. Editing has to go on by the typed letters, not by
    // their shaped forms.
    field->setHtmlText(app.getArabicMobile(field->text(), *field, field->defaultTextFormat()));
  });
  const std::string seen = "\u0633", lam = "\u0644", meem = "\u0645";
  pressAll({seen, lam, meem});
  EXPECT_EQ(field->text(), seen + lam + meem);
  EXPECT_GE(app.shaped(), 3);
  press("Prev");
  press("BackSpace");
  EXPECT_EQ(field->text(), seen + meem);
  EXPECT_EQ(manager->caretPosition, 1);
  // Focusing again puts the caret behind the last letter, at 2 here. The left arrow then brings it
  // to 1, so the letter goes back between the other two.
  manager->focusIn(*field);
  EXPECT_EQ(manager->caretPosition, 2);
  stage->key(LEFT);
  press(lam);
  EXPECT_EQ(field->text(), seen + lam + meem);
}

// ----------------------------------------------------------------------------------------------
// Case

TEST_F(KeyboardManagerTest, CapsLockSwitchesTheLettersAndStaysLit) {
  build(full("german"));
  press("CapsLock");
  stage->advance(1000);
  EXPECT_EQ(labelOf(keyOf("Q")), "Q");
  EXPECT_EQ(labelOf(keyOf("Ä")), "Ä");
  EXPECT_EQ(labelOf(keyOf("ß")), "ß");  // no capital of its own
  EXPECT_EQ(labelOf(keyOf("CapsLock")), "CapsLock");
  EXPECT_EQ(faceAlpha(keyOf("CapsLock"), "green"), 1);
  pressAll({"Q", "Ä", "ß"});
  EXPECT_EQ(field->text(), "QÄß");

  // The case is part of the keyboard's state, so hiding and opening must not put out the CapsLock
  // light while capitals are still on.
  manager->hideKeyboard();
  manager->openKeyboard();
  stage->advance(1000);
  EXPECT_EQ(faceAlpha(keyOf("CapsLock"), "green"), 1);

  press("CapsLock");
  stage->advance(1000);
  // Looks the key up by its index in the German layout, not by its label, so the check reads the
  // label of that very key after the switch back.
  EXPECT_EQ(labelOf(*manager->keys()[13]), "q");
  EXPECT_EQ(faceAlpha(keyOf("CapsLock"), "green"), 0);
}

TEST_F(KeyboardManagerTest, PhysicalLettersTypeInTheKeyboardsCase) {
  build(full("english"));
  // The typed character chooses the letter, but the manager's own case chooses its form. It
  // follows the Shift and CapsLock presses it has seen, not the case that arrives with the event.
  stage->key('A', 'A');  // a capital without the keyboard's Shift
  EXPECT_EQ(field->text(), "a");
  stage->key(CAPS_LOCK);
  EXPECT_FALSE(manager->isLowerCase);
  stage->key('B', 'b');
  EXPECT_EQ(field->text(), "aB");
}

TEST_F(KeyboardManagerTest, AHeldShiftSwitchesTheCaseOnceAndBackOnRelease) {
  build(full("english"));
  // A held key repeats its key-down event. Four repeats are an even number, so switching on each
  // one would end in lower case again and fail the next check.
  for (int repeat = 0; repeat < 4; ++repeat) keyDown(SHIFT);
  EXPECT_FALSE(manager->isLowerCase);
  EXPECT_EQ(labelOf(keyOf("Q")), "Q");
  stage->key('Q', 'Q');
  keyUp(SHIFT);
  EXPECT_TRUE(manager->isLowerCase);
  stage->key('W', 'w');
  EXPECT_EQ(field->text(), "Qw");

  manager->hideKeyboard();  // typing disabled
  // This Shift goes down while typing is off and so must not count. Its release comes after the
  // keyboard is open again, and a release without a counted press must not switch the case.
  keyDown(SHIFT);
  manager->openKeyboard();
  manager->changeText();
  keyUp(SHIFT);
  EXPECT_TRUE(manager->isLowerCase);
}

TEST_F(KeyboardManagerTest, ACharacterTypedOnAnyKeyIsTheCharacterInserted) {
  struct Case {
    const char* language;
    std::uint32_t keyCode;
    const char* character;
    const char* typed;
  };
  // Codes 192 and 173 are whatever key the learner's own layout puts there.
  const std::vector<Case> cases = {
      {"french", 0, "é", "é"},        {"russian", 0, "ё", "ё"},      {"russian", 192, "ё", "ё"},
      {"german", 192, "ö", "ö"},      {"french", 192, "ù", "ù"},     {"spanish", 192, "ñ", "ñ"},
      {"english", 222, "'", "'"},     {"german", 173, "-", "-"},     {"german", 192, "`", ""},
      {"french", 0, "Ê", "ê"},
  };
  build({});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.character);
    // A fresh container for each layout keeps its keys apart from those of the previous row, while
    // the field stays the same and is emptied before typing.
    auto* container = board->addChild(std::make_shared<platform::Sprite>());
    manager->createKeyboard(*container, full(c.language), FONT, false, false, false, false);
    manager->focusIn(*field);
    manager->openKeyboard();
    manager->changeText();
    setText("", 0);
    typeCharacter(c.character, c.keyCode);
    EXPECT_EQ(field->text(), c.typed);
  }
}

TEST_F(KeyboardManagerTest, TheHiddenFieldHoldsTheFocusAndNeverGrows) {
  build(full("english"));
  stage->type("hello");
  EXPECT_EQ(field->text(), "hello");
  // Stage focus sits on a separate input field, not on the visible one. It must be empty again
  // after typing, otherwise it would collect every character typed.
  auto* helper = dynamic_cast<platform::TextField*>(stage->stage().focus());
  ASSERT_TRUE(helper);
  EXPECT_EQ(helper->type(), platform::TextFieldType::INPUT);
  EXPECT_EQ(helper->text(), "");
}

// ----------------------------------------------------------------------------------------------
// Events

TEST_F(KeyboardManagerTest, OnScreenKeysReportBeforeTheyAct) {
  build(full("english"));
  std::string seenOnKeyEvent = "unset";
  // Reads the field while the event is being dispatched, which proves the order: the key event
  // comes first and the letter is inserted afterwards. Physical keys send the text change event
  // alone.
  manager->on(KeyboardManager::KEY_EVENT, listening, [&](platform::Event&) { seenOnKeyEvent = field->text(); });
  press("k");
  EXPECT_EQ(seenOnKeyEvent, "");
  EXPECT_EQ(events, (std::vector<std::string>{KeyboardManager::KEY_EVENT, KeyboardManager::TEXT_CHANGE_EVENT}));
  events.clear();
  stage->key('K', 'k');
  EXPECT_EQ(events, std::vector<std::string>{KeyboardManager::TEXT_CHANGE_EVENT});
}

TEST_F(KeyboardManagerTest, TabHandsOverBeforeTheTextIsPlaced) {
  build(full("english"));
  auto other = zooming->addChild(manager->createInputTextField("", FIELD_FONT, 32, 300, 200, 60, FONT, false));
  auto* second = dynamic_cast<platform::TextField*>(other->getChildByName("tf"));
  // The listener changes the active field in the middle of handling Tab. Whatever the manager does
  // after the event has to use the new field, or later letters would land in the old one.
  manager->on(KeyboardManager::TAB_KEY_PRESSED, listening, [&](platform::Event&) { manager->focusIn(*second); });
  press("Tab");
  EXPECT_EQ(manager->getActiveTextfield(), second);
  EXPECT_EQ(count(KeyboardManager::TAB_KEY_PRESSED), 1);
  stage->key(TAB);
  EXPECT_EQ(count(KeyboardManager::TAB_KEY_PRESSED), 2);
  press("m");
  EXPECT_EQ(second->text(), "m");
  EXPECT_EQ(field->text(), "");
}

TEST_F(KeyboardManagerTest, OpeningAndHidingAClosableKeyboard) {
  build(full("english"), true, true);
  EXPECT_EQ(count(KeyboardManager::KEYBOARD_VISIBLE_EVENT), 0);  // opened by build before the clear
  manager->hideKeyboard();
  EXPECT_EQ(events, std::vector<std::string>{KeyboardManager::KEYBOARD_HIDING_EVENT});
  EXPECT_FALSE(keyboardBox->visible());
  EXPECT_FALSE(manager->keyboardIsVisible);
  // Hiding takes effect at once, but the hidden event follows 500 later: nothing at 499, one at
  // 501. Advancing by another 2000 shows that the timer doesn't repeat.
  stage->advance(499);
  EXPECT_EQ(count(KeyboardManager::KEYBOARD_HIDDEN_EVENT), 0);
  stage->advance(2);
  EXPECT_EQ(count(KeyboardManager::KEYBOARD_HIDDEN_EVENT), 1);
  stage->advance(2000);
  EXPECT_EQ(count(KeyboardManager::KEYBOARD_HIDDEN_EVENT), 1);

  manager->openKeyboard();
  EXPECT_EQ(count(KeyboardManager::KEYBOARD_VISIBLE_EVENT), 1);
  EXPECT_TRUE(keyboardBox->visible());
  // Opening reports itself visible immediately, although the board is still transparent and 30
  // below its place. It needs 500 on the clock to fade in and rise.
  EXPECT_EQ(keyboardBox->alpha(), 0);
  EXPECT_EQ(keyboardBox->y(), KEYBOARD_Y + 30);
  stage->advance(500);
  EXPECT_EQ(keyboardBox->alpha(), 1);
  EXPECT_EQ(keyboardBox->y(), KEYBOARD_Y);

  press("a");
  const platform::Point close = stage->centerOf(*keyboardBox->getChildByName("closeBtn"));
  stage->press(close.x, close.y);
  EXPECT_FALSE(manager->keyboardIsVisible);
  EXPECT_FALSE(manager->canWrite);
  stage->key('B', 'b');
  EXPECT_EQ(field->text(), "a");
}

TEST_F(KeyboardManagerTest, AKeyboardThatCannotHideOnlySaysItIsHiding) {
  build(full("english"));
  // Without the ability to hide, the call leaves the keyboard on screen and sends no hidden event
  // later, yet it still switches typing off.
  manager->hideKeyboard();
  stage->advance(1000);
  EXPECT_EQ(events, std::vector<std::string>{KeyboardManager::KEYBOARD_HIDING_EVENT});
  EXPECT_TRUE(keyboardBox->visible());
  EXPECT_TRUE(manager->keyboardIsVisible);
  press("a");
  EXPECT_EQ(field->text(), "");  // keys off until opened again
}

TEST_F(KeyboardManagerTest, OpeningAgainDuringTheRiseEndsAtTheRestPosition) {
  build(full("english"), true, true);
  manager->hideKeyboard();
  // Each round hides the keyboard a fifth of the way through its rise. The target must be the
  // fixed rest position; one derived from the current position would drift further with every
  // interrupted round.
  for (int round = 0; round < 5; ++round) {
    manager->openKeyboard();
    stage->advance(100);
    manager->hideKeyboard();
  }
  manager->openKeyboard();
  stage->advance(1000);
  EXPECT_EQ(keyboardBox->y(), KEYBOARD_Y);
  EXPECT_EQ(keyboardBox->x(), 0);
}

// ----------------------------------------------------------------------------------------------
// Feedback colours

TEST_F(KeyboardManagerTest, TheBackgroundShowsRightOrWrong) {
  struct Case {
    bool show;
    const char* typed;
    bool result;
    double red, green;
  };
  // One trailing space is forgiven, two are not: "chat " matches "chat" but "chat  " doesn't. With
  // show off the result is false even for a correct word, and both colours end at 0.
  const Case cases[] = {
      {true, "chat ", true, 0, 1},
      {true, "chat", true, 0, 1},
      {true, "chat  ", false, 1, 0},
      {true, "chien", false, 1, 0},
      {false, "chat", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto background = manager->drawInputBackground(300, 60, 10, true);
    // Starts with green lit, so the last row proves that the colour is actively cleared and not
    // merely left alone.
    if (!c.show) background->getChildByName("bg_green")->setAlpha(1);
    EXPECT_EQ(manager->changeInputBackgroundColor(c.show, c.typed, "chat", *background), c.result);
    stage->advance(500);
    EXPECT_EQ(background->getChildByName("bg_red")->alpha(), c.red);
    EXPECT_EQ(background->getChildByName("bg_green")->alpha(), c.green);
  }
}

// ----------------------------------------------------------------------------------------------
// Freezing and listener order

TEST_F(KeyboardManagerTest, FrozenThePhysicalKeysDoNothingButTheScreenStillTypes) {
  build(full("english"));
  manager->freezeKeyboard();
  stage->key('A', 'a');
  EXPECT_EQ(field->text(), "");
  EXPECT_FALSE(zooming->getChildByName("caret")->visible());
  press("b");
  EXPECT_EQ(field->text(), "b");
  // A second unfreeze must not register the key listener twice, or the single C that follows would
  // be inserted as "cc".
  manager->unfreezeKeyboard();
  manager->unfreezeKeyboard();
  stage->key('C', 'c');
  EXPECT_EQ(field->text(), "bc");
}

TEST_F(KeyboardManagerTest, BackspaceGoesNoFurtherThanTheKeyboardUntilItIsFrozen) {
  build(full("english"));
  setText("abcd", 4);
  int heard = 0;
  // This listener is registered after the keyboard's, so it is reached second. The keyboard stops
  // Backspace from travelling on, but lets an ordinary letter through.
  stage->stage().on(platform::KeyboardEvent::KEY_DOWN, listening, [&](platform::Event&) { ++heard; });
  stage->key(BACKSPACE, 8);
  EXPECT_EQ(heard, 0);
  stage->key('E', 'e');
  EXPECT_EQ(heard, 1);

  // Freezing removes the keyboard's key listener and unfreezing adds it at the end of the order,
  // so the game now hears Backspace first. The text runs from "abcd" to "abc", "abce" and back to
  // "abc".
  manager->freezeKeyboard();
  manager->unfreezeKeyboard();  // now after the game's listener
  stage->key(BACKSPACE, 8);
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(field->text(), "abc");
}

// ----------------------------------------------------------------------------------------------
// Caret and zoom

TEST_F(KeyboardManagerTest, TheCaretFollowsTheTypedText) {
  build(full("english"));
  auto* caret = zooming->getChildByName("caret");
  ASSERT_TRUE(caret);
  EXPECT_TRUE(caret->visible());
  // Text is centred, so an empty field has its caret in the middle. Each new character widens the
  // text to both sides and moves the caret by only half the character's width. A character 40 wide
  // in the field is 20 wide on screen and shifts the caret by 10.
  EXPECT_DOUBLE_EQ(caret->x(), FIELD_X + FIELD_WIDTH / 2);
  press("m");
  const double afterOne = caret->x();
  const auto m = field->getCharBoundaries(0);
  press("m");
  // Half of the character's width on screen, which is half of its width in the field.
  EXPECT_NEAR(caret->x() - afterOne, m->width / 4, 0.01);
  EXPECT_GT(caret->x(), FIELD_X + FIELD_WIDTH / 2);
  press("Prev");
  press("Prev");
  EXPECT_LT(caret->x(), FIELD_X + FIELD_WIDTH / 2);

  // The caret blinks in steps of 500, dark after the first and lit again after the second.
  stage->advance(500);
  EXPECT_EQ(caret->alpha(), 0);
  stage->advance(500);
  EXPECT_EQ(caret->alpha(), 1);

  manager->setGameActivity(false);
  // The caret isn't hidden by the activity flag directly in this check; placing it again is what
  // applies the flag.
  manager->setCaretPosition();
  EXPECT_FALSE(caret->visible());
}

TEST_F(KeyboardManagerTest, AnArabicCaretStandsOnTheReadingSide) {
  build(full("arabic"));
  auto* caret = zooming->getChildByName("caret");
  pressAll({"\u0633", "\u0644"});
  const double atEnd = caret->x();
  press("Prev");
  press("Prev");
  // Arabic runs from right to left, so the end of the text lies left of the centre and its start
  // lies right of it.
  EXPECT_LT(atEnd, FIELD_X + FIELD_WIDTH / 2);
  EXPECT_GT(caret->x(), FIELD_X + FIELD_WIDTH / 2);
}

TEST_F(KeyboardManagerTest, LongTextShrinksTheFontAndTheCaret) {
  build(full("english"));
  // Thirty characters are too wide at the starting size of twice FIELD_FONT, so the font shrinks
  // until they fit. The scale uses the size cut to a whole number: with a FIELD_FONT of 30, a size
  // of 45.6 would give 45 / 30 = 1.5. The caret takes the same scale to match the letters.
  stage->type("abcdefghijklmnopqrstuvwxyzabcd");
  const double size = *field->defaultTextFormat().size;
  EXPECT_LT(size, 2 * FIELD_FONT);
  EXPECT_DOUBLE_EQ(manager->currentFontScale, int(size) / double(FIELD_FONT));
  EXPECT_LE(field->textWidth(), field->width());
  EXPECT_DOUBLE_EQ(zooming->getChildByName("caret")->scaleX(), manager->currentFontScale);
}

TEST_F(KeyboardManagerTest, FocusZoomsTheBoardTowardTheFieldAndHidingBringsItHome) {
  manager->setZoomingAndMovement(1.2, true);
  manager->setKeyboardYOffset(420);
  zooming->setX(5);
  zooming->setY(7);
  manager->createKeyboard(*keyboardBox, full("english"), FONT, true, true, true);
  manager->declareZoomingContainer(*zooming);
  zooming->setX(50);  // the home stays the first declaration's position
  manager->declareZoomingContainer(*zooming);
  auto box = zooming->addChild(manager->createInputTextField("", FIELD_FONT, 32, 360, 252, 60, FONT, false));
  auto* tf = dynamic_cast<platform::TextField*>(box->getChildByName("tf"));
  manager->focusIn(*tf);
  stage->advance(1000);
  EXPECT_EQ(zooming->scaleX(), 1);  // closed: no zoom

  manager->openKeyboard();
  manager->focusIn(*tf);
  stage->advance(400);
  EXPECT_NEAR(zooming->scaleX(), 1.2, 1e-9);
  EXPECT_NEAR(zooming->scaleY(), 1.2, 1e-9);
  // The field's centre, 32 + 252 / 2 = 158, is scaled to 189.6 and lands at x 725. Its top, 360,
  // is scaled to 432, and a y of -12 puts it at the keyboard offset of 420.
  EXPECT_NEAR(zooming->x(), 535.4, 1e-9);
  EXPECT_NEAR(zooming->y(), -12, 1e-9);

  manager->hideKeyboard();
  stage->advance(400);
  EXPECT_NEAR(zooming->scaleX(), 1, 1e-9);
  // Home is 5 and 7, recorded by the first declaration; the later move to 50 must not replace it.
  EXPECT_NEAR(zooming->x(), 5, 1e-9);
  EXPECT_NEAR(zooming->y(), 7, 1e-9);
}

TEST_F(KeyboardManagerTest, TheKeyboardButtonOpensAndFocusesAgain) {
  manager->setZoomingAndMovement(1.2, true);
  build(full("english"), true, true);
  manager->hideKeyboard();
  auto* button = board->addChild(manager->createKeyboardButton(1300, 10));
  stage->click(stage->centerOf(*button).x, stage->centerOf(*button).y);
  EXPECT_TRUE(manager->keyboardIsVisible);
  stage->advance(400);
  EXPECT_NEAR(zooming->scaleX(), 1.2, 1e-9);
  // One click on the button restores typing and the zoom together, without a separate focusIn call
  // by the game.
  press("z");
  EXPECT_EQ(field->text(), "z");
}

// ----------------------------------------------------------------------------------------------
// A static keyboard, an empty one, and the end

TEST_F(KeyboardManagerTest, AStaticKeyboardTypesWithoutOpening) {
  manager->createKeyboard(*keyboardBox, small("french"), FONT, false, false, false, false);
  auto box = board->addChild(manager->createInputTextField("", FIELD_FONT, 100, 200, 300, 60, FONT, false));
  auto* tf = dynamic_cast<platform::TextField*>(box->getChildByName("tf"));
  manager->declareKeyboardContainer(*board);
  manager->focusIn(*tf);
  manager->setActiveTextfield(tf);
  // A static keyboard accepts both screen and physical keys while keyboardIsVisible stays false,
  // so that flag doesn't tell whether typing is possible. The caret goes onto the declared
  // container, here the board itself, and no zooming container is needed.
  manager->setupStaticKeyboard();
  EXPECT_FALSE(manager->keyboardIsVisible);
  ASSERT_TRUE(board->getChildByName("caret"));
  pressAll({"ç", "a"});
  stage->key('V', 'v');
  EXPECT_EQ(tf->text(), "çav");
}

TEST_F(KeyboardManagerTest, ALanguageWithoutALayoutTypesNothing) {
  build(full("polish"));
  EXPECT_TRUE(manager->keys().empty());
  // Physical characters are accepted only if the layout has them, so with no keys nothing gets
  // through, and Backspace on the empty text does no harm.
  stage->type("ab");
  stage->key(BACKSPACE, 8);
  EXPECT_EQ(field->text(), "");
}

TEST_F(KeyboardManagerTest, DisposedNothingRunsAndNothingIsHeard) {
  build(full("english"), true, true);
  manager->openKeyboard();
  press("a");
  manager->hideKeyboard();
  expectKeyboardStopped();
  // Hiding had left the hidden event due at 500. Advancing past that must not deliver it once the
  // keyboard has been stopped.
  advance(1000);
  EXPECT_EQ(count(KeyboardManager::KEYBOARD_HIDDEN_EVENT), 0);
  // The manager object can still be called after disposal, but neither opening it nor re-enabling
  // typing may bring its keys back to life.
  manager->openKeyboard();
  manager->changeText();
  key('B', 'b');
  press("c");
  EXPECT_EQ(field->text(), "a");
}

TEST_F(KeyboardManagerTest, DisposedAtAnyMomentNothingOfTheKeyboardRunsOn) {
  // Each entry brings the keyboard to a point where something is still pending or registered, such
  // as a tween, a timer or a listener. Advancing by 100 stops inside a 500 long rise; in the
  // hidden case it leaves the hidden event 400 away.
  const std::vector<std::pair<const char*, std::function<void(KeyboardManagerTest&)>>> moments = {
      {"built, closed", [](auto& t) { t.manager->createKeyboard(*t.keyboardBox, full("german"), FONT, true, true, true); }},
      {"rising", [](auto& t) {
         t.build(full("german"), true, true);
         t.advance(100);
       }},
      {"a key flashing", [](auto& t) {
         t.build(full("german"));
         t.press("ß");
         t.advance(100);
       }},
      {"CapsLock lighting up", [](auto& t) {
         t.build(full("german"));
         // The clock isn't advanced here, so the light is caught at the very start of its change.
         t.press("CapsLock");
       }},
      {"zooming toward the field", [](auto& t) {
         t.build(full("german"), true, true);
         t.manager->focusIn(*t.field);
       }},
      {"hidden, its event and the way home to come", [](auto& t) {
         t.build(full("german"), true, true);
         t.manager->hideKeyboard();
         t.advance(100);
       }},
      {"frozen", [](auto& t) {
         t.build(full("german"));
         t.manager->freezeKeyboard();
       }},
      {"a static keyboard typing", [](auto& t) {
         t.build(small("german"));
         t.manager->setupStaticKeyboard();
         t.type("ab");
       }},
      {"colouring a background", [](auto& t) {
         t.build(full("german"));
         auto* background = t.board->addChild(t.manager->drawInputBackground(300, 60, 10, true));
         t.manager->changeInputBackgroundColor(true, "x", "y", *background);
       }},
  };
  for (const auto& [moment, reach] : moments) {
    SCOPED_TRACE(moment);
    // Starts each moment from a new setup, so work left over from one can't hide or cause a
    // failure in the next.
    fresh();
    reach(*this);
    expectKeyboardStopped();
  }
}

}  // namespace
}  // namespace keyboard_test
