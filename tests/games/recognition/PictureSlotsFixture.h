#pragma once

// Listening or Matchup on a headless stage of the activity's own size, with the ten-word topic of
// the presentation's tests served on the loopback address and the games' generated art.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "IntroductionFixture.h"
#include "games/recognition/Listening.h"
#include "games/recognition/Matchup.h"
#include "platform/anim/AnimatedSprite.h"
#include "platform/core/Runtime.h"
#include "platform/display/LiveWork.h"
#include "platform/media/SoundChannel.h"
#include "platform/text/TextField.h"

namespace picture_slots_test {

using activity_test::Word;
using introduction_test::ShapingApp;
using introduction_test::tenPets;

constexpr double LOCK_MS = 400;
constexpr double RESULT_MS = 4000;
constexpr const char* TOPIC = "pets";

template <class Game>
const char* classNameOf();
template <>
inline const char* classNameOf<Listening>() { return "Listening"; }
template <>
inline const char* classNameOf<Matchup>() { return "Matchup"; }

inline std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& line : lines) all += "  " + line + "\n";
  return all;
}

template <class Game>
class PictureSlotsTest : public ::testing::Test {
 public:
  void SetUp() override {
    GlobalSettings::resetForTests();
    SoundsManager::resetForTests();
    Logger::resetForTests();
    platform::LaunchParameters::setCurrent({});
    Random::seed(16);
    registerRecognitionGames();
    std::filesystem::create_directory_symlink(std::filesystem::path(content.buildFolder()) / "listening",
                                              content.root() / "app" / "listening");
    useWords(tenPets());
    content.writeSettings("4", {{TOPIC, "2"}});
  }
  void TearDown() override {
    if (activity && activity->stage()) stage->stage().removeChild(activity.get());
    activity.reset();
    GlobalSettings::resetForTests();
    SoundsManager::resetForTests();
  }

  void useWords(const std::vector<Word>& words) {
    content.write("vocab.xml", activity_test::vocabXml(activity_test::topicXml(TOPIC, words)));
    if (words.empty())
      content.writeSheet(TOPIC, words);
    else
      introduction_test::writePictureSheet(content, TOPIC, words);
    for (const std::string& language : introduction_test::languages()) content.writeSounds(language, TOPIC, words);
  }

  // Created as the shell creates it and put on the stage; loading has begun.
  Game& create(const std::string& language = "french", AppCaller* app = nullptr) {
    activity = std::dynamic_pointer_cast<Game>(
        ActivityRegistry::instance().create(classNameOf<Game>(), TOPIC, language, app));
    EXPECT_TRUE(activity);
    stage->stage().addChild(activity);
    return *activity;
  }
  // Loaded, with its instructions shown.
  Game& load(const std::string& language = "french", AppCaller* app = nullptr) {
    create(language, app);
    EXPECT_TRUE(activity_test::pumpUntil([&] { return activity->getTopBarSprite() != nullptr; }));
    stage->advance(200);
    return *activity;
  }
  // Started from the instructions' button: the board is dealt.
  Game& start(const std::string& language = "french", AppCaller* app = nullptr) {
    load(language, app);
    pressPopupButton();
    stage->advance(500);
    return *activity;
  }

  void pressAt(const platform::DisplayObject& object) {
    const platform::Point p = stage->centerOf(object);
    stage->click(p.x, p.y);
  }
  void pressPopupButton() { pressAt(*activity->_vocab_instr_popup->getPopupSprite()->getChildByName("exit")); }
  void pressBar(const std::string& name) { pressAt(*activity->getTopBarSprite()->getChildByName(name)); }
  bool popupShown() const { return activity->_vocab_instr_popup->getPopupSprite()->parent() == activity.get(); }
  std::string popupBody() const { return activity->_vocab_instr_popup->getBodyText().text(); }
  std::string popupTitle() const {
    std::vector<std::string> texts;
    collectTexts(*activity->_vocab_instr_popup->getPopupSprite(), texts);
    return texts.empty() ? "" : texts.front();
  }
  static void collectTexts(const platform::DisplayObject& object, std::vector<std::string>& texts) {
    if (auto* field = dynamic_cast<const platform::TextField*>(&object)) texts.push_back(field->text());
    if (auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&object))
      for (const auto& child : container->children()) collectTexts(*child, texts);
  }

  platform::Sprite& tile(int t) const { return *activity->_drags.at(t); }
  platform::Sprite& slot(int g) const { return *activity->_targets.at(g); }
  // The first slot showing the item of tile t that holds nothing yet.
  int homeSlotOf(int t) const {
    const int item = activity->arrIndexesDrags.at(t);
    for (int g = 0; g < 10; ++g)
      if (activity->arrIndexesDrops[g] == item && !activity->arrSlots[g]) return g;
    return -1;
  }
  // A slot whose picture is of another word than tile t's.
  int wrongSlotOf(int t) const {
    const std::string word = wordOf(activity->arrIndexesDrags.at(t));
    for (int g = 0; g < 10; ++g)
      if (wordOf(activity->arrIndexesDrops[g]) != word) return g;
    return -1;
  }
  std::string wordOf(int item) const { return activity->_gameAssetsLoader->getVocabData(item, "value"); }

  // Grabs tile t at its middle and lets go over the middle of slot g, then waits out the lock.
  void dropOn(int t, int g, double waitMs = LOCK_MS + 100) {
    const platform::Point from = stage->centerOf(tile(t));
    const platform::Rectangle to = slot(g).getBounds(&stage->stage());
    stage->drag(from.x, from.y, to.center().x, to.center().y);
    stage->advance(waitMs);
  }
  void dropAt(int t, double x, double y, double waitMs = LOCK_MS + 100) {
    const platform::Point from = stage->centerOf(tile(t));
    stage->drag(from.x, from.y, x, y);
    stage->advance(waitMs);
  }
  // Every tile into a slot of its own word.
  void solve() {
    for (int t = 0; t < 10; ++t)
      if (!seated(t)) dropOn(t, homeSlotOf(t));
  }
  bool seated(int t) const {
    return std::find(activity->arrSlots.begin(), activity->arrSlots.end(), &tile(t)) != activity->arrSlots.end();
  }
  double mark(int t, const char* name) const { return tile(t).getChildByName(name)->alpha(); }

  // The packaged sounds (the answers' sounds) started through the sound manager so far.
  int answerSounds() const {
    return static_cast<int>(std::count(trace.lines.begin(), trace.lines.end(), "SoundsManager --> play: "));
  }
  // The mascot's animation: "fish_good_mc" after a right answer, "fish_sad_mc" or
  // "fish_tongue_mc" after a wrong one; empty before the mascot comes.
  std::string fishAnimation() const {
    for (const auto& child : activity->children())
      if (auto* fish = dynamic_cast<const platform::AnimatedSprite*>(child.get())) return fish->currentAnimation();
    return "";
  }

  void expectNothingRunning() {
    const auto live = platform::liveWorkOf(*activity);
    EXPECT_TRUE(live.empty()) << joined(live);
  }

  activity_test::ContentFolder content;
  std::unique_ptr<platform::HeadlessStage> stage = std::make_unique<platform::HeadlessStage>(1450, 860);
  activity_test::TraceCapture trace;
  std::shared_ptr<Game> activity;
};

}  // namespace picture_slots_test
