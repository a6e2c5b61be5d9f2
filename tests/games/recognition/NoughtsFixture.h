#pragma once

// Noughts and crosses on the game fixture: a ten-word topic, and moves made by dragging labels.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "activity/CorvessaAssetsLoader.h"
#include "activity/CorvessaPopupCreator.h"
#include "games/GameTest.h"
#include "games/recognition/Noughts.h"
#include "platform/display/LiveWork.h"
#include "platform/geom/Point.h"
#include "platform/text/TextField.h"

namespace noughts_test {

using game_test::Word;
using game_test::words;

constexpr int NOUGHTS_PLAYER = 0, CROSSES_PLAYER = 1;
// The delays the learner lives with, in ms.
constexpr double SWAP_MS = 1000, THINK_MS = 2000, FLIGHT_DELAY_MS = 1000, FLIGHT_MS = 1000, LINE_MS = 1200,
                 HOME_MS = 300;
// A frame or two, for tweens that end on the frame after their time.
constexpr double FRAMES_MS = 40;

constexpr const char* EMPTY = "common/empty.mp3";
constexpr const char* CORRECT = "common/correct.mp3";
constexpr const char* WRONG = "common/wrong.mp3";

class NoughtsTest : public game_test::GameTest<Noughts> {
 protected:
  NoughtsTest() : GameTest("Noughts", "french", {"french", "arabic"}) {}

  // Past the instructions, on the play-mode choice.
  Noughts& start(const std::string& language = "french", AppCaller* app = nullptr) {
    GameTest::start(language, app);
    advance(100);
    return game();
  }
  // A game under way in that mode ("cpu" or "real"), noughts to move.
  Noughts& play(const std::string& mode, const std::string& language = "french", AppCaller* app = nullptr) {
    start(language, app);
    chooseMode(mode);
    // The first click on the activity plays the silent opening sound, once.
    clearPlays();
    clickNothing();
    clickNothing();
    EXPECT_EQ(plays(), std::vector<std::string>{EMPTY});
    clearPlays();
    return game();
  }
  void chooseMode(const std::string& mode) {
    click(*game()._play_mode_popup->getChildByName(mode));
    advance(FRAMES_MS);
  }
  // A click on a label that leaves it where it is; the same player is still to move.
  void clickNothing() {
    click(label(Noughts::TOTAL_BOXES - 1));
    advance(HOME_MS + FRAMES_MS);
  }
  // Every text of the shared pop-up, title and body among them, each as "[text".
  std::string popupText() const {
    std::string all;
    for (const std::string& text : game_test::textsUnder(popup())) all += "[" + text;
    return all;
  }
  bool popupSays(const std::string& text) const { return popupText().find("[" + text) != std::string::npos; }

  platform::Sprite& square(int k) const { return *game()._image_boxes.at(k); }
  platform::Sprite& label(int i) const { return *game()._drag_boxes.at(i); }
  bool marked(int k, const std::string& mark) const { return square(k).getChildByName(mark)->visible(); }
  std::string labelText(int i) const {
    return static_cast<platform::TextField*>(label(i).getChildByName("label"))->text();
  }
  std::string wordOfEntry(int entry) const { return game()._gameAssetsLoader->getVocabData(entry, "value"); }
  int entryOfSquare(int k) const {
    const auto& deal = game()._random_images_sequence;
    return deal.at(k % deal.size());
  }
  std::string squareWord(int k) const { return wordOfEntry(entryOfSquare(k)); }
  std::string squareRecording(int k) const {
    return recordingUrl(game()._gameAssetsLoader->getVocabData(entryOfSquare(k), "key"));
  }
  platform::Point global(const platform::DisplayObject& object, double x = 0, double y = 0) const {
    return object.localToGlobal({x, y});
  }
  // The home slot label i was dealt to, in the container.
  platform::Point home(int i) const { return game()._intial_drag_positions.at(game()._random_drag_sequence.at(i)); }
  bool atHome(int i) const { return label(i).x() == home(i).x && label(i).y() == home(i).y; }

  // Drags label i so that its origin lands on the stage point (x, y), and lets go.
  void dragLabelTo(int i, double x, double y) {
    const platform::Point grab = stage->centerOf(label(i));
    const platform::Point origin = global(label(i));
    stage->drag(grab.x, grab.y, grab.x + x - origin.x, grab.y + y - origin.y);
  }
  // Drops label i on square k.
  void dragLabel(int i, int k) {
    const platform::Point centre = global(*game()._boxes_container, square(k).x(), square(k).y());
    dragLabelTo(i, centre.x, centre.y);
  }
  // The right word onto square k (label k belongs to square k in a topic of distinct words).
  void takeSquare(int k) { dragLabel(k, k); }
  // A label still in the column whose word is not square k's.
  int wrongLabelFor(int k) const {
    for (int i = 0; i < Noughts::TOTAL_BOXES; ++i)
      if (label(i).visible() && squareWord(i) != squareWord(k)) return i;
    return -1;
  }
  // After a human square in a computer game: the swap, the thinking, the flight and the swap back.
  void letTheComputerMove() { advance(SWAP_MS + THINK_MS + FLIGHT_DELAY_MS + FLIGHT_MS + FRAMES_MS + SWAP_MS); }

  int played(const std::string& source) const {
    return static_cast<int>(std::count(plays().begin(), plays().end(), source));
  }
};

}  // namespace noughts_test
