/*
 * Places a top bar on a headless stage and checks its layout, its mouse events, its texts and its
 * drawn pixels. Presses travel through the stage to a listener on the bar's sprite, which records
 * the name of the button that was hit; that works because the buttons keep their children from
 * being mouse targets. The tests find parts by child name, so those names are part of what the bar
 * must keep. Positions are in the bar's own coordinates unless the stage offset of (11, 7) is
 * added.
 */
#include "activity/CorvessaTopBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activity/CorvessaCommonAssets.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/net/PackagedFiles.h"
#include "platform/text/Fonts.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "support/HeadlessStage.h"

namespace {

constexpr int STAGE_WIDTH = 1450, STAGE_HEIGHT = 860;
const std::string BAR_FONT = "fonts/KOMIKAX_.ttf";

// The bar as an activity places it: centred on its 1450-wide stage, 7 from the top.
class CorvessaTopBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stage = std::make_unique<platform::HeadlessStage>(STAGE_WIDTH, STAGE_HEIGHT);
    bar = std::make_unique<CorvessaTopBar>(0);
    sprite = bar->getTopBarSprite().get();
    stage->stage().addChild(bar->getTopBarSprite());
    // The bar's width is needed here, so the bar must be built first: 725 - 1428 / 2 = 11. Only x
    // is set; the y of 7 comes from the bar itself.
    sprite->setX(STAGE_WIDTH / 2.0 - sprite->width() / 2);
    sprite->on(platform::MouseEvent::MOUSE_DOWN, scope, [this](platform::Event& e) {
      pressed.push_back(dynamic_cast<platform::DisplayObject*>(e.target())->name());
    });
  }
  template <class T = platform::DisplayObject>
  T* child(const std::string& path) {
    return stage->find<T>("/" + path);
  }
  // A press at a point of the bar's own coordinates; returns the name the bar heard, or "".
  std::string pressAt(double x, double y) {
    // Cleared so that a press that reaches no button cannot return the name from an earlier call.
    pressed.clear();
    stage->press(sprite->x() + x, sprite->y() + y);
    stage->release(sprite->x() + x, sprite->y() + y);
    return pressed.empty() ? "" : pressed.back();
  }

  platform::Scope scope;
  std::unique_ptr<platform::HeadlessStage> stage;
  std::unique_ptr<CorvessaTopBar> bar;
  // Borrowed from the bar, which must outlive its use.
  platform::Sprite* sprite = nullptr;
  std::vector<std::string> pressed;
};

TEST_F(CorvessaTopBarTest, LaysItsButtonsOutAlongTheBar) {
  struct Case {
    std::string name;
    double x, y, width, height;
  };
  // The parts run from left to right: vocab ends at 120, instructions covers 134 to 314, the title
  // starts at 314, mute covers 1218 to 1318 and fullscreen 1328 to 1428, the right end of the
  // background.
  const Case cases[] = {
      {"vocab", 0, 0, 120, 62},
      {"instructions", 134, 0, 180, 62},
      {"mute", 1218, 0, 100, 62},
      {"fullscreen", 1328, 0, 100, 62},
  };
  EXPECT_EQ(sprite->x(), 11);
  EXPECT_EQ(sprite->y(), 7);
  for (const Case& c : cases) {
    auto* button = dynamic_cast<platform::Sprite*>(sprite->getChildByName(c.name));
    ASSERT_TRUE(button) << c.name;
    EXPECT_EQ(button->x(), c.x) << c.name;
    EXPECT_EQ(button->y(), c.y) << c.name;
    EXPECT_TRUE(button->buttonMode()) << c.name;
    EXPECT_FALSE(button->mouseChildren()) << c.name;
    // The hit area, the button's bottom child, gives its size; a label may stand out of it.
    auto* hitArea = button->getChildAt(0);
    EXPECT_EQ(hitArea->width(), c.width) << c.name;
    EXPECT_EQ(hitArea->height(), c.height) << c.name;
  }
  auto* title = dynamic_cast<platform::TextField*>(sprite->getChildByName("title_text"));
  ASSERT_TRUE(title);
  EXPECT_EQ(title->x(), 314);
  // The bar adds a line break and a blank to the texts it shows, so expected strings here and
  // below carry that ending.
  EXPECT_EQ(title->text(), "GAME TITLE\n ");
  EXPECT_EQ(sprite->getChildIndex(title), sprite->numChildren() - 1) << "the title lies on top";
  EXPECT_EQ(sprite->getChildIndex(sprite->getChildByName("vocab")), 1) << "above the background";
}

