#pragma once

// A recognition game as the shell creates it, on a headless stage of the activity's own size,
// with a pets topic in German and Arabic served on the loopback address and the game's own
// packaged art from the build.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "IntroductionFixture.h"
#include "platform/display/LiveWork.h"

namespace recognition_test {

using activity_test::Word;

// The ten pets with their German words.
inline std::vector<Word> tenGermanPets() {
  const char* german[] = {"der Hund",  "die Katze", "das Kaninchen", "der Fisch",       "der Vogel",
                          "das Pferd", "die Maus",  "der Hamster",   "die Schildkröte", "das Meerschweinchen"};
  std::vector<Word> words = introduction_test::tenPets();
  for (std::size_t i = 0; i < words.size(); ++i) words[i].forms["german"] = german[i];
  return words;
}

template <class Game>
class RecognitionGameTest : public ::testing::Test {
 protected:
  static constexpr const char* TOPIC = "pets";

  // `className` as registered; `packagedFolder` the game's folder of packaged art.
  RecognitionGameTest(std::string className, std::string packagedFolder)
      : _className(std::move(className)), _packagedFolder(std::move(packagedFolder)) {}

  void SetUp() override {
    activity_test::resetActivityState();
    Random::seed(5);
    registerRecognitionGames();
    // The game's packaged sheet, from the build's packaged art beside the fonts.
    const std::filesystem::path app = content.root() / "app";
    std::filesystem::create_directory_symlink(
        std::filesystem::read_symlink(app / "fonts").parent_path() / _packagedFolder, app / _packagedFolder);
    useWords(tenGermanPets());
    content.writeSettings("4", {{TOPIC, "2"}});
  }
  void TearDown() override {
    if (activity && activity->stage()) stage->stage().removeChild(activity.get());
    activity.reset();
    activity_test::resetActivityState();
  }

  // The topic's words, with a 200-pixel picture each (or the loader fixture's 40-pixel ones).
  void useWords(const std::vector<Word>& words, bool smallPictures = false) {
    content.write("vocab.xml", activity_test::vocabXml(activity_test::topicXml(TOPIC, words)));
    if (smallPictures || words.empty())
      content.writeSheet(TOPIC, words);
    else
      introduction_test::writePictureSheet(content, TOPIC, words);
    for (const char* language : {"german", "arabic"}) content.writeSounds(language, TOPIC, words);
  }

  // Created as the shell creates it and put on the stage.
  Game& create(const std::string& language = "german", AppCaller* app = nullptr) {
    activity = std::dynamic_pointer_cast<Game>(ActivityRegistry::instance().create(_className, TOPIC, language, app));
    EXPECT_TRUE(activity);
    stage->stage().addChild(activity);
    return *activity;
  }
  // Loaded, with the instructions shown.
  Game& load(const std::string& language = "german", AppCaller* app = nullptr) {
    create(language, app);
    EXPECT_TRUE(activity_test::pumpUntil([&] { return activity->getTopBarSprite() != nullptr; }));
    stage->advance(200);
    return *activity;
  }
  // Started from the instructions' button.
  Game& start(const std::string& language = "german", AppCaller* app = nullptr) {
    load(language, app);
    pressPopupButton();
    stage->advance(10);
    return *activity;
  }
  // Off the stage and released, ready for the next case.
  void leave() {
    if (activity && activity->stage()) stage->stage().removeChild(activity.get());
    activity.reset();
  }

  void pressAt(const platform::DisplayObject& object) {
    const platform::Point p = stage->centerOf(object);
    stage->click(p.x, p.y);
  }
  void pressPopupButton() { pressAt(*popup().getChildByName("exit")); }
  void pressBar(const std::string& name) { pressAt(*activity->getTopBarSprite()->getChildByName(name)); }

  platform::Sprite& popup() const { return *activity->_vocab_instr_popup->getPopupSprite(); }
  bool popupShown() const { return popup().parent() == activity.get(); }
  std::string popupTitle() const {
    for (const auto& child : popup().children())
      if (auto* field = dynamic_cast<platform::TextField*>(child.get());
          field && field != &activity->_vocab_instr_popup->getBodyText())
        return field->text();
    return "";
  }
  std::string popupBody() const { return activity->_vocab_instr_popup->getBodyText().text(); }
  std::string popupButton() const { return textIn(*popup().getChildByName("exit")); }

  std::string valueOf(int word) const { return activity->_gameAssetsLoader->getVocabData(word, "value"); }

  // Removed from the stage: nothing of the game may still run.
  void expectNothingRunning() {
    stage->stage().removeChild(activity.get());
    EXPECT_EQ(platform::liveWorkOf(*activity), std::vector<std::string>{});
  }

  activity_test::ContentFolder content;
  activity_test::TraceCapture trace;
  std::unique_ptr<platform::HeadlessStage> stage = std::make_unique<platform::HeadlessStage>(1450, 860);
  std::shared_ptr<Game> activity;

 private:
  static std::string textIn(const platform::DisplayObject& object) {
    if (auto* field = dynamic_cast<const platform::TextField*>(&object)) return field->text();
    if (auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&object))
      for (const auto& child : container->children())
        if (std::string text = textIn(*child); !text.empty()) return text;
    return "";
  }

  std::string _className;
  std::string _packagedFolder;
};

}  // namespace recognition_test
