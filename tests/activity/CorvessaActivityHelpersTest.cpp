/*
 * Runs a small game on a headless stage to check the helpers that the base activity offers its
 * games: text formats, Arabic shaping, answer sounds, the first-click sound and the mascot. The
 * fixture serves the topic's content from a folder, and a test waits for the loaded flag before it
 * presses anything that the loaded game puts up. Pressing the pop-up's button is what leads to
 * startGame, where the mascot comes in. Sound, random and settings state is shared by the whole
 * process, so it is reset around each test.
 */
#include <gtest/gtest.h>

#include "CorvessaAssetsLoaderFixture.h"
#include "activity/AppCaller.h"
#include "activity/CorvessaActivity.h"
#include "activity/CorvessaPopupCreator.h"
#include "activity/FishAnimationHandler.h"
#include "activity/Random.h"
#include "activity/SoundsManager.h"
#include "platform/anim/AnimatedSprite.h"
#include "platform/display/LiveWork.h"
#include "platform/display/MouseEvent.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/text/HtmlText.h"
#include "platform/text/TextField.h"
#include "support/HeadlessStage.h"

namespace {

using activity_test::ContentFolder;
using activity_test::pumpUntil;

// A game that brings the mascot in at every start, as the games do, and opens the base class's
// helpers to the tests.
class KitActivity : public CorvessaActivity {
 public:
  // The load is started from the constructor, before the activity is on a stage; initGame follows
  // later, once the content has arrived.
  KitActivity(std::optional<std::string> topic, std::optional<std::string> language, AppCaller* app)
      : CorvessaActivity(std::move(topic), std::move(language), app) {
    _game_instructions = "\nFind the words. \n ";
    loadAssets("vocab.xml", "word", {"picture", "trans", "mot", "son"}, ARIAL_BOLD_FONT, "KIT");
  }
  // Sets the flag that the tests wait for, then opens the instructions, whose button starts the
  // game.
  void initGame() override {
    loaded = true;
    setPopupAspect(POPUP_INSTRUCTIONS);
    setInstructionsText("start");
    showPopUp();
    activateTopBar(true);
  }
  // Asks for the mascot at each start, replays included, so that the tests can see that a second
  // request adds no second fish.
  void startGame() override {
    ++starts;
    initFishMascot();
  }
  void freeze(bool) override {}

  using CorvessaActivity::_correct_sound;
  using CorvessaActivity::_empty_sound;
  using CorvessaActivity::_fishAnimationHandler;
  using CorvessaActivity::_fishMascot;
  using CorvessaActivity::_wrong_sound;
  using CorvessaActivity::barLabelsFormat;
  using CorvessaActivity::barTitleFormat;
  using CorvessaActivity::initFirstClickSound;
  using CorvessaActivity::initFishMascot;
  using CorvessaActivity::isChinese;
  using CorvessaActivity::playCorrectSound;
  using CorvessaActivity::playResultSound;
  using CorvessaActivity::playWrongSound;
  using CorvessaActivity::popupBodyFormat;
  using CorvessaActivity::shapeArabic;
  using CorvessaActivity::shapeArabicText;
  using CorvessaActivity::wordsInDeviceFonts;

  bool loaded = false;
  int starts = 0;
};

// Shapes by writing the text backwards inside a font element, so that shaped text is told apart.
class ReversingApp : public AppCaller {
 public:
  // Reverses byte by byte, so it suits ASCII texts such as "abc", which becomes "cba". Escaping
  // comes after the reversal; the other way round, the entities themselves would be written
  // backwards.
  std::string getArabicMobile(const std::string& text, platform::TextField&, const platform::TextFormat&) override {
    ++calls;
    return "<font face=\"fonts/ARIALBD.ttf\">" + platform::HtmlText::escape(std::string(text.rbegin(), text.rend())) +
           "</font>";
  }
  void fitText(platform::TextField&) override {}
  int calls = 0;
};

class CorvessaActivityHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    activity_test::resetActivityState();
    // A fixed seed makes the random choices of a test the same in each run.
    Random::seed(11);
    content.writePets({"french", "arabic"});
  }
  void TearDown() override { activity_test::resetActivityState(); }

  std::shared_ptr<KitActivity> create(const std::string& language = "french", AppCaller* app = nullptr) {
    auto activity = std::make_shared<KitActivity>("pets", language, app);
    stage->add(activity);
    return activity;
  }
  // Brings an activity to the point where its first game has started. The order matters: the
  // pop-up's button starts the game only after the load, and the 200 ms let the opening tween
  // finish so that the press lands on the button's final place.
  std::shared_ptr<KitActivity> started(const std::string& language = "french", AppCaller* app = nullptr) {
    auto activity = create(language, app);
    // An ASSERT cannot stand here, because it returns without a value and this helper returns the
    // activity.
    EXPECT_TRUE(pumpUntil([&] { return activity->loaded; }));
    stage->advance(200);
    pressPopupButton(*activity);
    return activity;
  }
  void pressPopupButton(KitActivity& activity) {
    auto* button = activity._vocab_instr_popup->getPopupSprite()->getChildByName("exit");
    const platform::Point p = stage->centerOf(*button);
    stage->press(p.x, p.y);
    stage->release(p.x, p.y);
  }
  void clickAt(const platform::DisplayObject& object) {
    const platform::Point p = stage->centerOf(object);
    stage->click(p.x, p.y);
  }

  // Declared before the content folder, so it is built first and destroyed last.
  std::unique_ptr<platform::HeadlessStage> stage = std::make_unique<platform::HeadlessStage>(1450, 860);
  ContentFolder content;
};

