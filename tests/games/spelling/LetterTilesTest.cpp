/*
 * Checks the letter tiles, the letter buttons and the listen button on a simulated stage whose
 * clock moves by milliseconds or by frames. The tile tests cover its stacked panels, its timed
 * green and its pulsing glow; the button tests cover the shake and how it gives way to another
 * movement. Helpers hand out references to objects the stage holds, so such a reference is not to
 * be used once its object has been removed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "activity/PackagedPicture.h"
#include "games/spelling/LetterButton.h"
#include "games/spelling/LetterClip.h"
#include "games/spelling/ListenButton.h"
#include "platform/display/Bitmap.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tween.h"
#include "support/HeadlessStage.h"

namespace {

const platform::TextFormat LETTER_FORMAT("fonts/comicbd.ttf", 36, 0x000000);

class LetterTilesTest : public ::testing::Test {
 protected:
  LetterClip& tile(const std::string& letter = "a") {
    return *stage.add(std::make_shared<LetterClip>(letter, LETTER_FORMAT, 65, 80));
  }
  LetterButton& button(double x) {
    // The local pointer is moved into the stage, so from then on the button is reached only
    // through the returned reference.
    auto made = std::make_shared<LetterButton>(PackagedPicture::load("jumbledwords/img/letter_button.png"), "a",
                                               LETTER_FORMAT);
    made->setX(x);
    return *stage.add(std::move(made));
  }

  platform::HeadlessStage stage{1450, 860};
};

TEST_F(LetterTilesTest, ATileStartsGreyWithItsLetterAndNeitherGreenNorGlowing) {
  LetterClip& t = tile("ll");
  EXPECT_EQ(t.textField->text(), "ll");
  EXPECT_TRUE(t.textField->visible());
  EXPECT_TRUE(t.back->visible());
  EXPECT_FALSE(t.greenBack->visible());
  EXPECT_FALSE(t.glowingBack->visible());
  for (const platform::Sprite* panel : {t.back, t.greenBack, t.glowingBack}) {
    EXPECT_EQ(panel->width(), 65);
    EXPECT_EQ(panel->height(), 80);
  }
  // Bottom to top: grey, green, glow, letter.
  EXPECT_LT(t.getChildIndex(t.back), t.getChildIndex(t.greenBack));
  EXPECT_LT(t.getChildIndex(t.greenBack), t.getChildIndex(t.glowingBack));
  EXPECT_LT(t.getChildIndex(t.glowingBack), t.getChildIndex(t.textField));
  // The letter is centred across the tile.
  EXPECT_NEAR(t.textField->x() + t.textField->width() / 2, 32.5, 0.5);

  // Letter and background are switched separately, so each needs its own call to hide and to show.
  t.hideLetter();
  t.hideBackground();
  EXPECT_FALSE(t.textField->visible());
  EXPECT_FALSE(t.back->visible());
  t.showLetter();
  t.showBackground();
  t.selected();
  EXPECT_TRUE(t.textField->visible());
  EXPECT_TRUE(t.back->visible());
  EXPECT_TRUE(t.glowingBack->visible());
  t.selected(false);
  EXPECT_FALSE(t.glowingBack->visible());
}

// The delay's own millisecond already counts as green and the end's no longer does. A duration of
// 0 means green for good, not for no time.
TEST_F(LetterTilesTest, GreenShowsFromItsDelayForItsDuration) {
  struct Case {
    std::string name;
    double delay, duration;
    std::vector<std::pair<double, bool>> seen;  // ms after the call, green or not
  };
  const Case cases[] = {
      {"at once for 83 ms", 0, 83, {{0, true}, {82, true}, {83, false}, {1000, false}}},
      {"after 100 ms, for good", 100, 0, {{0, false}, {99, false}, {100, true}, {5000, true}}},
      {"after 125 ms for 125 ms", 125, 125, {{124, false}, {125, true}, {249, true}, {250, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LetterClip& t = tile();
    t.green(true, c.delay, c.duration);
    double at = 0;
    for (auto [ms, green] : c.seen) {
      // The times in a case count from the call to green() and must rise, as only the difference
      // is advanced. The third case steps by 124, 1, 124 and 1 ms.
      stage.advance(ms - at);
      at = ms;
      EXPECT_EQ(t.greenBack->visible(), green) << "at " << ms << " ms";
    }
    // Takes this tile away before the next case adds its own in the same place.
    stage->removeChild(&t);
  }
}

TEST_F(LetterTilesTest, TheGlowPulsesDownAndUpEveryFrameWhetherShownOrNot) {
  LetterClip& t = tile();
  EXPECT_EQ(t.glowingBack->alpha(), 1);
  // Level one frame later, counted from creation; about 20 frames each way.
  double lowest = 1, highestAfterLow = 0;
  int lowFrame = 0;
  // 45 frames are enough for a fall of about 21 and a rise of about 20.
  for (int frame = 1; frame <= 45; ++frame) {
    stage.advanceFrames(1);
    const double level = t.glowingBack->alpha();
    if (level < lowest) {
      lowest = level;
      lowFrame = frame;
    }
    // Counts only levels after the lowest one; otherwise the full level at the start would pass as
    // the return.
    if (lowFrame && frame > lowFrame) highestAfterLow = std::max(highestAfterLow, level);
  }
  EXPECT_LE(lowest, 0.0 + 1e-9);
  EXPECT_NEAR(lowFrame, 21, 1);
  EXPECT_GE(highestAfterLow, 1.0 - 1e-9) << "back up again about 20 frames later";

  // Selected in the middle of a pulse, it shows the pulse's level of the moment: up once from
  // full, then nine steps down.
  LetterClip& other = tile();
  stage.advanceFrames(10);
  other.selected();
  // One step up and nine down make eight steps down in all, so each is 0.05: 1.05 - 9 * 0.05 =
  // 0.6. The glow was hidden all that time, so the pulse does not wait for selected().
  EXPECT_NEAR(other.glowingBack->alpha(), 0.6, 1e-9);
  EXPECT_TRUE(other.glowingBack->visible());
}

TEST_F(LetterTilesTest, AShakeSwingsTenEitherSideForSevenTenthsAndEndsWhereItBegan) {
  LetterButton& b = button(300);
  b.shake();
  // Each tenth of a second ends at its swing.
  const double ends[] = {290, 310, 290, 310, 290, 310, 300};
  for (double end : ends) {
    stage.advance(100);
    EXPECT_NEAR(b.x(), end, 0.5);
  }
  // Time past the end shows that the button rests exactly at its start and that no tween is left
  // on it.
  stage.advance(500);
  EXPECT_EQ(b.x(), 300);
  EXPECT_FALSE(platform::Tween::isTweening(b));
}

TEST_F(LetterTilesTest, ASecondShakeSwingsAboutWhereTheButtonIsAndStopsThere) {
  LetterButton& b = button(300);
  b.shake();
  stage.advance(150);
  // Mid-swing, so this is not 300. The second shake takes it as its centre, and the last check
  // makes sure the two positions really differ, without which the test would prove nothing.
  const double second = b.x();
  b.shake();
  stage.advance(2000);
  EXPECT_NEAR(b.x(), second, 1e-9);
  EXPECT_NE(second, 300);
}

TEST_F(LetterTilesTest, AMoveOfTheButtonEndsWhatIsLeftOfTheShake) {
  LetterButton& b = button(300);
  b.shake();
  stage.advance(150);
  // The move ends 450 ms after the shake began, while the shake alone would have run to 700 ms.
  // Any swing left over would pull the button away from 600.
  platform::Tween::to(b, 0.3, {{"x", 600.0}, {"y", 0.0}});
  stage.advance(2000);
  EXPECT_EQ(b.x(), 600);
}

TEST_F(LetterTilesTest, AButtonShowsItsLetterOnItsPicture) {
  LetterButton& b = button(0);
  EXPECT_EQ(b.letter(), "a");
  EXPECT_EQ(b.textField->text(), "a");
  EXPECT_EQ(b.width(), 80) << "the letter button's picture";
  EXPECT_TRUE(b.picture->smoothing());
  EXPECT_NEAR(b.textField->x() + b.textField->width() / 2, 40, 0.5);
}

TEST_F(LetterTilesTest, TheListenButtonJumpsOnAClickAndComesBackInAQuarterSecond) {
  auto picture = std::make_shared<platform::Bitmap>(PackagedPicture::load("jumbledwords/img/letter_button.png"));
  ListenButton& listen = *stage.add(std::make_shared<ListenButton>(picture));
  listen.setX(100);
  listen.setY(100);
  // With the button at 100 this is point 40, 40 within its picture, which is 80 wide.
  stage.click(140, 140);
  EXPECT_EQ(listen.myGraphic->x(), 5);
  EXPECT_EQ(listen.myGraphic->y(), 5);
  stage.advance(100);
  EXPECT_GT(listen.myGraphic->x(), 0);
  EXPECT_LT(listen.myGraphic->x(), 5);
  // 300 ms have passed by now, beyond the quarter second of the return.
  stage.advance(200);
  EXPECT_EQ(listen.myGraphic->x(), 0);
  EXPECT_EQ(listen.myGraphic->y(), 0);
}

}  // namespace
