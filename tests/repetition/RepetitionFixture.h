#pragma once

// The pronunciation exercise on a stage of its own size, with the content server holding a topic's
// vocabulary, pictures and recordings under the web server's root, and a made microphone.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activity/GlobalSettings.h"
#include "games/GameFixture.h"
#include "platform/display/BitmapData.h"
#include "platform/display/LiveWork.h"
#include "platform/image/PngWriter.h"
#include "platform/media/Microphone.h"
#include "platform/media/SignalMicrophoneSource.h"
#include "platform/text/TextField.h"
#include "repetition/RepetitionMain.h"
#include "shell/GameParameters.h"

namespace repetition_test {

using game_test::words;

class RepetitionFixture : public game_test::GameFixture {
 protected:
  static constexpr const char* PICTURES = "secure/media/images/tolvina/x2/";

  void SetUp() override {
    GameFixture::SetUp();
    stage = std::make_unique<platform::HeadlessStage>(900, 490);
    GlobalSettings::get_instance().WEB_ROOT_URL = content.server->url();
    useMicrophone([] { return platform::SignalMicrophoneSource::sine(440, 0.5); });
  }
  void TearDown() override {
    if (exercise) expectNothingRunningOf();
    exercise.reset();
    platform::Microphone::setSource({});
    GameFixture::TearDown();
  }

  // A microphone hearing what the factory makes; a factory giving none stands for no microphone.
  static void useMicrophone(std::function<std::unique_ptr<platform::MicrophoneSource>()> factory) {
    platform::Microphone::setSource(std::move(factory));
  }
  static void noMicrophone() {
    platform::Microphone::setSource([]() -> std::unique_ptr<platform::MicrophoneSource> { return nullptr; });
  }

  // The topic's vocabulary, a recording per word in each language, and one picture per word.
  void writeExerciseTopic(const std::vector<game_test::Word>& topicWords, const std::vector<std::string>& languages = {"french"}) {
    writeTopic(topicWords, languages);
    platform::BitmapData picture(200, 150, true, 0xFF3366AA);
    for (const auto& word : topicWords) {
      const auto path = content.root() / "content" / (std::string(PICTURES) + TOPIC + "/" + word.key + ".png");
      std::filesystem::create_directories(path.parent_path());
      platform::PngWriter::write(picture, path.string());
    }
  }

  // The parameters as the shell makes them for the topic's words.
  GameParameters parameters(const std::vector<game_test::Word>& topicWords, const std::string& language = "french",
                            AppCaller* appCaller = nullptr) const {
    GameParameters p;
    p.set("topic", std::string(TOPIC));
    p.set("language", language);
    p.set("mediaPrefix", content.server->url("media/"));
    p.set("imgResFolder", std::string("x2"));
    p.set("imgType", std::string("png"));
    p.set("imgScale", 0.5);
    p.set("app_caller", appCaller);
    for (std::size_t i = 0; i < topicWords.size(); ++i) {
      const std::string n = std::to_string(i);
      p.set("key" + n, topicWords[i].key);
      p.set("word" + n, topicWords[i].forms.at(language));
      p.set("translation" + n, topicWords[i].forms.at("english"));
    }
    return p;
  }

  // Made without arguments and put on the stage, as the shell does, then handed its parameters.
  RepetitionMain& show(const GameParameters* p) {
    exercise = std::make_shared<RepetitionMain>();
    stage->stage().addChild(exercise);
    exercise->fetchVars(p);
    return *exercise;
  }
  // Shown and loaded to its practice screen.
  RepetitionMain& practise(const std::vector<game_test::Word>& topicWords, const std::string& language = "french",
                           AppCaller* appCaller = nullptr) {
    _parameters = parameters(topicWords, language, appCaller);
    show(&_parameters);
    EXPECT_TRUE(activity_test::pumpUntil([&] { return exercise->currentFrame() == RepetitionMain::PRACTICE_FRAME; }))
        << "the exercise did not load";
    return *exercise;
  }

  // The clock moved frame by frame, as the application's loop moves it.
  void play(double ms) {
    for (double done = 0; done < ms; done += FRAME_MS) advance(std::min(FRAME_MS, ms - done));
  }
  static constexpr double FRAME_MS = 16;

  platform::DisplayObject& cellPart(int index, const std::string& name) const {
    return *exercise->holders().at(index)->getChildByName(name);
  }
  void press(int index, const std::string& name) { click(cellPart(index, name)); }
  void pressNamed(const std::string& name) { click(*exercise->getChildByName(name)); }

  bool traced(const std::string& line) const {
    return std::find(trace.lines.begin(), trace.lines.end(), line) != trace.lines.end();
  }
  int tracedCount(const std::string& line) const {
    return static_cast<int>(std::count(trace.lines.begin(), trace.lines.end(), line));
  }

  // Takes the exercise off the stage and fails with what of it still runs.
  void expectNothingRunningOf() {
    if (auto* parent = exercise->parent()) parent->removeChild(exercise.get());
    std::string live;
    for (const std::string& line : platform::liveWorkOf(*exercise)) live += "\n  " + line;
    EXPECT_TRUE(live.empty()) << "still running after the removal:" << live;
  }

  std::shared_ptr<RepetitionMain> exercise;

 private:
  GameParameters _parameters;
};

}  // namespace repetition_test
