/*
 * Draws keyboards on a headless stage and checks them in two ways. One test reads the rendered
 * pixels of every key to see that its face is solid and its label is dark and fits. The other
 * clicks keys one character at a time and compares the field's text with the word. Each case has
 * its own stage and manager, so nothing carries over between languages. With the snapshot variable
 * set, each case also writes a PNG.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "games/spelling/keyboard/KeyboardManager.h"
#include "games/spelling/keyboard/KeyboardManagerSettingsDictation.h"
#include "games/spelling/keyboard/KeyboardManagerSettingsWordattack.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "support/HeadlessStage.h"

namespace {

// Pictures of the keyboards on the activity's stage, for a person to look at when
// TOLVINA_SNAPSHOTS names a folder. Every key shows its face and a dark label on it.
struct Picture {
  std::string language;
  bool small;
};

// A key without a text field named "tx" ends this helper at the ASSERT, but the calling test goes
// on to its next picture. The EXPECT lines only record a failure, so one run reports every bad
// label up to that point.
void expectEveryKeyLabelled(platform::HeadlessStage& stage, KeyboardManager& manager) {
  for (const auto& key : manager.keys()) {
    const auto* label = dynamic_cast<platform::TextField*>(key->getChildByName("tx"));
    ASSERT_TRUE(label);
    EXPECT_GT(label->textWidth(), 0) << label->text();
    EXPECT_LE(label->textWidth(), key->width()) << label->text();
    // Taken in stage coordinates, because pixel() is asked for points on the stage and the key
    // sits inside a keyboard that has been moved.
    const platform::Rectangle face = key->getBounds(&stage.stage());
    // The face is opaque at its left quarter's middle, under no label.
    EXPECT_EQ(stage.pixel(int(face.x + 6), int(face.y + face.height / 2)) >> 24, 0xFFu) << label->text();
    // Counts pixels whose lowest colour byte is under 0x50: a pixel ending in 0x33 counts, one
    // ending in 0xFF does not. More than 20 are needed, so a label that has a width but is not
    // drawn on the face still fails.
    int dark = 0;
    for (int x = int(face.x); x < int(face.right()); ++x)
      for (int y = int(face.y); y < int(face.bottom()); ++y)
        if ((stage.pixel(x, y) & 0xFF) < 0x50) ++dark;
    EXPECT_GT(dark, 20) << label->text();
  }
}

TEST(KeyboardPictures, EveryKeyShowsItsLabelOnItsFace) {
  const std::vector<Picture> pictures = {
      {"french", false},  {"german", false}, {"russian", false},        {"arabic", false}, {"polish", false},
      {"welsh", false},   {"maori", false},  {"chinese_pinyin", false}, {"french", true},  {"russian", true},
      {"arabic", true},
  };
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.language);
    platform::HeadlessStage stage(1450, 860);
    const bool arabic = p.language == "arabic";
    const bool pinyin = p.language == "chinese_pinyin";
    KeyboardManager manager(stage.stage(), !arabic);
    auto* keyboard = stage.add(std::make_shared<platform::Sprite>());
    keyboard->setY(p.small ? 300 : 505);
    if (p.language == "french" && !p.small) keyboard->setX(-70);
    manager.createKeyboard(*keyboard,
                           p.small ? KeyboardManagerSettingsWordattack::getSmallKeysArray(p.language)
                                   : KeyboardManagerSettingsDictation::getKeysArray(p.language),
                           arabic || pinyin ? "fonts/ARIALBD.ttf" : "fonts/comicbd.ttf", !p.small, false, !p.small,
                           !p.small);
    manager.openKeyboard();
    // Gives whatever opening the keyboard started a full second of virtual time before the pixels
    // are read.
    stage.advance(1000);
    expectEveryKeyLabelled(stage, manager);
    // writePng() is expected to return an empty string, so anything else it returns shows up in
    // the failure. The "_small" suffix keeps the two French pictures from overwriting each other.
    if (const char* folder = std::getenv("TOLVINA_SNAPSHOTS"))
      EXPECT_EQ(stage.writePng(std::string(folder) + "/keyboard_" + p.language + (p.small ? "_small" : "") + ".png"),
                "");
  }
}

}  // namespace

namespace {

// A keyboard being typed on: the field above it with the text, the caret and a lit CapsLock.
TEST(KeyboardPictures, TypingShowsTheTextAndTheCaret) {
  // Every character of typed must be the exact label of some key, because it is entered by
  // clicking only.
  struct Scene {
    std::string language, typed;
    bool small;
  };
  const std::vector<Scene> scenes = {{"french", "l'école", false}, {"russian", "ёлка", true},
                                     {"arabic", "\u0633\u0644\u0645", false}};
  for (const Scene& s : scenes) {
    SCOPED_TRACE(s.language);
    platform::HeadlessStage stage(1450, 860);
    const bool arabic = s.language == "arabic";
    KeyboardManager manager(stage.stage(), !arabic);
    auto* board = stage.add(std::make_shared<platform::Sprite>());
    auto* keyboard = board->addChild(std::make_shared<platform::Sprite>());
    keyboard->setX(s.language == "french" && !s.small ? -70 : 0);
    keyboard->setY(s.small ? 300 : 505);
    const std::string font = arabic ? "fonts/ARIALBD.ttf" : "fonts/comicbd.ttf";
    manager.createKeyboard(*keyboard,
                           s.small ? KeyboardManagerSettingsWordattack::getSmallKeysArray(s.language)
                                   : KeyboardManagerSettingsDictation::getKeysArray(s.language),
                           font, false, false, false, !s.small);
    auto* box = board->addChild(manager.createInputTextField("", 30, 425, s.small ? 200 : 400, 600, 60, font, true));
    // createInputTextField() returns a box around the field; the field that receives the text is
    // its child "tf".
    auto* field = dynamic_cast<platform::TextField*>(box->getChildByName("tf"));
    manager.setTextFitting(true);
    manager.declareZoomingContainer(*board);
    manager.setZoomingAndMovement(1, false);
    // The field is made active and focused before the keyboard opens and before the first click,
    // so the keys have somewhere to write.
    manager.setActiveTextfield(field);
    manager.focusIn(*field);
    manager.openKeyboard();
    manager.changeText();
    // Walks the UTF-8 text one character at a time: following bytes of the form 10xxxxxx belong to
    // the character before them. "é" is the bytes C3 A9, so length becomes 2, and "l'école" takes
    // seven clicks for its eight bytes.
    for (std::size_t i = 0; i < s.typed.size();) {
      std::size_t length = 1;
      while (i + length < s.typed.size() && (static_cast<unsigned char>(s.typed[i + length]) & 0xC0) == 0x80) ++length;
      const std::string character = s.typed.substr(i, length);
      // The first key with the same label is clicked. A character found on no key is passed over
      // here and then shows as a difference in the text comparison below.
      for (const auto& key : manager.keys()) {
        const auto* label = dynamic_cast<platform::TextField*>(key->getChildByName("tx"));
        if (label->text() != character) continue;
        const platform::Point at = stage.centerOf(*key);
        stage.click(at.x, at.y);
        break;
      }
      i += length;
    }
    EXPECT_EQ(field->text(), s.typed);
    stage.advance(1000);
    if (const char* folder = std::getenv("TOLVINA_SNAPSHOTS"))
      EXPECT_EQ(stage.writePng(std::string(folder) + "/keyboard_typing_" + s.language + ".png"), "");
  }
}

}  // namespace