TEST_F(CorvessaActivityHelpersTest, ChineseFormsAndDeviceFontsByLanguage) {
  struct Case {
    const char* language;
    bool chinese;
    bool deviceFonts;
  };
  // Arabic needs device fonts without being Chinese, so the two answers are separate. The last
  // case shows that the comparison heeds capitals: "Chinese_hanzi" counts as neither.
  const Case cases[] = {
      {"english", false, false}, {"french", false, false},      {"maori", false, false},
      {"russian", false, false}, {"arabic", false, true},       {"chinese", true, true},
      {"chinese_hanzi", true, true}, {"chinese_pinyin", true, true}, {"Chinese_hanzi", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    EXPECT_EQ(KitActivity::isChinese(c.language), c.chinese);
    EXPECT_EQ(KitActivity::wordsInDeviceFonts(c.language), c.deviceFonts);
  }
  // No load is waited for: the pop-up and its body field are there as soon as the activity is
  // created.
  auto hanzi = create("chinese_hanzi");
  EXPECT_TRUE(hanzi->isChinese());
  EXPECT_TRUE(hanzi->wordsInDeviceFonts());
  // The pop-up body follows the same rule.
  EXPECT_FALSE(hanzi->_vocab_instr_popup->getBodyText().embedFonts());
  auto french = create("french");
  EXPECT_FALSE(french->wordsInDeviceFonts());
  EXPECT_TRUE(french->_vocab_instr_popup->getBodyText().embedFonts());
}

TEST_F(CorvessaActivityHelpersTest, TheStandardFormatsOfTheBarAndThePopup) {
  const platform::TextFormat title = KitActivity::barTitleFormat();
  EXPECT_EQ(title.font, "fonts/KOMIKAX_.ttf");
  EXPECT_EQ(title.size, 30);
  EXPECT_EQ(title.color, 0xFFFFFFu);
  EXPECT_EQ(title.align, platform::TextFormatAlign::CENTER);
  EXPECT_EQ(title.letterSpacing, 1.2);

  const platform::TextFormat labels = KitActivity::barLabelsFormat();
  EXPECT_EQ(labels.font, "fonts/KOMIKAX_.ttf");
  EXPECT_EQ(labels.size, 18);
  EXPECT_EQ(labels.color, 0xFFFFFFu);
  EXPECT_EQ(labels.align, platform::TextFormatAlign::CENTER);
  // The spacing is optional; both an unset value and zero pass.
  EXPECT_FALSE(labels.letterSpacing && *labels.letterSpacing != 0);

  const platform::TextFormat body = KitActivity::popupBodyFormat("fonts/comicbd.ttf");
  EXPECT_EQ(body.font, "fonts/comicbd.ttf");
  EXPECT_EQ(body.size, 30);

  // The short loadAssets hands them to the bar and the pop-up: labels also as the pop-up title.
  auto activity = create();
  EXPECT_EQ(activity->_bar_title_tf.font, "fonts/KOMIKAX_.ttf");
  EXPECT_EQ(activity->_bar_title_tf.letterSpacing, 1.2);
  EXPECT_EQ(activity->_bar_labels_tf.size, 18);
  EXPECT_EQ(activity->_popup_title_tf.font, "fonts/KOMIKAX_.ttf");
  EXPECT_EQ(activity->_popup_title_tf.size, 18);
  // The body font is the one that KitActivity hands to loadAssets, while the title above takes the
  // whole labels format, its size of 18 included.
  EXPECT_EQ(activity->_popup_tf.font, "fonts/ARIALBD.ttf");
  EXPECT_EQ(activity->_popup_tf.size, 30);
  EXPECT_EQ(activity->_game_title_string, "KIT");
}

TEST_F(CorvessaActivityHelpersTest, ArabicIsShapedOnlyInsideTheAppInArabic) {
  struct Case {
    const char* name;
    bool app;
    const char* language;
    bool shaped;
  };
  const Case cases[] = {
      {"inside the app, arabic", true, "arabic", true},
      {"inside the app, french", true, "french", false},
      {"standalone, arabic", false, "arabic", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReversingApp app;
    auto activity = create(c.language, c.app ? &app : nullptr);
    platform::TextField field;
    field.setDefaultTextFormat(platform::TextFormat("fonts/ARIALBD.ttf", 30));
    field.setText("abc");
    activity->shapeArabic(field);
    EXPECT_EQ(field.text(), c.shaped ? "cba" : "abc");
    // An answer is compared with the shaped field through the same shaping.
    EXPECT_EQ(activity->shapeArabicText("xyz", field), c.shaped ? "zyx" : "xyz");
    // One call comes from shaping the field and one from shaping the answer. In the other cases
    // the app must not be asked at all.
    EXPECT_EQ(app.calls, c.shaped ? 2 : 0);
    // Takes the activity off the stage before the app object, to which it was given a pointer,
    // goes out of scope.
    stage->stage().removeChildren();
  }
}

TEST_F(CorvessaActivityHelpersTest, AnswerSoundsArePackagedAndPlayThroughTheSoundManager) {
  // The sounds are played without waiting for the topic to load, since they come from the package
  // and not from the server.
  auto activity = create();
  auto correct = activity->playCorrectSound();
  auto wrong = activity->playWrongSound();
  ASSERT_TRUE(correct && wrong && activity->_correct_sound && activity->_wrong_sound);
  const double correctLength = platform::Sound::fromPackage("common/correct.mp3")->length();
  const double wrongLength = platform::Sound::fromPackage("common/wrong.mp3")->length();
  // If both sounds had the same length, the comparisons below could not tell one from the other.
  ASSERT_NE(correctLength, wrongLength);
  EXPECT_EQ(activity->_correct_sound->length(), correctLength);
  EXPECT_EQ(activity->_wrong_sound->length(), wrongLength);
  EXPECT_TRUE(correct->playing());

  // Through the sound manager: muted, they start silent; a volume is passed on.
  SoundsManager::get_instance().muteAll(true);
  EXPECT_EQ(activity->playCorrectSound()->volume(), 0);
  SoundsManager::get_instance().muteAll(false);
  // With the mute lifted the master volume is back at 1, so 0.3 comes through unchanged.
  EXPECT_DOUBLE_EQ(activity->playCorrectSound(0.3)->volume(), 0.3);
}

TEST_F(CorvessaActivityHelpersTest, TheFirstClickPlaysTheEmptySoundOnceDirectly) {
  struct Case {
    const char* name;
    bool stopsClick;
    int stageHears;  // of the two clicks
  };
  const Case cases[] = {{"the click goes on", false, 2}, {"the click stops at the activity", true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto activity = create();
    ASSERT_TRUE(pumpUntil([&] { return activity->loaded; }));
    activity->initFirstClickSound(c.stopsClick);
    activity->initFirstClickSound(c.stopsClick);  // twice: still one listener
    int heard = 0;
    platform::Scope listening;
    stage->stage().addEventListener(platform::MouseEvent::CLICK, listening, &heard,
                                    [&](platform::Event&) { ++heard; });
    // Muted: a sound played directly is not silenced by the manager.
    SoundsManager::get_instance().muteAll(true);

    clickAt(*activity->_vocab_instr_popup->getPopupSprite());
    ASSERT_TRUE(activity->_empty_sound);
    EXPECT_EQ(activity->_empty_sound->length(), platform::Sound::fromPackage("common/empty.mp3")->length());
    // Forget the sound: a second playing would load it again.
    activity->_empty_sound.reset();
    // A second click, on another part of the activity, must not bring the sound back.
    clickAt(*activity->getTopBarSprite()->getChildByName("vocab"));
    EXPECT_FALSE(activity->_empty_sound) << "played a second time";
    // When clicks are stopped, the first one ends at the activity and the stage hears just the
    // second, because the listener has gone by then: 1 of 2. Otherwise both arrive.
    EXPECT_EQ(heard, c.stageHears);
    // The sound manager outlives the activity, so the mute would carry over into the next case.
    SoundsManager::get_instance().muteAll(false);
    stage->stage().removeChildren();
  }
}

TEST_F(CorvessaActivityHelpersTest, TheMascotComesOnTopAtTheFirstStartOnly) {
  auto activity = started();
  ASSERT_EQ(activity->starts, 1);
  ASSERT_TRUE(activity->_fishMascot && activity->_fishAnimationHandler);
  // The last child is drawn above the others.
  EXPECT_EQ(activity->getChildAt(activity->numChildren() - 1), activity->_fishMascot);
  EXPECT_EQ(activity->_fishMascot->currentAnimation(), "fish_normal_mc");
  EXPECT_DOUBLE_EQ(activity->_fishMascot->x(), 1100);
  EXPECT_DOUBLE_EQ(activity->_fishMascot->scaleX(), 0.7);
  FishAnimationHandler* handler = activity->_fishAnimationHandler.get();
  platform::AnimatedSprite* fish = activity->_fishMascot;

  // The game puts something above the fish, then a replay: the fish stays where it is.
  auto* cover = activity->addChild(std::make_shared<platform::Sprite>());
  // The result pop-up makes its button a replay, which calls startGame, and so initFishMascot, a
  // second time.
  activity->setPopupAspect(CorvessaActivity::POPUP_WELLDONE);
  activity->setPopupText(" Well done!", "All found.", "play again", true, true);
  stage->advance(200);
  pressPopupButton(*activity);
  ASSERT_EQ(activity->starts, 2);
  EXPECT_EQ(activity->_fishAnimationHandler.get(), handler);
  EXPECT_EQ(activity->_fishMascot, fish);
  // A mascot that was added again or raised would end up above the cover.
  EXPECT_LT(activity->getChildIndex(fish), activity->getChildIndex(cover));
  int mascots = 0;
  // Each direct child that is an animated sprite adds 1, so a second mascot left behind would show
  // as 2.
  for (const auto& child : activity->children()) mascots += dynamic_cast<platform::AnimatedSprite*>(child.get()) != nullptr;
  EXPECT_EQ(mascots, 1);

  // Answers reach the mascot.
  activity->playResultSound(true);
  EXPECT_EQ(fish->currentAnimation(), "fish_good_mc");
  activity->playResultSound(false);
  // Two animations can answer a wrong result, and either is accepted.
  EXPECT_TRUE(fish->currentAnimation() == "fish_sad_mc" || fish->currentAnimation() == "fish_tongue_mc");
}

TEST_F(CorvessaActivityHelpersTest, NothingRunsAfterDispose) {
  auto activity = started();
  platform::AnimatedSprite* fish = activity->_fishMascot;
  ASSERT_TRUE(fish);
  activity->initFirstClickSound();
  // Moving before: it swims, and a bored animation comes after 10 s.
  const int entry = fish->currentEntry();
  stage->advance(100);
  // Proves that the fish was moving before the removal; without this, the check that it stands
  // still afterwards would prove nothing.
  EXPECT_NE(fish->currentEntry(), entry);
  auto sound = activity->playCorrectSound();
  ASSERT_TRUE(sound && sound->playing());

  // Removal from the stage is what disposes the activity. The local pointer keeps the object
  // alive, so it can still be examined.
  stage->stage().removeChild(activity.get());
  EXPECT_FALSE(sound->playing());
  const std::string shown = fish->currentAnimation();
  const int stopped = fish->currentEntry();
  // 25 s is well beyond the 10 s after which a bored animation would come.
  stage->advance(25000);
  EXPECT_EQ(fish->currentAnimation(), shown) << "a mascot timer fired after dispose";
  EXPECT_EQ(fish->currentEntry(), stopped) << "the mascot moved after dispose";
  // The first-click listener left with it.
  activity->_empty_sound.reset();
  // The activity is no longer on the stage, where a pointer click could reach it, so the event is
  // dispatched to it directly.
  platform::MouseEvent click(platform::MouseEvent::CLICK, true);
  activity->dispatchEvent(click);
  EXPECT_FALSE(activity->_empty_sound);
  EXPECT_TRUE(platform::liveWorkOf(*activity).empty());
}

}  // namespace
