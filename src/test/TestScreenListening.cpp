/*
 * Lays out one square cell per word and a shuffled row of sound items, then runs the drag, drop
 * and marking cycle on them. A press plays the sound and starts a drag; the release looks for a
 * free cell and either docks the item there or sends it home. The links between items and cells
 * made by docking are what markActivity later reads. The clip vectors hold plain pointers to
 * children that the display list owns, and the moves run under the base class's _motion scope.
 */
#include "test/TestScreenListening.h"

#include <utility>

#include "activity/Random.h"
#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/tween/Tween.h"
#include "test/Feedback.h"
#include "test/ListeningDraggableItem.h"
#include "test/ListeningQuestion.h"

// A missing play or dock picture is replaced by an empty Bitmap, because setup and markActivity
// dereference both pointers without a test. This has to happen before setup runs.
TestScreenListening::TestScreenListening(double width, double height,
                                         std::vector<std::shared_ptr<VocabItem>> vocabItems,
                                         std::shared_ptr<platform::Bitmap> playPicture,
                                         std::shared_ptr<platform::Bitmap> dockPicture,
                                         std::shared_ptr<platform::Bitmap> tick, std::shared_ptr<platform::Bitmap> cross)
    : TestScreen(width, height, std::move(vocabItems), std::move(tick), std::move(cross)),
      playGraphic(playPicture ? std::move(playPicture) : std::make_shared<platform::Bitmap>()),
      dockGraphic(dockPicture ? std::move(dockPicture) : std::make_shared<platform::Bitmap>()) {
  setup();
}

void TestScreenListening::setup() {
  const int count = static_cast<int>(myVocabItems.size());
  // Without words there is nothing to lay out, and the division below would have a zero divisor.
  if (count == 0) return;
  const double side = myWidth / count;
  for (int i = 0; i < count; ++i) {
    const VocabItem& item = *myVocabItems[i];
    auto cell = std::make_shared<ListeningQuestion>(side, side, item.image, *dockGraphic, item.word, item.sound);
    cell->setName("question_" + std::to_string(i));
    cell->setX(side * i);
    cell->setY(0);
    questionClips.push_back(addChild(std::move(cell)));
  }
  // The items stand above every cell, in the order they were made.
  const std::vector<int> order = Random::getRandomizedSequence(count);
  for (int k = 0; k < count; ++k) {
    // Slot k shows the word at order[k], so an item's place in the row says nothing about which
    // picture it belongs to.
    const VocabItem& item = *myVocabItems[order[k]];
    auto playItem = std::make_shared<ListeningDraggableItem>(item.word, item.sound, *playGraphic, item.word);
    playItem->setName("item_" + std::to_string(k));
    // Centred on the slot, at three quarters of the section's height. With side 200, height 400
    // and an item 40 by 40, slot 1 gives x = 200 + 100 - 20 = 280 and y = 300 - 20 = 280. The
    // position is kept so that a failed drop can return to it.
    playItem->originalPosition = {side * k + side / 2 - playItem->width() / 2,
                                  3 * myHeight / 4 - playItem->height() / 2};
    playItem->setX(playItem->originalPosition.x);
    playItem->setY(playItem->originalPosition.y);
    playItem->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &TestScreenListening::startDragging);
    playItem->addEventListener(platform::MouseEvent::MOUSE_UP, this, &TestScreenListening::stopDragging);
    dragClips.push_back(addChild(std::move(playItem)));
  }
}

// The sound plays in every mode, while dragging needs the active one, so the learner can still
// listen when answers are locked.
void TestScreenListening::startDragging(platform::MouseEvent& event) {
  auto* item = dynamic_cast<ListeningDraggableItem*>(event.currentTarget());
  if (!item) return;
  item->playSound();
  if (!isActive()) return;
  // The dragged item goes over every other, so that it also takes the release.
  addChild(item);
  item->startDrag();
}