TEST_F(CorvessaTopBarTest, PressesReportTheButtonAndNothingElse) {
  struct Case {
    double x, y;
    std::string heard;
  };
  // The points near an edge prove that the whole hit area reacts and not just the label: (5, 2) is
  // in a corner of vocab and y = 60 is just inside the height of 62. The gaps tried are 120 to 134
  // and 1318 to 1328.
  const Case cases[] = {
      {60, 31, "vocab"},        {5, 2, "vocab"},           {224, 31, "instructions"},
      {1268, 31, "mute"},       {1378, 60, "fullscreen"},  {700, 31, ""},  // the title
      {127, 31, ""},            {1323, 31, ""},            {1000, 5, ""},  // gaps, background
  };
  for (const Case& c : cases) EXPECT_EQ(pressAt(c.x, c.y), c.heard) << c.x << "," << c.y;

  stage->moveTo(sprite->x() + 60, sprite->y() + 31);
  EXPECT_EQ(stage->stage().cursor(), platform::MouseCursor::BUTTON);
}

// Mute takes over the hidden button's place at 1328. The old centre of mute, 1218 + 50 = 1268,
// must then be dead, which shows that the hit area moved together with the icon.
TEST_F(CorvessaTopBarTest, HidingFullScreenPutsMuteAtTheRightEnd) {
  bar->hideFullScreenButton();
  EXPECT_EQ(sprite->getChildByName("mute")->x(), 1328);
  EXPECT_FALSE(sprite->getChildByName("fullscreen")->visible());
  EXPECT_EQ(pressAt(1378, 31), "mute");
  EXPECT_EQ(pressAt(1268, 31), "");
}

TEST_F(CorvessaTopBarTest, MuteButtonShowsOneIconForTheState) {
  auto* mute = dynamic_cast<platform::Sprite*>(sprite->getChildByName("mute"));
  ASSERT_TRUE(mute);
  auto* on = mute->getChildByName("on");
  auto* off = mute->getChildByName("off");
  ASSERT_TRUE(on && off);
  EXPECT_TRUE(on->visible());
  EXPECT_FALSE(off->visible());
  struct Case {
    std::optional<bool> muted;  // none: the default argument
    bool offShown;
  };
  // The default argument means muted. The order makes each call change the state, starting from
  // the unmuted bar checked above, so a call that did nothing would be noticed.
  for (Case c : {Case{std::nullopt, true}, Case{false, false}, Case{true, true}}) {
    if (c.muted) bar->setMuteButton(*c.muted); else bar->setMuteButton();
    EXPECT_EQ(off->visible(), c.offShown);
    EXPECT_EQ(on->visible(), !c.offShown);
  }
  // Icons sit in the middle of their 100 x 62 button.
  EXPECT_DOUBLE_EQ(on->x() + on->width() / 2, 50);
  EXPECT_DOUBLE_EQ(on->y() + on->height() / 2, 31);
}

