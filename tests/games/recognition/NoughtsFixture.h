#pragma once

// Noughts and crosses on a headless stage of the activity's size: a ten-word topic served on the
// loopback address, the build's packaged art of the game, and moves made by dragging labels.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "IntroductionFixture.h"
#include "games/recognition/Noughts.h"
#include "platform/anim/AnimatedSprite.h"
#include "platform/display/LiveWork.h"
#include "platform/geom/Point.h"
#include "platform/text/TextField.h"

namespace noughts_test {

using activity_test::ContentFolder;
using activity_test::TraceCapture;
using activity_test::Word;
using introduction_test::ShapingApp;
using introduction_test::tenPets;
using introduction_test::writePictureSheet;

constexpr int NOUGHTS_PLAYER = 0, CROSSES_PLAYER = 1;
// The delays the learner lives with, in ms.
constexpr double SWAP_MS = 1000, THINK_MS = 2000, FLIGHT_DELAY_MS = 1000, FLIGHT_MS = 1000, LINE_MS = 1200,
                 HOME_MS = 300, RED_FADE_MS = 1000;
// A frame or two, for tweens that end on the frame after their time.
constexpr double FRAMES_MS = 40;

inline std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

class NoughtsTest : public ::testing::Test {
 protected:
  static constexpr const char* TOPIC = "pets";

  void SetUp() override {
    GlobalSettings::resetForTests();
    SoundsManager::resetForTests();
    Logger::resetForTests();
    platform::LaunchParameters::setCurrent({});
    Random::seed(19);
    registerRecognitionGames();
    writeTopic(tenPets());
    for (const char* language : {"french", "arabic"}) content.writeSounds(language, TOPIC, tenPets());
    content.writeSettings("4", {{TOPIC, "2"}});
    std::filesystem::create_directory_symlink(std::filesystem::path(content.buildFolder()) / "noughts",
                                              content.root() / "app" / "noughts");
  }
  void TearDown() override { leave(); }

  void writeTopic(const std::vector<Word>& words) {
    content.write("vocab.xml", activity_test::vocabXml(activity_test::topicXml(TOPIC, words)));
    writePictureSheet(content, TOPIC, words);
  }

  void leave() {
    if (activity && activity->stage()) stage->stage().removeChild(activity.get());
    activity.reset();
  }

  Noughts& create(const std::string& language = "french", AppCaller* app = nullptr) {
    activity = std::dynamic_pointer_cast<Noughts>(ActivityRegistry::instance().create("Noughts", TOPIC, language, app));
    EXPECT_TRUE(activity);
    stage->stage().addChild(activity);
    return *activity;
  }
  // Loaded, with the instructions shown.
  Noughts& load(const std::string& language = "french", AppCaller* app = nullptr) {
    create(language, app);
    EXPECT_TRUE(activity_test::pumpUntil([&] { return activity->getTopBarSprite() != nullptr; }));
    stage->advance(200);
    return *activity;
  }
  // Past the instructions, on the play-mode choice.
  Noughts& start(const std::string& language = "french", AppCaller* app = nullptr) {
    load(language, app);
    pressPopupButton();
    stage->advance(200);
    return *activity;
  }
  // A game under way in that mode ("cpu" or "real"), noughts to move.
  Noughts& play(const std::string& mode, const std::string& language = "french", AppCaller* app = nullptr) {
    start(language, app);
    chooseMode(mode);
    return *activity;
  }

