/*
 * Clicks through the reading section on a test stage and checks where its word lists stand, how
 * they open, choose and close, and what marking shows. build() puts a section on the stage in
 * active mode and leaves it in `section`; the click helpers then turn a list's own units into
 * stage points, so they need a list that is on the stage. Tests step time with advance(), and 300
 * ms outlasts the opening of a list, so settled values are read after it. The Arabic test makes
 * its section directly and never shows it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/LiveWork.h"
#include "platform/text/TextField.h"
#include "test/CustomComboBox.h"
#include "test/GameMode.h"
#include "test/SectionFixture.h"
#include "test/TestScreenReading.h"

namespace {

using test_section::SECTION_HEIGHT;
using test_section::SECTION_WIDTH;
using test_section::SectionFixture;

const std::vector<std::string> FOUR = {"le chat", "le chien", "le lapin", "la souris"};

class ReadingSection : public SectionFixture {
 protected:
  // The section stands at (250, 110), so its coordinates differ from the stage's and a point must
  // go through localToGlobal before it is clicked. The input counter is attached last, after the
  // switch to active mode, so nothing sent during the set-up is counted.
  TestScreenReading& build(const std::vector<std::string>& words = FOUR, const std::string& language = "french",
                           int pictureSide = 150) {
    auto made = std::make_shared<TestScreenReading>(SECTION_WIDTH, SECTION_HEIGHT, items(words, pictureSide),
                                                    comboFormat(language), tick(), cross(),
                                                    correctionFormat(language), language);
    made->setX(250);
    made->setY(110);
    section = stage->add(made);
    section->setGameMode(GameMode::GAME_MODE_ACTIVE);
    countUserInput(*section);
    return *section;
  }

  // A click on the middle of the row lying at `rowY` in the list's own units (0: the slot).
  void clickAt(const CustomComboBox& list, double rowY) {
    // Half a row is added to hit the row's middle, away from the border with its neighbours: with
    // rows 30 high, rowY = 60 gives a click at 75.
    const platform::Point at = list.localToGlobal({list.itemWidth / 2, rowY + list.getHeight() / 2});
    stage->click(at.x, at.y);
  }
  void clickSlot(const CustomComboBox& list) { clickAt(list, 0); }
  // The entry's row of an open list, where it lies now.
  void clickEntry(const CustomComboBox& list, int entry) {
    // The block of rows shifts with the choice, so its current y has to be added. With the block
    // at -2 rows, entry 2 lies at 0, on the slot, and entry 0 two rows above it.
    clickAt(list, list.itemsBlock->y() + entry * list.getHeight());
  }
  // The word must be in the list: for one that is not, the result is myItems.size(), an index past
  // the last entry.
  static int entryOf(const CustomComboBox& list, const std::string& word) {
    const auto found = std::find(list.myItems.begin(), list.myItems.end(), word);
    return static_cast<int>(found - list.myItems.begin());
  }
  // Rows in view: the mask's extent in the list's units.
  static double viewHeight(const CustomComboBox& list) { return list.itemsBlockMask->height(); }

  // Not an owner. The shared pointer made in build() ends with that call and the stage keeps the
  // section alive, so a test that removes the section must hold on to what removeChild returns.
  TestScreenReading* section = nullptr;
};

TEST_F(ReadingSection, EachPictureHasAListOfAllWordsUnderItInOneShuffledOrder) {
  build();
  ASSERT_EQ(section->allComboBoxes.size(), 4u);
  const std::vector<std::string> order = section->allComboBoxes[0]->myItems;
  ASSERT_EQ(order.size(), 5u);
  EXPECT_EQ(order[0], "");
  // The first entry is the blank one, so the comparison starts after it. The size check above
  // guarantees four words here, as many as are read from FOUR.
  EXPECT_TRUE(std::is_permutation(order.begin() + 1, order.end(), FOUR.begin()));
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    CustomComboBox& list = *section->allComboBoxes[i];
    EXPECT_EQ(list.myItems, order);
    EXPECT_EQ(list.correctAnswer, FOUR[i]);
    EXPECT_EQ(list.selectedIndex, 0u);
    EXPECT_FALSE(list.listOpen);
    EXPECT_EQ(list.backgroundColourForText, 0xEEEEEEu);
    // Cells of 520 by 330: the picture centred on the cell's middle at the cell's top (row top
    // + 20), the list centred under it, 205 lower; the lower row opens upwards.
    const double middle = (i % 2) * 520 + 260, top = (i / 2) * 330 + 20;
    // The bounds are asked for in the section's units, so they compare directly with the cell
    // grid. For i = 3 the middle is 520 + 260 = 780 and the top 330 + 20 = 350.
    const platform::Rectangle picture = section->myVocabItems[i]->image->getBounds(section);
    EXPECT_DOUBLE_EQ(picture.x + picture.width / 2, middle);
    EXPECT_DOUBLE_EQ(picture.y, top);
    // The list's position is relative to its cell, so the cell's offset is added to reach section
    // units.
    EXPECT_NEAR(list.parent()->x() + list.x() + list.width() / 2, middle, 0.01);
    EXPECT_DOUBLE_EQ(list.parent()->y() + list.y(), top + 205);
    EXPECT_EQ(list.openComboDown, i < 2);
  }
}

TEST_F(ReadingSection, AListShowsOneRowUntilOpenedAndGrowsOverAQuarterSecond) {
  build();
  CustomComboBox& list = *section->allComboBoxes[0];
  const double row = list.getHeight();
  EXPECT_DOUBLE_EQ(viewHeight(list), row);
  clickSlot(list);
  EXPECT_TRUE(list.listOpen);
  EXPECT_EQ(userInputs, 1);
  // The open list's cell lies above the other cells.
  EXPECT_EQ(section->getChildIndex(list.parent()), section->numChildren() - 1);
  advance(100);
  EXPECT_GT(viewHeight(list), row);
  EXPECT_LT(viewHeight(list), 5 * row);
  advance(200);
  // Five rows are the blank entry and the four words.
  EXPECT_NEAR(viewHeight(list), 5 * row, 0.01);

  const int entry = entryOf(list, "le chat");
  clickEntry(list, entry);
  EXPECT_FALSE(list.listOpen);
  EXPECT_EQ(list.getSelectedItem(), "le chat");
  // The block jumps at once so that the chosen row lies in the slot, at y = 0: entry 3 puts it at
  // -3 rows. Only the mask takes time to shrink around that row, as the next checks show.
  EXPECT_EQ(list.itemsBlock->y(), -entry * row);
  advance(80);
  EXPECT_GT(viewHeight(list), row);
  advance(100);
  EXPECT_NEAR(viewHeight(list), row, 0.01);
  EXPECT_NEAR(list.itemsBlockMask->y(), 0, 0.01);
  // Still 1: opening the list counted as input, choosing from it did not.
  EXPECT_EQ(userInputs, 1);
}

TEST_F(ReadingSection, ALowerRowListOpensUpwardsFromItsLastEntry) {
  build();
  CustomComboBox& list = *section->allComboBoxes[2];
  const double row = list.getHeight();
  clickSlot(list);
  // Of the five entries the last has index 4, so lifting the block by four rows brings that entry
  // level with the slot and leaves the others above it.
  EXPECT_EQ(list.itemsBlock->y(), -4 * row);
  advance(300);
  EXPECT_NEAR(list.itemsBlockMask->y(), -4 * row, 0.01);
  EXPECT_NEAR(viewHeight(list), 5 * row, 0.01);
  // Closing on the slot's row chooses the last entry.
  clickSlot(list);
  EXPECT_EQ(list.selectedIndex, 4u);
  EXPECT_EQ(list.getSelectedItem(), list.myItems.back());
}

TEST_F(ReadingSection, TheArrowClosesOnTheRowLevelWithThePointer) {
  build();
  CustomComboBox& list = *section->allComboBoxes[1];
  const double row = list.getHeight();
  clickSlot(list);
  advance(300);
  clickEntry(list, 2);
  // The positions clicked from here on follow from this choice, so the test stops if it is not 2.
  ASSERT_EQ(list.selectedIndex, 2u);
  // Open around the chosen row: the middle of the arrow is level with the slot, keeping the choice.
  clickSlot(list);
  advance(300);
  EXPECT_EQ(list.itemsBlock->y(), -2 * row);
  const platform::Point arrow = stage->centerOf(*list.myDropdownHolder);
  stage->click(arrow.x, arrow.y);
  EXPECT_FALSE(list.listOpen);
  EXPECT_EQ(list.selectedIndex, 2u);
  // The arrow reaches 2 px above the slot: a click there on the open list chooses the row above.
  clickSlot(list);
  advance(300);
  // With the block at -2 rows, row 1 covers the stretch from one row above the slot down to 0. A
  // click at y = -1 therefore falls in row 1, although it hits the arrow.
  const platform::Point above = list.localToGlobal({list.myDropdownHolder->x() + 10, -1});
  stage->click(above.x, above.y);
  EXPECT_EQ(list.selectedIndex, 1u);
}

TEST_F(ReadingSection, OpeningAListClosesTheOtherAndAPressOnThePanelClosesAll) {
  build();
  CustomComboBox& first = *section->allComboBoxes[0];
  CustomComboBox& second = *section->allComboBoxes[1];
  clickSlot(first);
  advance(300);
  clickSlot(second);
  // There is no advance() between the click and these checks: a list closed by the opening of
  // another one is back to one row immediately and keeps its old choice, here the blank entry.
  EXPECT_FALSE(first.listOpen);
  EXPECT_EQ(first.selectedIndex, 0u);
  EXPECT_NEAR(viewHeight(first), first.getHeight(), 0.01);
  EXPECT_TRUE(second.listOpen);
  EXPECT_EQ(userInputs, 2);
  // A press on the panel between the cells.
  const platform::Point panel = section->localToGlobal({520, 320});
  // The point lies on the seam between the two columns and 10 px above the lower row of cells,
  // which starts at 330.
  stage->click(panel.x, panel.y);
  EXPECT_FALSE(second.listOpen);
  EXPECT_NEAR(viewHeight(second), second.getHeight(), 0.01);
  EXPECT_EQ(second.selectedIndex, 0u);
}

TEST_F(ReadingSection, TakenOffTheStageWhileAListMovesNothingRunsOn) {
  // The first pass leaves the stage while the list is still opening, the second just after a click
  // has started to close the fully open list.
  for (double at : {100.0, 400.0}) {
    SCOPED_TRACE(at);
    build();
    CustomComboBox& list = *section->allComboBoxes[0];
    clickSlot(list);
    advance(at);
    // Closing on a row, then off the stage at once.
    if (at > 300) clickEntry(list, 1);
    // Holding the returned pointer keeps the section, and with it `list`, alive for the checks
    // below.
    const auto removed = stage->stage().removeChild(section);
    EXPECT_EQ(platform::liveWorkOf(*removed), std::vector<std::string>{});
    // Removal ends the movement at its goal instead of freezing it halfway: five rows for the list
    // that was opening, one row for the list that was closing.
    EXPECT_NEAR(viewHeight(list), at > 300 ? list.getHeight() : 5 * list.getHeight(), 0.01);
  }
}

TEST_F(ReadingSection, AListOfLongWordsIsScaledDownUntilItFitsItsCell) {
  build({"un hippopotame extraordinairement gigantesque", "b", "c", "d"});
  // Each list offers all the words, so the long one shrinks all four lists and not just its own.
  for (CustomComboBox* list : section->allComboBoxes) {
    EXPECT_LE(list->width(), 520 - 20);
    // The quotient is the list's unscaled width, so the width may fall short of the limit by less
    // than 0.02 of scale. An unscaled width of 800 must end above 484 and at most at 500.
    EXPECT_GT(list->width(), 520 - 20 - 0.02 * list->width() / list->scaleX());
    EXPECT_LT(list->scaleX(), 1);
    EXPECT_DOUBLE_EQ(list->scaleX(), list->scaleY());
  }
}

TEST_F(ReadingSection, ArabicListsAreHalfAsLargeAgainWithoutChangingTheGivenFormat) {
  useLanguage("arabic", true);
  const platform::TextFormat given = comboFormat("arabic");
  TestScreenReading arabic(SECTION_WIDTH, SECTION_HEIGHT, items({"قطة", "كلب", "أرنب", "فأر"}), given, tick(), cross(),
                           correctionFormat("arabic"), "arabic");
  EXPECT_EQ(arabic.comboFrm.size, 42);
  // 28 * 1.5 = 42 applies to the section's own format; the caller's stays at 28, so it can be used
  // again elsewhere.
  EXPECT_EQ(given.size, 28);
  EXPECT_EQ(arabic.allComboBoxes[0]->myTextFormat.size, 42);
  // Inside the application the rows show the app's shaping; the choice reads back as given.
  EXPECT_GE(app.shaped(), 5);
  EXPECT_EQ(arabic.allComboBoxes[0]->myItems[1], arabic.allComboBoxes[1]->myItems[1]);
}

TEST_F(ReadingSection, MarkingColoursEachChoiceAndWritesTheRightWordUnderAWrongList) {
  build();
  auto& lists = section->allComboBoxes;
  // The first right, the second wrong, the third and fourth never opened.
  clickSlot(*lists[0]);
  advance(300);
  clickEntry(*lists[0], entryOf(*lists[0], FOUR[0]));
  clickSlot(*lists[1]);
  advance(300);
  clickEntry(*lists[1], entryOf(*lists[1], FOUR[3]));
  advance(300);
  section->setGameMode(GameMode::GAME_MODE_FEEDBACK);
  // One right out of four gives 25. Lists left on the blank entry count as wrong, just like a
  // wrong word.
  EXPECT_DOUBLE_EQ(section->score, 25);
  EXPECT_TRUE(trace.has("TestScreenReading: 1 correct"));

  struct Expected {
    bool right;
  };
  const std::vector<Expected> expected = {{true}, {false}, {false}, {false}};
  for (std::size_t i = 0; i < lists.size(); ++i) {
    SCOPED_TRACE(i);
    CustomComboBox& list = *lists[i];
    EXPECT_FALSE(list.enabled);
    EXPECT_FALSE(list.listOpen);
    EXPECT_DOUBLE_EQ(list.itemsBlock->alpha(), 0.7);
    const std::uint32_t colour = expected[i].right ? 0x009900 : 0x990000;
    // The colour goes to the text of every row, not only to the chosen one.
    for (platform::TextField* field : list.allTextFields) EXPECT_EQ(field->getTextFormat().color, colour);
    auto* mark = list.getChildByName(expected[i].right ? "tick" : "cross");
    ASSERT_TRUE(mark);
    EXPECT_NEAR(mark->scaleX(), 0.6, 1e-9);
    // The mark's lower edge lies 10 px above the list. A tick 105 px high is 63 at scale 0.6, so
    // its y is -73.
    EXPECT_NEAR(mark->y() + mark->height(), -10, 0.01);
    // The cast of a null pointer is null, so a missing child and a child of another type both show
    // up as no correction.
    auto* correction = dynamic_cast<platform::TextField*>(list.getChildByName("correction"));
    if (expected[i].right) {
      EXPECT_EQ(correction, nullptr);
      continue;
    }
    ASSERT_TRUE(correction);
    EXPECT_EQ(correction->text(), FOUR[i]);
    EXPECT_EQ(correction->x(), 0);
    EXPECT_DOUBLE_EQ(correction->y(), list.getHeight() + 8);
    EXPECT_EQ(correction->defaultTextFormat().color, 0x990000u);
  }
  // Marked lists take no clicks.
  clickSlot(*lists[2]);
  EXPECT_FALSE(lists[2]->listOpen);
  // The two openings before marking; the click on the marked list added none.
  EXPECT_EQ(userInputs, 2);
}

TEST_F(ReadingSection, AHanziCorrectionDrawsItsCharacters) {
  useLanguage("chinese_hanzi");
  build({"猫", "狗", "兔子", "老鼠"}, "chinese_hanzi");
  section->setGameMode(GameMode::GAME_MODE_FEEDBACK);
  stage->renderFrame();
  for (CustomComboBox* list : section->allComboBoxes) {
    auto* correction = list->getChildByName("correction");
    ASSERT_TRUE(correction);
    // text() would be right even if the font had no such characters, so the test counts the pixels
    // really drawn.
    EXPECT_GT(inkedPixels(*correction), 40) << dynamic_cast<platform::TextField*>(correction)->text();
  }
}

TEST_F(ReadingSection, PictureWithAListOpen) {
  build();
  clickSlot(*section->allComboBoxes[0]);
  advance(300);
  clickEntry(*section->allComboBoxes[0], entryOf(*section->allComboBoxes[0], FOUR[0]));
  clickSlot(*section->allComboBoxes[3]);
  advance(300);
  EXPECT_TRUE(section->allComboBoxes[3]->listOpen);
  snapshot("test_reading_open");
  // The fourth list is still open here, so the second picture also shows how marking deals with an
  // open list.
  section->setGameMode(GameMode::GAME_MODE_FEEDBACK);
  advance(100);
  snapshot("test_reading_marked");
}

}  // namespace
