/*
 * Drives the smallest possible activity through its whole life on a headless stage: loading,
 * instructions, play, result, replay and removal. The activity records each call the base class
 * makes on it, and the tests compare that record, the pop-up and the top bar with what a sequence
 * of presses should give. Content comes from a loopback server, whose rules can delay or fail a
 * request to hold the activity in its loading state. Settings, sound, launch parameters and stored
 * choices are shared by the process, so the fixture resets them around each test and some loops do
 * so between cases.
 */
#include "activity/CorvessaActivity.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "CorvessaAssetsLoaderFixture.h"
#include "ArabicApp.h"
#include "activity/AppCaller.h"
#include "activity/CorvessaAssetsLoader.h"
#include "activity/CorvessaPopupCreator.h"
#include "activity/GlobalSettings.h"
#include "activity/Logger.h"
#include "activity/Random.h"
#include "activity/SoundsManager.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/host/FullScreenTarget.h"
#include "platform/host/Host.h"
#include "platform/host/LaunchParameters.h"
#include "platform/store/LocalStore.h"
#include "platform/text/HtmlText.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tween.h"
#include "support/HeadlessStage.h"

namespace {

using activity_test::ArabicApp;
using activity_test::ContentFolder;
using activity_test::TraceCapture;
using activity_test::pumpFor;
using activity_test::pumpUntil;

// The smallest activity: it shows its instructions when loaded and records what the base class
// asks of it.
class TestActivity : public CorvessaActivity {
 public:
  explicit TestActivity(std::optional<std::string> topic = std::nullopt,
                        std::optional<std::string> language = std::nullopt, AppCaller* app = nullptr)
      : CorvessaActivity(std::move(topic), std::move(language), app) {
    _game_instructions = "Listen to each word, then press its picture.";
    // Both flags are set before loadAssets, so that they are in place when the load begins.
    _gameAssetsLoader->hasToLoadTopicSounds = true;
    _gameAssetsLoader->hasToLoadTopicImages = true;
    platform::TextFormat bar("fonts/KOMIKAX_.ttf", 30, 0xFFFFFF);
    bar.align = platform::TextFormatAlign::CENTER;
    bar.letterSpacing = 1.2;
    platform::TextFormat labels("fonts/KOMIKAX_.ttf", 18, 0xFFFFFF);
    labels.align = platform::TextFormatAlign::CENTER;
    loadAssets("vocab.xml", "word", {"picture", "trans", "mot", "son"}, bar, labels,
               platform::TextFormat("fonts/KOMIKAX_.ttf"), platform::TextFormat("fonts/comicbd.ttf"), "LISTENING");
  }

  // Records the call first, so that a wait on the record ends even when the hook removes the
  // activity. The hook runs before the board is built; if it disposes the activity, the loader is
  // gone and the rest is skipped.
  void initGame() override {
    calls.push_back("initGame");
    if (onInitGame) onInitGame(*this);
    if (!_gameAssetsLoader) return;  // disposed meanwhile
    for (int i = 0; i < _gameAssetsLoader->getVocabDataLenght(); ++i) {
      auto picture = _gameAssetsLoader->getTopicImageByIndex(i);
      // The pictures stand at x = 300, 600, 900 and so on. They are placed before the move below,
      // which leaves the local pointer empty.
      picture->setX(300 + 300 * i);
      picture->setY(300);
      picture->setScaleX(4);
      picture->setScaleY(4);
      content_layer->addChild(std::move(picture));
    }
    setPopupAspect(POPUP_INSTRUCTIONS);
    setInstructionsText();
    showPopUp();
    activateTopBar(true);
  }
  void startGame() override { calls.push_back("startGame"); }
  void freeze(bool frozen) override { calls.push_back(frozen ? "freeze(true)" : "freeze(false)"); }
  // Records itself and then runs the base class's disposal, which does the real work; without that
  // call the loader and the timers would stay.
  void dispose() override {
    calls.push_back("dispose");
    CorvessaActivity::dispose();
  }

