/*
 * Checks how a button face is put together from a left cap, a middle and a right cap, by reading
 * the position and size of the three named children and comparing them with arithmetic on the
 * bitmaps they come from. The bitmaps are drawn at half size, so the expected values halve the
 * frame pixels. The layout tests work on a bare strip; the label and rendering tests put strips on
 * a headless stage, which delivers the press and gives back pixels.
 */
#include "activity/ButtonStrip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "activity/CorvessaCommonAssets.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/text/TextField.h"
#include "support/HeadlessStage.h"

namespace {

double frameWidth(const char* name) {
  return CorvessaCommonAssets::get_instance().getBitmap(name)->bitmapData()->width();
}
double frameHeight(const char* name) {
  return CorvessaCommonAssets::get_instance().getBitmap(name)->bitmapData()->height();
}

const platform::DisplayObject& piece(const ButtonStrip& strip, const char* name) {
  const platform::DisplayObject* found = strip.getChildByName(name);
  if (!found) ADD_FAILURE() << "no " << name;
  return *found;
}

TEST(ButtonStripTest, ACentredButtonLaysItsPiecesOutLikeThePopupsButton) {
  // The pop-up's button while the pop-up is 300 wide, hangman's next button 150 wide.
  struct Case {
    double width;
    double leftX, middleX, middleWidth, rightX;
  };
  // At 300 the middle runs from -135 to 135 and the right cap starts at 134, so the two overlap by
  // one unit; at 150 the middle ends at 60 and the cap starts at 59.
  const Case cases[] = {{300, -149, -135, 270, 134}, {150, -74, -60, 120, 59}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    auto strip = ButtonStrip::centred(c.width);
    const auto& left = piece(*strip, "left");
    const auto& middle = piece(*strip, "middle");
    const auto& right = piece(*strip, "right");
    EXPECT_DOUBLE_EQ(left.x(), c.leftX);
    EXPECT_DOUBLE_EQ(middle.x(), c.middleX);
    EXPECT_DOUBLE_EQ(right.x(), c.rightX);
    // The strip is (width - 30) x 2 frame pixels at half size.
    EXPECT_NEAR(middle.width(), c.middleWidth, 0.01);
    EXPECT_DOUBLE_EQ(left.width(), frameWidth("btn_left") / 2);
    // The left cap centred on the middle line, the others sharing its top.
    const double top = -frameHeight("btn_left") / 4;
    // A half-size cap is half its frame's height, and half of that again, a quarter, lies above y
    // = 0.
    EXPECT_DOUBLE_EQ(left.y(), top);
    EXPECT_DOUBLE_EQ(middle.y(), top);
    EXPECT_DOUBLE_EQ(right.y(), top);
  }
}

TEST(ButtonStripTest, AFaceFromTheLeftIsExactlyItsWidth) {
  for (double width : {85.0, 190.0, 372.0}) {
    SCOPED_TRACE(width);
    auto strip = ButtonStrip::fromLeft(width, ButtonStrip::commonPieces());
    EXPECT_DOUBLE_EQ(piece(*strip, "left").x(), 0);
    EXPECT_DOUBLE_EQ(piece(*strip, "left").y(), 0);
    // Here the middle starts exactly where the half-size left cap ends.
    EXPECT_DOUBLE_EQ(piece(*strip, "middle").x(), frameWidth("btn_left") / 2);
    // Strip: 2 x width less both caps, in frame pixels.
    EXPECT_NEAR(piece(*strip, "middle").width(), (2 * width - frameWidth("btn_left") - frameWidth("btn_right")) / 2,
                0.01);
    const auto& right = piece(*strip, "right");
    EXPECT_NEAR(right.x() + right.width(), width, 0.01);
    EXPECT_NEAR(strip->height(), frameHeight("btn_left") / 2, 0.01);
  }
}

TEST(ButtonStripTest, TheLabelCentresOnTheFaceAndAPressNamesTheStrip) {
  platform::HeadlessStage stage(400, 200);
  auto* strip = stage.add(ButtonStrip::centred(150));
  strip->setName("next");
  strip->setX(200);
  strip->setY(100);
  platform::TextFormat format("fonts/comicbd.ttf", 24, 0x000000);
  format.align = platform::TextFormatAlign::CENTER;
  platform::TextField& label = strip->addLabel("next >", 150, format);
  EXPECT_EQ(label.name(), "label");
  EXPECT_DOUBLE_EQ(label.x(), -75);
  EXPECT_DOUBLE_EQ(label.y(), -label.textHeight() / 2);
  // The field is placed by its text height, not by its own height: with a text 30 high it runs
  // from y = -15 to 45.
  EXPECT_DOUBLE_EQ(label.height(), 2 * label.textHeight());
  EXPECT_TRUE(label.embedFonts());
  EXPECT_FALSE(label.selectable());
  EXPECT_TRUE(strip->buttonMode());

  // A new text is centred again and leaves the strip's height alone.
  const double height = strip->height();
  strip->setLabelText("again");
  EXPECT_DOUBLE_EQ(label.y(), -label.textHeight() / 2);
  EXPECT_DOUBLE_EQ(strip->height(), height);

  platform::DisplayObject* target = nullptr;
  platform::Scope listening;
  strip->addEventListener(platform::MouseEvent::MOUSE_DOWN, listening, &target,
                          [&](platform::Event& event) { target = dynamic_cast<platform::DisplayObject*>(event.target()); });
  stage.press(200, 100);  // on the label
  // The label lies over the strip at this point, yet the event names the strip, so a listener can
  // tell buttons apart by their target.
  EXPECT_EQ(target, strip);
}

TEST(ButtonStripTest, RendersAtSeveralWidths) {
  platform::HeadlessStage stage(700, 300);
  const double widths[] = {150, 300, 600};
  // The three strips stand at y = 50, 120 and 190, which leaves 260 for the face drawn from the
  // left.
  double y = 50;
  for (double width : widths) {
    auto* strip = stage.add(ButtonStrip::centred(width));
    strip->setX(350);
    strip->setY(y);
    platform::TextFormat format("fonts/comicbd.ttf", 24, 0x000000);
    format.align = platform::TextFormatAlign::CENTER;
    strip->addLabel("next >", width, format);
    y += 70;
  }
  auto* key = stage.add(ButtonStrip::fromLeft(85, ButtonStrip::commonPieces()));
  key->setX(20);
  key->setY(y);
  // The face is opaque yellow at its middle and clear beyond its ends.
  EXPECT_EQ(stage.pixel(350, 50) >> 24, 0xFFu);
  // The first strip is 150 wide around x = 350, from 275 to 425. The samples at 271 and 428 lie
  // just outside it and must match the empty corner.
  EXPECT_EQ(stage.pixel(350 - 76 - 3, 50), stage.pixel(5, 5));
  EXPECT_EQ(stage.pixel(350 + 75 + 3, 50), stage.pixel(5, 5));
  if (const char* folder = std::getenv("TOLVINA_SNAPSHOTS"))
    EXPECT_EQ(stage.writePng(std::string(folder) + "/button_strip.png"), "");
}

}  // namespace
