/*
 * Drives the shell through presses of buttons, flags and Back, and checks the page, language,
 * buttons, topic icon and flag marker that result. The longer walks are tables of steps or cases,
 * where a step starts from the state the one before it left. A press is usually followed by settle
 * before the state is read; where settle is missing or comes late, the moment in between is what
 * the test looks at. Pictures are checked by loading the expected atlas separately and comparing
 * pixels with the button's bitmap.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "platform/clip/MovieClip.h"
#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "shell/GamesDataList.h"
#include "shell/Languages.h"
#include "shell/SpritesheetHandler.h"
#include "shell/TopicMenuHandler.h"

using platform::DisplayObject;
using shelltest::ShellApp;

namespace {

const std::vector<std::string> LANGUAGE_BUTTONS(Languages::LANGUAGES_LIST.begin(), Languages::LANGUAGES_LIST.end());
// The two forms offered once "chinese" is pressed. The page is still language_page then, so only
// the button list tells this choice from the full list of languages.
const std::vector<std::string> CHINESE_CHOICE = {"chinese_hanzi", "chinese_pinyin"};
// The shorter set for chinese_hanzi, in screen order: the first six fill the left column, the
// other six the next. Names are compared as whole vectors, so order and count matter.
const std::vector<std::string> HANZI_ACTIVITIES = {"Introduction",   "Listening", "MemoryGame",   "Matchup",
                                                   "Snap",           "Noughts",   "MultipleChoice", "Blur",
                                                   "JumbledWords",   "Missing",   "RepetitionMain", "EndOfUnitTest"};

// None means that no object named topicIcon exists yet, Hidden that it exists but is invisible.
// Once a topic has been chosen the icon stays in the tree, so later steps expect Hidden, not None.
enum class Icon { None, Hidden, Shown };

// The state after a step. An empty button list leaves the buttons unchecked, as the steps do for
// the topic page.
struct Expected {
  std::string page, language;
  bool flagBar, back;
  Icon icon;
  std::vector<std::string> buttons;
  std::string marker;  // the flag the marker stands under; empty: not checked
};

// Uses EXPECT throughout, so one wrong property does not keep the others from being reported.
void expectState(ShellApp& shell, const Expected& e) {
  EXPECT_EQ(shell.app->currentContent(), e.page);
  EXPECT_EQ(shell.app->language(), e.language);
  EXPECT_EQ(shell.at("app/appContainer/flagsContainer").visible(), e.flagBar);
  EXPECT_EQ(shell.at("app/topLayer/backButton").visible(), e.back);
  DisplayObject* icon = shelltest::findNamed(*shell.app, "topicIcon");
  EXPECT_EQ(icon == nullptr, e.icon == Icon::None);
  if (icon) {
    EXPECT_EQ(icon->visible(), e.icon == Icon::Shown);
    // The label must match the topic even while the icon is hidden: after Back it still stands at
    // the topic chosen last.
    EXPECT_EQ(dynamic_cast<platform::MovieClip*>(icon)->currentLabel(), shell.app->topic());
  }
  if (!e.buttons.empty()) {
    EXPECT_EQ(shell.buttonNames(), e.buttons);
  }
  if (!e.marker.empty()) {
    // Marker and flag are both children of flagsContainer, so their x values share one coordinate
    // space and can be compared directly.
    EXPECT_EQ(shell.at("app/appContainer/flagsContainer/highlights").x(),
              shell.at("app/appContainer/flagsContainer/" + e.marker).x());
  }
}

// From wherever the shell stands, to the topic or activity page in a language that has a flag.
void goTo(ShellApp& shell, const std::string& page) {
  // The language page may show the full list or the Chinese choice, which has no "french" button.
  // The second case arises after the chinese flag was pressed, and pinyin is then the way on.
  if (shell.app->currentContent() == "language_page") {
    shell.pressButton(shelltest::findNamed(shell.at(ShellApp::PAGE_AREA), "french") ? "french" : "chinese_pinyin");
    shell.settle();
  }
  if (shell.app->currentContent() == "activity_page" && page == "topic_page") {
    shell.pressBack();
    shell.settle();
  }
  // The activity page is reached through a topic, so this check comes last and also serves a shell
  // that has just left the language page above.
  if (shell.app->currentContent() == "topic_page" && page == "activity_page") shell.chooseTopic("house");
  // A failed ASSERT returns from this helper only; the calling test carries on.
  ASSERT_EQ(shell.app->currentContent(), page);
}

// Whether the button shows exactly the named picture of a language's activity atlas.
bool showsActivityPicture(DisplayObject& button, const std::string& language, const std::string& shortName) {
  SpritesheetHandler atlas;
  bool complete = false;
  platform::Scope scope;
  // The listener is attached before the load starts, so that the completion cannot be missed.
  atlas.on(platform::Event::COMPLETE, scope, [&](platform::Event&) { complete = true; });
  atlas.loadSpritesheet("spritesheets_tolvina/tol_act_" + language + ".png",
                        "spritesheets_tolvina/activities_spritesheet.xml");
  platform::Runtime::instance().advance(20);
  // False can mean an atlas that did not complete as well as a different picture. The tests
  // therefore pair an expected false with an expected true for the language that should show.
  if (!complete) return false;
  auto expected = atlas.getSprite(shortName)->bitmapData();
  auto* shown = dynamic_cast<platform::Bitmap*>(dynamic_cast<platform::DisplayObjectContainer&>(button).getChildAt(0));
  if (!shown) return false;
  const auto& pixels = *shown->bitmapData();
  // Sizes are compared first because the loop below reads both bitmaps at the same coordinates.
  if (pixels.width() != expected->width() || pixels.height() != expected->height()) return false;
  // Samples every third pixel in both directions: a picture of 224 x 42 takes 75 x 14 = 1050
  // comparisons instead of 9408.
  for (int y = 0; y < pixels.height(); y += 3)
    for (int x = 0; x < pixels.width(); x += 3)
      if (pixels.getPixel32(x, y) != expected->getPixel32(x, y)) return false;
  return true;
}

TEST(PageNavigation, LanguageTopicActivityAndBackOneStepUp) {
  ShellApp shell(1024, 768);
  const auto activities = GamesDataList::getGameFileNames();
  struct Step {
    const char* what;
    std::function<void()> act;
    Expected expected;
  };
  // One shell runs through the rows, so their order matters. Back to the language page keeps the
  // last language, and the chinese flag changes neither language nor icon: after "zoo" the icon
  // stays shown on the language page until a form is picked.
  const std::vector<Step> steps = {
      {"start", [] {}, {"language_page", "english", false, false, Icon::None, LANGUAGE_BUTTONS, ""}},
      {"french", [&] { shell.pressButton("french"); },
       {"topic_page", "french", true, true, Icon::None, {}, "french"}},
      {"a topic", [&] { shell.chooseTopic("house"); },
       {"activity_page", "french", true, true, Icon::Shown, activities, "french"}},
      {"back", [&] { shell.pressBack(); }, {"topic_page", "french", true, true, Icon::Hidden, {}, "french"}},
      {"back again", [&] { shell.pressBack(); },
       {"language_page", "french", false, false, Icon::Hidden, LANGUAGE_BUTTONS, ""}},
      {"chinese button", [&] { shell.pressButton("chinese"); },
       {"language_page", "french", false, false, Icon::Hidden, CHINESE_CHOICE, "chinese"}},
      {"pinyin", [&] { shell.pressButton("chinese_pinyin"); },
       {"topic_page", "chinese_pinyin", true, true, Icon::Hidden, {}, "chinese"}},
      {"a pinyin topic", [&] { shell.chooseTopic("zoo"); },
       {"activity_page", "chinese_pinyin", true, true, Icon::Shown, activities, "chinese"}},
      {"chinese flag", [&] { shell.pressFlag("chinese"); },
       {"language_page", "chinese_pinyin", false, false, Icon::Shown, CHINESE_CHOICE, "chinese"}},
      {"hanzi", [&] { shell.pressButton("chinese_hanzi"); },
       {"topic_page", "chinese_hanzi", true, true, Icon::Hidden, {}, "chinese"}},
      {"a hanzi topic", [&] { shell.chooseTopic("farm"); },
       {"activity_page", "chinese_hanzi", true, true, Icon::Shown, HANZI_ACTIVITIES, "chinese"}},
      {"back to the topics", [&] { shell.pressBack(); },
       {"topic_page", "chinese_hanzi", true, true, Icon::Hidden, {}, "chinese"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    shell.settle();
    expectState(shell, step.expected);
  }
  EXPECT_EQ(shell.app->topic(), "farm");
}

TEST(PageNavigation, EveryFlagOnTheTopicAndActivityPages) {
  ShellApp shell(1024, 768);
  for (const std::string page : {"topic_page", "activity_page"}) {
    for (const std::string& flag : Languages::LANGUAGES_LIST) {
      SCOPED_TRACE(page + " " + flag);
      goTo(shell, page);
      // Kept because the chinese flag only opens the choice of forms; the language must still be
      // this one afterwards.
      const std::string before = shell.app->language();
      // The trace lines add up over the life of the shell, so the count is taken before the press
      // and only the difference is checked.
      const int switches = shell.linesContaining("callContent:");
      shell.pressFlag(flag);
      shell.settle();
      // The topic page comes first here, before any topic was chosen; a flag leaves the icon as it was.
      const Icon icon = page == "topic_page" ? Icon::None : Icon::Shown;
      if (flag == Languages::CHINESE) {
        expectState(shell, {"language_page", before, false, false, icon, CHINESE_CHOICE, "chinese"});
        continue;
      }
      expectState(shell, {page, flag, true, true, icon, {}, flag});
      EXPECT_EQ(shell.linesContaining("callContent:"), switches + 1) << "the page is built again";
      // The topic menu follows the language on every page, and is ready again.
      EXPECT_EQ(shell.app->topicMenu().language(), flag);
      EXPECT_TRUE(shell.app->topicMenu().visible());
      if (page == "activity_page") {
        // This is the full set of activities. The twelve of chinese_hanzi cannot come up here,
        // since the chinese flag has already left the loop body through continue.
        EXPECT_EQ(shell.buttons().size(), 17u);
        EXPECT_TRUE(showsActivityPicture(shell.inPageArea("Introduction"), flag, "tolvina_introduction"));
      }
    }
  }
}

TEST(PageNavigation, ActivityButtonsStandInColumnsOfSix) {
  struct Case {
    const char* language;
    std::vector<std::string> names;
    std::vector<double> columns;
  };
  // Columns are 234 apart for buttons 224 wide, which leaves a gap of 10. Seventeen buttons need
  // three columns (6, 6 and 5), twelve need two.
  const Case cases[] = {
      {"french", GamesDataList::getGameFileNames(), {99, 333, 567}},
      {"chinese_hanzi", HANZI_ACTIVITIES, {211, 445}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    ShellApp shell(1280, 800);
    if (std::string(c.language) == "chinese_hanzi") shell.pressButton("chinese");
    shell.pressButton(c.language);
    shell.settle();
    shell.chooseTopic("house");
    const auto buttons = shell.buttons();
    // Must stop the test on a mismatch: further buttons would index past the end of the columns
    // below.
    ASSERT_EQ(shell.buttonNames(), c.names);
    for (std::size_t n = 0; n < buttons.size(); ++n) {
      SCOPED_TRACE(buttons[n]->name());
      EXPECT_NEAR(buttons[n]->width(), 224, 1e-9);
      EXPECT_NEAR(buttons[n]->height(), 42, 1e-9);
      // n / 6 picks the column and n % 6 the row. In French, button 8 is in column 1, row 2: x =
      // 333, y = 50 + 52 * 2 = 154.
      EXPECT_NEAR(buttons[n]->x(), c.columns[n / 6], 1e-9);
      EXPECT_NEAR(buttons[n]->y(), 50 + 52 * double(n % 6), 1e-9);
    }
    // A press names the activity and leaves the page as it is.
    shell.pressButton("Blur");
    EXPECT_EQ(shell.linesContaining("onActivityPageMouseHandler: Blur"), 1);
    EXPECT_EQ(shell.app->currentContent(), "activity_page");
  }
}

TEST(PageNavigation, AnEarlierLanguagesActivityAtlasDrawsNothing) {
  ShellApp shell(1024, 768);
  shell.pressButton("french");
  shell.settle();
  shell.pressButton("house");  // the french atlas is on its way
  shell.pressFlag("arabic");
  shell.settle();
  // Two atlases were requested, but only one may be reported ready.
  EXPECT_EQ(shell.linesContaining("onActivitySpritesheetReadyHandler"), 1);
  ASSERT_EQ(shell.buttons().size(), 17u);
  EXPECT_TRUE(showsActivityPicture(shell.inPageArea("Introduction"), "arabic", "tolvina_introduction"));
  EXPECT_FALSE(showsActivityPicture(shell.inPageArea("Introduction"), "french", "tolvina_introduction"));
}

// Whichever way the language changes, the activity atlas of the language before is dropped: the
// activity page shows the new language's pictures, loaded afresh, and none of the earlier ones.
TEST(PageNavigation, ALanguageChangeDropsThePreviousActivityAtlas) {
  // From the activity page, back to the language page and through its buttons to the activity page.
  auto throughLanguagePage = [](std::vector<std::string> buttons) {
    // Captures the names by value, because the returned function runs long after the parameter is
    // gone.
    return [buttons](ShellApp& shell) {
      // The first Back leads to the topic page, the second to the language page.
      shell.pressBack();
      shell.settle();
      shell.pressBack();
      shell.settle();
      for (const std::string& button : buttons) {
        shell.pressButton(button);
        shell.settle();
      }
      shell.chooseTopic("house");
    };
  };
  auto flag = [](std::string language) {
    return [language](ShellApp& shell) {
      shell.pressFlag(language);
      shell.settle();
    };
  };
  struct Case {
    const char* what;
    std::string first;  // the language whose activity page shows first
    std::function<void(ShellApp&)> change;
    std::string after;
  };
  const std::vector<Case> cases = {
      {"a language button after Back", "french", throughLanguagePage({"german"}), "german"},
      {"a Chinese form after Back", "french", throughLanguagePage({"chinese", "chinese_hanzi"}), "chinese_hanzi"},
      {"the other Chinese form after Back", "chinese_hanzi", throughLanguagePage({"chinese", "chinese_pinyin"}),
       "chinese_pinyin"},
      {"a flag", "french", flag("arabic"), "arabic"},
      {"a flag from a Chinese form", "chinese_pinyin", flag("polish"), "polish"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShellApp shell(1024, 768);
    // Searching from position 0 makes this a prefix test: both Chinese forms lie behind the
    // "chinese" button.
    if (c.first.rfind("chinese", 0) == 0) shell.pressButton("chinese");
    shell.pressButton(c.first);
    shell.settle();
    shell.chooseTopic("house");
    // Shows that the first atlas really was on the button and that the helper can load it; without
    // this, the final EXPECT_FALSE could hold for the wrong reason.
    ASSERT_TRUE(showsActivityPicture(shell.inPageArea("Introduction"), c.first, "tolvina_introduction"));
    c.change(shell);
    ASSERT_EQ(shell.app->currentContent(), "activity_page");
    ASSERT_EQ(shell.app->language(), c.after);
    EXPECT_TRUE(showsActivityPicture(shell.inPageArea("Introduction"), c.after, "tolvina_introduction"));
    EXPECT_FALSE(showsActivityPicture(shell.inPageArea("Introduction"), c.first, "tolvina_introduction"));
  }
}

TEST(PageNavigation, TheFlagBarSlidesInFromTheLanguagePageOnly) {
  ShellApp shell(1024, 768);
  auto& bar = shell.at("app/appContainer/flagsContainer");
  struct Step {
    const char* what;
    std::function<void()> act;
    bool slides;
  };
  const std::vector<Step> steps = {
      {"a language", [&] { shell.pressButton("spanish"); }, true},
      {"a topic", [&] { shell.pressButton("zoo"); }, false},
      {"back from the activities", [&] { shell.pressBack(); }, false},
      {"a flag", [&] { shell.pressFlag("german"); }, false},
      {"the chinese flag", [&] { shell.pressFlag("chinese"); }, false},
      {"a chinese form", [&] { shell.pressButton("chinese_pinyin"); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    // A sliding bar waits at -350, is still there after 450, and has arrived at 55 after 1050 in
    // total.
    if (step.slides) {
      EXPECT_EQ(bar.x(), -350);
      shell.stage.advance(450);
      EXPECT_EQ(bar.x(), -350) << "still waiting";
      shell.stage.advance(600);
    }
    // For steps that do not slide, no time has been advanced since the press, so a bar that
    // started to slide would be caught away from 55. The settle comes after this check for that
    // reason.
    if (shell.app->currentContent() != "language_page") {
      EXPECT_EQ(bar.x(), 55);
    }
    shell.settle();
  }
}

TEST(PageNavigation, TheTopicMenuTakesNoPressUntilReloaded) {
  ShellApp shell(1024, 768);
  shell.pressButton("italian");
  shell.settle();
  shell.chooseTopic("town");
  // No settle follows, so the menu is caught while it is still hidden.
  shell.pressBack();
  auto& menu = shell.inPageArea("topicMenu");
  EXPECT_FALSE(menu.visible());
  // The press is aimed at the topic's place in the hidden menu and must leave the page unchanged;
  // the same topic works below once the menu is visible.
  shell.pressAt(*shelltest::findNamed(menu, "shops"));
  EXPECT_EQ(shell.app->currentContent(), "topic_page");
  shell.settle();
  EXPECT_TRUE(menu.visible());
  shell.chooseTopic("shops");
  EXPECT_EQ(shell.app->currentContent(), "activity_page");
  EXPECT_EQ(shell.app->topic(), "shops");
}

}  // namespace
