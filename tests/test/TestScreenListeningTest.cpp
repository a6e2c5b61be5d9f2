#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/LiveWork.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/tween/Tween.h"
#include "test/GameMode.h"
#include "test/ListeningDraggableItem.h"
#include "test/ListeningQuestion.h"
#include "test/SectionFixture.h"
#include "test/TestScreenListening.h"

namespace {

using test_section::SECTION_HEIGHT;
using test_section::SECTION_WIDTH;
using test_section::SectionFixture;

const std::vector<std::string> FOUR = {"le chat", "le chien", "le lapin", "la souris"};
// A distinct recording per word, so that the play log tells the words apart.
const std::vector<std::string> RECORDINGS = {"common/correct.mp3", "common/wrong.mp3", "common/empty.mp3",
                                             "clips/click_snd/click.mp3"};
constexpr double LEFT = 250, TOP = 110;

class ListeningSection : public SectionFixture {
 protected:
  TestScreenListening& build(const std::vector<std::string>& words = FOUR) {
    auto records = items(words);
    for (std::size_t i = 0; i < records.size(); ++i)
      records[i]->sound = platform::Sound::fromPackage(RECORDINGS[i % RECORDINGS.size()]);
    held = std::make_shared<TestScreenListening>(SECTION_WIDTH, SECTION_HEIGHT, records,
                                                 frame("listening_play_mc0000"), frame("listening_dock_mc0000"),
                                                 tick(), cross());
    held->setX(LEFT);
    held->setY(TOP);
    section = stage->add(held);
    section->setGameMode(GameMode::GAME_MODE_ACTIVE);
    countUserInput(*section);
    return *section;
  }

  ListeningQuestion& cell(int i) { return *section->questionClips[i]; }
  ListeningDraggableItem& item(int k) { return *section->dragClips[k]; }
  // The play item saying the word.
  ListeningDraggableItem& itemOf(const std::string& word) {
    for (auto* made : section->dragClips)
      if (made->answer == word) return *made;
    throw std::runtime_error("no item " + word);
  }
  // Grabs the item at its middle and lets go where its top left corner stands at (x, y) of the
  // section.
  void dropCornerAt(ListeningDraggableItem& moved, double x, double y) {
    const double halfWidth = moved.width() / 2, halfHeight = moved.height() / 2;
    const platform::Point from = moved.localToGlobal({halfWidth, halfHeight});
    stage->drag(from.x, from.y, LEFT + x + halfWidth, TOP + y + halfHeight);
  }
  void dropOn(ListeningDraggableItem& moved, const ListeningQuestion& target) {
    dropCornerAt(moved, target.x() + 20, target.y() + 20);
    advance(500);
  }
  void pressOnce(ListeningDraggableItem& pressed) {
    const platform::Point at = pressed.localToGlobal({10, 10});
    stage->click(at.x, at.y);
  }
  static platform::Point dockedPlace(const ListeningQuestion& target) {
    return {target.x() + target.dockPosition.x + 2, target.y() + target.dockPosition.y + 2};
  }

  TestScreenListening* section = nullptr;
  std::shared_ptr<TestScreenListening> held;
};

TEST_F(ListeningSection, FourWordsGiveSquareCellsWithDocksAndAnItemUnderEachColumn) {
  build();
  ASSERT_EQ(section->questionClips.size(), 4u);
  ASSERT_EQ(section->dragClips.size(), 4u);
  std::vector<std::string> said;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cell(i).answer, FOUR[i]);
    EXPECT_DOUBLE_EQ(cell(i).x(), 260.0 * i);
    EXPECT_DOUBLE_EQ(cell(i).y(), 0);
    EXPECT_DOUBLE_EQ(cell(i).myWidth, 260);
    // The picture at 0.7 of the side, centred; the dock centred 10 px under the square.
    EXPECT_NEAR(cell(i).myBitmap->width(), 182, 1e-6);
    EXPECT_NEAR(cell(i).myBitmap->x() + cell(i).myBitmap->width() / 2, 130, 1e-6);
    EXPECT_DOUBLE_EQ(cell(i).dockPosition.y, 270);
    EXPECT_DOUBLE_EQ(cell(i).dockPosition.x, 130 - 75 / 2.0);
    EXPECT_TRUE(cell(i).isFree());
    // The k-th item stands centred under column k, its middle 495 px down.
    EXPECT_NEAR(item(i).x() + item(i).width() / 2, 260.0 * i + 130, 1e-6);
    EXPECT_NEAR(item(i).y() + item(i).height() / 2, 495, 1e-6);
    EXPECT_DOUBLE_EQ(item(i).originalPosition.x, item(i).x());
    said.push_back(item(i).answer);
  }
  EXPECT_TRUE(std::is_permutation(said.begin(), said.end(), FOUR.begin()));
}

