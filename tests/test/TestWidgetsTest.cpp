/*
 * Checks the small parts around the sections: word records, mode texts, the base section, tabs,
 * marks and the warning window. Most objects are made on the spot and examined without a stage;
 * those whose behaviour depends on time or on being shown are added to one and stepped with
 * advance(). The warning tests follow a fixed timeline from the moment of adding, so their waits
 * add up from one check to the next.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/LiveWork.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "test/SectionFixture.h"
#include "test/CustomComboBox.h"
#include "test/Feedback.h"
#include "test/GameMode.h"
#include "test/SectionButton.h"
#include "test/TestScreen.h"
#include "test/TestScreenReading.h"
#include "test/WarningWindow.h"

namespace {

using test_section::SectionFixture;

class TestWidgets : public SectionFixture {};

TEST_F(TestWidgets, AWordRecordMadeWithoutWordsHoldsEmptyTexts) {
  const VocabItem empty;
  EXPECT_EQ(empty.word, "");
  EXPECT_EQ(empty.translation, "");
  EXPECT_EQ(empty.image, nullptr);
  const VocabItem named("chat", "cat");
  EXPECT_EQ(named.word, "chat");
  EXPECT_EQ(named.translation, "cat");
}

TEST_F(TestWidgets, TheModeTextsAndTheEventType) {
  // These are C strings, so STREQ compares the characters; EXPECT_EQ would compare addresses.
  EXPECT_STREQ(GameMode::GAME_MODE_ACTIVE, "game mode active");
  EXPECT_STREQ(GameMode::GAME_MODE_FEEDBACK, "game mode feedback");
  EXPECT_STREQ(EndOfUnitTestEvent::USER_INPUT, "user input");
  const EndOfUnitTestEvent event(EndOfUnitTestEvent::USER_INPUT);
  // Since the event does not bubble, a listener has to sit on the object that sends it, not on a
  // parent.
  EXPECT_FALSE(event.bubbles());
  EXPECT_FALSE(event.cancelable());
}

TEST_F(TestWidgets, ASectionStartsUnmarkedOnAWhitePanelOfItsSize) {
  TestScreen screen(1040, 660, items({"chat", "chien"}), tick(), cross());
  EXPECT_FALSE(screen.attempted);
  EXPECT_EQ(screen.score, 0);
  // No mode is set until the first setGameMode(), which differs from being in active mode.
  EXPECT_FALSE(screen.gameMode.has_value());
  // Child 0 is drawn first, so the panel lies behind whatever is added later.
  ASSERT_EQ(screen.getChildAt(0), screen.myBackground);
  EXPECT_EQ(screen.myBackground->width(), 1040);
  EXPECT_EQ(screen.myBackground->height(), 660);
  EXPECT_EQ(screen.myVocabItems.size(), 2u);
}

// The base marks nothing of its own; the reading section shows whether marking ran.
TEST_F(TestWidgets, ActiveModeMarksNothingAndFeedbackModeMarksAtOnce) {
  TestScreen base(1040, 660, {}, tick(), cross());
  base.setGameMode(GameMode::GAME_MODE_ACTIVE);
  EXPECT_EQ(base.gameMode, "game mode active");
  // The trace keeps its lines, so the absence has to be checked before feedback mode writes one.
  EXPECT_FALSE(trace.has("TestScreen: Marking triggered"));
  base.setGameMode(GameMode::GAME_MODE_FEEDBACK);
  EXPECT_EQ(base.gameMode, "game mode feedback");
  EXPECT_TRUE(trace.has("TestScreen: Marking triggered"));

  auto* reading = stage->add(std::make_shared<TestScreenReading>(1040, 660, items({"chat", "chien", "lapin", "souris"}),
                                                                 comboFormat(), tick(), cross()));
  reading->setGameMode(GameMode::GAME_MODE_ACTIVE);
  for (auto* list : reading->allComboBoxes) EXPECT_TRUE(list->enabled);
  // The base section above has already written "TestScreen: ..." to the same trace. The search
  // includes "Reading" and the colon, so that line does not match.
  EXPECT_FALSE(trace.has("TestScreenReading: "));
  reading->setGameMode(GameMode::GAME_MODE_FEEDBACK);
  for (auto* list : reading->allComboBoxes) EXPECT_FALSE(list->enabled);
  EXPECT_TRUE(trace.has("TestScreenReading: 0 correct"));
}

TEST_F(TestWidgets, ANewTabIsOffUntilSwitchedOn) {
  SectionButton tab(frame("tab_writing_mc0001"), frame("tab_writing_mc0000"), SectionButton::SECTION_WRITING);
  EXPECT_EQ(tab.type, "writing");
  EXPECT_STREQ(SectionButton::SECTION_READING, "reading");
  EXPECT_STREQ(SectionButton::SECTION_LISTENING, "listening");
  // The off look lies above the on look.
  EXPECT_LT(tab.getChildIndex(tab.myBackgroundOn), tab.getChildIndex(tab.myBackgroundOff));
  EXPECT_FALSE(tab.myBackgroundOn->visible());
  EXPECT_TRUE(tab.myBackgroundOff->visible());
  // Called without an argument, on() switches the tab on; each call shows one look and hides the
  // other.
  tab.on();
  EXPECT_TRUE(tab.myBackgroundOn->visible());
  EXPECT_FALSE(tab.myBackgroundOff->visible());
  tab.on(false);
  EXPECT_FALSE(tab.myBackgroundOn->visible());
  EXPECT_TRUE(tab.myBackgroundOff->visible());
}

TEST_F(TestWidgets, MarksFromOneTickAreIndependentCopiesOfItsSize) {
  const auto picture = tick();
  Feedback first(*picture), second(*picture);
  EXPECT_EQ(first.width(), 140);
  EXPECT_EQ(first.height(), 105);
  first.setScaleX(0.6);
  first.setX(50);
  EXPECT_EQ(second.width(), 140);
  EXPECT_EQ(second.x(), 0);
  auto* firstCopy = dynamic_cast<platform::Bitmap*>(first.getChildAt(0));
  auto* secondCopy = dynamic_cast<platform::Bitmap*>(second.getChildAt(0));
  ASSERT_TRUE(firstCopy && secondCopy);
  // Comparing the pointers shows that each mark owns its pixels; two bitmaps sharing one data
  // object would be equal here.
  EXPECT_NE(firstCopy->bitmapData(), secondCopy->bitmapData());
  EXPECT_NE(firstCopy->bitmapData(), picture->bitmapData());
  EXPECT_TRUE(firstCopy->smoothing());
  // Changing the copy's pixels leaves the tick and the other mark as they were.
  const std::uint32_t before = secondCopy->bitmapData()->getPixel32(70, 50);
  // The top byte is the alpha value. The pixel must not be transparent, or clearing the first copy
  // to 0 could not be told from leaving the second one alone.
  EXPECT_NE(before >> 24, 0u);
  firstCopy->bitmapData()->fillRect(firstCopy->bitmapData()->rect(), 0);
  EXPECT_EQ(secondCopy->bitmapData()->getPixel32(70, 50), before);
  EXPECT_EQ(picture->bitmapData()->getPixel32(70, 50), before);
}

TEST_F(TestWidgets, AWarningShowsTwoSecondsThenFadesDownAndIsGoneAtThree) {
  auto* holder = stage->add(std::make_shared<platform::Sprite>());
  auto* warning = holder->addChild(std::make_shared<WarningWindow>("You should attempt all sections before marking!",
                                                                   writingFormat()));
  warning->setY(400);
  auto* message = dynamic_cast<platform::TextField*>(warning->getChildAt(0));
  ASSERT_TRUE(message);
  EXPECT_EQ(message->text(), "You should attempt all sections before marking!");
  EXPECT_EQ(message->defaultTextFormat().color, 0x990000u);
  // With a text 20 px high the field would be (20 + 4) * 1.1 = 26.4 px high.
  EXPECT_NEAR(message->height(), (message->textHeight() + 4) * 1.1, 0.01);
  EXPECT_NEAR(warning->width(), message->width(), 0.01);

  // At 1990 ms nothing has changed yet. The next step reaches 2260 ms, inside the fade, where both
  // alpha and y are between their end values.
  advance(1990);
  EXPECT_EQ(warning->alpha(), 1);
  EXPECT_EQ(warning->y(), 400);
  advance(20 + 250);
  EXPECT_GT(warning->alpha(), 0);
  EXPECT_LT(warning->alpha(), 1);
  EXPECT_GT(warning->y(), 400);
  // At 2560 ms the fade is over and the window has sunk by 300, from 400 to 700. It stays a child,
  // invisible, until 3000 ms: still there at 2960, gone at 3020.
  advance(300);
  EXPECT_EQ(warning->alpha(), 0);
  EXPECT_EQ(warning->y(), 700);
  EXPECT_EQ(warning->parent(), holder);
  advance(400);
  EXPECT_EQ(warning->parent(), holder);
  advance(60);
  // The holder is asked, not the warning: the holder owned it, so `warning` must not be used after
  // the removal.
  EXPECT_EQ(holder->numChildren(), 0);
}

TEST_F(TestWidgets, TwoWarningsOneAfterTheOtherBothShowAndEachGoesAtItsOwnTime) {
  auto* holder = stage->add(std::make_shared<platform::Sprite>());
  auto* first = holder->addChild(std::make_shared<WarningWindow>("first", writingFormat()));
  advance(1000);
  auto* second = holder->addChild(std::make_shared<WarningWindow>("second", writingFormat()));
  EXPECT_TRUE(first->visible());
  EXPECT_TRUE(second->visible());
  EXPECT_TRUE(first->hitTestObject(*second));
  // The clock is now at 3010 ms. The first warning is past its three seconds, the second, added at
  // 1000 ms, is only 2010 ms old and goes by 4010 ms.
  advance(2010);
  EXPECT_EQ(holder->numChildren(), 1);
  EXPECT_EQ(holder->getChildAt(0), second);
  advance(1000);
  EXPECT_EQ(holder->numChildren(), 0);
}

TEST_F(TestWidgets, AWarningTakenOffTheStageEndsItsTimersAndItsFade) {
  // 500 ms falls in the waiting time, 2200 ms in the fade that starts at two seconds, so both
  // kinds of running work are covered.
  for (double at : {500.0, 2200.0}) {
    SCOPED_TRACE(at);
    auto* holder = stage->add(std::make_shared<platform::Sprite>());
    holder->addChild(std::make_shared<WarningWindow>("away", writingFormat()));
    advance(at);
    // The holder is removed, not the warning itself, so the warning has to end its work when a
    // parent leaves the stage.
    const auto removed = stage->stage().removeChild(holder);
    EXPECT_EQ(platform::liveWorkOf(*removed), std::vector<std::string>{});
  }
}

}  // namespace