TEST_F(CorvessaTopBarTest, TextsTakeTheirFormatsAndALongTitleIsCutNotShrunk) {
  platform::TextFormat labels(BAR_FONT, 18, 0xFFFFFF);
  labels.align = platform::TextFormatAlign::CENTER;
  bar->setLabelsTextFormat(labels);
  platform::TextFormat titleFormat(BAR_FONT, 30, 0xFFFFFF, {}, platform::TextFormatAlign::CENTER, {}, 1.2);
  // Must be wider than the 800 field at size 30, or the test would not show that the title is cut.
  const std::string longTitle = "A TITLE FAR TOO LONG FOR ITS FIELD, GOING ON AND ON AND ON";
  bar->setTitleTextFormat(titleFormat, longTitle);

  auto* vocab = child<platform::TextField>("vocab/vocab_label");
  auto* instructions = child<platform::TextField>("instructions/instr_label");
  auto* title = child<platform::TextField>("title_text");
  EXPECT_EQ(vocab->text(), "Vocab\n ");
  EXPECT_EQ(instructions->text(), "Instructions\n ");
  EXPECT_EQ(vocab->defaultTextFormat().size, 18);
  EXPECT_EQ(title->text(), longTitle + "\n ");
  EXPECT_EQ(title->defaultTextFormat().size, 30);
  // The field keeps its size whatever the text. From x = 314 it ends at 1114, short of the mute
  // button at 1218.
  EXPECT_EQ(title->width(), 800);
  EXPECT_EQ(title->height(), 64);

  // Uses the fields fetched before, so it also relies on the bar keeping the same text objects.
  bar->showTextBorders(true);
  EXPECT_TRUE(vocab->border() && instructions->border() && title->border());
}

TEST_F(CorvessaTopBarTest, HitAreasAreWhiteImagesAtTheGivenOpacity) {
  auto hitArea = CorvessaTopBar::getBitmapHitArea(120, 62, 0.25);
  ASSERT_TRUE(hitArea->bitmapData());
  EXPECT_EQ(hitArea->bitmapData()->width(), 120);
  EXPECT_EQ(hitArea->bitmapData()->height(), 62);
  // (119, 61) is the last pixel of a 120 x 62 image. The pixels themselves are opaque white; the
  // opacity is held only in the bitmap's alpha, so the image data does not depend on it.
  EXPECT_EQ(hitArea->bitmapData()->getPixel32(119, 61), 0xFFFFFFFFu);
  EXPECT_DOUBLE_EQ(hitArea->alpha(), 0.25);
}

TEST_F(CorvessaTopBarTest, DrawsAsAnActivityShowsIt) {
  // The font has to be registered under the same name that the text formats use, and before the
  // texts are drawn with it.
  ASSERT_TRUE(platform::Fonts::registerFile(BAR_FONT, platform::PackagedFiles::folder() + "/" + BAR_FONT));
  platform::TextFormat labels(BAR_FONT, 18, 0xFFFFFF);
  labels.align = platform::TextFormatAlign::CENTER;
  bar->setLabelsTextFormat(labels);
  bar->setTitleTextFormat(platform::TextFormat(BAR_FONT, 30, 0xFFFFFF, {}, platform::TextFormatAlign::CENTER, {}, 1.2),
                          "LISTENING");
  bar->setMuteButton(false);
  stage->stage().setColor(0x5FB8E8);

  std::string png = ::testing::TempDir() + "corvessa_top_bar.png";
  // writePng returns an error text, empty on success.
  ASSERT_EQ(stage->writePng(png), "");
  std::cout << "top bar drawn to " << png << "\n";

  // The background frame shows through the invisible hit areas and backing, at its place.
  auto background = CorvessaCommonAssets::get_instance().getBitmap("topbar_background");
  // These columns cross the vocab button, the gap after it, the title's field and the fullscreen
  // button, all in row 58, near the bottom of the 62-high buttons.
  for (int x : {20, 127, 1000, 1400}) {
    std::uint32_t expected = background->bitmapData()->getPixel32(x, 58);
    // A translucent frame pixel would mix with the stage colour, and the exact comparison below
    // would then fail for the wrong reason.
    ASSERT_EQ(expected >> 24, 0xFFu) << "the frame is opaque there";
    EXPECT_EQ(stage->pixel(11 + x, 7 + 58), expected) << "bar x " << x;
  }
}

}  // namespace