  void pressAt(const platform::DisplayObject& object) {
    const platform::Point p = stage->centerOf(object);
    stage->click(p.x, p.y);
  }
  platform::Sprite& popup() const { return *activity->_vocab_instr_popup->getPopupSprite(); }
  bool popupShown() const { return popup().parent() == activity.get(); }
  void pressPopupButton() { pressAt(*popup().getChildByName("exit")); }
  void pressBar(const std::string& name) { pressAt(*activity->getTopBarSprite()->getChildByName(name)); }
  void chooseMode(const std::string& mode) {
    pressAt(*activity->_play_mode_popup->getChildByName(mode));
    stage->advance(FRAMES_MS);
  }
  // Every text of the shared pop-up, title and body among them.
  std::string popupText() const {
    std::string all;
    std::function<void(const platform::DisplayObject&)> collect = [&](const platform::DisplayObject& object) {
      if (auto* field = dynamic_cast<const platform::TextField*>(&object)) all += "[" + field->text() + "]";
      if (auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&object))
        for (int i = 0; i < container->numChildren(); ++i) collect(*container->getChildAt(i));
    };
    collect(popup());
    return all;
  }
  bool popupSays(const std::string& text) const { return popupText().find("[" + text) != std::string::npos; }

  platform::Sprite& square(int k) const { return *activity->_image_boxes.at(k); }
  platform::Sprite& label(int i) const { return *activity->_drag_boxes.at(i); }
  bool marked(int k, const std::string& mark) const { return square(k).getChildByName(mark)->visible(); }
  std::string labelText(int i) const {
    return static_cast<platform::TextField*>(label(i).getChildByName("label"))->text();
  }
  std::string wordOfEntry(int entry) const { return activity->_gameAssetsLoader->getVocabData(entry, "value"); }
  // The word of square k, from the deal.
  std::string squareWord(int k) const {
    const auto& deal = activity->_random_images_sequence;
    return wordOfEntry(deal.at(k % deal.size()));
  }
  platform::Point global(const platform::DisplayObject& object, double x = 0, double y = 0) const {
    return object.localToGlobal({x, y});
  }
  // The label home slot it was dealt to, in the container.
  platform::Point home(int i) const { return activity->_intial_drag_positions.at(activity->_random_drag_sequence.at(i)); }
  bool atHome(int i) const { return label(i).x() == home(i).x && label(i).y() == home(i).y; }

  // Drags label i so that its origin lands on the stage point (x, y) and lets go.
  void dragLabelTo(int i, double x, double y) {
    const platform::Point grab = stage->centerOf(label(i));
    const platform::Point origin = global(label(i));
    stage->drag(grab.x, grab.y, grab.x + x - origin.x, grab.y + y - origin.y);
  }
  // Drops label i on square k.
  void dragLabel(int i, int k) {
    const platform::Point centre = global(*activity->_boxes_container, square(k).x(), square(k).y());
    dragLabelTo(i, centre.x, centre.y);
  }
  // The right word onto square k (label k belongs to square k in a topic of distinct words).
  void takeSquare(int k) { dragLabel(k, k); }
  // A label whose word is not square k's.
  int wrongLabelFor(int k) const {
    for (int i = 0; i < Noughts::TOTAL_BOXES; ++i)
      if (label(i).visible() && squareWord(i) != squareWord(k)) return i;
    return -1;
  }
  // After a human square in a computer game: the swap, the thinking, the flight and the swap back.
  void letTheComputerMove() { stage->advance(SWAP_MS + THINK_MS + FLIGHT_DELAY_MS + FLIGHT_MS + FRAMES_MS + SWAP_MS); }

  // Sounds started through the sound manager (the answer sounds), and the mascot's reaction.
  int soundsPlayed() const { return trace.count("SoundsManager --> play: "); }
  std::string fishShows() const {
    for (int i = 0; i < activity->numChildren(); ++i)
      if (auto* fish = dynamic_cast<platform::AnimatedSprite*>(activity->getChildAt(i))) return fish->currentAnimation();
    return "";
  }
  bool fishCheers() const { return fishShows() == "fish_good_mc"; }
  bool fishSulks() const { return fishShows() == "fish_sad_mc" || fishShows() == "fish_tongue_mc"; }
  std::vector<std::string> stillRunning() const { return platform::liveWorkOf(*activity); }

  ContentFolder content;
  std::unique_ptr<platform::HeadlessStage> stage = std::make_unique<platform::HeadlessStage>(1450, 860);
  TraceCapture trace;
  std::shared_ptr<Noughts> activity;
};

}  // namespace noughts_test
