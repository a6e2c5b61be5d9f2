#pragma once

// A recognition game on the game fixture, typed: ten words in German and Arabic, the game made by
// its class name, and what its one pop-up shows.

#include <string>
#include <vector>

#include "activity/CorvessaPopupCreator.h"
#include "games/GameFixture.h"
#include "platform/text/TextField.h"

namespace recognition_test {

using game_test::Word;

template <class Game>
class RecognitionTest : public game_test::GameFixture {
 protected:
  explicit RecognitionTest(std::string className) : _className(std::move(className)) {}

  void SetUp() override {
    GameFixture::SetUp();
    useWords(game_test::words(10));
  }
  // The topic's words, each with a picture of `pictureSide` pixels.
  void useWords(const std::vector<Word>& words, int pictureSide = PICTURE_SIDE) {
    writeTopic(words, {"german", "arabic"});
    if (pictureSide != PICTURE_SIDE) content.writeSheet(TOPIC, words, pictureSide);
  }

  Game& game() const { return static_cast<Game&>(*activity); }
  Game& create(const std::string& language = "german") { return GameFixture::create<Game>(_className, language); }
  Game& load(const std::string& language = "german") { return GameFixture::load<Game>(_className, language); }
  Game& start(const std::string& language = "german", AppCaller* app = nullptr) {
    return GameFixture::start<Game>(_className, language, app);
  }
  // The case is over: nothing of it runs on, and the next one starts afresh.
  void leave() {
    expectNothingRunning();
    activity.reset();
  }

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

 private:
  static std::string textIn(const platform::DisplayObject& object) {
    if (auto* field = dynamic_cast<const platform::TextField*>(&object)) return field->text();
    if (auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&object))
      for (const auto& child : container->children())
        if (std::string text = textIn(*child); !text.empty()) return text;
    return "";
  }

  std::string _className;
};

}  // namespace recognition_test