TEST_F(ListeningSection, ADropDocksOnlyWithTheCornerStrictlyInsideAFreeCell) {
  build();
  ListeningDraggableItem& moved = itemOf("le chien");
  // On the edge shared by cells 0 and 1: inside neither.
  dropCornerAt(moved, 260, 100);
  advance(500);
  EXPECT_EQ(moved.dock, nullptr);
  EXPECT_DOUBLE_EQ(moved.x(), moved.originalPosition.x);
  EXPECT_DOUBLE_EQ(moved.y(), moved.originalPosition.y);
  EXPECT_EQ(userInputs, 1);

  // Just inside cell 1: docked at the dock's corner plus 2.
  dropCornerAt(moved, 261, 1);
  advance(300);
  EXPECT_EQ(moved.dock, &cell(1));
  EXPECT_EQ(cell(1).dockedItem, &moved);
  EXPECT_DOUBLE_EQ(moved.x(), dockedPlace(cell(1)).x);
  EXPECT_DOUBLE_EQ(moved.y(), dockedPlace(cell(1)).y);

  // Another item over the taken cell goes home; the first one stays.
  ListeningDraggableItem& other = itemOf("le chat");
  dropOn(other, cell(1));
  EXPECT_EQ(other.dock, nullptr);
  EXPECT_DOUBLE_EQ(other.x(), other.originalPosition.x);
  EXPECT_EQ(cell(1).dockedItem, &moved);

  // The docked item onto a free cell: moved, and its old cell freed in the same step.
  dropOn(moved, cell(3));
  EXPECT_EQ(moved.dock, &cell(3));
  EXPECT_EQ(cell(3).dockedItem, &moved);
  EXPECT_TRUE(cell(1).isFree());

  // Back onto its own cell: occupied by itself, so home, and the cell free.
  dropOn(moved, cell(3));
  EXPECT_EQ(moved.dock, nullptr);
  EXPECT_TRUE(cell(3).isFree());
  EXPECT_DOUBLE_EQ(moved.x(), moved.originalPosition.x);
  EXPECT_EQ(userInputs, 5);
}

TEST_F(ListeningSection, WhereCellAreasOverlapTheLastCellWins) {
  build();
  cell(2).setX(cell(1).x() + 100);
  dropCornerAt(item(0), cell(2).x() + 20, 50);
  advance(500);
  EXPECT_EQ(item(0).dock, &cell(2));
}

TEST_F(ListeningSection, ItemsDockOverAQuarterSecondAndGoHomeOverTwoFifthsWithTheElasticEase) {
  build();
  ListeningDraggableItem& moved = item(0);
  // Released with its corner at (300, 40): it docks on cell 1, swinging past the dock and back.
  dropCornerAt(moved, 300, 40);
  const platform::Point docked = dockedPlace(cell(1));
  double furthest = 0;
  for (int frame = 0; frame < 14; ++frame) {
    advance(20);
    furthest = std::max(furthest, moved.y());
  }
  EXPECT_GT(furthest, docked.y + 1);
  EXPECT_FALSE(platform::Tween::isTweening(moved));
  EXPECT_DOUBLE_EQ(moved.x(), docked.x);
  EXPECT_DOUBLE_EQ(moved.y(), docked.y);

  // Dropped on the panel's empty middle: home, over 0.4 s, swinging past it too.
  dropCornerAt(moved, 500, 300);
  furthest = 0;
  for (int frame = 0; frame < 17; ++frame) {
    advance(20);
    furthest = std::max(furthest, moved.y());
  }
  EXPECT_TRUE(platform::Tween::isTweening(moved));
  EXPECT_GT(furthest, moved.originalPosition.y + 1);
  advance(100);
  EXPECT_FALSE(platform::Tween::isTweening(moved));
  EXPECT_DOUBLE_EQ(moved.x(), moved.originalPosition.x);
  EXPECT_DOUBLE_EQ(moved.y(), moved.originalPosition.y);
}

