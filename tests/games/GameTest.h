#pragma once

// An activity of one class on the game fixture, typed: a ten-word topic, the activity made by its
// class name. Each activity's cases say in which language they play unless a case says otherwise,
// in which languages the topic is recorded, and how long start() lets the activity run after the
// instructions' button.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "games/GameFixture.h"

namespace game_test {

template <class Game>
class GameTest : public GameFixture {
 protected:
  explicit GameTest(std::string className, std::string language = "german",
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

 private:
  std::string _className;
  std::string _language;
  std::vector<std::string> _languages;
  double _startedMs;
};

}  // namespace game_test
