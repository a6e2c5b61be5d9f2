/*
 * Plays the writing section with the mouse, its on-screen keys and simulated physical keys, and
 * checks the layout, the editing and the marking. The cells share one keyboard, and
 * `currentQuestion` names the cell that receives the letters, so a test opens a cell, types, and
 * closes it with Enter before it opens the next. Opening and closing are animated, which is why
 * 300 ms pass after each before positions are read. Marking then compares the text of each cell
 * with its word.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/KeyboardEvent.h"
#include "platform/display/LiveWork.h"
#include "platform/text/TextField.h"
#include "platform/text/Unicode.h"
#include "test/GameMode.h"
#include "test/SectionFixture.h"
#include "test/SimulatedInputTextField.h"
#include "test/TestScreenWriting.h"
#include "test/WritingQuestion.h"
#include "test/WritingQuestionKeyboard.h"
#include "test/WritingQuestionKeyboardKey.h"

namespace {

using test_section::SECTION_HEIGHT;
using test_section::SECTION_WIDTH;
using test_section::SectionFixture;

const std::vector<std::string> FOUR = {"le chat", "le chien", "le lapin", "la souris"};

class WritingSection : public SectionFixture {
 protected:
  // The section is added to the stage and made active before input is counted, so `userInputs`
  // starts with what the test itself does.
  TestScreenWriting& build(const std::vector<std::string>& words = FOUR, const std::string& language = "french") {
    auto made = std::make_shared<TestScreenWriting>(SECTION_WIDTH, SECTION_HEIGHT, items(words), writingFormat(language),
                                                    keyboardFormat(language), keyBack(), language,
                                                    frame("backbutton_mc0000"), tick(), cross(),
                                                    correctionFormat(language));
    made->setX(250);
    made->setY(110);
    held = made;
    section = stage->add(made);
    section->setGameMode(GameMode::GAME_MODE_ACTIVE);
    countUserInput(*section);
    // The test hands every key of the stage to its writing section.
    stage->stage().on(platform::KeyboardEvent::KEY_DOWN, listening, [this](platform::Event& event) {
      // The listener is registered for KEY_DOWN alone, which is what makes the downcast valid. It
      // reads `section` at each key, so that pointer must be set before a test types.
      section->receiveKeyPressStage(static_cast<platform::KeyboardEvent&>(event));
    });
    return *section;
  }

  WritingQuestion& cell(int i) { return *section->writingQuestions[i]; }
  // Needs a state in which no other cell is open, because an open cell hides the rest and their
  // boxes could not be clicked.
  void open(int i) {
    click(*cell(i).inp);
    advance(300);
  }
  void pressKey(const std::string& letter) {
    for (auto* key : section->keyboard->allKeys)
      if (key->letter == letter) return pressAt(*key);
    // FAIL() returns from this helper only; the calling test runs on with the failure recorded.
    FAIL() << "no key " << letter;
  }
  void pressAt(const platform::DisplayObject& object) {
    // The point lies 5 units inside the top left corner, measured in the object's own scale, so it
    // also hits keys that were shrunk with the keyboard.
    const platform::Point at = object.localToGlobal({5, 5});
    stage->click(at.x, at.y);
  }
  // The text is split into code points, not bytes: an Arabic letter takes two bytes in UTF-8, and
  // no key carries half a letter.
  void typeOnKeys(const std::string& text) {
    for (const std::string& c : platform::Unicode::codePoints(text)) pressKey(c);
  }
  void mark() { section->setGameMode(GameMode::GAME_MODE_FEEDBACK); }
  // Absence becomes the text "(none)", so a test can compare right and wrong cells with a single
  // string check.
  static std::string correctionOf(WritingQuestion& question) {
    auto* label = dynamic_cast<platform::TextField*>(question.getChildByName("correction"));
    return label ? label->text() : "(none)";
  }

  TestScreenWriting* section = nullptr;
  // A second owner beside the stage. It keeps `section` valid after a test has taken the section
  // off the stage and dropped the returned pointer.
  std::shared_ptr<TestScreenWriting> held;
};

TEST_F(WritingSection, CellsStandInTwoColumnsAndAnOpenedCellMovesUpOverTheKeyboard) {
  build();
  ASSERT_EQ(section->writingQuestions.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const platform::Rectangle home = cell(i).originalDimensions;
    // The remainder picks the column and the quotient the row: cell 3 is at home at (520, 330).
    EXPECT_DOUBLE_EQ(home.x, (i % 2) * 520.0);
    EXPECT_DOUBLE_EQ(home.y, (i / 2) * 330.0);
    EXPECT_DOUBLE_EQ(home.width, 520);
    EXPECT_DOUBLE_EQ(home.height, 330);
    EXPECT_DOUBLE_EQ(cell(i).inp->y(), 232);
    EXPECT_DOUBLE_EQ(cell(i).inp->myWidth, 470);
    EXPECT_FALSE(cell(i).closeButton->visible());
  }
  // Parked out of sight until the first opening.
  EXPECT_DOUBLE_EQ(section->keyboard->y(), 660);
  EXPECT_DOUBLE_EQ(section->keyboard->height(), 0);
  EXPECT_LE(section->keyboard->width(), 1040 - 60);

  open(3);
  EXPECT_EQ(section->currentQuestion, &cell(3));
  EXPECT_TRUE(cell(3).getOn());
  EXPECT_TRUE(cell(3).inp->on);
  EXPECT_TRUE(cell(3).closeButton->visible());
  // Centred in the panel of two columns: (1040 - 520) / 2 = 260.
  EXPECT_DOUBLE_EQ(cell(3).x(), 260);
  EXPECT_DOUBLE_EQ(cell(3).y(), 10);
  EXPECT_NEAR(cell(3).scaleX(), 1, 1e-9);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(cell(i).visible()) << i;
  EXPECT_DOUBLE_EQ(section->keyboard->y(), 330);
  // Placed at 330 and 330 high, the keyboard fills the lower half of the panel down to 660.
  EXPECT_NEAR(section->keyboard->height(), 330, 1e-6);
  snapshot("writing_open_french");

  // Enter puts everything back and sends the keyboard away.
  key(13);
  advance(300);
  EXPECT_EQ(section->currentQuestion, nullptr);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(cell(i).visible()) << i;
    EXPECT_DOUBLE_EQ(cell(i).alpha(), 1) << i;
    EXPECT_FALSE(cell(i).getOn()) << i;
  }
  EXPECT_DOUBLE_EQ(cell(3).x(), 520);
  EXPECT_DOUBLE_EQ(cell(3).y(), 330);
  EXPECT_FALSE(cell(3).closeButton->visible());
  // After a closing the keyboard rests 150 px lower than the 660 where it waited at first.
  EXPECT_DOUBLE_EQ(section->keyboard->y(), 660 + 150);
}

TEST_F(WritingSection, TypingOnTheKeysAndOnThePhysicalKeyboardEditsTheOpenCellOnly) {
  build();
  // Nothing open: keys change nothing and send nothing.
  type("le");
  key(8);
  EXPECT_EQ(userInputs, 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(cell(i).text, "") << i;

  open(0);
  typeOnKeys("le");
  EXPECT_EQ(userInputs, 2);
  type(" chaz");
  key(8);
  key(46);
  // Arrows, Tab, Escape, a function key, shift, control and "[" add nothing but count as input.
  for (std::uint32_t silent : {37u, 9u, 27u, 112u, 16u, 17u, 219u}) key(silent, silent == 9 ? 9 : 0);
  // " chaz" makes "le chaz"; codes 8 and 46 then each take one letter off the end, leaving "le
  // ch".
  EXPECT_EQ(cell(0).text, "le ch");
  // Two on-screen keys, five typed characters, the two deletions and the seven keys without a
  // letter: 16 in all. Input is thus counted per key, whether or not the text changes.
  EXPECT_EQ(userInputs, 2 + 5 + 2 + 7);
  typeOnKeys("at");
  EXPECT_EQ(cell(0).text, "le chat");
  // "del" edits without counting as input.
  const int before = userInputs;
  pressAt(*section->keyboard->deleteKey);
  EXPECT_EQ(cell(0).text, "le cha");
  EXPECT_EQ(userInputs, before);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(cell(i).text, "") << i;
}

TEST_F(WritingSection, ABoxTakesTheWordsLengthAndFiveMore) {
  build({"chat", "rat", "chien", "lapin"});
  open(1);
  type("abcdefghijk");
  // The word of cell 1 is "rat", so the limit is 3 + 5 = 8 and the last three of the eleven
  // letters are dropped.
  EXPECT_EQ(cell(1).text, "abcdefgh");
}

TEST_F(WritingSection, MarkingComparesEachBoxWithItsWordExactly) {
  build();
  // Typed text per cell, and whether it is right: case and a trailing blank count.
  const std::vector<std::pair<std::string, bool>> answers = {
      {"le chat", true}, {"Le chien", false}, {"le lapin ", false}, {"", false}};
  for (int i = 0; i < 4; ++i) {
    open(i);
    type(answers[i].first);
    // Enter closes the cell, which brings the others back into view for the next open().
    key(13);
    advance(300);
  }
  mark();
  EXPECT_DOUBLE_EQ(section->score, 25);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const bool right = answers[i].second;
    EXPECT_EQ(cell(i).inp->frm.color, right ? 0x009900u : 0x990000u);
    EXPECT_NE(cell(i).getChildByName(right ? "tick" : "cross"), nullptr);
    EXPECT_EQ(correctionOf(cell(i)), right ? "(none)" : FOUR[i]);
  }
  // The correction ends 8 px short of the cell's right edge, 40 px above its bottom.
  auto* label = cell(1).getChildByName("correction");
  EXPECT_NEAR(label->x() + label->width(), 520 - 8, 1e-6);
  EXPECT_DOUBLE_EQ(label->y(), 330 - 40);
  auto* mark = cell(0).getChildByName("tick");
  EXPECT_NEAR(mark->width(), 140 * 0.6, 1e-6);
  // The tick is 105 * 0.6 = 63 px high and ends 43 px above the cell's bottom, so its y is 330 -
  // 63 - 43 = 224.
  EXPECT_NEAR(mark->y(), 330 - 105 * 0.6 - 43, 1e-6);
  snapshot("writing_marked_french");

  // After marking a box opens nothing.
  click(*cell(0).inp);
  advance(300);
  EXPECT_EQ(section->currentQuestion, nullptr);
  EXPECT_FALSE(cell(0).closeButton->visible());
}

TEST_F(WritingSection, ACellOpenAtMarkingStaysOpenTakesNoKeysAndClosesWithItsButton) {
  build();
  open(2);
  type("le lapin");
  mark();
  // The text counts as it stands at marking; the cell need not have been closed with Enter first.
  EXPECT_DOUBLE_EQ(section->score, 25);
  EXPECT_EQ(section->currentQuestion, &cell(2));
  EXPECT_TRUE(cell(2).closeButton->visible());
  EXPECT_NE(cell(2).getChildByName("tick"), nullptr);
  const int before = userInputs;
  type("x");
  key(8);
  typeOnKeys("y");
  key(13);
  EXPECT_EQ(cell(2).text, "le lapin");
  // Once marked, physical and on-screen keys neither edit nor count, and Enter no longer closes
  // the cell. The close button is the way out that remains.
  EXPECT_EQ(userInputs, before);
  EXPECT_EQ(section->currentQuestion, &cell(2));

  pressAt(*cell(2).closeButton);
  advance(300);
  EXPECT_EQ(section->currentQuestion, nullptr);
  EXPECT_DOUBLE_EQ(cell(2).x(), 0);
  EXPECT_DOUBLE_EQ(cell(2).y(), 330);
  EXPECT_DOUBLE_EQ(section->keyboard->y(), 810);
}

TEST_F(WritingSection, ArabicBoxesRunRightToLeftAndMarkTheWordAsTyped) {
  useLanguage("arabic");
  build({"قطة", "كلب", "أرنب", "فأر"}, "arabic");
  EXPECT_TRUE(cell(0).inp->rightToLeft);
  open(0);
  // The letters are pressed in reading order, the first letter of the word first, although the box
  // shows them from right to left.
  typeOnKeys("قطة");
  key(13);
  advance(300);
  mark();
  EXPECT_DOUBLE_EQ(section->score, 25);
  EXPECT_EQ(correctionOf(cell(1)), "كلب");
  snapshot("writing_marked_arabic");
}

TEST_F(WritingSection, InsideTheApplicationArabicIsMarkedInTheShapedFormTheBoxShows) {
  useLanguage("arabic", true);
  build({"قطة", "كلب", "أرنب", "فأر"}, "arabic");
  EXPECT_GT(app.shaped(), 0);
  open(0);
  typeOnKeys("قطة");
  key(13);
  advance(300);
  open(1);
  typeOnKeys("كل");
  key(13);
  advance(300);
  mark();
  // Both sides are compared with each other and not with the literal word, since inside the
  // application the box and the expected answer hold the shaped form. Cell 1 received two of its
  // three letters and must stay wrong.
  EXPECT_EQ(cell(0).text, cell(0).correctAnswer);
  EXPECT_DOUBLE_EQ(section->score, 25);
  EXPECT_NE(cell(0).getChildByName("tick"), nullptr);
  EXPECT_NE(cell(1).getChildByName("cross"), nullptr);
}

TEST_F(WritingSection, WithoutAClosePictureTheButtonIsARedSquare) {
  auto made = std::make_shared<WritingQuestion>("chat", nullptr, 520, 330, writingFormat());
  EXPECT_DOUBLE_EQ(made->closeButton->width(), 50);
  EXPECT_DOUBLE_EQ(made->closeButton->height(), 50);
  EXPECT_EQ(made->correctAnswer, "chat");
  // Four letters and five more.
  EXPECT_EQ(made->inp->maxChars, 9);
}

TEST_F(WritingSection, LeavingTheStageMidMoveLeavesNothingRunning) {
  build();
  click(*cell(1).inp);
  // Shorter than the 300 ms that open() waits, so the section is removed while the cell and the
  // keyboard are on their way.
  advance(100);
  stage->stage().removeChild(section);
  EXPECT_TRUE(platform::liveWorkOf(*section).empty());
}

}  // namespace
