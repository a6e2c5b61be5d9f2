/*
 * Drives an ActivityLauncher against a page area on a headless stage, with a loopback server for
 * the vocabulary and lambdas in place of the rest of the shell. Those lambdas read and write the
 * fixture's own topic, language and page, so a test steers a launch by changing members and reads
 * the outcome from the page area, the log field and the trace lines. Probe classes, registered by
 * name or installed as the exercise, record what they are given. Trace sink, microphone source,
 * environment variable and installed exercise are process-wide, so TearDown puts them back before
 * the next test.
 */
#include "shell/ActivityLauncher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "activity/AppCaller.h"
#include "activity/CorvessaActivity.h"
#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"
#include "platform/display/Sprite.h"
#include "platform/media/Microphone.h"
#include "platform/media/SignalMicrophoneSource.h"
#include "platform/text/TextField.h"
#include "shell/Content.h"
#include "shell/GameSettings.h"
#include "shell/LoggerGlobal.h"
#include "shell/MicDeniedPopup.h"
#include "support/HeadlessStage.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"

namespace {

using platform::Microphone;

// An activity that keeps what it was made with and counts its releases.
class ProbeActivity : public CorvessaActivity {
 public:
  ProbeActivity(std::string topic, std::string language, AppCaller* app)
      : CorvessaActivity(std::move(topic), std::move(language), app) {}
  // Counts before the base class runs, so a second call shows as 2 whatever the base does with it.
  void dispose() override {
    ++disposals;
    CorvessaActivity::dispose();
  }
  int disposals = 0;
};

// Fails inside its constructor, after the base part is built, so no finished object reaches the
// launcher. The failure test expects this exact text after the arrow in the log.
class ThrowingActivity : public CorvessaActivity {
 public:
  ThrowingActivity(std::string topic, std::string language, AppCaller* app)
      : CorvessaActivity(std::move(topic), std::move(language), app) {
    throw std::runtime_error("packaged font fonts/none.ttf not found");
  }
};

// Stands in for the pronunciation exercise, which is not part of the shell.
class ProbeExercise : public platform::Sprite {
 public:
  // One entry for each delivery of parameters, so the size exposes a missing delivery as well as a
  // repeated one.
  std::vector<GameParameters> fetched;
};

// Stands in for the shell's main object, which activities only hand back.
class StandInApp : public AppCaller {
 public:
  std::string getArabicMobile(const std::string& text, platform::TextField&, const platform::TextFormat&) override {
    return text;
  }
  void fitText(platform::TextField&) override {}
};

// The launcher finds activities by these registry strings, which differ from the C++ class names.
const std::string PROBE = "ProbeGame";
const std::string THROWING = "ThrowingGame";

std::string word(int i) { return "w" + std::to_string(i); }

// Twelve pet words (the sixth has no French), a second pets topic later in the file, and colours.
std::string allTopicsVocabulary() {
  std::string pets;
  for (int i = 0; i < 12; ++i) {
    pets += "<word key=\"" + word(i) + "\"><english>en " + word(i) + "</english>";
    // Word 5 keeps its key and English, so the parameters must number it with an empty word.
    // Skipping it would shift the later ones, and key11 would no longer be w11.
    if (i != 5) pets += "<french>fr " + word(i) + "</french>";
    pets += "</word>";
  }
  // An unrelated element separates the two pets topics, and newt has no English. Joined in file
  // order, w0 to w11 take the numbers 0 to 11 and newt becomes 12.
  return "<?xml version=\"1.0\"?><data><topic title=\"colours\"><word key=\"red\"><english>red</english>"
         "<french>rouge</french></word></topic><topic title=\"pets\">" +
         pets +
         "</topic><other/><topic title=\"pets\"><word key=\"newt\"><french>le triton</french></word></topic>"
         "</data>";
}

class ActivityLauncherTest : public ::testing::Test {
 protected:
  // The launcher comes last because makeLauncher copies the pageArea pointer into the Shell, so
  // the sprite has to exist by then.
  void SetUp() override {
    LoggerGlobal::setLogTextfield(log);
    platform::Trace::setSink([this](const std::string& line) { trace.push_back(line); });
    ActivityRegistry::instance().registerClass<ProbeActivity>(PROBE);
    ActivityRegistry::instance().registerClass<ThrowingActivity>(THROWING);
    Microphone::setSource([] { return platform::SignalMicrophoneSource::silence(); });
    // With the variable unset a permission request is granted, which is the starting point for
    // each test.
    unsetenv("TOLVINA_MIC_PERMISSION");
    GameSettings::IS_ANDROID = false;

    pageArea = stage.add(std::make_shared<platform::Sprite>());
    pageArea->setName("gameContainer");
    showActivityPage();
    folder.write("secure/students/tolvina/vocab.xml", allTopicsVocabulary());
    makeLauncher();
  }
  // Runs while the fixture's members still exist. The trace sink captures this, so leaving it
  // installed would let later trace lines write into a destroyed fixture.
  void TearDown() override {
    GameSettings::IS_ANDROID = wasAndroid;
    unsetenv("TOLVINA_MIC_PERMISSION");
    Microphone::setSource({});
    platform::Trace::setSink({});
    ActivityLauncher::installExercise({});
  }