  // The well-done aspect marks the game as over, so the next press of the pop-up's button starts a
  // new one.
  void showResult() {
    setPopupAspect(POPUP_WELLDONE);
    setPopupText(" Well done!", "You found 3 of 3 words.", "Play again", true, true);
  }
  // Borrows the vocabulary aspect, which does not end the game: play goes on once the pop-up is
  // closed.
  void showWaiting() {
    setPopupAspect(POPUP_VOCAB, false);
    setPopupText(" Please wait", "The computer is thinking ...", "", true, false);
  }

  std::vector<std::string> calls;
  std::function<void(TestActivity&)> onInitGame;
};

// Runs while the program's globals are initialised, before the first test, because the fixture
// creates the activity by this name.
const bool registered = [] {
  ActivityRegistry::instance().registerClass<TestActivity>("TestActivity");
  return true;
}();

// Takes the place of a real window: it just remembers the last value it was given.
class Screen : public platform::FullScreenTarget {
 public:
  bool isFullScreen() const override { return on; }
  void setFullScreen(bool value) override { on = value; }
  bool on = false;
};

class CorvessaActivityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    activity_test::resetActivityState();
    Random::seed(7);
    content.writePets({"french", "arabic"});
  }
  void TearDown() override {
    // The host is given the address of a Screen that is local to a test body, so the pointer must
    // not reach the next test.
    platform::Host::setFullScreenTarget(nullptr);
    activity_test::resetActivityState();
  }

  // Goes through the registry by class name instead of calling the constructor, then puts the
  // activity on the stage.
  std::shared_ptr<TestActivity> create(const std::string& language = "french", AppCaller* app = nullptr,
                                       const std::string& topic = "pets") {
    auto created = ActivityRegistry::instance().create("TestActivity", topic, language, app);
    auto activity = std::dynamic_pointer_cast<TestActivity>(created);
    activity->setName("activity");
    stage->stage().addChild(activity);
    return activity;
  }
  // Waits for the first recorded call, which is initGame unless the activity is removed before
  // that. An ASSERT needs a void function, and a failure leaves this helper only, not the test
  // that called it.
  void waitUntilLoaded(TestActivity& activity) {
    ASSERT_TRUE(pumpUntil([&] { return !activity.calls.empty(); }));
    stage->advance(200);  // the opening tween
  }
  platform::Sprite& popup(TestActivity& activity) { return *activity._vocab_instr_popup->getPopupSprite(); }
  // Closing takes the pop-up off the activity, so its parent tells whether it is open.
  bool popupShown(TestActivity& activity) { return popup(activity).parent() == &activity; }
  // Returns the first text field among the pop-up's direct children that is not the body, or an
  // empty text if there is none.
  std::string popupTitle(TestActivity& activity) {
    for (const auto& child : popup(activity).children())
      if (auto* field = dynamic_cast<platform::TextField*>(child.get());
          field && field != &activity._vocab_instr_popup->getBodyText())
        return field->text();
    return "";
  }
  void pressAt(const platform::DisplayObject& object) {
    platform::Point p = stage->centerOf(object);
    stage->press(p.x, p.y);
    stage->release(p.x, p.y);
  }
  void pressPopupButton(TestActivity& activity) { pressAt(*popup(activity).getChildByName("exit")); }
  void pressBar(TestActivity& activity, const std::string& name) {
    pressAt(*activity.getTopBarSprite()->getChildByName(name));
  }

  // The stage first: it registers the packaged fonts from the build's folder, which outlives the
  // test's own packaged folder.
  std::unique_ptr<platform::HeadlessStage> stage = std::make_unique<platform::HeadlessStage>(1450, 860);
  ContentFolder content;
};

