#pragma once

// A ten-word topic in four scripts, and an Introduction on the game fixture.

#include <string>

#include "activity/CorvessaAssetsLoader.h"
#include "games/GameFixture.h"
#include "games/recognition/Introduction.h"
#include "platform/media/Sound.h"
#include "platform/text/TextField.h"

namespace introduction_test {

using game_test::scriptLanguages;
using game_test::Word;
using game_test::words;

class IntroductionTest : public game_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    writeTopic(words(10), scriptLanguages());
  }

  Introduction& intro() const { return static_cast<Introduction&>(*activity); }
  // The activity as the shell creates it, on the stage, with its instructions shown.
  Introduction& load(const std::string& language = "french", AppCaller* app = nullptr) {
    return GameFixture::load<Introduction>("Introduction", language, app);
  }
  // Loaded and started with the instructions' button: the grid is shown.
  Introduction& start(const std::string& language = "french", AppCaller* app = nullptr) {
    return GameFixture::start<Introduction>("Introduction", language, app);
  }

  void pressBox(int g) { click(*intro()._boxes.at(g)); }
  void pressToggle() { click(*intro().btn_grid_single); }

  platform::DisplayObject& label(int g) const { return *intro()._boxes.at(g)->getChildByName("label"); }
  std::string labelText(int g) const {
    auto& plate = static_cast<platform::Sprite&>(label(g));
    return static_cast<platform::TextField*>(plate.getChildAt(plate.numChildren() - 1))->text();
  }
  std::string wordAt(int position) const {
    return intro()._gameAssetsLoader->getVocabData(intro().arrRandomIndexes.at(position), "value");
  }
  std::string recordingAt(int position, const std::string& language = "french") const {
    return recordingUrl(intro()._gameAssetsLoader->getVocabData(intro().arrRandomIndexes.at(position), "key"),
                        language);
  }
  double wordLength() const { return intro()._gameAssetsLoader->getSoundByIndex(0)->length(); }
};

}  // namespace introduction_test