  // The lambdas look up topic and language when called, so a test can change them after the
  // launcher is made. A second call replaces the launcher; the old one is destroyed once the new
  // one has been built.
  void makeLauncher() {
    ActivityLauncher::Shell shell;
    shell.app = &app;
    shell.pageArea = pageArea;
    shell.topic = [this] { return topic; };
    shell.language = [this] { return language; };
    shell.clearPageArea = [this] { pageArea->removeChildren(); };
    // In this fixture nothing else sets page to DISPLAY_GAME, so page tells whether the launcher
    // got as far as showing something.
    shell.showGame = [this](const std::shared_ptr<platform::DisplayObject>& game) {
      ActivityLauncher::placeInPageArea(*game, *pageArea);
      page = Content::DISPLAY_GAME;
    };
    launcher = std::make_unique<ActivityLauncher>(shell, server.url());
  }
  // The first function makes the exercise, the second receives it back with its parameters. The
  // cast is to a reference, so being handed any other kind of object throws std::bad_cast instead
  // of passing unnoticed.
  static ActivityLauncher::Exercise probeExercise() {
    return {[] { return std::make_shared<ProbeExercise>(); },
            [](platform::DisplayObject& exercise, const GameParameters& parameters) {
              dynamic_cast<ProbeExercise&>(exercise).fetched.push_back(parameters);
            }};
  }
  void withExercise() { launcher->setExercise(probeExercise()); }
  // What the shell's page switch does, as far as the launcher sees it.
  void switchPage(const std::string& to) {
    // The launcher hears of the switch before the area is emptied, so a launch still waiting for
    // the microphone counts as left when its answer comes.
    launcher->pageSwitched();
    pageArea->removeChildren();
    page = to;
  }
  // Adds the same sprite each time; the shared_ptr member keeps it alive after the area has been
  // cleared.
  void showActivityPage() {
    page = Content::ACTIVITY_PAGE;
    pageArea->addChild(activityPage.get());
  }
  // ASSERT_TRUE returns from this helper alone. After a timeout the calling test is marked as
  // failed but still runs on.
  void loadVocabulary() {
    launcher->loadVocabXml();
    ASSERT_TRUE(support::pumpUntil([&] { return launcher->hasVocabulary(); }));
  }

