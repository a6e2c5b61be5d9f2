#pragma once

#include <memory>
#include <vector>

#include "test/TestScreen.h"

class ListeningDraggableItem;
class ListeningQuestion;

namespace platform {
class MouseEvent;
}

// The listening section: the words' pictures in a row of square cells, each with an empty dock
// under it, and below them one play item per word in shuffled order. Pressing an item says its
// word; letting it go over a free cell docks it under that picture. Marking ticks each cell whose
// docked item says its word and crosses the others, with a play item of the right word in the
// cross.
class TestScreenListening : public TestScreen {
 public:
  static constexpr double DOCK_SECONDS = 0.25, HOME_SECONDS = 0.4;
  static constexpr double ELASTIC_AMPLITUDE = 0.1, ELASTIC_PERIOD = 0.4;
  // A docked item stands this far inside the dock's corner.
  static constexpr double DOCK_INSET = 2;
  static constexpr double MARK_TOP = 170, CORRECTION_SCALE = 0.6;

  TestScreenListening(double width, double height, std::vector<std::shared_ptr<VocabItem>> vocabItems,
                      std::shared_ptr<platform::Bitmap> playPicture, std::shared_ptr<platform::Bitmap> dockPicture,
                      std::shared_ptr<platform::Bitmap> tick, std::shared_ptr<platform::Bitmap> cross);

  void markActivity() override;
  // Silences every item of the section.
  void stopSounds();

  std::vector<ListeningQuestion*> questionClips;
  std::vector<ListeningDraggableItem*> dragClips;
  std::shared_ptr<platform::Bitmap> playGraphic;
  std::shared_ptr<platform::Bitmap> dockGraphic;

 private:
  void setup();
  void startDragging(platform::MouseEvent& event);
  void stopDragging(platform::MouseEvent& event);
  void playCorrection(platform::MouseEvent& event);
  ListeningQuestion* dropTarget(const ListeningDraggableItem& item) const;
  void moveItem(ListeningDraggableItem& item, double x, double y, double seconds);

  std::vector<ListeningDraggableItem*> corrections;
};
