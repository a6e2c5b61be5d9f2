/*
 * Runs the whole shell and presses its buttons to see how activities are started, restarted, left
 * and removed. A test opens the activity page, gives one of its buttons the name of a registered
 * probe class and presses it, so the launch passes through the shell's own handlers. Each probe
 * adds a record to the global list made; the record outlives the probe, which lets disposals be
 * counted after removal. The last two tests change the web root in the GlobalSettings singleton
 * and must reset it when done.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "ShellTestSupport.h"
#include "activity/AppCaller.h"
#include "activity/CorvessaActivity.h"
#include "activity/GlobalSettings.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "shell/GamesDataList.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"

using shelltest::ShellApp;

namespace {

const std::string PROBE = "RemovalProbeGame";
const std::string THROWING = "ThrowingOnStartGame";
const std::string NO_WELSH = "NoWelshGame";
// SetUp registers no class under this name, so a launch fails at the lookup.
const std::string NO_CLASS = "NoSuchGame";
const std::string PAGE_AREA_PATH = ShellApp::PAGE_AREA;

// What an activity was made with and how often it was disposed; kept after the activity is gone.
struct Made {
  std::string topic, language;
  AppCaller* app = nullptr;
  int disposals = 0;
};
// In order of construction: made[0] is the first launch and made[1] its restart. It has to be
// cleared before each case for these indexes to hold.
std::vector<std::shared_ptr<Made>> made;

class RemovalProbe : public CorvessaActivity {
 public:
  // Topic and language are copied into the base, not moved, because the record needs them as well.
  RemovalProbe(std::string topic, std::string language, AppCaller* app)
      : CorvessaActivity(topic, language, app), record(std::make_shared<Made>(Made{topic, language, app})) {
    made.push_back(record);
  }
  void dispose() override {
    ++record->disposals;
    CorvessaActivity::dispose();
  }
  // Shared with made, so comparing the pointers tells which launch a running probe came from.
  std::shared_ptr<Made> record;
};

// Does not derive from RemovalProbe, so a failed launch of it adds nothing to made.
class ThrowingOnStart : public CorvessaActivity {
 public:
  ThrowingOnStart(std::string topic, std::string language, AppCaller* app) : CorvessaActivity(topic, language, app) {
    throw std::runtime_error("packaged font fonts/none.ttf not found");
  }
};

// Runs in every language but Welsh.
class NoWelsh : public RemovalProbe {
 public:
  // check runs while the arguments for the base are evaluated. In Welsh it throws before the
  // RemovalProbe constructor begins, so the failed launch leaves no record behind.
  NoWelsh(std::string topic, std::string language, AppCaller* app) : RemovalProbe(topic, check(language), app) {}

 private:
  static std::string check(const std::string& language) {
    if (language == "welsh") throw std::runtime_error("no words in welsh");
    return language;
  }
};

// Sets an environment variable, or clears it, for as long as it lives.
class EnvironmentSetting {
 public:
  EnvironmentSetting(const char* name, const char* value) : _name(name) {
    // Copied into a string at once, because the setenv or unsetenv that follows may invalidate the
    // pointer from getenv.
    if (const char* old = std::getenv(name)) _previous = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // A variable that did not exist before is removed again, not left behind as an empty one.
  ~EnvironmentSetting() {
    if (_previous)
      setenv(_name, _previous->c_str(), 1);
    else
      unsetenv(_name);
  }

 private:
  // The pointer is kept without a copy, so the name must outlive this object, as a string literal
  // does.
  const char* _name;
  std::optional<std::string> _previous;
};

class ActivityRemovalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ActivityRegistry::instance().registerClass<RemovalProbe>(PROBE);
    ActivityRegistry::instance().registerClass<ThrowingOnStart>(THROWING);
    ActivityRegistry::instance().registerClass<NoWelsh>(NO_WELSH);
    made.clear();
  }
  void TearDown() override { made.clear(); }

  // The shell on the activity page of the topic "house" in French.
  static std::unique_ptr<ShellApp> onActivityPage() {
    auto shell = std::make_unique<ShellApp>(1024, 768);
    shell->pressButton("french");
    shell->settle();
    shell->chooseTopic("house");
    return shell;
  }
  // The activity page shows the menu's activities; the test's own takes the place of one.
  static void pressActivity(ShellApp& shell, const std::string& name) {
    // The shell launches an activity by the name of the pressed button, so renaming Blur is enough
    // to start the test's class. The activity page must be showing, or there is no such button to
    // find.
    shell.inPageArea("Blur").setName(name);
    shell.pressButton(name);
    shell.settle();
  }
  static platform::DisplayObjectContainer& pageArea(ShellApp& shell) {
    // Casting to a reference throws std::bad_cast if the object at this path cannot hold children.
    return dynamic_cast<platform::DisplayObjectContainer&>(shell.at(PAGE_AREA_PATH));
  }
  // The one activity in the page area, or none.
  static RemovalProbe* running(ShellApp& shell) {
    auto& area = pageArea(shell);
    for (const auto& child : area.children())
      if (auto* probe = dynamic_cast<RemovalProbe*>(child.get())) return probe;
    return nullptr;
  }
  static void expectShownInPageArea(ShellApp& shell, const RemovalProbe& game) {
    // Fatal because getChildAt(0) below needs a child, but it ends this helper alone and the
    // calling test continues.
    ASSERT_EQ(pageArea(shell).numChildren(), 1) << "the activity page has gone";
    EXPECT_EQ(pageArea(shell).getChildAt(0), &game);
    EXPECT_EQ(game.x(), 2);
    EXPECT_EQ(game.y(), -15);
    EXPECT_DOUBLE_EQ(game.scaleX(), 900.0 / 1450);
    EXPECT_DOUBLE_EQ(game.scaleY(), 900.0 / 1450);
    EXPECT_TRUE(shell.at("app/appContainer/flagsContainer").visible());
    EXPECT_TRUE(shell.at("app/topLayer/backButton").visible());
  }
};

TEST_F(ActivityRemovalTest, APressStartsTheActivityByNameScaledInThePageArea) {
  struct Case {
    std::vector<std::string> languageButtons;
    std::string language, topic;
  };
  // Chinese takes two presses, first the flag and then the script, and the language passed on is
  // that of the second.
  const Case cases[] = {{{"french"}, "french", "house"}, {{"chinese", "chinese_hanzi"}, "chinese_hanzi", "farm"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    made.clear();
    ShellApp shell(1280, 800);
    for (const std::string& button : c.languageButtons) shell.pressButton(button);
    shell.settle();
    shell.chooseTopic(c.topic);
    pressActivity(shell, PROBE);

    RemovalProbe* game = running(shell);
    ASSERT_TRUE(game);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(game->_topic, c.topic);
    EXPECT_EQ(game->_language, c.language);
    // The cast selects the AppCaller part of the app, the same type of pointer that the activity
    // was given.
    EXPECT_EQ(game->_caller_app, static_cast<AppCaller*>(shell.app.get()));
    expectShownInPageArea(shell, *game);
    EXPECT_EQ(shell.app->currentContent(), "display_game");
    EXPECT_EQ(shell.app->previousContent(), "activity_page");
    // The newline fixes the end of the name, so a longer one would not count. Exactly one line
    // also shows that a press is handled once.
    EXPECT_EQ(shell.linesContaining("] onActivityPageMouseHandler: " + PROBE + "\n"), 1);
    EXPECT_EQ(shell.linesContaining("] " + PROBE + "\n"), 1);
    EXPECT_EQ(shell.linesContaining("] loadGame: " + PROBE + "\n"), 1);
    EXPECT_EQ(shell.linesContaining("] callContent: topic_page --> display_game"), 1);
  }
}

TEST_F(ActivityRemovalTest, TheActivitysAppObjectAnswersBothCallbacks) {
  auto shell = onActivityPage();
  pressActivity(*shell, PROBE);
  ASSERT_EQ(made.size(), 1u);
  // The pointer handed to the activity at construction, so the calls below take the route an
  // activity would use.
  AppCaller& app = *made[0]->app;

  platform::TextField word;
  word.setWidth(300);
  word.setHeight(60);
  const std::string kitab = "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8";
  const std::string shaped = app.getArabicMobile(kitab, word, platform::TextFormat("Noto Naskh Arabic", 28));
  EXPECT_TRUE(shaped.starts_with("<font face=\"Noto Naskh Arabic\"")) << shaped;
  EXPECT_EQ(shell->linesContaining("APP: getArabicMobile --> original: " + kitab + " >>> result: " + shaped), 1);

  platform::TextField label;
  // Thirteen letters at size 40 cannot fit a width of 60, so fitText has to reduce the size. The
  // check asks for less than 40 and leaves the exact result open.
  label.setWidth(60);
  label.setHeight(40);
  label.setDefaultTextFormat(platform::TextFormat("Arial", 40));
  label.setText("Encyclopaedia");
  app.fitText(label);
  EXPECT_LT(label.defaultTextFormat().size, 40) << "the font went down to fit";
}

TEST_F(ActivityRemovalTest, LeavingOrRestartingDisposesTheActivityExactlyOnce) {
  struct Case {
    const char* what;
    std::function<void(ShellApp&)> act;
    std::string page;
    std::string restartedIn;  // empty: no activity runs afterwards
    // Names expected on the page afterwards; an empty list means they are not compared.
    std::vector<std::string> buttons;
  };
  const std::vector<std::string> chineseChoice = {"chinese_hanzi", "chinese_pinyin"};
  // Pressing the flag already in use still restarts the activity. The Chinese flag opens the
  // choice of script instead, so the activity ends there and none replaces it.
  const Case cases[] = {
      {"back", [](ShellApp& s) { s.pressBack(); }, "activity_page", "", GamesDataList::getGameFileNames()},
      {"another flag", [](ShellApp& s) { s.pressFlag("german"); }, "display_game", "german", {}},
      {"the flag in use", [](ShellApp& s) { s.pressFlag("french"); }, "display_game", "french", {}},
      {"the chinese flag", [](ShellApp& s) { s.pressFlag("chinese"); }, "language_page", "", chineseChoice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    made.clear();
    auto shell = onActivityPage();
    pressActivity(*shell, PROBE);
    ASSERT_EQ(made.size(), 1u);

    c.act(*shell);
    shell->settle();
    EXPECT_EQ(made[0]->disposals, 1);
    EXPECT_EQ(shell->app->currentContent(), c.page);
    if (!c.buttons.empty()) {
      EXPECT_EQ(shell->buttonNames(), c.buttons);
    }
    if (c.restartedIn.empty()) {
      EXPECT_EQ(made.size(), 1u);
      EXPECT_FALSE(running(*shell));
      continue;
    }
    ASSERT_EQ(made.size(), 2u) << "the same activity again";
    RemovalProbe* again = running(*shell);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->record, made[1]);
    EXPECT_EQ(made[1]->language, c.restartedIn);
    EXPECT_EQ(made[1]->topic, "house");
    EXPECT_EQ(made[1]->disposals, 0);
    expectShownInPageArea(*shell, *again);
    // One line for the first launch and one for the restart.
    EXPECT_EQ(shell->linesContaining("] loadGame: " + PROBE + "\n"), 2);

    shell->pressBack();
    shell->settle();
    EXPECT_EQ(shell->app->currentContent(), "activity_page");
    // The restarted activity gets its single disposal from Back, while the count of the first must
    // stay at 1.
    EXPECT_EQ(made[1]->disposals, 1);
    EXPECT_EQ(made[0]->disposals, 1);
  }
}

TEST_F(ActivityRemovalTest, AFailedLaunchIsLoggedAndLeavesThePageAreaEmptyAndThePageAsItWas) {
  struct Case {
    const char* what;
    std::string running;  // launched first; empty: none
    std::string flag;     // pressed to restart it; empty: the activity button of `name` is pressed
    std::string name;
    std::string message;
    std::string page, previous, afterBack;
  };
  // The third row first runs NoWelsh in French and then presses the Welsh flag. The restart fails
  // after the French one was removed, so the page remains display_game with an empty area, and
  // Back leads to activity_page.
  const Case cases[] = {
      {"a name without a class", "", "", NO_CLASS, "Class NoSuchGame could not be found.", "activity_page",
       "topic_page", "topic_page"},
      {"a constructor that throws", "", "", THROWING, "packaged font fonts/none.ttf not found", "activity_page",
       "topic_page", "topic_page"},
      {"a restart by a flag that throws", NO_WELSH, "welsh", NO_WELSH, "no words in welsh", "display_game",
       "activity_page", "activity_page"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    made.clear();
    auto shell = onActivityPage();
    if (!c.running.empty()) pressActivity(*shell, c.running);
    if (c.flag.empty())
      pressActivity(*shell, c.name);
    else
      shell->pressFlag(c.flag);
    shell->settle();

    EXPECT_EQ(shell->linesContaining("] ERROR: can't load the game: " + c.name + " --> " + c.message), 1)
        << shell->log->text();
    EXPECT_EQ(pageArea(*shell).numChildren(), 0);
    EXPECT_EQ(shell->app->currentContent(), c.page);
    EXPECT_EQ(shell->app->previousContent(), c.previous);
    // In the first two rows made is empty and nothing is compared. In the third it holds the
    // record of the French run alone.
    for (const auto& record : made) EXPECT_EQ(record->disposals, 1) << "the one running before was removed";
    EXPECT_TRUE(shell->at("app/appContainer/flagsContainer").visible());
    EXPECT_TRUE(shell->at("app/topLayer/backButton").visible());

    shell->pressBack();
    shell->settle();
    EXPECT_EQ(shell->app->currentContent(), c.afterBack);
    EXPECT_EQ(pageArea(*shell).numChildren(), 1) << "Back shows its page";
  }
}

TEST_F(ActivityRemovalTest, TheWebRootIsTheActivitiesSettingAndNoVariableOfTheRun) {
  const std::string path = "secure/students/tolvina/vocab.xml";
  GlobalSettings& settings = GlobalSettings::get_instance();
  // A copy, since the setting itself is overwritten further down.
  const std::string built = settings.WEB_ROOT_URL;
  {
    // The packaged settings file was written at build time; a port given at run time would send
    // the shell to one server and the activities to another.
    EnvironmentSetting port("TOLVINA_CONTENT_PORT", "9123");
    TolvinaAppMainPurchases app(1024, 768);
    EXPECT_EQ(app.vocabXmlUrl(), built + path);
  }
  // The block above has ended, so the port variable is already restored. An app made from here on
  // must take its address from the changed setting.
  settings.WEB_ROOT_URL = "http://127.0.0.1:9123/";
  {
    TolvinaAppMainPurchases app(1024, 768);
    EXPECT_EQ(app.vocabXmlUrl(), "http://127.0.0.1:9123/" + path);
  }
  // The settings object is shared by the whole process, and the changed root would otherwise reach
  // later tests.
  GlobalSettings::resetForTests();
}

TEST_F(ActivityRemovalTest, TheAllTopicsVocabularyIsAskedOnceAtStart) {
  shelltest::TempFolder folder;
  folder.write("secure/students/tolvina/vocab.xml", "<data><topic title=\"house\"/></data>");
  LoopbackServer server(folder.path.string());
  // Must precede the ShellApp, which asks for the vocabulary while it is being set up and would
  // use the old root.
  GlobalSettings::get_instance().WEB_ROOT_URL = GlobalSettings::webRootUrlForPort(server.port());
  ShellApp shell(1024, 768, false);
  auto asked = [&] {
    int n = 0;
    for (const auto& request : server.requests()) n += request.path == "/secure/students/tolvina/vocab.xml";
    return n;
  };
  // The request has to come before addToStage is called, which shows that it does not depend on
  // the stage.
  ASSERT_TRUE(support::pumpUntil([&] { return asked() > 0; }));
  shell.addToStage();
  // Leaves time for a second request, which joining the stage might cause, to reach the server
  // before the count.
  support::pumpFor(50);
  EXPECT_EQ(asked(), 1);
  EXPECT_EQ(server.requests().size(), 1u) << "nothing else is asked of the web server";
  GlobalSettings::resetForTests();
}

}  // namespace
