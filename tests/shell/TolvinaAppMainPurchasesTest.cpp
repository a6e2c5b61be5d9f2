/*
 * Checks the application's frame, flag bar, exit button, first page and tester log on screens of
 * several sizes. The tests build a ShellApp and read positions, visibility and log lines from the
 * objects on its stage. Some switch a static GameSettings flag just for the construction and put
 * it back straight after, since the flags are shared by all tests in the process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "platform/clip/MovieClip.h"
#include "platform/core/Runtime.h"
#include "platform/display/Sprite.h"
#include "shell/GameSettings.h"
#include "shell/Languages.h"

using shelltest::ShellApp;

namespace {

TEST(TolvinaAppMainPurchases, LaysTheFrameAndBackButtonOutForTheScreen) {
  struct Case {
    int width, height;
    double frameScale, frameX, frameY;
    double scaleFactor, backX, backY, backWidth, backHeight;
  };
  // The frame's scale is height / 670, its x centres 1024 units and its y is -49 units. For 1920 x
  // 1080 that is 1080 / 670 = 1.6119, (1920 - 1650.6) / 2 = 134.7 and -79.0. The other factor fits
  // width / 1450, here 1.3241; the back button measures 120 x 50 of those units and stands at x
  // -30.
  const Case cases[] = {
      {1920, 1080, 1.6119, 134.7, -79.0, 1.3241, -39.7, 1000.6, 158.9, 66.2},
      {1024, 768, 1.1463, -74.9, -56.2, 0.7062, -21.2, 725.6, 84.7, 35.3},
      {1280, 800, 1.1940, 28.7, -58.5, 0.8828, -26.5, 747.0, 105.9, 44.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    ShellApp shell(c.width, c.height);
    EXPECT_NEAR(shell.app->SCALE_FACTOR, c.scaleFactor, 1e-4);

    auto& frame = shell.at("app/appContainer");
    EXPECT_NEAR(frame.scaleX(), c.frameScale, 1e-4);
    EXPECT_EQ(frame.scaleY(), frame.scaleX());
    EXPECT_NEAR(frame.x(), c.frameX, 0.05);
    EXPECT_NEAR(frame.y(), c.frameY, 0.05);
    // The frame's 670 middle units fill the screen's height exactly.
    const auto top = frame.localToGlobal({0, 49});
    const auto bottom = frame.localToGlobal({0, 768 - 49});
    EXPECT_NEAR(top.y, 0, 1e-6);
    EXPECT_NEAR(bottom.y, c.height, 1e-6);

    auto& back = dynamic_cast<platform::Sprite&>(shell.at("app/topLayer/backButton"));
    EXPECT_NEAR(back.x(), c.backX, 0.05);
    EXPECT_NEAR(back.y(), c.backY, 0.05);
    const auto drawn = back.graphics().rect();
    // The drawn rectangle is in the button's own units, so it needs the scale to become a size on
    // the screen.
    EXPECT_NEAR(drawn.width * back.scaleX(), c.backWidth, 0.05);
    EXPECT_NEAR(drawn.height * back.scaleY(), c.backHeight, 0.05);
    EXPECT_NEAR(back.y() + drawn.height * back.scaleY(), c.height - 10 * shell.app->SCALE_FACTOR, 1e-6)
        << "its bottom edge stands above the bottom of the screen";
  }
}

TEST(TolvinaAppMainPurchases, FrameChildrenAndFlagBarAsTheShellSetsThem) {
  ShellApp shell(1024, 768);
  auto& bar = shell.at("app/appContainer/flagsContainer");
  EXPECT_EQ(bar.x(), 60) << "the bar rests where it was made until the topic page";
  EXPECT_EQ(bar.y(), 67);
  EXPECT_EQ(bar.scaleX(), 0.8);
  EXPECT_EQ(shell.stage.find<platform::MovieClip>("app/appContainer/footer")->currentFrame(), 3);
  auto& exitButton = shell.at("app/appContainer/exitButton");
  EXPECT_TRUE(exitButton.visible());
  EXPECT_EQ(exitButton.x(), 940 - 50);

  // Every flag takes the press as a whole; the marker takes none.
  for (const std::string& language : Languages::LANGUAGES_LIST) {
    auto* flag = shell.stage.find<platform::Sprite>("app/appContainer/flagsContainer/" + language);
    EXPECT_TRUE(flag->mouseEnabled()) << language;
    EXPECT_FALSE(flag->mouseChildren()) << language;
  }
  EXPECT_FALSE(shell.stage.find<platform::Sprite>("app/appContainer/flagsContainer/highlights")->mouseEnabled());

  // Comes last because it sets the runtime quitting.
  shell.pressAt(exitButton);
  EXPECT_TRUE(platform::Runtime::instance().quitting());
}

TEST(TolvinaAppMainPurchases, WithoutTheAndroidFlagTheExitButtonIsHidden) {
  // Has to be set before the shell is built. It is restored before the check, so a failure cannot
  // leave it changed for later tests.
  GameSettings::IS_ANDROID = false;
  ShellApp shell(1024, 768);
  GameSettings::IS_ANDROID = true;
  EXPECT_FALSE(shell.at("app/appContainer/exitButton").visible());
}

TEST(TolvinaAppMainPurchases, DrawsTheLanguagePageOnceWhicheverComesFirst) {
  struct Case {
    const char* name;
    bool stageFirst;
  };
  const Case cases[] = {{"on the stage before the atlas arrives", true},
                        {"the atlas arrives before the stage", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The false keeps the app off the stage, so each case decides when it is added.
    ShellApp shell(1024, 768, false);
    if (c.stageFirst) {
      shell.addToStage();
    } else {
      // Time passes with the app off the stage, so its atlas can arrive, yet the page must still
      // wait for the stage.
      shell.settle();
      EXPECT_EQ(shell.linesContaining("onEnterPageSpritesheetReadyHandler"), 0);
      shell.addToStage();
    }
    EXPECT_EQ(shell.linesContaining("onEnterPageSpritesheetReadyHandler"), 1);
    EXPECT_EQ(shell.app->currentContent(), "language_page");

    const auto names = shell.buttonNames();
    EXPECT_EQ(names, std::vector<std::string>(Languages::LANGUAGES_LIST.begin(), Languages::LANGUAGES_LIST.end()));
    // Rows of four 210 x 120 buttons, without gaps, centred on x 450; "portuguese" alone at the left.
    const double xs[] = {30, 240, 450, 660};
    const auto buttons = shell.buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      SCOPED_TRACE(buttons[i]->name());
      EXPECT_NEAR(buttons[i]->width(), 210, 1e-9);
      // Four buttons of 210 make 840, and 450 - 420 gives the first x of 30. Button i stands in
      // column i % 4 and row i / 4: i = 5 is at x 240, y 120.
      EXPECT_NEAR(buttons[i]->x(), xs[i % 4], 1e-9);
      EXPECT_NEAR(buttons[i]->y(), 120.0 * double(i / 4), 1e-9);
    }
    EXPECT_FALSE(shell.at("app/appContainer/flagsContainer").visible());
    EXPECT_FALSE(shell.at("app/topLayer/backButton").visible());
    EXPECT_EQ(shell.at("app/appContainer/gameContainer/enterPage").alpha(), 1) << "the fade has ended";
  }
}

TEST(TolvinaAppMainPurchases, TesterBuildsKeepTheLogOnTop) {
  GameSettings::IS_TESTER = true;
  ShellApp shell(1280, 800);
  GameSettings::IS_TESTER = false;
  // The global flag is false again by now, so this shows that the app still has the value it was
  // built with.
  ASSERT_TRUE(shell.app->IS_TESTER);

  auto& button = shell.at("app/debugButton");
  EXPECT_NEAR(button.x() + button.width(), 1280, 1e-9);
  EXPECT_NEAR(button.y() + button.height(), 800, 1e-9);
  auto* field = shell.stage.find<platform::TextField>("app/debugTxt");
  // rfind with position 0 can match only at the very start, so this checks how the text begins.
  // The lines are read from the app's own field here, not from shell.log.
  EXPECT_EQ(field->text().rfind("\n [: ] DEBUG INFO\n [: INFO] screen width: 1280, screen height: 800", 0), 0u)
      << field->text();
  EXPECT_NE(field->text().find("[: INFO] callContent: none --> language_page"), std::string::npos);
  // The last child is drawn over the others.
  EXPECT_EQ(shell.app->getChildAt(shell.app->numChildren() - 1), field);
  EXPECT_FALSE(field->visible());

  shell.pressAt(button);
  EXPECT_TRUE(field->visible());
  shell.pressAt(button);
  EXPECT_FALSE(field->visible());
  // Not followed by settle(): the page name and the field's place on top must be right as soon as
  // the press is handled.
  shell.pressButton("french");
  EXPECT_EQ(shell.app->currentContent(), "topic_page");
  EXPECT_EQ(shell.app->getChildAt(shell.app->numChildren() - 1), field) << "on top after a page switch";
  // The two lines must follow each other directly, so a message logged between the press and the
  // page change would fail this.
  EXPECT_NE(field->text().find("\n [: INFO] onLanguageButtonHandler: french\n [: INFO] callContent: none --> "
                               "topic_page"),
            std::string::npos);
}

}  // namespace
