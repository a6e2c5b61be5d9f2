#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AppTestSupport.h"

using platform::DisplayObject;
using platform::Rectangle;
using shelltest::ShellApp;

namespace {

// Whether the object's drawn area lies on the screen, give or take a pixel of rounding.
void expectOnScreen(ShellApp& shell, const DisplayObject& object, const std::string& what) {
  const Rectangle r = object.getBounds(&shell.stage.stage());
  const double w = shell.stage->stageWidth(), h = shell.stage->stageHeight();
  EXPECT_TRUE(r.x >= -0.5 && r.y >= -0.5 && r.x + r.width <= w + 0.5 && r.y + r.height <= h + 0.5)
      << what << " is cut off: " << r.x << "," << r.y << " " << r.width << "x" << r.height;
}

void expectPageOnScreen(ShellApp& shell, const std::string& page) {
  for (DisplayObject* button : shell.buttons()) expectOnScreen(shell, *button, page + " " + button->name());
  if (shell.app->currentContent() == "language_page") return;
  // The frame is as wide as 1024 / 670 of the screen's height: on a narrower screen (4:3) its
  // sides, and the left end of the flag bar with them, lie outside the screen.
  const double frameWidth = 1024 * shell.stage->stageHeight() / 670.0;
  if (frameWidth > shell.stage->stageWidth()) return;
  expectOnScreen(shell, shell.at("app/appContainer/flagsContainer"), "the flag bar");
  if (DisplayObject* icon = shelltest::findNamed(*shell.app, "topicIcon"); icon && icon->visible())
    expectOnScreen(shell, *icon, "the topic icon");
}

// Pictures of the pages for a person to look at, when TOLVINA_SNAPSHOTS names a folder.
void snapshot(ShellApp& shell, const std::string& name) {
  const char* folder = std::getenv("TOLVINA_SNAPSHOTS");
  if (!folder || !*folder) return;
  std::filesystem::create_directories(folder);
  const std::string path = std::string(folder) + "/" + std::to_string(shell.stage->stageWidth()) + "x" +
                           std::to_string(shell.stage->stageHeight()) + "_" + name + ".png";
  EXPECT_EQ(shell.stage.writePng(path), "");
}

TEST(PageLayout, EveryPageFitsTheScreenInEveryLanguage) {
  struct Screen {
    int width, height;
  };
  const Screen screens[] = {{1920, 1080}, {1024, 768}, {1280, 800}};
  const char* const languages[] = {"french", "arabic", "chinese_hanzi"};
  for (const Screen& screen : screens) {
    for (const std::string language : languages) {
      SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + " " + language);
      ShellApp shell(screen.width, screen.height);
      expectPageOnScreen(shell, "language page");
      snapshot(shell, "language_page");
      if (language == "chinese_hanzi") {
        shell.pressButton("chinese");
        shell.settle();
        expectPageOnScreen(shell, "chinese choice");
        snapshot(shell, "chinese_choice");
      }
      shell.pressButton(language);
      shell.settle();
      ASSERT_EQ(shell.app->currentContent(), "topic_page");
      expectOnScreen(shell, shell.inPageArea("topicMenu"), "the topic menu");
      expectPageOnScreen(shell, "topic page");
      snapshot(shell, "topic_page_" + language);
      shell.chooseTopic("house");
      ASSERT_EQ(shell.app->currentContent(), "activity_page");
      expectPageOnScreen(shell, "activity page");
      snapshot(shell, "activity_page_" + language);
    }
  }
}

}  // namespace
