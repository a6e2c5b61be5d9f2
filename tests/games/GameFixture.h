#pragma once

// The fixture every activity's tests stand on. A test derives from GameFixture, writes the topic it
// needs in its SetUp and drives the activity as a pupil would, on the virtual clock:
//
//   class HangmanTest : public game_test::GameFixture {
//     void SetUp() override {
//       GameFixture::SetUp();
//       writeTopic(words(6), {"french", "arabic"});
//     }
//   };
//   TEST_F(HangmanTest, AWrongLetterCostsALife) {
//     start<Hangman>("Hangman");     // made as the shell makes it, its instructions closed
//     type("q");
//     advance(500);
//     EXPECT_EQ(plays().back(), "common/wrong.mp3");
//     expectNothingRunning();        // taken off as Back does: nothing of it runs on
//   }
//
// What it gives:
// - `content`: a packaged folder linking every folder of the build's generated art, and a content
//   folder served on the loopback address; writeTopic() puts a topic's words, pictures (one
//   200-pixel frame per word) and recordings there. words(n) gives n words in several language
//   forms (Latin, Arabic, Chinese, Cyrillic scripts), any n from 0 on.
// - `app`: the application object as the shell answers Arabic (it keeps what it shaped). Pass
//   &app to run an activity inside the application, nullptr to run it standalone.
// - create() / load() / start(): the activity by its class name on a stage of its own size, while
//   it loads / under its instructions / with the instructions' button pressed. `activity` holds it.
// - click(), drag(), pressPopupButton(), pressBar(), type(), key(); `stage` for anything finer;
//   advance() moves the virtual clock.
// - popupShown(), popupTitle(), popupBody(): what the activity's pop-up shows.
// - plays(): every sound started since SetUp (or clearPlays()), in order, through the sound
//   manager or played directly: the URL, or the packaged path ("common/correct.mp3").
// - popup(), popupShown(), popupTitle(), popupBody(): the one pop-up and what it shows.
// GameTest<A> (GameTest.h) is this fixture typed for one activity class.
// - expectNothingRunning(): takes the activity off the stage as the shell does (the object stays
//   alive) and fails with what of it is still running. TearDown runs it on any activity left.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "activity/ArabicApp.h"
#include "activity/CorvessaActivity.h"
#include "activity/CorvessaAssetsLoaderFixture.h"
#include "support/HeadlessStage.h"

namespace game_test {

using activity_test::ArabicApp;
using activity_test::ContentFolder;
using activity_test::TraceCapture;
using activity_test::Word;

// The first `count` of a fixed list of animals, each with "english", "french", "german",
// "spanish", "arabic", "chinese_hanzi", "chinese_pinyin" and "russian" forms. Past the list the
// animals come again with a number after key and forms ("dog_2", "le chien 2").
std::vector<Word> words(int count);

// One language of each script the activities draw: Latin, Arabic, Chinese, Cyrillic.
const std::vector<std::string>& scriptLanguages();

// The texts of every field under an object, the object's own first, in tree order.
std::vector<std::string> textsUnder(const platform::DisplayObject& object);

class GameFixture : public ::testing::Test {
 protected:
  static constexpr const char* TOPIC = "pets";
  static constexpr int STAGE_WIDTH = 1450, STAGE_HEIGHT = 860;
  static constexpr int PICTURE_SIDE = 200;

  ~GameFixture() override;
  void SetUp() override;
  // Checks that nothing of the activity runs on; a test may call it between cases of a table.
  void TearDown() override;

  // The topic as the only one of vocab.xml, its picture sheet, a recording per word in each
  // language, and the packaged settings naming the content server.
  void writeTopic(const std::vector<Word>& topicWords, const std::vector<std::string>& languages = {"french"},
                  const std::string& topic = TOPIC);
  // Where the activity asks for a word's recording.
  std::string recordingUrl(const std::string& key, const std::string& language = "french",
                           const std::string& topic = TOPIC) const;

  // Made by its class name with TOPIC, the language and the app object, and put on the stage.
  CorvessaActivity& create(const std::string& className, const std::string& language = "french",
                           AppCaller* app = nullptr);
  // Created and loaded: its instructions are shown.
  CorvessaActivity& load(const std::string& className, const std::string& language = "french",
                         AppCaller* app = nullptr);
  // Loaded, and started with the instructions' button.
  CorvessaActivity& start(const std::string& className, const std::string& language = "french",
                          AppCaller* app = nullptr);
  template <class A>
  A& create(const std::string& className, const std::string& language = "french", AppCaller* app = nullptr) {
    return as<A>(create(className, language, app));
  }
  template <class A>
  A& load(const std::string& className, const std::string& language = "french", AppCaller* app = nullptr) {
    return as<A>(load(className, language, app));
  }
  template <class A>
  A& start(const std::string& className, const std::string& language = "french", AppCaller* app = nullptr) {
    return as<A>(start(className, language, app));
  }

  // A press and release at the middle of the object.
  void click(const platform::DisplayObject& object);
  // The button of the pop-up shown (instructions, vocabulary, result).
  void pressPopupButton();
  // A top-bar button by name: "instructions", "vocab", "mute", "fullscreen".
  void pressBar(const std::string& name);
  // Grabs the object at its middle and lets go at a stage point, or over another object's middle.
  void drag(const platform::DisplayObject& object, double toX, double toY);
  void drag(const platform::DisplayObject& object, const platform::DisplayObject& onto);
  // UTF-8 text typed one character at a time; one key down and up (platform key codes).
  void type(const std::string& text) { stage->type(text); }
  void key(std::uint32_t keyCode, std::uint32_t charCode = 0) { stage->key(keyCode, charCode); }
  void advance(double ms) { stage->advance(ms); }

  const std::vector<std::string>& plays() const { return _plays; }
  void clearPlays() { _plays.clear(); }

  // The pop-up (instructions, vocabulary, result), whether it is on show, and its texts: the
  // title is its first text field that is not the body, and ends in "\n ".
  platform::Sprite& popup() const;
  bool popupShown() const;
  std::string popupTitle() const;
  std::string popupBody() const;

  void expectNothingRunning();
  // The case is over: nothing of it runs on, and the activity is forgotten so that the next case
  // of a table starts afresh.
  void leave();

  ContentFolder content;
  std::unique_ptr<platform::HeadlessStage> stage =
      std::make_unique<platform::HeadlessStage>(STAGE_WIDTH, STAGE_HEIGHT);
  TraceCapture trace;
  ArabicApp app;
  std::shared_ptr<CorvessaActivity> activity;

 private:
  template <class A>
  static A& as(CorvessaActivity& made) {
    auto* typed = dynamic_cast<A*>(&made);
    if (!typed) throw std::logic_error("the activity is not of the asked class");
    return *typed;
  }

  std::vector<std::string> _plays;
};

}  // namespace game_test