  // The text must follow the bracket that closes the log prefix, but its end is open: a longer
  // line with the same beginning matches too.
  bool logged(const std::string& line) const { return log->text().find("] " + line) != std::string::npos; }
  bool traced(const std::string& part) const {
    for (const auto& line : trace)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  // Gives null both when there is no game and when the game is of another type, as does exercise()
  // below.
  ProbeActivity* running() const { return dynamic_cast<ProbeActivity*>(launcher->game().get()); }
  ProbeExercise* exercise() const { return dynamic_cast<ProbeExercise*>(launcher->game().get()); }

  // Initialised when the fixture is constructed, before SetUp writes false, so it holds the value
  // TearDown has to restore.
  bool wasAndroid = GameSettings::IS_ANDROID;
  platform::HeadlessStage stage;
  shelltest::TempFolder folder;
  // Takes its root from folder, which must therefore be declared above it.
  LoopbackServer server{folder.path.string()};
  std::shared_ptr<platform::TextField> log = std::make_shared<platform::TextField>();
  std::vector<std::string> trace;
  StandInApp app;
  platform::Sprite* pageArea = nullptr;
  std::shared_ptr<platform::Sprite> activityPage = std::make_shared<platform::Sprite>();
  std::string page, topic = "pets", language = "french";
  // Declared last and so destroyed first, while the app, stage and server it was built with are
  // still there.
  std::unique_ptr<ActivityLauncher> launcher;
};

TEST_F(ActivityLauncherTest, CreatesTheActivityByNameAndShowsItScaledInThePageArea) {
  struct Case {
    std::string topic, language;
  };
  // The second case begins with the first activity still running and the activity page added
  // beside it. Two children before the launch must become one after it.
  for (const Case& c : {Case{"pets", "french"}, Case{"lostproperty", "chinese_hanzi"}}) {
    topic = c.topic;
    language = c.language;
    showActivityPage();
    launcher->loadGame(PROBE);

    ProbeActivity* game = running();
    ASSERT_TRUE(game) << c.language;
    EXPECT_EQ(game->_topic, c.topic);
    EXPECT_EQ(game->_language, c.language);
    EXPECT_EQ(game->_caller_app, &app);
    EXPECT_EQ(page, Content::DISPLAY_GAME);
    ASSERT_EQ(pageArea->numChildren(), 1) << "the activity page has gone";
    EXPECT_EQ(pageArea->getChildAt(0), game);
    EXPECT_EQ(game->x(), 2);
    EXPECT_EQ(game->y(), -15);
    EXPECT_DOUBLE_EQ(game->scaleX(), 900.0 / 1450);
    EXPECT_DOUBLE_EQ(game->scaleY(), 900.0 / 1450);
    EXPECT_TRUE(logged("loadGame: " + PROBE));
  }
}

TEST_F(ActivityLauncherTest, AFailedLaunchIsLoggedAndLeavesThePageAreaEmpty) {
  struct Case {
    std::string name;
    std::string message;
    bool restart;  // a flag press while an activity runs
  };
  // The last row has no exercise installed. The launcher then names the class RepetitionMain in
  // its message, while the part before the arrow still carries the requested name.
  const Case cases[] = {
      {"Hangmann", "Class Hangmann could not be found.", false},
      {THROWING, "packaged font fonts/none.ttf not found", false},
      {THROWING, "packaged font fonts/none.ttf not found", true},
      {ActivityLauncher::REPETITION_GAME, "Class RepetitionMain could not be found.", false},
  };
  for (const Case& c : cases) {
    switchPage(Content::ACTIVITY_PAGE);
    showActivityPage();
    if (c.restart) launcher->loadGame(PROBE);
    // Read after the optional first launch: DISPLAY_GAME in the restart row, ACTIVITY_PAGE in the
    // others. The failure must leave either value alone even though the area is emptied.
    const std::string pageBefore = page;
    launcher->loadGame(c.name);
    EXPECT_TRUE(logged("ERROR: can't load the game: " + c.name + " --> " + c.message)) << c.name << log->text();
    EXPECT_EQ(pageArea->numChildren(), 0) << c.name;
    EXPECT_EQ(page, pageBefore) << c.name << ": the page state stays";
  }
}

TEST_F(ActivityLauncherTest, EveryLaunchRemovesTheRunningActivityWhichDisposesOnce) {
  launcher->loadGame(PROBE);
  // Holding a shared_ptr keeps the first activity alive after its removal, so its disposal count
  // and stage can still be read.
  auto first = std::static_pointer_cast<ProbeActivity>(launcher->game());
  // A flag press restarts the same activity in the new language.
  language = "german";
  launcher->loadGame(PROBE);
  auto second = std::static_pointer_cast<ProbeActivity>(launcher->game());
  ASSERT_NE(first, second);
  EXPECT_EQ(first->disposals, 1);
  EXPECT_FALSE(first->stage());
  EXPECT_EQ(second->_language, "german");
  EXPECT_EQ(second->_topic, "pets");
  EXPECT_EQ(second->disposals, 0);
  EXPECT_EQ(pageArea->numChildren(), 1);

  switchPage(Content::ACTIVITY_PAGE);  // Back
  // Lets time run on after Back, so that a late second disposal would be counted as well.
  stage.advance(1000);
  EXPECT_EQ(second->disposals, 1);
  EXPECT_EQ(first->disposals, 1);
}

TEST_F(ActivityLauncherTest, ThePronunciationExerciseComesAfterTheMicrophoneCheck) {
  // What happens between the launch and the microphone's answer.
  enum class After { NOTHING, LEAVE, OTHER_LAUNCH };
  struct Case {
    std::string name;
    bool supported = true;
    bool android = false;
    const char* permission = nullptr;  // the device's answer; null grants
    bool grantedBefore = false;
    bool requestPending = false;
    After after = After::NOTHING;
    // exerciseAtOnce is checked straight after loadGame, before the stage advances;
    // exerciseAfterAnswer means the exercise appears only once the answer has been delivered. A
    // row with neither must end without an exercise.
    bool exerciseAtOnce = false;
    bool exerciseAfterAnswer = false;
    std::string line;
    bool notice = false;
  };
  const Case cases[] = {
      {.name = "no microphone support", .supported = false, .line = "mic not supported"},
      {.name = "android build", .android = true, .exerciseAtOnce = true, .line = "Connecting microphone..."},
      {.name = "permission granted", .exerciseAfterAnswer = true, .line = "Connecting microphone..."},
      {.name = "permission already granted", .grantedBefore = true, .exerciseAtOnce = true,
       .line = "Connecting microphone..."},
      {.name = "permission denied", .permission = "denied", .line = "mic permission denied", .notice = true},
      {.name = "another request in progress", .requestPending = true, .line = "ERROR: another request is in progress"},
      {.name = "answer after leaving the page", .after = After::LEAVE, .line = "Connecting microphone..."},
      {.name = "answer after another launch", .after = After::OTHER_LAUNCH, .line = "Connecting microphone..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makeLauncher();
    withExercise();
    launcher->setMicrophoneSupport([&] { return c.supported; });
    // Loaded before the launch so that the parameters can be delivered as soon as the exercise is
    // shown; the check for one entry in fetched depends on it.
    loadVocabulary();
    switchPage(Content::ACTIVITY_PAGE);
    showActivityPage();
    // Set again for each row, because the rows expect no grant or open request to remain from the
    // one before.
    Microphone::setSource([] { return platform::SignalMicrophoneSource::silence(); });
    GameSettings::IS_ANDROID = c.android;
    if (c.permission) setenv("TOLVINA_MIC_PERMISSION", c.permission, 1);
    else unsetenv("TOLVINA_MIC_PERMISSION");
    // Advancing the stage lets this request be answered before the launch. The pending case below
    // makes the same request without advancing, so it is still open when the launcher asks.
    if (c.grantedBefore) {
      Microphone::getMicrophone()->requestPermission();
      stage.advance(10);
    }
    if (c.requestPending) Microphone::getMicrophone()->requestPermission();
    // Cleared after the preparations, since the connecting line is logged in each row and an old
    // copy would satisfy the checks.
    log->setText("");
    trace.clear();

    launcher->loadGame(ActivityLauncher::REPETITION_GAME);
    EXPECT_EQ(exercise() != nullptr, c.exerciseAtOnce);
    if (c.after == After::LEAVE) switchPage(Content::TOPIC_PAGE);
    if (c.after == After::OTHER_LAUNCH) launcher->loadGame(PROBE);
    // Delivers the answer to a waiting request. LEAVE and OTHER_LAUNCH have acted by now, so their
    // answer arrives too late and may only leave a trace line.
    stage.advance(10);

    EXPECT_TRUE(logged(c.line)) << log->text();
    if (c.exerciseAtOnce || c.exerciseAfterAnswer) {
      ProbeExercise* shown = exercise();
      ASSERT_TRUE(shown);
      EXPECT_EQ(page, Content::DISPLAY_GAME);
      EXPECT_EQ(shown->parent(), pageArea);
      EXPECT_EQ(shown->x(), 2);
      EXPECT_EQ(shown->y(), -15);
      // The exercise gets the same offset as an activity but keeps its own size, where an activity
      // is scaled by 900/1450, about 0.62.
      EXPECT_EQ(shown->scaleX(), 1);
      EXPECT_EQ(shown->scaleY(), 1);
      ASSERT_EQ(shown->fetched.size(), 1u);
      EXPECT_EQ(shown->fetched[0].getString("word0"), "fr w0");
      EXPECT_EQ(shown->fetched[0].getApp("app_caller"), &app);
    } else {
      EXPECT_FALSE(exercise());
      // The other launch shows ProbeActivity, which itself moves page to DISPLAY_GAME, so that row
      // is left out.
      if (c.after != After::OTHER_LAUNCH) {
        EXPECT_NE(page, Content::DISPLAY_GAME);
      }
    }
    if (c.after == After::LEAVE) {
      EXPECT_EQ(page, Content::TOPIC_PAGE);
      EXPECT_EQ(pageArea->numChildren(), 0);
      EXPECT_TRUE(traced("after the launch was left"));
    }
    if (c.after == After::OTHER_LAUNCH) {
      EXPECT_TRUE(running());
      EXPECT_EQ(pageArea->numChildren(), 1);
      EXPECT_TRUE(traced("after the launch was left"));
    }
    // An empty area gives null, and so does a first child of another type, such as the activity
    // page.
    auto* notice = dynamic_cast<MicDeniedPopup*>(pageArea->numChildren() ? pageArea->getChildAt(0) : nullptr);
    EXPECT_EQ(notice != nullptr, c.notice);
    if (notice) {
      EXPECT_EQ(notice->x(), 450);
      EXPECT_EQ(notice->y(), 235);
      EXPECT_EQ(page, Content::ACTIVITY_PAGE);
    }
    EXPECT_TRUE(logged("Connecting microphone...")) << log->text();
  }
}

TEST_F(ActivityLauncherTest, GameParametersCarryTheTopicsWordsFromTheAllTopicsVocabulary) {
  struct Case {
    std::string topic, language;
    int words;
    std::vector<std::pair<std::string, std::optional<std::string>>> entries;  // none: no value; "": empty text
  };
  // Pets counts 13: twelve words from the first topic and newt from the second, so key13 must be
  // absent. In English both word3 and translation3 hold the English text. An unknown topic gives
  // no words but still its fixed entries.
  const Case cases[] = {
      {"pets", "french", 13,
       {{"key0", "w0"}, {"word0", "fr w0"}, {"translation0", "en w0"}, {"key5", "w5"}, {"word5", ""},
        {"translation5", "en w5"}, {"key11", "w11"}, {"word11", "fr w11"}, {"key12", "newt"},
        {"word12", "le triton"}, {"translation12", ""}, {"key13", std::nullopt}}},
      {"pets", "english", 13, {{"word3", "en w3"}, {"translation3", "en w3"}}},
      {"colours", "french", 1, {{"key0", "red"}, {"word0", "rouge"}, {"translation0", "red"}, {"key1", std::nullopt}}},
      {"weather", "french", 0, {{"key0", std::nullopt}}},
  };
  loadVocabulary();
  for (const Case& c : cases) {
    topic = c.topic;
    language = c.language;
    const GameParameters parameters = launcher->getGameParameters();
    EXPECT_EQ(parameters.getString("topic"), c.topic);
    EXPECT_EQ(parameters.getString("language"), c.language);
    EXPECT_EQ(parameters.getString("mediaPrefix"), server.url("secure/students/tolvina/media/"));
    EXPECT_EQ(parameters.getString("imgResFolder"), "x2");
    EXPECT_EQ(parameters.getString("imgType"), "png");
    EXPECT_EQ(parameters.getNumber("imgScale"), 0.5);
    EXPECT_EQ(parameters.getApp("app_caller"), &app);
    for (const auto& [key, value] : c.entries) EXPECT_EQ(parameters.getString(key), value) << c.topic << " " << key;
    // Counts all numbered keys, which catches surplus words that the listed entries do not name.
    int keys = 0;
    for (const auto& [key, value] : parameters.values()) keys += key.starts_with("key");
    EXPECT_EQ(keys, c.words) << c.topic;
  }
  // Four parameter sets were built from one download, so getGameParameters reads the stored
  // vocabulary and does not fetch it again.
  int requests = 0;
  for (const auto& r : server.requests()) requests += r.path == "/secure/students/tolvina/vocab.xml";
  EXPECT_EQ(requests, 1);
}

TEST_F(ActivityLauncherTest, AnExerciseStartedBeforeTheVocabularyGetsItsWordsWhenItArrives) {
  GameSettings::IS_ANDROID = true;
  withExercise();
  launcher->loadGame(ActivityLauncher::REPETITION_GAME);
  ProbeExercise* shown = exercise();
  ASSERT_TRUE(shown);
  // Nothing has been pumped since the launch. The exercise is already on show without words, and
  // its parameters follow through the installed function when the file arrives.
  EXPECT_TRUE(shown->fetched.empty());
  EXPECT_EQ(shown->scaleX(), 1);
  loadVocabulary();
  ASSERT_EQ(shown->fetched.size(), 1u);
  EXPECT_EQ(shown->fetched[0].getString("key11"), "w11");
}

TEST_F(ActivityLauncherTest, AFailedVocabularyIsAskedForAgainWhenTheExerciseIsLaunched) {
  GameSettings::IS_ANDROID = true;
  withExercise();
  server.setRule("/secure/students/tolvina/vocab.xml", {.status = 404});
  launcher->loadVocabXml();
  // Waits for the trace line because hasVocabulary() is false both during a load and after a
  // failed one. Lifting the 404 rule earlier could let the first request succeed.
  ASSERT_TRUE(support::pumpUntil([&] { return traced("vocab xml not loaded"); }));
  server.setRule("/secure/students/tolvina/vocab.xml", {});
  launcher->loadGame(ActivityLauncher::REPETITION_GAME);
  ProbeExercise* shown = exercise();
  ASSERT_TRUE(shown);
  ASSERT_TRUE(support::pumpUntil([&] { return !shown->fetched.empty(); })) << "the exercise does not wait for good";
  EXPECT_EQ(shown->fetched[0].getString("key0"), "w0");
  int requests = 0;
  for (const auto& r : server.requests()) requests += r.path == "/secure/students/tolvina/vocab.xml";
  // One request for the failed load and one made by the launch itself.
  EXPECT_EQ(requests, 2);
}

TEST_F(ActivityLauncherTest, TheExerciseInstalledByItsAreaIsStartedByLaunchersMadeAfterwards) {
  GameSettings::IS_ANDROID = true;
  // Launchers take this process-wide installation when they are constructed, so the one from SetUp
  // still has no exercise; setExercise, in contrast, acts on a single launcher.
  ActivityLauncher::installExercise(probeExercise());
  launcher->loadGame(ActivityLauncher::REPETITION_GAME);
  EXPECT_FALSE(exercise()) << "a launcher made before the installation keeps what it had";

  makeLauncher();
  loadVocabulary();
  launcher->loadGame(ActivityLauncher::REPETITION_GAME);
  ProbeExercise* shown = exercise();
  ASSERT_TRUE(shown);
  ASSERT_EQ(shown->fetched.size(), 1u);
  EXPECT_EQ(shown->fetched[0].getString("key0"), "w0");
}

TEST_F(ActivityLauncherTest, WithoutTheVocabularyTheParametersHoldNoWords) {
  server.setRule("/secure/students/tolvina/vocab.xml", {.status = 404});
  launcher->loadVocabXml();
  ASSERT_TRUE(support::pumpUntil([&] { return traced("vocab xml not loaded"); }));
  EXPECT_FALSE(launcher->hasVocabulary());
  // Parameters can be asked for without a vocabulary: topic is filled in, and the numbered keys
  // are absent, not empty.
  const GameParameters parameters = launcher->getGameParameters();
  EXPECT_EQ(parameters.getString("topic"), "pets");
  EXPECT_FALSE(parameters.has("key0"));
}

}  // namespace
