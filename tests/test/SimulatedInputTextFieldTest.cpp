/*
 * Drives a SimulatedInputTextField on the fixture's stage and checks its text, fitted size,
 * position, colour and blinking caret. Most tests call make first, then type through typeEach,
 * then move the clock with advance before reading the field's members. The helpers act on the
 * field made last, so make has to come before typeEach or shown. Tests that depend on the language
 * set it before they make the field, and the base fixture puts the settings back afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/LiveWork.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "platform/text/Unicode.h"
#include "test/SectionFixture.h"
#include "test/SimulatedInputTextField.h"

namespace {

using test_section::SectionFixture;

// The writing cell's box: the cell width less 50 by 55, in the writing format.
constexpr double BOX_WIDTH = 470, BOX_HEIGHT = 55;

class DrawnField : public SectionFixture {
 protected:
  // Puts a new holder at (100, 100) and points holder and field at the new pair; an earlier holder
  // stays on the stage unless the test removes it. A size of 0 keeps the writing format's 32 pt,
  // while 24, say, replaces it.
  SimulatedInputTextField& make(bool rightToLeft = false, const std::string& language = "english", int size = 0) {
    holder = stage->add(std::make_shared<platform::Sprite>());
    holder->setX(100);
    holder->setY(100);
    platform::TextFormat format = writingFormat(language);
    if (size > 0) format.size = size;
    field = holder->addChild(
        std::make_shared<SimulatedInputTextField>(BOX_WIDTH, BOX_HEIGHT, format, 0x999999, rightToLeft));
    return *field;
  }
  // Splits by code point, not by byte, so that "é", two bytes in UTF-8, reaches the field as one
  // character.
  void typeEach(const std::string& text) {
    for (const std::string& c : platform::Unicode::codePoints(text)) field->addCharacter(c);
  }
  platform::TextField& shown() const { return *field->textField; }
  // The caret shows again 500 ms after the last edit.
  void waitForCaret() { advance(510); }

  // Both are plain pointers that own nothing: once the holder is taken off the stage, they are
  // good only while something else keeps it alive.
  platform::Sprite* holder = nullptr;
  SimulatedInputTextField* field = nullptr;
};

TEST_F(DrawnField, ANewFieldShowsOnlyItsBoxThenItsCaretBlinksAtTheMiddle) {
  make();
  EXPECT_EQ(field->text, "");
  EXPECT_EQ(field->maxChars, 100);
  EXPECT_FALSE(field->on);
  EXPECT_FALSE(shown().visible());
  EXPECT_FALSE(field->caret->visible());
  field->setOn();
  // The checks stand 10 ms either side of the half second: hidden at 490 ms, shown at 510. The
  // later steps land at 1010 ms (hidden) and 1510 ms (shown), each just past a blink.
  advance(490);
  EXPECT_FALSE(field->caret->visible());
  advance(20);
  EXPECT_TRUE(field->caret->visible());
  // With no text the caret stands at 470 / 2 = 235.
  EXPECT_DOUBLE_EQ(field->caret->x(), BOX_WIDTH / 2);
  EXPECT_DOUBLE_EQ(field->caret->y(), 5);
  EXPECT_NEAR(field->caret->height(), field->getLineHeight(), 0.01);
  advance(500);
  EXPECT_FALSE(field->caret->visible());
  advance(500);
  EXPECT_TRUE(field->caret->visible());
}

TEST_F(DrawnField, AFieldThatIsOffNeverShowsItsCaret) {
  make();
  typeEach("chat");
  advance(2000);
  EXPECT_FALSE(field->caret->visible());
}

TEST_F(DrawnField, EveryEditHidesTheCaretUntilHalfASecondAfterIt) {
  make();
  field->setOn();
  typeEach("ch");
  // Each pause is shorter than the 500 ms wait, yet together they last 1600 ms. The caret stays
  // hidden only if every edit starts the wait again.
  for (int i = 0; i < 4; ++i) {
    advance(400);
    EXPECT_FALSE(field->caret->visible());
    field->addCharacter("a");
  }
  waitForCaret();
  EXPECT_TRUE(field->caret->visible());
  field->backSpace();
  EXPECT_FALSE(field->caret->visible());
}

TEST_F(DrawnField, TheTextIsCentredAndTheCaretStandsAfterIt) {
  make();
  field->setOn();
  typeEach("chat");
  waitForCaret();
  const double width = shown().textWidth();
  EXPECT_EQ(field->text, "chat");
  EXPECT_EQ(field->_curr_string, "chat");
  EXPECT_TRUE(shown().visible());
  EXPECT_NEAR(shown().width(), width + 5, 0.01);
  EXPECT_NEAR(shown().height(), shown().textHeight() * 1.35, 0.01);
  // The text is centred by its own width, not by the field's, which is 5 px more. For a text 100
  // px wide, x is (470 - 100) / 2 = 185, the field is 105 wide and the caret stands at 290.
  EXPECT_NEAR(shown().x(), (BOX_WIDTH - width) / 2, 0.01);
  EXPECT_NEAR(shown().y(), (BOX_HEIGHT - shown().textHeight()) / 2, 0.01);
  EXPECT_NEAR(field->caret->x(), shown().x() + shown().width(), 0.01);
  EXPECT_NEAR(field->caret->y(), shown().y(), 0.01);
  EXPECT_NEAR(field->caret->height(), shown().height(), 0.01);
}

// Trailing spaces are not measured: each moves the caret 5 px on; a space between words does not.
TEST_F(DrawnField, EachTrailingSpaceMovesTheCaretFivePixels) {
  struct Case {
    std::string typed;
    double fieldWidth;  // 0: the measured text's width + 5
    int trailing;
  };
  // An "i" in 24 pt is under 10 px wide: its field is the narrow text's 30.
  const std::vector<Case> cases = {{"i", 30, 0}, {"i ", 30, 1}, {"i   ", 30, 3}, {"le chat", 0, 0}, {"le chat  ", 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.typed + "\"");
    make(false, "english", 24);
    field->setOn();
    typeEach(c.typed);
    waitForCaret();
    ASSERT_TRUE(field->caret->visible());
    platform::TextField measure;
    measure.setDefaultTextFormat(shown().defaultTextFormat());
    // Cuts the trailing spaces off before measuring: in "le chat  " the last other character is at
    // index 6, so 7 characters are kept.
    measure.setText(c.typed.substr(0, c.typed.find_last_not_of(' ') + 1));
    const double expectedWidth = c.fieldWidth > 0 ? c.fieldWidth : measure.textWidth() + 5;
    EXPECT_NEAR(shown().width(), expectedWidth, 0.01);
    // For "i   " the caret stands 30 + 5 * 3 = 45 px right of the field's left edge.
    EXPECT_NEAR(field->caret->x(), shown().x() + expectedWidth + 5 * c.trailing, 0.01);
    stage->stage().removeChild(holder);
  }
}

TEST_F(DrawnField, AWideTextShrinksOnePointAtATimeDownToFour) {
  make();
  // The two texts come to 45 + 200 = 245 characters, more than the default limit of 100, which
  // would drop the rest.
  field->maxChars = 400;
  typeEach("un hippopotame extraordinairement gigantesque");
  const double fitted = *shown().defaultTextFormat().size;
  EXPECT_LT(fitted, 32);
  EXPECT_GT(fitted, 4);
  EXPECT_LT(shown().textWidth(), BOX_WIDTH);
  // One point more would not fit.
  platform::TextField larger;
  platform::TextFormat format = shown().defaultTextFormat();
  format.size = fitted + 1;
  larger.setDefaultTextFormat(format);
  larger.setText(field->text);
  EXPECT_GE(larger.textWidth(), BOX_WIDTH);

  typeEach(std::string(200, 'w'));
  // Four points is the floor: the size stops there even though the text is still wider than the
  // box.
  EXPECT_EQ(shown().defaultTextFormat().size, 4);
  EXPECT_GE(shown().textWidth(), BOX_WIDTH);
  // Deleting fits again from the starting size.
  for (int i = 0; i < 240; ++i) field->backSpace();
  // 245 characters less 240 deletions leave the first five.
  EXPECT_EQ(field->text, "un hi");
  EXPECT_EQ(shown().defaultTextFormat().size, 32);
}

TEST_F(DrawnField, ACharacterBeyondTheLimitIsDroppedSilently) {
  make();
  field->maxChars = 8;
  typeEach("éléphants");
  EXPECT_EQ(field->text, "éléphant");
  // The refused "s" is not kept in the typed string either, so the next deletion takes the "t" and
  // not an unseen letter.
  EXPECT_EQ(field->_curr_string, "éléphant");
  field->backSpace();
  EXPECT_EQ(field->text, "éléphan");
  field->backSpace();
  field->backSpace();
  EXPECT_EQ(field->text, "éléph");
}

TEST_F(DrawnField, DeletingFromAnEmptyFieldChangesNothing) {
  make();
  field->backSpace();
  EXPECT_EQ(field->text, "");
  EXPECT_EQ(field->_curr_string, "");
  EXPECT_FALSE(shown().visible());
}

TEST_F(DrawnField, ARightToLeftFieldKeepsItsCaretAtTheLeftEndOfTheText) {
  make(true, "arabic");
  field->setOn();
  // The field is not emptied between passes, so the checks see no letters, then one, then four.
  for (const std::string& typed : {"", "\u0642", "\u0642\u0637\u0629"}) {
    SCOPED_TRACE(typed);
    typeEach(typed);
    waitForCaret();
    ASSERT_TRUE(field->caret->visible());
    EXPECT_DOUBLE_EQ(field->caret->x(), shown().x());
  }
  EXPECT_LT(shown().x(), BOX_WIDTH / 2);
  // A trailing space stands at the left end of right-to-left text: the field still holds it all.
  field->addCharacter(" ");
  EXPECT_GE(shown().width(), shown().textWidth() + 4);
}

TEST_F(DrawnField, AColourHoldsForLaterTextAndOnlyForThisField) {
  const platform::TextFormat callers = writingFormat();
  SimulatedInputTextField first(BOX_WIDTH, BOX_HEIGHT, callers);
  for (const std::string& c : platform::Unicode::codePoints("le chat")) first.addCharacter(c);
  first.setTextColour(0x009900);
  EXPECT_EQ(first.textField->getTextFormat().color, 0x009900u);
  first.addCharacter("s");
  EXPECT_EQ(first.textField->getTextFormat().color, 0x009900u);
  // The long run forces a smaller size on the first field. A format shared with the caller or the
  // second field would then no longer read 32 below.
  for (int i = 0; i < 60; ++i) first.addCharacter("w");
  SimulatedInputTextField second(BOX_WIDTH, BOX_HEIGHT, callers);
  second.addCharacter("a");
  EXPECT_EQ(second.textField->getTextFormat().color, 0x000000u);
  EXPECT_EQ(second.textField->getTextFormat().size, 32);
  EXPECT_EQ(callers.color, 0x000000u);
  EXPECT_EQ(callers.size, 32);
}

// Inside the application the app shapes what was typed after every edit, and the limit counts the
// shaped text: the shaper drops the vowel mark, so the mark takes no place of its own.
TEST_F(DrawnField, ArabicInsideTheApplicationIsShapedAfterEveryEdit) {
  useLanguage("arabic", true);
  make(true, "arabic");
  field->maxChars = 3;
  // Counted from here, so that only the shaping caused by typing is compared.
  const int before = app.shaped();
  typeEach("\u0633\u064E\u0644\u0627\u0645");  // sīn, fatha, lām, alif, mīm
  // Five characters are typed but four are shaped: after the alif the shaped text has three
  // letters, which is the limit, so the mīm is refused before it reaches the shaper.
  EXPECT_EQ(app.shaped() - before, 4);
  EXPECT_EQ(app.texts.back(), "\u0633\u064E\u0644\u0627");
  EXPECT_EQ(field->_curr_string, "\u0633\u064E\u0644\u0627");
  EXPECT_EQ(field->text, "\u0633\u0644\u0627");
  EXPECT_EQ(shown().text(), field->text);
  // Deleting takes the last typed character away and shapes the rest again.
  field->backSpace();
  // Deletion works on the typed string, which still holds the vowel mark, and not on the shorter
  // shaped text.
  EXPECT_EQ(field->_curr_string, "\u0633\u064E\u0644");
  EXPECT_EQ(app.texts.back(), "\u0633\u064E\u0644");
  EXPECT_EQ(field->text, "\u0633\u0644");
}

TEST_F(DrawnField, OutsideTheApplicationArabicIsShownAsTyped) {
  useLanguage("arabic", false);
  make(true, "arabic");
  typeEach("\u0633\u064E\u0644");
  // With no application object the mark stays in the text, so it holds three characters where the
  // shaped one would hold two.
  EXPECT_EQ(field->text, "\u0633\u064E\u0644");
  EXPECT_EQ(app.shaped(), 0);
}

TEST_F(DrawnField, TheBlinkStopsWhenTheFieldLeavesTheStageAndGoesOnWhenItComesBack) {
  make();
  field->setOn();
  typeEach("chat");
  waitForCaret();
  // The returned pointer keeps the holder and its field alive while they are off the stage; the
  // checks below still read them through the plain pointers.
  const auto removed = stage->stage().removeChild(holder);
  EXPECT_EQ(platform::liveWorkOf(*removed), std::vector<std::string>{});
  EXPECT_FALSE(field->caret->visible());
  advance(2000);
  EXPECT_FALSE(field->caret->visible());
  // No setOn and no edit follows: the field remembers that it is on, and the caret returns after
  // the usual wait.
  stage->add(removed);
  waitForCaret();
  EXPECT_TRUE(field->caret->visible());
}

TEST_F(DrawnField, PictureOfAnArabicField) {
  useLanguage("arabic", true);
  make(true, "arabic");
  // make would replace field, so the second field is added by hand to the same holder, 100 px
  // lower, and typed into with its own loop.
  auto* english = holder->addChild(std::make_shared<SimulatedInputTextField>(BOX_WIDTH, BOX_HEIGHT, writingFormat()));
  english->setY(100);
  field->setOn();
  english->setOn();
  typeEach("\u0627\u0644\u0642\u0637\u0629 ");
  for (const std::string& c : platform::Unicode::codePoints("le chat ")) english->addCharacter(c);
  waitForCaret();
  EXPECT_TRUE(field->caret->visible());
  EXPECT_GT(inkedPixels(shown()), 100);
  snapshot("test_drawn_field_arabic");
}

}  // namespace