TEST_F(CorvessaActivityTest, TheLifeCycleAsSequencesOfEvents) {
  enum Step { BUTTON, VOCAB, INSTRUCTIONS, RESULT, WAITING };
  struct Case {
    std::string name;
    std::vector<Step> steps;  // after "complete"
    std::vector<std::string> calls;
    bool gameOver;
  };
  // In the vocab case during play, the first button gives freeze(false) and startGame, the list
  // gives freeze(true), and the second button gives freeze(false) alone, because a game is already
  // running. Showing a result records no call, but it makes the next button press start again,
  // even when the instructions were opened in between.
  const Case cases[] = {
      {"complete, button: the first game", {BUTTON}, {"freeze(false)", "startGame"}, false},
      {"complete, vocab, button: the first game after the list",
       {VOCAB, BUTTON},
       {"freeze(true)", "freeze(false)", "startGame"},
       false},
      {"playing, vocab, button: play goes on",
       {BUTTON, VOCAB, BUTTON},
       {"freeze(false)", "startGame", "freeze(true)", "freeze(false)"},
       false},
      {"result, instructions, button: a replay",
       {BUTTON, RESULT, INSTRUCTIONS, BUTTON},
       {"freeze(false)", "startGame", "freeze(true)", "freeze(false)", "startGame"},
       false},
      {"result shown: over", {BUTTON, RESULT}, {"freeze(false)", "startGame"}, true},
      {"waiting, vocab, button: no new game",
       {BUTTON, WAITING, VOCAB, BUTTON},
       {"freeze(false)", "startGame", "freeze(true)", "freeze(false)"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto activity = create();
    waitUntilLoaded(*activity);
    ASSERT_EQ(activity->calls, std::vector<std::string>{"initGame"});
    // Drops the initGame entry, so that the expected lists begin after the load.
    activity->calls.clear();
    for (Step step : c.steps) {
      switch (step) {
        case BUTTON: pressPopupButton(*activity); break;
        case VOCAB: pressBar(*activity, "vocab"); break;
        case INSTRUCTIONS: pressBar(*activity, "instructions"); break;
        case RESULT: activity->showResult(); break;
        case WAITING: activity->showWaiting(); break;
      }
      // Lets each pop-up finish its tween before the next press aims at it.
      stage->advance(200);
    }
    EXPECT_EQ(activity->calls, c.calls);
    EXPECT_EQ(activity->_is_game_over, c.gameOver);
    // Of these steps only the button closes the pop-up; each of the others leaves one open.
    EXPECT_EQ(popupShown(*activity), c.steps.back() != BUTTON);
    stage->stage().removeChild(activity.get());
  }
}

TEST_F(CorvessaActivityTest, RemovalFromTheStageDisposesOnce) {
  struct Case {
    std::string name;
    bool afterComplete;
    bool removedByItsOwnBoard;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"before complete", false, false, {"dispose"}},
      {"after complete", true, false, {"initGame", "dispose"}},
      {"while building its board", true, true, {"initGame", "dispose"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TraceCapture trace;
    // Watches without owning: it expires only if nothing else, such as a listener or a pending
    // load, still holds the activity once the block below has ended.
    std::weak_ptr<TestActivity> watched;
    {
      auto activity = create();
      watched = activity;
      // Removes the activity from inside its own initGame, the point where the base class is still
      // in the middle of finishing the load.
      if (c.removedByItsOwnBoard)
        activity->onInitGame = [this](TestActivity& self) { stage->stage().removeChild(&self); };
      if (c.afterComplete) {
        ASSERT_TRUE(pumpUntil([&] { return !activity->calls.empty(); }));
      }
      if (!c.removedByItsOwnBoard) stage->stage().removeChild(activity.get());
      // Leaves time for a late answer from the server. In the first case an initGame after the
      // dispose would show up in the record.
      pumpFor(0.3);
      EXPECT_EQ(activity->calls, c.calls);
      EXPECT_FALSE(activity->_gameAssetsLoader);
    }
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(trace.count("Assets dispose ..."), 1);
  }
}

TEST_F(CorvessaActivityTest, ALoadThatNeverCompletesLeavesTheLoadingPopupAndBackStillWorks) {
  content.server->setRule("/vocab.xml", [] {
    LoopbackServer::Rule rule;
    rule.status = 500;
    return rule;
  }());
  TraceCapture trace;
  auto activity = create();
  // Waits until the failure has been noticed; the short pump that follows gives a wrong completion
  // the chance to appear.
  ASSERT_TRUE(pumpUntil([&] { return trace.has("__________vocabXmlLoadError"); }));
  pumpFor(0.2);
  EXPECT_TRUE(popupShown(*activity));
  EXPECT_EQ(popupTitle(*activity), " Loading ...\n ");
  EXPECT_FALSE(popup(*activity).getChildByName("exit")->visible());
  // The top bar comes with a completed load, so there is none here.
  EXPECT_FALSE(activity->getTopBarSprite());
  stage->stage().removeChild(activity.get());
  // Removal still disposes, and initGame was not called at any time.
  EXPECT_EQ(activity->calls, std::vector<std::string>{"dispose"});
}

// The shell keeps the activity it removed until the next one starts: the pop-up must not go on
// opening in it meanwhile.
TEST_F(CorvessaActivityTest, RemovalStopsThePopupOpeningWhereItIs) {
  // The delay keeps the loading pop-up up long enough to be caught while it opens.
  content.server->setRule("/vocab.xml", [] {
    LoopbackServer::Rule rule;
    rule.delayMs = 400;
    return rule;
  }());
  struct Case {
    std::string name;
    bool loaded;
  };
  for (const Case& c : {Case{"the loading pop-up", false}, Case{"the vocab list", true}}) {
    SCOPED_TRACE(c.name);
    auto activity = create();
    if (c.loaded) {
      waitUntilLoaded(*activity);
      pressBar(*activity, "vocab");
    }
    // Two frames are enough for the tween to have begun and too few for it to have ended.
    stage->advanceFrames(2);
    platform::Sprite& shown = popup(*activity);
    ASSERT_TRUE(platform::Tween::isTweening(shown)) << "caught while opening";
    // The values at the moment of removal. The local pointer keeps the activity, and with it this
    // sprite, alive for the later comparison.
    const double alpha = shown.alpha(), scale = shown.scaleX();
    ASSERT_LT(alpha, 1);

    stage->stage().removeChild(activity.get());
    EXPECT_FALSE(platform::Tween::isTweening(shown));
    // Longer than the 200 ms in which the opening normally ends, so a tween still running would
    // have changed both values.
    stage->advance(300);
    EXPECT_EQ(shown.alpha(), alpha);
    EXPECT_EQ(shown.scaleX(), scale);
  }
}

TEST_F(CorvessaActivityTest, TheLoadingPopupShowsAtFullSizeAndOnlyItsOpacityRises) {
  content.server->setRule("/vocab.xml", [] {
    LoopbackServer::Rule rule;
    rule.delayMs = 400;
    return rule;
  }());
  auto activity = create();
  platform::Sprite& shown = popup(*activity);
  EXPECT_DOUBLE_EQ(shown.scaleX(), 1);
  // This is the opacity before the first frame; the frames that follow raise it to 1.
  EXPECT_DOUBLE_EQ(shown.alpha(), 0.9);
  stage->advanceFrames(2);
  EXPECT_DOUBLE_EQ(shown.scaleX(), 1);
  EXPECT_GT(shown.alpha(), 0.9);
  EXPECT_LT(shown.alpha(), 1);
  stage->advance(200);
  EXPECT_DOUBLE_EQ(shown.alpha(), 1);
  EXPECT_EQ(popupTitle(*activity), " Loading ...\n ");
}

TEST_F(CorvessaActivityTest, APopupIsFittedToAtMost860High) {
  auto activity = create();
  waitUntilLoaded(*activity);
  struct Case {
    int lines;
    bool scaledDown;
  };
  // Two lines fit at full size, while forty exceed the limit and are scaled until the height is
  // 860.
  for (const Case& c : {Case{2, false}, Case{40, true}}) {
    SCOPED_TRACE(c.lines);
    std::string body;
    for (int i = 0; i < c.lines; ++i) body += "line " + std::to_string(i) + "\n";
    activity->setPopupText(" Result", body, "Play again", true, true, false);
    platform::Sprite& shown = popup(*activity);
    EXPECT_EQ(shown.scaleX() < 1, c.scaledDown);
    if (c.scaledDown) {
      EXPECT_NEAR(shown.height(), 860, 1e-6);
    }
    // 725 is half the stage's width of 1450, and the place is the same whether or not the pop-up
    // was scaled.
    EXPECT_DOUBLE_EQ(shown.x(), 725);
    EXPECT_DOUBLE_EQ(shown.y(), 450);
    EXPECT_EQ(activity->getChildIndex(&shown), activity->numChildren() - 1);
  }
}

TEST_F(CorvessaActivityTest, TheMuteChoiceSurvivesARestart) {
  // The icon holds an "on" and an "off" child, and exactly one may show; checking both catches a
  // state where the two overlap.
  auto muteIconOff = [](TestActivity& activity) {
    auto* mute = dynamic_cast<platform::DisplayObjectContainer*>(activity.getTopBarSprite()->getChildByName("mute"));
    return mute->getChildByName("off")->visible() && !mute->getChildByName("on")->visible();
  };
  struct Case {
    bool mutedAtStart;
    bool pressMute;
  };
  // The order matters, as each case starts from what the one before it saved: the first saves
  // muted, the second starts muted and saves unmuted, and the third starts unmuted and leaves it
  // so.
  for (const Case& c : {Case{false, true}, Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(std::to_string(c.mutedAtStart) + " then press " + std::to_string(c.pressMute));
    auto activity = create();
    waitUntilLoaded(*activity);
    EXPECT_EQ(activity->_isMuted, c.mutedAtStart);
    EXPECT_EQ(muteIconOff(*activity), c.mutedAtStart);
    EXPECT_EQ(SoundsManager::get_instance().masterVolume(), c.mutedAtStart ? 0 : 1);
    if (c.pressMute) pressBar(*activity, "mute");
    // A press inverts the state: muted at the start and pressed gives unmuted.
    const bool now = c.mutedAtStart != c.pressMute;
    EXPECT_EQ(activity->_isMuted, now);
    EXPECT_EQ(muteIconOff(*activity), now);
    // A store without the key counts as unmuted.
    EXPECT_EQ(platform::LocalStore(CorvessaActivity::LOCAL_STORE_NAME).getBool("mute").value_or(false), now);
    stage->stage().removeChild(activity.get());
    // Drops the manager, so that the next case's volume has to come from the saved choice and not
    // from this run.
    SoundsManager::resetForTests();
  }
}

TEST_F(CorvessaActivityTest, AMuteChoiceThatCannotBeSavedHoldsForThisRun) {
  // An ordinary file stands where a parent folder is needed, so the data folder below it cannot be
  // created.
  const auto blocked = content.root() / "not-a-folder";
  ContentFolder::writeFile(blocked, "a file where the data folder should be");
  ::setenv("TOLVINA_DATA_DIR", (blocked / "data").c_str(), 1);
  TraceCapture trace;
  auto activity = create();
  waitUntilLoaded(*activity);
  pressBar(*activity, "mute");
  EXPECT_TRUE(activity->_isMuted);
  EXPECT_EQ(SoundsManager::get_instance().masterVolume(), 0);
  EXPECT_TRUE(trace.has("the mute choice could not be saved in com.vandrelo.corvessa"));
  // A second activity finds nothing saved and starts unmuted, although the first one is muted.
  EXPECT_FALSE(create()->_isMuted);
}

TEST_F(CorvessaActivityTest, WhereTopicAndLanguageComeFrom) {
  ArabicApp app;
  struct Case {
    std::string name;
    std::vector<std::string> launch;
    AppCaller* app;
    std::string topic, language;
    bool embedded, settingsEmbedded;
  };
  // The arguments are "pets" and "french" in each case. Only the standalone case replaces them,
  // with "colours" and "arabic"; with an app given, the same kind of parameter is ignored.
  const Case cases[] = {
      {"the host's arguments", {}, &app, "pets", "french", true, true},
      {"launch parameters win over the arguments standalone",
       {"--topic", "colours", "--language", "arabic"}, nullptr, "colours", "arabic", false, false},
      {"launch parameters do not count inside the application", {"--topic", "colours"}, &app, "pets", "french", true,
       true},
      {"isapp marks only the activity", {"--isapp"}, nullptr, "pets", "french", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The settings are shared, so an embedded mark from the case before would otherwise still be
    // set.
    GlobalSettings::resetForTests();
    platform::LaunchParameters::setCurrent(platform::LaunchParameters::parse(c.launch));
    TraceCapture trace;
    auto activity = create("french", c.app);
    EXPECT_EQ(activity->_topic, c.topic);
    EXPECT_EQ(activity->_language, c.language);
    EXPECT_EQ(activity->IS_APP_EMBEDDED, c.embedded);
    // With --isapp the activity counts as embedded while the shared settings do not, so the two
    // flags are compared separately.
    EXPECT_EQ(GlobalSettings::get_instance().IS_APP_EMBEDDED, c.settingsEmbedded);
    EXPECT_TRUE(trace.has("no external vars available..."));
    stage->stage().removeChild(activity.get());
  }
}

TEST_F(CorvessaActivityTest, WithoutAnythingTheCultureTopicInEnglishIsAskedFor) {
  // Built directly and not put on a stage: the request comes from the construction alone.
  auto activity = std::make_shared<TestActivity>();
  EXPECT_EQ(activity->_topic, "culture");
  EXPECT_EQ(activity->_language, "english");
  // What the server answers does not matter here; it is enough that the file for this topic and
  // language was asked for.
  ASSERT_TRUE(pumpUntil([&] {
    for (const auto& request : content.server->requests())
      if (request.target == "/media/images/culture_english.xml?gv=6&tv=0") return true;
    return false;
  }));
}

TEST_F(CorvessaActivityTest, StandaloneTheStageFitsTheWindowAndFullScreenIsOffered) {
  Screen screen;
  platform::Host::setFullScreenTarget(&screen);
  ArabicApp app;
  struct Case {
    std::string name;
    AppCaller* app;
    bool isapp;
    double scale, x, y;
    bool fullScreenOffered;
  };
  // The height is the limit: 1080 / 860 is about 1.256 and 1920 / 1450 about 1.324, and the
  // smaller is taken. The content is then about 1821 wide, which leaves about 49.5 on each side
  // and nothing above.
  const Case cases[] = {
      {"standalone", nullptr, false, 1080.0 / 860, (1920 - 1450 * 1080.0 / 860) / 2, 0, true},
      {"standalone with isapp", nullptr, true, 1, 0, 0, false},
      {"inside the application", &app, false, 1, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the fixture's stage with one of the window's size; the activity must be created
    // after this, as it is fitted to the stage it joins.
    stage = std::make_unique<platform::HeadlessStage>(1920, 1080);
    platform::LaunchParameters::setCurrent(platform::LaunchParameters::parse(
        c.isapp ? std::vector<std::string>{"--isapp"} : std::vector<std::string>{}));
    auto activity = create("french", c.app);
    EXPECT_DOUBLE_EQ(activity->scaleX(), c.scale);
    EXPECT_DOUBLE_EQ(activity->x(), c.x);
    EXPECT_DOUBLE_EQ(activity->y(), c.y);
    waitUntilLoaded(*activity);
    auto* fullscreen = activity->getTopBarSprite()->getChildByName("fullscreen");
    EXPECT_EQ(fullscreen->visible(), c.fullScreenOffered);
    if (c.fullScreenOffered) {
      pressBar(*activity, "fullscreen");
      EXPECT_TRUE(screen.on);
      // In full screen the activity has something drawn in its own graphics, and leaving full
      // screen must clear it again.
      EXPECT_FALSE(activity->graphics().empty());
      pressBar(*activity, "fullscreen");
      EXPECT_FALSE(screen.on);
      EXPECT_TRUE(activity->graphics().empty());
    }
  }
}

TEST_F(CorvessaActivityTest, TheVocabularyListIsShapedThroughTheAppOnlyForArabicInsideIt) {
  ArabicApp app;
  struct Case {
    std::string language;
    AppCaller* app;
    std::string firstLine;
    int shaped;
  };
  // The list is shaped in a single call, so the count is 1 and not one for each word. The visible
  // text is the same with and without shaping, which is why the calls are counted.
  const Case cases[] = {
      {"french", &app, "le chien - dog", 0},
      {"arabic", &app, "كلب - dog", 1},
      {"arabic", nullptr, "كلب - dog", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language + (c.app ? " inside the application" : " standalone"));
    app.texts.clear();
    auto activity = create(c.language, c.app);
    waitUntilLoaded(*activity);
    pressBar(*activity, "vocab");
    EXPECT_EQ(popupTitle(*activity), " Vocab\n ");
    // Both sides are cut by bytes, so an Arabic first line is compared whole although its letters
    // take more than one byte each.
    EXPECT_EQ(activity->_vocab_instr_popup->getBodyText().text().substr(0, c.firstLine.size()), c.firstLine);
    EXPECT_EQ(app.shaped(), c.shaped);
    stage->stage().removeChild(activity.get());
  }
}

// The pop-ups of one run, as PNG files beside the test for a look.
TEST_F(CorvessaActivityTest, PicturesOfThePopups) {
  const std::filesystem::path folder = std::filesystem::current_path() / "activity_pngs";
  std::filesystem::create_directories(folder);
  struct Shot {
    std::string name;
    std::function<void(TestActivity&)> reach;
    std::uint32_t frameColour;
  };
  // The shots build on each other in this order: the instructions are already open after the load,
  // the list is opened over them, and the result needs the button first, to start a game.
  const std::vector<Shot> shots = {
      {"instructions", [](TestActivity&) {}, CorvessaActivity::INSTRUCTIONS_COLOR},
      {"vocabulary", [this](TestActivity& a) { pressBar(a, "vocab"); }, CorvessaActivity::VOCAB_COLOR},
      {"result",
       [this](TestActivity& a) {
         pressPopupButton(a);
         a.showResult();
       },
       CorvessaActivity::WELLDONE_COLOR},
  };
  for (const std::string language : {"french", "arabic"}) {
    SCOPED_TRACE(language);
    // Holds the load back so that the loading pop-up can be pictured before the instructions
    // replace it.
    content.server->setRule("/vocab.xml", [] {
      LoopbackServer::Rule rule;
      rule.delayMs = 300;
      return rule;
    }());
    auto activity = create(language);
    stage->advance(200);
    // The frame's left border, half-way down the pop-up.
    auto frameAt = [&] { return stage->pixel(725 - 300 + 5, 450) & 0xFFFFFF; };
    EXPECT_EQ(stage->writePng((folder / (language + "_loading.png")).string()), "");
    // The loading pop-up wears the vocabulary frame colour.
    EXPECT_EQ(frameAt(), CorvessaActivity::VOCAB_COLOR);
    waitUntilLoaded(*activity);
    for (const Shot& shot : shots) {
      shot.reach(*activity);
      stage->advance(200);
      EXPECT_EQ(stage->writePng((folder / (language + "_" + shot.name + ".png")).string()), "");
      EXPECT_EQ(frameAt(), shot.frameColour) << shot.name;
    }
    stage->stage().removeChild(activity.get());
    // Puts a default rule back, without the delay.
    content.server->setRule("/vocab.xml", {});
  }
}

}  // namespace
