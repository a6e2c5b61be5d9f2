/*
 * Drives a pop-up through its setters and reads the result back from its sprite tree, its drawn
 * rectangle and rendered pixels. The fixture adds the button before it sets the final size, and
 * puts the pop-up's sprite on a headless stage so that presses take the real mouse path. Setters
 * such as setBodyText redraw the pop-up, so the tests set the button state first and measure
 * afterwards. Coordinates inside the pop-up start from its centre: the top edge is at minus half
 * the frame height.
 */
#include "activity/CorvessaPopupCreator.h"

#include <gtest/gtest.h>

#include "activity/CorvessaCommonAssets.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "support/HeadlessStage.h"

namespace {

// The pop-up as an activity configures it: a 350-wide "exit" button added at the first width of
// 300, then 600 wide with corner 35, border 12 and a title band of 70, auto-sized, at (725, 450).
class CorvessaPopupCreatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    popup.setPopupTextFormat(platform::TextFormat("fonts/KOMIKAX_.ttf", 31, 0xFFFFFF),
                             platform::TextFormat("fonts/comicbd.ttf", 24, 0x000000));
    platform::TextFormat label("fonts/comicbd.ttf", 23, 0x000000);
    label.align = platform::TextFormatAlign::CENTER;
    // Must stay ahead of setPopupSize: the button's art takes its width from the pop-up's width at
    // this moment, and the tests below expect the art for 300, not 600.
    popup.addBottomButton("exit", 350, 50, "start", label);
    popup.setPopupSize(600, 600, 35, 12, 70);
    popup.setAutoSize(true);
    popup.setPosition(725, 450);
    stage.stage().addChild(popup.getPopupSprite());
    sprite().on("exit", scope, [this](platform::Event&) { ++exits; });
  }
  platform::Sprite& sprite() { return *popup.getPopupSprite(); }
  platform::Sprite& button() { return *dynamic_cast<platform::Sprite*>(sprite().getChildByName("exit")); }
  // Finds the title by elimination, as the first direct text child that is not the body. The
  // button's label is not met here because it is a child of the button.
  platform::TextField& title() {
    for (const auto& child : sprite().children())
      if (auto* field = dynamic_cast<platform::TextField*>(child.get()); field && field != &popup.getBodyText())
        return *field;
    throw std::runtime_error("no title");
  }
  // Reads the rectangle drawn by the sprite's own graphics, so the icon and the button play no
  // part in the result.
  double frameHeight() { return sprite().graphics().rect().height; }
  void pressButton() {
    platform::Point p = stage.centerOf(button());
    stage.press(p.x, p.y);
    stage.release(p.x, p.y);
  }

  platform::HeadlessStage stage{1450, 860};
  CorvessaPopupCreator popup;
  // Members are destroyed in reverse order, so this scope goes before the pop-up and the stage.
  platform::Scope scope;
  int exits = 0;
};

TEST_F(CorvessaPopupCreatorTest, TheHeightFollowsTheBodyAndCountsTheButtonEvenHidden) {
  struct Case {
    std::string body;
    bool buttonShown;
  };
  // The first two cases share a body and differ only in the button, so their expected heights are
  // equal: hiding the button frees no space.
  const Case cases[] = {{"Please wait", true}, {"Please wait", false}, {"one\ntwo\nthree", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body + (c.buttonShown ? ", button shown" : ", button hidden"));
    popup.activateBottomButton(c.buttonShown, c.buttonShown);
    popup.setBodyText(c.body);
    platform::TextField& body = popup.getBodyText();
    // 94 is the title band of 70 plus the border of 12 at top and bottom.
    EXPECT_DOUBLE_EQ(frameHeight(), body.textHeight() + 94 + button().height());
    EXPECT_DOUBLE_EQ(sprite().graphics().rect().width, 600);
    // 600 less two borders of 12 leaves 576, the title's width; the body is 14 narrower. Both are
    // centred, hence -562 / 2 = -281 and -576 / 2 = -288.
    EXPECT_DOUBLE_EQ(body.width(), 562);
    EXPECT_DOUBLE_EQ(body.x(), -281);
    // 82 is the top border plus the title band. With a frame 300 high the body starts at -150 + 82
    // = -68, or at -28 when the button is hidden.
    EXPECT_DOUBLE_EQ(body.y(), -frameHeight() / 2 + 82 + (c.buttonShown ? 0 : 40));
    EXPECT_DOUBLE_EQ(title().x(), -288);
    EXPECT_DOUBLE_EQ(title().width(), 576);
  }
}

