#pragma once

// A recognition game on the typed game fixture, with what every such game's cases ask of it:
// nothing running at any stage it is left at, the pop-up's button, a word's written form.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "activity/CorvessaAssetsLoader.h"
#include "activity/CorvessaPopupCreator.h"
#include "games/GameTest.h"
#include "platform/text/TextField.h"

namespace recognition_test {

using game_test::scriptLanguages;
using game_test::Word;
using game_test::words;

template <class Game>
class RecognitionTest : public game_test::GameTest<Game> {
 protected:
  using game_test::GameTest<Game>::GameTest;

  // Reaches each stage in turn, the game's own after those every game has (loading, the
  // instructions, mid-game, a top-bar pop-up), and takes the game off there: nothing of it may
  // run on, also long after.
  using Stage = std::pair<std::string, std::function<void()>>;
  void expectNothingRunningAtEachOf(const std::vector<Stage>& ownStages) {
    std::vector<Stage> stages = {
        {"while loading", [this] { this->create(); this->advance(1); }},
        {"under the instructions", [this] { this->load(); }},
        {"mid-game", [this] { this->start(); this->advance(4000); }},
        {"under a top-bar pop-up", [this] { this->start(); this->pressBar("vocab"); }},
    };
    stages.insert(stages.end(), ownStages.begin(), ownStages.end());
    for (const auto& [name, reach] : stages) {
      SCOPED_TRACE(name);
      reach();
      this->expectNothingRunning();
      this->advance(20000);
    }
  }

  std::string popupButton() const {
    const std::vector<std::string> texts = game_test::textsUnder(*this->popup().getChildByName("exit"));
    for (const std::string& text : texts)
      if (!text.empty()) return text;
    return "";
  }
  std::string valueOf(int index) const { return this->activity->_gameAssetsLoader->getVocabData(index, "value"); }
};

}  // namespace recognition_test