void TestScreenListening::stopDragging(platform::MouseEvent& event) {
  auto* item = dynamic_cast<ListeningDraggableItem*>(event.currentTarget());
  if (!item || !isActive()) return;
  dispatchUserInput();
  item->stopDrag();
  if (ListeningQuestion* target = dropTarget(*item)) {
    moveItem(*item, target->x() + target->dockPosition.x + DOCK_INSET,
             target->y() + target->dockPosition.y + DOCK_INSET, DOCK_SECONDS);
    target->dock(item);
  } else {
    // An item dropped away from a free cell also leaves the cell it was docked in, so that
    // markActivity no longer finds it there.
    if (item->dock) item->dock->dock(nullptr);
    moveItem(*item, item->originalPosition.x, item->originalPosition.y, HOME_SECONDS);
  }
}

// The last free cell whose area holds the item's top left corner strictly inside.
ListeningQuestion* TestScreenListening::dropTarget(const ListeningDraggableItem& item) const {
  // The comparisons are strict, so between cells spanning 0 to 200 and 200 to 400 an item at x =
  // 200 hits neither and goes home.
  ListeningQuestion* found = nullptr;
  for (ListeningQuestion* cell : questionClips) {
    const bool inside = cell->x() < item.x() && item.x() < cell->x() + cell->width() && cell->y() < item.y() &&
                        item.y() < cell->y() + cell->height();
    if (inside && cell->isFree()) found = cell;
  }
  return found;
}

void TestScreenListening::moveItem(ListeningDraggableItem& item, double x, double y, double seconds) {
  platform::TweenOptions options;
  options.ease = platform::Ease::ElasticOut;
  options.elastic = {ELASTIC_AMPLITUDE, ELASTIC_PERIOD};
  // Owned by _motion, so a move still running ends when the section leaves the stage.
  options.owner = &_motion;
  platform::Tween::to(item, seconds, {{"x", x}, {"y", y}}, options);
}

// Hides the items left undocked, then judges each cell. Answers are compared as words, and a cell
// with nothing docked counts as wrong.
void TestScreenListening::markActivity() {
  for (ListeningDraggableItem* item : dragClips)
    if (!item->dock) item->setVisible(false);
  int right = 0;
  for (ListeningQuestion* cell : questionClips) {
    const bool isRight = cell->dockedItem && cell->dockedItem->answer == cell->answer;
    if (isRight) ++right;
    auto mark = makeMark(isRight, 1);
    // The count is already updated here, so a missing picture costs the cell its mark and
    // correction but does not change the score.
    if (!mark) continue;
    mark->setX(cell->width() / 2 - mark->width() / 2);
    mark->setY(MARK_TOP);
    if (!isRight) {
      auto correction = std::make_shared<ListeningDraggableItem>(cell->answer, cell->sound, *playGraphic, cell->answer);
      correction->setName("correction");
      correction->setScaleX(CORRECTION_SCALE);
      correction->setScaleY(CORRECTION_SCALE);
      // The correction is a child of the cross, so it is centred in the cross's own coordinates.
      // Its scale is set first because width() and height() must give the reduced size.
      correction->setX(mark->width() / 2 - correction->width() / 2);
      correction->setY(mark->height() / 2 - correction->height() / 2);
      correction->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &TestScreenListening::playCorrection);
      corrections.push_back(mark->addChild(std::move(correction)));
    }
    cell->addChild(std::move(mark));
  }
  // The 100.0 keeps the division in floating point: 2 right of 3 gives 66.67, not 66.
  score = questionClips.empty() ? 0 : 100.0 * right / static_cast<double>(questionClips.size());
  platform::Trace::line("TestScreenListening: " + std::to_string(right) + " correct");
}

// Has no mode check, since corrections appear only once the section has been marked.
void TestScreenListening::playCorrection(platform::MouseEvent& event) {
  if (auto* item = dynamic_cast<ListeningDraggableItem*>(event.currentTarget())) item->playSound();
}

void TestScreenListening::stopSounds() {
  for (ListeningDraggableItem* item : dragClips) item->stopSound();
  for (ListeningDraggableItem* item : corrections) item->stopSound();
}
