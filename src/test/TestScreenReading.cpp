/*
 * Builds a two-column grid of pictures with drop-down lists, keeps at most one list open through
 * the open event, and marks the choices. The constructor fixes the text formats first, because
 * buildGrid hands comboFrm to every list. allComboBoxes keeps plain pointers to the lists, which
 * their cells own, and both closing and marking walk through it. Each list carries its own correct
 * answer, so marking needs no look back at the vocabulary.
 */
#include "test/TestScreenReading.h"

#include <cmath>
#include <utility>

#include "activity/Random.h"
#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/text/TextField.h"
#include "test/CustomComboBox.h"
#include "test/Feedback.h"

namespace {
// Layout of a cell: its top lies this far below the row's top; the list's top this far below it.
constexpr double CELL_TOP = 20, LIST_TOP = 205;
// A list is shrunk in these steps until it is no wider than the cell less the margin.
constexpr double LIST_SCALE_STEP = 0.01, LIST_MARGIN = 20;
// Arabic lists are this much larger than the format the test gives.
constexpr double ARABIC_SIZE_FACTOR = 1.5;
constexpr double MARK_SCALE = 0.6, MARK_GAP = 10;
constexpr double CORRECTION_GAP = 8;
}  // namespace

TestScreenReading::TestScreenReading(double width, double height, std::vector<std::shared_ptr<VocabItem>> vocabItems,
                                     const platform::TextFormat& comboFormat, std::shared_ptr<platform::Bitmap> tick,
                                     std::shared_ptr<platform::Bitmap> cross,
                                     std::optional<platform::TextFormat> correctionFormat, std::string language)
    : TestScreen(width, height, std::move(vocabItems), std::move(tick), std::move(cross)),
      comboFrm(comboFormat),
      feedbackFrm(correctionFormat.value_or(comboFormat)),
      _language(std::move(language)) {
  // Only the lists' format grows; feedbackFrm was copied from the parameters and keeps its size. A
  // size of 15 becomes floor(22.5) = 22, and a format without a size is left alone.
  if (_language == "arabic" && comboFrm.size) comboFrm.size = std::floor(*comboFrm.size * ARABIC_SIZE_FACTOR);
  myBackground->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &TestScreenReading::clickBackground);
  buildGrid();
}

void TestScreenReading::buildGrid() {
  const int count = static_cast<int>(myVocabItems.size());
  if (count == 0) return;
  std::vector<std::string> shuffled;
  // Shuffled once, outside the cell loop, so that every list offers the same order.
  for (int index : Random::getRandomizedSequence(count)) shuffled.push_back(myVocabItems[index]->word);

  // Rounds up, so 5 words take (5 + 1) / 2 = 3 rows and the last row is half filled.
  const int rows = (count + COLUMNS - 1) / COLUMNS;
  const double cellWidth = myWidth / COLUMNS, cellHeight = myHeight / rows;
  for (int i = 0; i < count; ++i) {
    const VocabItem& item = *myVocabItems[i];
    const int column = i % COLUMNS, row = i / COLUMNS;
    auto cell = std::make_shared<platform::Sprite>();
    cell->setName("cell_" + std::to_string(i));
    cell->setX(column * cellWidth);
    cell->setY(row * cellHeight + CELL_TOP);
    const double middle = cellWidth / 2;
    if (item.image) {
      // The item's own picture is moved into the cell, not a copy of it.
      item.image->setX(middle - item.image->width() / 2);
      item.image->setY(0);
      cell->addChild(item.image);
    }

    auto list = std::make_shared<CustomComboBox>(shuffled, comboFrm, nullptr, ROW_COLOUR);
    list->setName("list");
    list->correctAnswer = item.word;
    list->openComboDown = row == 0;
    // A list 300 wide in a cell 200 wide must come down to 180, which it reaches at a scale of
    // about 0.6. The second condition ends the loop before the scale reaches zero, however wide
    // the list is.
    while (list->width() > cellWidth - LIST_MARGIN && list->scaleX() > LIST_SCALE_STEP) {
      list->setScaleX(list->scaleX() - LIST_SCALE_STEP);
      list->setScaleY(list->scaleY() - LIST_SCALE_STEP);
    }
    // Centred after the shrinking, as width() depends on the scale.
    list->setX(middle - list->width() / 2);
    list->setY(LIST_TOP);
    list->addEventListener(platform::Event::OPEN, this, &TestScreenReading::comboClicked);
    allComboBoxes.push_back(cell->addChild(std::move(list)));
    addChild(std::move(cell));
  }
}

void TestScreenReading::comboClicked(platform::Event& event) {
  auto* opened = dynamic_cast<CustomComboBox*>(event.target());
  if (!opened) return;
  closeAllComboBoxesExcept(opened);
  // Adding the cell again brings it to the front, so its open list is drawn over the neighbouring
  // cells.
  if (auto* cell = opened->parent()) addChild(cell);
  dispatchUserInput();
}

void TestScreenReading::closeAllComboBoxesExcept(const CustomComboBox* keepOpen) {
  for (CustomComboBox* list : allComboBoxes)
    if (list != keepOpen) list->close(false);
}

// No list equals nullptr, so all of them close.
void TestScreenReading::clickBackground(platform::MouseEvent&) { closeAllComboBoxesExcept(nullptr); }

void TestScreenReading::markActivity() {
  int right = 0;
  for (CustomComboBox* list : allComboBoxes) {
    list->disable(true);
    // Index 0 never counts as right, even if its text should equal the answer.
    const bool isRight = list->selectedIndex != 0 && list->getSelectedItem() == list->correctAnswer;
    if (isRight) ++right;
    markList(*list, isRight);
  }
  score = allComboBoxes.empty() ? 0 : 100.0 * right / static_cast<double>(allComboBoxes.size());
  platform::Trace::line("TestScreenReading: " + std::to_string(right) + " correct");
}

void TestScreenReading::markList(CustomComboBox& list, bool right) {
  // The mark stands over the list's right end, the arrow included.
  const double listRight = list.getRect(&list).right();
  list.setTextColour(right ? RIGHT_COLOUR : WRONG_COLOUR);
  if (!right) {
    // The correction is added before the mark is made, so it shows even when the cross picture is
    // missing.
    auto correction = makeCorrection(list.correctAnswer.value_or(""), feedbackFrm, _language);
    correction->setX(0);
    correction->setY(list.getHeight() + CORRECTION_GAP);
    list.addChild(std::move(correction));
  }
  auto mark = makeMark(right, MARK_SCALE);
  if (!mark) return;
  mark->setX(listRight - mark->width());
  // Negative, so the mark sits above the list: a mark 30 high goes to y = -40.
  mark->setY(-MARK_GAP - mark->height());
  list.addChild(std::move(mark));
}
