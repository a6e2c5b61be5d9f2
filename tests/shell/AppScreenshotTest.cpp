#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ShellTestSupport.h"
#include "platform/display/Sprite.h"
#include "platform/image/ImageDecoder.h"
#include "platform/text/TextField.h"
#include "shell/AppScreenshot.h"
#include "shell/FileSaveDialog.h"
#include "shell/LoggerGlobal.h"
#include "support/HeadlessStage.h"

namespace fs = std::filesystem;
using shelltest::TempFolder;

namespace {

// Sets an environment variable for as long as it lives.
struct EnvironmentVariable {
  std::string name, previous;
  bool had;
  EnvironmentVariable(std::string n, const std::string& value) : name(std::move(n)) {
    const char* old = std::getenv(name.c_str());
    had = old != nullptr;
    if (old) previous = old;
    setenv(name.c_str(), value.c_str(), 1);
  }
  ~EnvironmentVariable() {
    if (had)
      setenv(name.c_str(), previous.c_str(), 1);
    else
      unsetenv(name.c_str());
  }
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// An application of 400 x 300 shown at scale 2 on an 800 x 600 screen: a blue square at its top
// left, and the tool on top of it.
class AppScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = stage.add(std::make_shared<platform::Sprite>());
    app->setScaleX(2);
    app->setScaleY(2);
    auto square = std::make_shared<platform::Sprite>();
    square->graphics().beginFill(0x0000FF);
    square->graphics().drawRect(0, 0, 100, 100);
    app->addChild(std::move(square));
    tool = app->addChild(std::make_shared<AppScreenshot>(false, app));
    log = std::make_shared<platform::TextField>();
    LoggerGlobal::setLogTextfield(log);
  }

  // Checks the saved picture: full size, white where the app draws nothing, the square scaled to
  // the picture, and no trace of the red button over it.
  void expectCapture(const fs::path& file, std::uint32_t squareColour = 0xFF0000FF) {
    auto picture = platform::ImageDecoder::decode(readFile(file));
    ASSERT_TRUE(picture.ok()) << file;
    const auto& pixels = *picture.bitmapData;
    EXPECT_EQ(pixels.width(), AppScreenshot::CAPTURE_WIDTH);
    EXPECT_EQ(pixels.height(), AppScreenshot::CAPTURE_HEIGHT);
    // 2732 / (800 / 2): the app's 100-unit square is about 683 pixels wide.
    EXPECT_EQ(pixels.getPixel32(20, 20), squareColour) << "the button shows in the picture";
    EXPECT_EQ(pixels.getPixel32(670, 670), squareColour);
    EXPECT_EQ(pixels.getPixel32(700, 700), 0xFFFFFFFFu);
    EXPECT_EQ(pixels.getPixel32(2700, 2000), 0xFFFFFFFFu);
  }

  platform::HeadlessStage stage{800, 600};
  platform::Sprite* app = nullptr;
  AppScreenshot* tool = nullptr;
  std::shared_ptr<platform::TextField> log;
  TempFolder home;
  TempFolder bin;  // the only folder on PATH
};

TEST_F(AppScreenshotTest, WithoutADialogSavesNumberedPicturesAndSaysWhere) {
  EnvironmentVariable path("PATH", bin.path.string());
  EnvironmentVariable pictures("XDG_PICTURES_DIR", (home.path / "Pictures").string());
  ASSERT_TRUE(FileSaveDialog::program().empty());

  stage.click(50, 50);
  stage.click(50, 50);
  const fs::path first = home.path / "Pictures" / "tolvina-1.png";
  const fs::path second = home.path / "Pictures" / "tolvina-2.png";
  ASSERT_TRUE(fs::exists(first));
  ASSERT_TRUE(fs::exists(second));
  expectCapture(first);
  EXPECT_NE(log->text().find("[: INFO] screenshot saved to " + second.string()), std::string::npos) << log->text();
  EXPECT_TRUE(tool->getChildAt(0)->visible()) << "the button comes back";
}

TEST_F(AppScreenshotTest, TheDialogsChoiceReceivesTheNewestPicture) {
  // A stand-in for zenity that records its arguments and answers with a path once told to.
  const fs::path chosen = home.path / "chosen.png";
  const fs::path arguments = home.path / "arguments";
  const fs::path go = home.path / "go";
  bin.write("zenity", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" + arguments.string() +
                          "'\nwhile [ ! -e '" + go.string() + "' ]; do sleep 0.01; done\necho '" + chosen.string() +
                          "'\n");
  fs::permissions(bin.path / "zenity", fs::perms::owner_all);
  EnvironmentVariable path("PATH", bin.path.string() + ":/usr/bin:/bin");
  EnvironmentVariable documents("XDG_DOCUMENTS_DIR", (home.path / "Documents").string());

  stage.click(50, 50);
  ASSERT_TRUE(shelltest::pumpUntil([&] { return fs::exists(arguments) && fs::file_size(arguments) > 0; }));
  // A second capture while the dialog is open: the file gets the newer picture.
  auto* square = dynamic_cast<platform::Sprite*>(app->getChildAt(0));
  square->graphics().clear();
  square->graphics().beginFill(0x00FF00);
  square->graphics().drawRect(0, 0, 100, 100);
  stage.click(50, 50);
  std::ofstream(go.string()) << "";
  ASSERT_TRUE(shelltest::pumpUntil([&] { return fs::exists(chosen); }));
  shelltest::pumpFor(20);

  expectCapture(chosen, 0xFF00FF00);
  EXPECT_EQ(readFile(arguments),
            "--file-selection\n--save\n--title=Save As\n--filename=" + (home.path / "Documents").string() + "/\n");
}

TEST_F(AppScreenshotTest, ACancelledDialogWritesNothing) {
  bin.write("zenity", "#!/bin/sh\nexit 1\n");
  fs::permissions(bin.path / "zenity", fs::perms::owner_all);
  EnvironmentVariable path("PATH", bin.path.string() + ":/usr/bin:/bin");
  EnvironmentVariable pictures("XDG_PICTURES_DIR", (home.path / "Pictures").string());

  stage.click(50, 50);
  shelltest::pumpFor(300);
  EXPECT_FALSE(fs::exists(home.path / "Pictures" / "tolvina-1.png"));
  EXPECT_EQ(std::distance(fs::directory_iterator(home.path), fs::directory_iterator()), 0);
}

}  // namespace
