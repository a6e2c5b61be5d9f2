/*
 * Gives the Introduction tests presses, label texts and expected recordings by grid position,
 * which arrRandomIndexes turns into the index of a word in the topic.
 */
#pragma once

// A ten-word topic in four scripts, and an Introduction on the game fixture.

#include <string>

#include "activity/CorvessaAssetsLoader.h"
#include "RecognitionTest.h"
#include "games/recognition/Introduction.h"
#include "platform/media/Sound.h"
#include "platform/text/TextField.h"

namespace introduction_test {

using game_test::scriptLanguages;
using game_test::Word;
using game_test::words;

class IntroductionTest : public recognition_test::RecognitionTest<Introduction> {
 protected:
  IntroductionTest() : RecognitionTest("Introduction", "french", scriptLanguages()) {}

  Introduction& intro() const { return game(); }

  void pressBox(int g) { click(*intro()._boxes.at(g)); }
  void pressToggle() { click(*intro().btn_grid_single); }

  platform::DisplayObject& label(int g) const { return *intro()._boxes.at(g)->getChildByName("label"); }
  // The label is a plate with the word as its last child, so anything drawn behind the word has to
  // be added before it.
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
  // Length of the first recording in milliseconds. Tests wait this long for whichever word is
  // playing, so no recording of the topic may be noticeably longer.
  double wordLength() const { return intro()._gameAssetsLoader->getSoundByIndex(0)->length(); }
};

}  // namespace introduction_test
