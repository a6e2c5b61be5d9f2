#pragma once

// A recognition game on the game fixture, typed: a ten-word topic, the game made by its class
// name, and what its pop-up shows. Each game's cases say in which language they play unless a
// case says otherwise, in which languages the topic is recorded, and how long start() lets the
// game run after the instructions' button.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "activity/CorvessaAssetsLoader.h"
#include "activity/CorvessaPopupCreator.h"
#include "games/GameFixture.h"
#include "platform/text/TextField.h"

namespace recognition_test {

using game_test::scriptLanguages;
using game_test::Word;
using game_test::words;

template <class Game>
class RecognitionTest : public game_test::GameFixture {
 protected:
  explicit RecognitionTest(std::string className, std::string language = "german",
                           std::vector<std::string> languages = {"german", "arabic"}, double startedMs = 100)
      : _className(std::move(className)),
        _language(std::move(language)),
        _languages(std::move(languages)),
        _startedMs(startedMs) {}

  void SetUp() override {
    GameFixture::SetUp();
    useWords(words(10));
  }
  // The topic's words, each with a picture of `pictureSide` pixels.
  void useWords(const std::vector<Word>& topicWords, int pictureSide = PICTURE_SIDE) {
    writeTopic(topicWords, _languages);
    if (pictureSide != PICTURE_SIDE) content.writeSheet(TOPIC, topicWords, pictureSide);
  }

  Game& game() const { return static_cast<Game&>(*activity); }
  // The game as the shell makes it, while it loads / under its instructions / started with the
  // instructions' button; with a word count, on a topic of that many words.
  Game& create(const std::optional<std::string>& language = std::nullopt, AppCaller* app = nullptr) {
    return GameFixture::create<Game>(_className, language.value_or(_language), app);
  }
  Game& load(const std::optional<std::string>& language = std::nullopt, AppCaller* app = nullptr) {
    return GameFixture::load<Game>(_className, language.value_or(_language), app);
  }
  Game& start(const std::optional<std::string>& language = std::nullopt, AppCaller* app = nullptr) {
    load(language, app);
    pressPopupButton();
    if (_startedMs > 0) advance(_startedMs);
    return game();
  }
  Game& create(const std::optional<std::string>& language, int wordCount, AppCaller* app = nullptr) {
    useWords(words(wordCount));
    return create(language, app);
  }
  Game& load(const std::optional<std::string>& language, int wordCount, AppCaller* app = nullptr) {
    useWords(words(wordCount));
    return load(language, app);
  }
  Game& start(const std::optional<std::string>& language, int wordCount, AppCaller* app = nullptr) {
    useWords(words(wordCount));
    return start(language, app);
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

  std::string popupButton() const {
    const std::vector<std::string> texts = game_test::textsUnder(*popup().getChildByName("exit"));
    for (const std::string& text : texts)
      if (!text.empty()) return text;
    return "";
  }
  std::string valueOf(int index) const { return activity->_gameAssetsLoader->getVocabData(index, "value"); }

 private:
  std::string _className;
  std::string _language;
  std::vector<std::string> _languages;
  double _startedMs;
};

}  // namespace recognition_test
