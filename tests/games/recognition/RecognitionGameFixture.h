#pragma once

// A recognition game of one class on the game fixture: a topic of any number of words in four
// scripts, and what its pop-up shows.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "activity/CorvessaAssetsLoader.h"
#include "activity/CorvessaPopupCreator.h"
#include "games/GameFixture.h"
#include "platform/text/TextField.h"

namespace recognition_test {

using game_test::scriptLanguages;
using game_test::words;

template <class Game>
class RecognitionGameTest : public game_test::GameFixture {
 protected:
  virtual std::string className() const = 0;

  void SetUp() override {
    GameFixture::SetUp();
    writeTopic(words(10), scriptLanguages());
  }

  Game& game() const { return static_cast<Game&>(*activity); }
  // The game as the shell makes it, on a topic of `wordCount` words, while it loads / under its
  // instructions / started with the instructions' button.
  Game& create(const std::string& language = "french", int wordCount = 10, AppCaller* app = nullptr) {
    writeTopic(words(wordCount), scriptLanguages());
    return GameFixture::create<Game>(className(), language, app);
  }
  Game& load(const std::string& language = "french", int wordCount = 10, AppCaller* app = nullptr) {
    writeTopic(words(wordCount), scriptLanguages());
    return GameFixture::load<Game>(className(), language, app);
  }
  // Started at this very moment of the clock: the game's timings count from here.
  Game& start(const std::string& language = "french", int wordCount = 10, AppCaller* app = nullptr) {
    load(language, wordCount, app);
    pressPopupButton();
    return game();
  }

  // Reaches each stage in turn, the game's own after those every game has (loading, the
  // instructions, mid-game, a top-bar pop-up), and takes the game off there: nothing of it may
  // run on, also long after.
  using Stage = std::pair<std::string, std::function<void()>>;
  void expectNothingRunningAtEachOf(const std::vector<Stage>& ownStages) {
    std::vector<Stage> stages = {
        {"while loading", [this] { create(); advance(1); }},
        {"under the instructions", [this] { load(); }},
        {"mid-game", [this] { start(); advance(4000); }},
        {"under a top-bar pop-up", [this] { start(); pressBar("vocab"); }},
    };
    stages.insert(stages.end(), ownStages.begin(), ownStages.end());
    for (const auto& [name, reach] : stages) {
      SCOPED_TRACE(name);
      reach();
      expectNothingRunning();
      advance(20000);
    }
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
  std::string valueOf(int index) const { return activity->_gameAssetsLoader->getVocabData(index, "value"); }
};

}  // namespace recognition_test