TEST_F(ListeningSection, APressPlaysTheItemsWordRestartingItAndItemsSoundTogether) {
  build();
  ListeningDraggableItem& cat = itemOf("le chat");
  ListeningDraggableItem& dog = itemOf("le chien");
  pressOnce(cat);
  auto first = cat.mySoundChannel;
  ASSERT_NE(first, nullptr);
  pressOnce(cat);
  EXPECT_FALSE(first->playing());
  EXPECT_TRUE(cat.mySoundChannel->playing());
  pressOnce(dog);
  EXPECT_TRUE(cat.mySoundChannel->playing());
  EXPECT_TRUE(dog.mySoundChannel->playing());
  EXPECT_EQ(plays(), (std::vector<std::string>{RECORDINGS[0], RECORDINGS[0], RECORDINGS[1]}));
  // Pressed only to hear it, each went home again and counted as input.
  EXPECT_EQ(userInputs, 3);
  advance(500);
  EXPECT_EQ(cat.dock, nullptr);
}

TEST_F(ListeningSection, MarkingTicksRightDocksAndCrossesTheRestWithAPlayableCorrection) {
  build();
  dropOn(itemOf("le chat"), cell(0));
  dropOn(itemOf("le lapin"), cell(1));  // wrong
  dropOn(itemOf("la souris"), cell(3));
  // "le chien" stays home; cell 2 stays empty.
  section->setGameMode(GameMode::GAME_MODE_FEEDBACK);
  EXPECT_DOUBLE_EQ(section->score, 50);
  EXPECT_FALSE(itemOf("le chien").visible());
  EXPECT_TRUE(itemOf("le lapin").visible());
  const std::vector<bool> right = {true, false, false, true};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    auto* mark = cell(i).getChildByName(right[i] ? "tick" : "cross");
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(mark->x() + mark->width() / 2, 130, 1e-6);
    EXPECT_DOUBLE_EQ(mark->y(), 170);
    auto* correction = dynamic_cast<ListeningDraggableItem*>(
        static_cast<platform::DisplayObjectContainer*>(mark)->getChildByName("correction"));
    EXPECT_EQ(correction != nullptr, !right[i]);
    if (correction) EXPECT_EQ(correction->answer, FOUR[i]);
  }
  snapshot("listening_marked");

  // The empty cell's correction plays its word; nothing moves any more, docked items still play.
  clearPlays();
  auto* correction = static_cast<platform::DisplayObjectContainer*>(cell(2).getChildByName("cross"))
                         ->getChildByName("correction");
  click(*correction);
  const int inputs = userInputs;
  ListeningDraggableItem& docked = itemOf("le lapin");
  const platform::Point before{docked.x(), docked.y()};
  dropCornerAt(docked, 500, 380);
  advance(500);
  EXPECT_EQ(plays(), (std::vector<std::string>{RECORDINGS[2], RECORDINGS[2]}));
  EXPECT_DOUBLE_EQ(docked.x(), before.x);
  EXPECT_DOUBLE_EQ(docked.y(), before.y);
  EXPECT_EQ(docked.dock, &cell(1));
  EXPECT_EQ(userInputs, inputs);
}

TEST_F(ListeningSection, WithTwoItemsLettingOneGoWhereItStandsDocksItOnTheCellAbove) {
  build({"le chat", "le chien"});
  EXPECT_DOUBLE_EQ(cell(1).myWidth, 520);
  pressOnce(item(1));
  advance(500);
  EXPECT_EQ(item(1).dock, &cell(1));
}

TEST_F(ListeningSection, LeavingTheStageStopsEveryWordAndLeavesNothingRunning) {
  build();
  pressOnce(item(0));
  dropCornerAt(item(1), 300, 40);
  advance(100);
  ASSERT_TRUE(item(0).mySoundChannel && item(0).mySoundChannel->playing());
  stage->stage().removeChild(section);
  for (const std::string& running : platform::liveWorkOf(*section)) ADD_FAILURE() << running;
}

}  // namespace
