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

void expectEveryKeyLabelled(platform::HeadlessStage& stage, KeyboardManager& manager) {
  for (const auto& key : manager.keys()) {
    const auto* label = dynamic_cast<platform::TextField*>(key->getChildByName("tx"));
    ASSERT_TRUE(label);
    EXPECT_GT(label->textWidth(), 0) << label->text();
    EXPECT_LE(label->textWidth(), key->width()) << label->text();
    const platform::Rectangle face = key->getBounds(&stage.stage());
    // The face is opaque at its left quarter's middle, under no label.
    EXPECT_EQ(stage.pixel(int(face.x + 6), int(face.y + face.height / 2)) >> 24, 0xFFu) << label->text();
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
    stage.advance(1000);
    expectEveryKeyLabelled(stage, manager);
    if (const char* folder = std::getenv("TOLVINA_SNAPSHOTS"))
      EXPECT_EQ(stage.writePng(std::string(folder) + "/keyboard_" + p.language + (p.small ? "_small" : "") + ".png"),
                "");
  }
}

}  // namespace
