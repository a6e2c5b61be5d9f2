#pragma once

// The test's widgets on the game fixture's stage: the test's own sheet (tick, cross, key back),
// its formats, word records with pictures, the "user input" events a section sent, pictures for
// a person to look at when TOLVINA_SNAPSHOTS names a folder, and the settings a test may change
// (language, app object) put back after each test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "activity/GlobalSettings.h"
#include "activity/SpritesheetLoader.h"
#include "games/GameFixture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/LiveWork.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "test/EndOfUnitTestEvent.h"
#include "test/VocabItem.h"

namespace test_section {

inline constexpr const char* CHALK = "fonts/comicbd.ttf";
inline constexpr const char* ARIAL_BOLD = "fonts/ARIALBD.ttf";
inline constexpr double SECTION_WIDTH = 1040, SECTION_HEIGHT = 660;

class SectionFixture : public game_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    sheet.loadSpritesheet("endofunittest/img/_test_assets", true);
  }
  void TearDown() override {
    GameFixture::TearDown();
    GlobalSettings::resetForTests();
  }

  // The test's language, and with `inApp` the application object, as the test activity sets them.
  void useLanguage(const std::string& language, bool inApp = false) {
    GlobalSettings& settings = GlobalSettings::get_instance();
    settings.CURRENT_LANGUAGE = language;
    settings.IS_APP_EMBEDDED = inApp;
    settings.APP_CALLER = inApp ? &app : nullptr;
  }

  std::shared_ptr<platform::Bitmap> frame(const std::string& name) const { return sheet.getBitmap(name); }
  std::shared_ptr<platform::Bitmap> tick() const { return frame("tick_mc0000"); }
  std::shared_ptr<platform::Bitmap> cross() const { return frame("cross_mc0000"); }
  std::shared_ptr<platform::Bitmap> keyBack() const { return frame("letter_mc0000"); }

  // The test's formats: the chalk face, or the bold sans-serif for "arabic" and "chinese_pinyin".
  static std::string faceFor(const std::string& language) {
    return language == "arabic" || language == "chinese_pinyin" ? ARIAL_BOLD : CHALK;
  }
  static platform::TextFormat comboFormat(const std::string& language = "english") {
    return platform::TextFormat(faceFor(language), 28, 0x000000);
  }
  static platform::TextFormat correctionFormat(const std::string& language = "english") {
    return platform::TextFormat(faceFor(language), 28, 0x990000);
  }
  static platform::TextFormat keyboardFormat(const std::string& language = "english") {
    return platform::TextFormat(faceFor(language), 28, 0xFFFFFF);
  }
  static platform::TextFormat writingFormat(const std::string& language = "english") {
    platform::TextFormat format(faceFor(language), 32, 0x000000);
    format.align = platform::TextFormatAlign::CENTER;
    return format;
  }

  // A record per word, each with a picture of its own: a square of one colour.
  static std::vector<std::shared_ptr<VocabItem>> items(const std::vector<std::string>& words, int side = 150) {
    std::vector<std::shared_ptr<VocabItem>> made;
    std::uint32_t colour = 0xFF3366AA;
    for (const std::string& word : words) {
      auto pixels = std::make_shared<platform::BitmapData>(side, side, true, colour);
      made.push_back(std::make_shared<VocabItem>(word, word + " (en)", std::make_shared<platform::Bitmap>(pixels, true)));
      colour += 0x00203010;
    }
    return made;
  }

  // Counts the "user input" events the object sends.
  void countUserInput(platform::EventDispatcher& section) {
    section.on(EndOfUnitTestEvent::USER_INPUT, listening, [this](platform::Event&) { ++userInputs; });
  }

  void snapshot(const std::string& name) {
    if (const char* folder = std::getenv("TOLVINA_SNAPSHOTS"))
      EXPECT_EQ(stage->writePng(std::string(folder) + "/" + name + ".png"), "");
  }

  // Whether dark or coloured pixels (not white, not transparent) stand inside the object's area.
  int inkedPixels(const platform::DisplayObject& object) {
    const platform::Rectangle area = object.getBounds(&stage->stage());
    stage->renderFrame();
    int inked = 0;
    for (int x = int(area.x); x < int(area.right()); ++x)
      for (int y = int(area.y); y < int(area.bottom()); ++y) {
        const std::uint32_t p = stage->pixel(x, y);
        if ((p & 0xFFFFFF) != 0xFFFFFF && (p >> 24) != 0) ++inked;
      }
    return inked;
  }

  SpritesheetLoader sheet;
  platform::Scope listening;
  int userInputs = 0;
};

}  // namespace test_section