TEST_F(CorvessaPopupCreatorTest, TheButtonArtIsSizedForTheFirstWidthAndCentred) {
  auto* left = button().getChildByName("left");
  auto* right = button().getChildByName("right");
  ASSERT_TRUE(left && right && button().getChildByName("middle") && button().getChildByName("label"));
  // The art starts near -150, half of the first width of 300. Sized for the requested 350 it would
  // start near -175; only the label has that width.
  EXPECT_DOUBLE_EQ(left->x(), -149);
  EXPECT_DOUBLE_EQ(right->x(), 134);
  EXPECT_DOUBLE_EQ(left->y(), -left->height() / 2);
  // The button's origin is its vertical centre. At a height of 50 it would lie 30 above the
  // frame's bottom edge, leaving 5 below the button.
  EXPECT_DOUBLE_EQ(button().y(), frameHeight() / 2 - 0.6 * button().height());
  EXPECT_DOUBLE_EQ(button().getChildByName("label")->width(), 350);
}

TEST_F(CorvessaPopupCreatorTest, ANewLabelChangesNeitherTheButtonNorThePopup) {
  popup.setBodyText("Please wait");
  // Measured after the body is set, so that the label change is the only thing between the two
  // readings.
  const double buttonHeight = button().height(), height = frameHeight();
  popup.setBottomButtonLabelText("Click here to start!");
  EXPECT_DOUBLE_EQ(button().height(), buttonHeight);
  EXPECT_DOUBLE_EQ(frameHeight(), height);
  EXPECT_EQ(dynamic_cast<platform::TextField*>(button().getChildByName("label"))->text(), "Click here to start!");
}

TEST_F(CorvessaPopupCreatorTest, APressRaisesOneEventNamedAfterTheButtonOnlyWhileEnabled) {
  struct Case {
    bool enabled, visible;
    int events;
  };
  for (const Case& c : {Case{true, true, 1}, Case{false, true, 0}}) {
    exits = 0;
    popup.activateBottomButton(c.enabled, c.visible);
    EXPECT_EQ(button().visible(), c.visible);
    pressButton();
    EXPECT_EQ(exits, c.events);
    // A press only raises the event; the pop-up stays on the stage until its listener removes it.
    EXPECT_EQ(sprite().parent(), &stage.stage());
  }
}

// The suffix builds up: setTitleText adds none, refresh() adds the first and the redraw inside
// setBodyText the second. Code that reads the title back must allow for it.
TEST_F(CorvessaPopupCreatorTest, EachRedrawAppendsOneLineBreakAndBlankToTheTitle) {
  popup.setTitleText(" Vocab");
  EXPECT_EQ(title().text(), " Vocab");
  popup.refresh();
  EXPECT_EQ(title().text(), " Vocab\n ");
  popup.setBodyText("again");
  EXPECT_EQ(title().text(), " Vocab\n \n ");
}

TEST_F(CorvessaPopupCreatorTest, TheIconStandsOverTheTopRightCornerAndAnEmptyHolderSitsOnIt) {
  popup.setBodyText("Please wait");
  popup.setTopRightIcon(nullptr);
  const double w = 600, h = frameHeight();
  platform::DisplayObject* holder = nullptr;
  for (const auto& child : sprite().children())
    if (dynamic_cast<platform::Sprite*>(child.get()) && child->name() != "exit") holder = child.get();
  ASSERT_TRUE(holder);
  EXPECT_DOUBLE_EQ(holder->x(), w / 2);
  EXPECT_DOUBLE_EQ(holder->y(), -h / 2);

  auto icon = CorvessaCommonAssets::get_instance().getBitmap("fish_vocab");
  ASSERT_GT(icon->width(), 0);
  popup.setTopRightIcon(icon);
  popup.refresh();
  // For an icon 100 wide and 50 high the holder would stand at x = 300 - 110 = 190 and 20 - 5 = 15
  // above the top edge. Without an icon it stands exactly on the corner.
  EXPECT_DOUBLE_EQ(holder->x(), w / 2 - 1.1 * icon->width());
  EXPECT_DOUBLE_EQ(holder->y(), -h / 2 - 0.4 * icon->height() + 5);
  // Title and body stay above the icon.
  EXPECT_GT(sprite().getChildIndex(&popup.getBodyText()), sprite().getChildIndex(holder));
}

TEST_F(CorvessaPopupCreatorTest, ColoursRedrawAtOnce) {
  popup.setBodyText("Please wait");
  popup.setPopupColours(0xFFFFFF, 0xED7203);
  stage.renderFrame();
  // The left border of the frame, half-way down, and the panel's middle.
  EXPECT_EQ(stage.pixel(725 - 300 + 5, 450) & 0xFFFFFF, 0xED7203u);
  EXPECT_EQ(stage.pixel(725 - 200, 450 + 10) & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
