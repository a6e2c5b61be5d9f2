#pragma once

// A recognition game on a headless stage of the activity's own size, against the loopback
// content server: topics of 12, 10, 4, 3, 2, 1 and 0 words, the game's generated art, and
// helpers to start, press and leave it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "IntroductionFixture.h"
#include "activity/CorvessaPopupCreator.h"
#include "platform/display/LiveWork.h"
#include "platform/text/TextField.h"

namespace recognition_test {

using introduction_test::ShapingApp;

// The topics served, by key: "pets" has ten words, "zoo" twelve (the ten pets and two more),
// "fewN" the first N pets.
inline std::vector<activity_test::Word> zooWords() {
  std::vector<activity_test::Word> words = introduction_test::tenPets();
  words.push_back({"parrot", {{"english", "parrot"}, {"french", "le perroquet"}}});
  words.push_back({"snake", {{"english", "snake"}, {"french", "le serpent"}}});
  return words;
}

inline std::vector<activity_test::Word> firstPets(std::size_t n) {
  std::vector<activity_test::Word> words = introduction_test::tenPets();
  words.resize(n);
  return words;
}

template <class Game>
class RecognitionGameTest : public ::testing::Test {
 protected:
  static constexpr const char* TOPIC = "pets";

  // The game's packaged folders, e.g. {"snap"}.
  virtual std::vector<std::string> packagedFolders() const = 0;
  virtual std::string className() const = 0;

  void SetUp() override {
    activity_test::resetActivityState();
    Random::seed(17);
    registerRecognitionGames();
    std::string topics = activity_test::topicXml("pets", introduction_test::tenPets()) +
                         activity_test::topicXml("zoo", zooWords());
    for (std::size_t n : {0u, 1u, 2u, 3u, 4u}) topics += activity_test::topicXml("few" + std::to_string(n), firstPets(n));
    content.write("vocab.xml", activity_test::vocabXml(topics));
    introduction_test::writePictureSheet(content, "pets", introduction_test::tenPets());
    introduction_test::writePictureSheet(content, "zoo", zooWords());
    std::map<std::string, std::string> versions = {{"pets", "2"}, {"zoo", "2"}};
    for (std::size_t n : {0u, 1u, 2u, 3u, 4u}) {
      if (n == 0)
        content.writeSheet("few0", {});
      else
        introduction_test::writePictureSheet(content, "few" + std::to_string(n), firstPets(n));
      versions["few" + std::to_string(n)] = "1";
    }
    content.writeSettings("4", versions);
    for (const std::string& folder : packagedFolders())
      std::filesystem::create_directory_symlink(std::filesystem::path(content.buildFolder()) / folder,
                                                content.root() / "app" / folder);
  }
  void TearDown() override {
    leave();
    activity_test::resetActivityState();
  }

  // The game as the shell creates it, on the stage, with its instructions shown. No recordings
  // are served: they count as loaded, and these games never play them.
  Game& load(const std::string& language = "french", const std::string& topic = TOPIC, AppCaller* app = nullptr) {
    create(language, topic, app);
    EXPECT_TRUE(activity_test::pumpUntil([&] { return activity->getTopBarSprite() != nullptr; }));
    stage->advance(200);
    return *activity;
  }
  // Made by its class name and put on the stage, still loading.
  Game& create(const std::string& language = "french", const std::string& topic = TOPIC, AppCaller* app = nullptr) {
    leave();
    activity = std::dynamic_pointer_cast<Game>(ActivityRegistry::instance().create(className(), topic, language, app));
    EXPECT_TRUE(activity);
    stage->stage().addChild(activity);
    return *activity;
  }
  // Loaded and started with the instructions' button.
  Game& start(const std::string& language = "french", const std::string& topic = TOPIC, AppCaller* app = nullptr) {
    load(language, topic, app);
    pressPopupButton();
    return *activity;
  }

  // Removes the game as the shell does; what it started must have ended with it.
  void leave() {
    if (!activity) return;
    if (activity->stage()) {
      stage->stage().removeChild(activity.get());
      EXPECT_EQ(platform::liveWorkOf(*activity), std::vector<std::string>{});
    }
    activity.reset();
  }

  void pressAt(const platform::DisplayObject& object) {
    const platform::Point p = stage->centerOf(object);
    stage->click(p.x, p.y);
  }
  platform::Sprite& popup() const { return *activity->_vocab_instr_popup->getPopupSprite(); }
  bool popupShown() const { return popup().parent() == activity.get(); }
  // The title field is the pop-up's first text field that is not its body; it ends in "\n ".
  std::string popupTitle() const {
    for (const auto& child : popup().children())
      if (auto* field = dynamic_cast<platform::TextField*>(child.get());
          field && field != &activity->_vocab_instr_popup->getBodyText())
        return field->text();
    return "";
  }
  std::string popupBody() const { return activity->_vocab_instr_popup->getBodyText().text(); }
  void pressPopupButton() { pressAt(*popup().getChildByName("exit")); }
  void pressBar(const std::string& name) { pressAt(*activity->getTopBarSprite()->getChildByName(name)); }
  std::string valueOf(int index) const { return activity->_gameAssetsLoader->getVocabData(index, "value"); }

  activity_test::ContentFolder content;
  std::unique_ptr<platform::HeadlessStage> stage = std::make_unique<platform::HeadlessStage>(1450, 860);
  activity_test::TraceCapture trace;
  std::shared_ptr<Game> activity;
};

}  // namespace recognition_test
