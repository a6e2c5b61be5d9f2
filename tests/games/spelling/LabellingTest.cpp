/*
 * Plays whole Labelling games on a simulated stage: clicks, keys and milliseconds go in, and the
 * tests read back fields, colour overlays, the clock, sounds and pop-ups. play() brings a game to
 * its laid-out board, fill() types one text per field with Tab in between, and check() closes the
 * keyboard before pressing the check button. Order matters, since no box exists until the start
 * delay has passed and clicks on pictures are ignored while the keyboard hides. The last test
 * stops a game at a series of stages and expects nothing to be left running.
 */
#include "games/spelling/Labelling.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TypingGameFixture.h"
#include "activity/CorvessaAssetsLoader.h"
#include "activity/VisualUtils.h"
#include "games/spelling/keyboard/KeyboardManagerSettingsDictation.h"
#include "platform/display/Bitmap.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"

namespace labelling_test {
namespace {

using typing_test::BACKSPACE;
using typing_test::CORRECT;
using typing_test::TAB;
using typing_test::WRONG;

// Milliseconds from the press on the instructions' button to the board. Until they have passed
// _boxes is empty, so no test may index it earlier.
constexpr double START_DELAY_MS = 300;
constexpr const char* INSTRUCTIONS =
    "\nWrite the correct words or phrases beneath each of the pictures. When you are finished, click the check "
    "button to mark your answers. \n ";

class LabellingTest : public typing_test::TypingGameFixture {
 protected:
  void SetUp() override {
    TypingGameFixture::SetUp();
    // Twelve words for a board of ten leave two over, so a new board can differ in its choice of
    // words as well as in their order. A test that needs another topic calls writeTopic() again
    // before it starts the game.
    writeTopic(game_test::words(12), {"french", "arabic"});
  }

  // The cast is unchecked: call this only after create, load or start has put a Labelling into
  // activity.
  Labelling& game() const { return static_cast<Labelling&>(*activity); }
  // Started, and the board laid out after its delay.
  Labelling& play(const std::string& language = "french", AppCaller* caller = nullptr) {
    GameFixture::start<Labelling>("Labelling", language, caller);
    advance(START_DELAY_MS);
    return game();
  }

  // Position k on the board is not the word's place in the topic; arrIndexes maps one to the
  // other. With arrIndexes {7, 2, ...}, answer(1) is the value of word 2. at() throws for a
  // position that has no picture.
  std::string answer(int k) const { return game()._gameAssetsLoader->getVocabData(game().arrIndexes.at(k), "value"); }
  platform::TextField* active() const { return game().km->getActiveTextfield(); }
  // Opacity of one named layer of field k, near 1 when shown and near 0 when faded out. The child
  // is dereferenced at once, so the name must be one the target has, such as bg_green or bg_red.
  double overlay(int k, const char* name) const { return game()._targets.at(k)->getChildByName(name)->alpha(); }
  void openKeyboard() {
    click(*game().keyboardButton);
    advance(500);
  }
  // Returns without waiting. Pictures ignore clicks for the next 500 ms, so a test that goes on to
  // choose a field has to advance first.
  void closeKeyboard() { click(*game().keyboard->getChildByName("closeBtn")); }
  // The open keyboard covers the check button: closed first, as a pupil does.
  void check() {
    if (game().km->keyboardIsVisible) closeKeyboard();
    click(*game().btn_check);
  }

  // Field 0 chosen, the keyboard opened, then each text typed with Tab between them.
  void fill(const std::vector<std::string>& texts) {
    // The field typed into last stays chosen, and several tests rely on that when they press
    // Backspace or type more afterwards. Tab goes from the last field back to field 0, so more
    // texts than fields would be added to the first fields again.
    click(*game()._boxes.at(0));
    openKeyboard();
    for (std::size_t k = 0; k < texts.size(); ++k) {
      if (k > 0) key(TAB);
      type(texts[k]);
    }
  }
  std::vector<std::string> rightAnswers() const {
    std::vector<std::string> out;
    // In board order, so the result can be handed to fill() as it is.
    for (int k = 0; k < int(game().arrIndexes.size()); ++k) out.push_back(answer(k));
    return out;
  }
  std::string clock() const { return game().vu->currentTime(); }
};

TEST_F(LabellingTest, TheBoardShowsTenPicturesEachWithAnEmptyField) {
  // load() stops at the instructions, where play() would already be past them, so the pop-up and
  // the wait before the board can both be examined.
  GameFixture::load<Labelling>("Labelling");
  EXPECT_EQ(popupTitle(), "   Instructions\n ");
  EXPECT_EQ(popupBody(), INSTRUCTIONS);
  pressPopupButton();
  EXPECT_TRUE(game()._boxes.empty()) << "the board comes 300 ms after the start";
  advance(START_DELAY_MS);
  Labelling& l = game();

  ASSERT_EQ(l._boxes.size(), 10u);
  // A set drops repeats, so ten entries prove that no word appears twice.
  std::set<int> shown(l.arrIndexes.begin(), l.arrIndexes.end());
  EXPECT_EQ(shown.size(), 10u);
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(k);
    // Five columns 280 apart and two rows 330 apart. For k = 7 the column is 2 and the row 1,
    // giving x = 592 and y = 420, with the field 264 lower at 684.
    const double x = 32 + 280 * (k % 5), y = 90 + 330 * (k / 5);
    EXPECT_EQ(l._boxes[k]->x(), x);
    EXPECT_EQ(l._boxes[k]->y(), y);
    EXPECT_EQ(l._targets[k]->x(), x);
    EXPECT_EQ(l._targets[k]->y(), y + 264);
    EXPECT_EQ(l._textFieldsContainers[k]->x(), x);
    EXPECT_EQ(l._textFieldsContainers[k]->name(), k < 5 ? "360" : "690");
    EXPECT_DOUBLE_EQ(l._textFieldsContainers[k]->width(), 252);
    EXPECT_EQ(l.field(k)->text(), "");
    auto* picture = l._boxes[k]->getChildByName("content");
    // Fatal on failure, because the next line dereferences the picture.
    ASSERT_NE(picture, nullptr);
    EXPECT_DOUBLE_EQ(picture->x() + picture->width() / 2, 130) << "centred in the box";
  }
  EXPECT_FALSE(l.keyboard->visible()) << "the keyboard waits for its button";
  EXPECT_DOUBLE_EQ(l.btn_check->alpha(), 0.1);
  EXPECT_EQ(l.keyboard->y(), 505);
  EXPECT_EQ(l.keyboard->x(), -70) << "French";
  EXPECT_EQ(clock(), "00:00");
  advance(2000);
  EXPECT_EQ(clock(), "00:02");
}

TEST_F(LabellingTest, TheBottomRightClusterStaysClearOfTheBoardAndOfEachOther) {
  Labelling& l = play();
  // Listed from left to right: the loop compares each item with the one before it, so the order is
  // part of the check.
  const platform::DisplayObject* cluster[] = {l.btn_check, l.keyboardButton, l.timer};
  // All bounds are taken in content_layer's coordinates, since positions under different parents
  // could not be compared directly.
  const platform::Rectangle lastField = l._targets[9]->getBounds(l.content_layer);
  for (std::size_t i = 0; i < std::size(cluster); ++i) {
    const platform::Rectangle r = cluster[i]->getBounds(l.content_layer);
    EXPECT_GE(r.y, lastField.y + lastField.height) << i << " below the second row's fields";
    EXPECT_LE(r.y + r.height, 860) << i;
    EXPECT_LE(r.x + r.width, 1450) << i;
    if (i > 0) {
      const platform::Rectangle left = cluster[i - 1]->getBounds(l.content_layer);
      EXPECT_LE(left.x + left.width, r.x) << i << " side by side";
    }
  }
}

TEST_F(LabellingTest, ChoosingAFieldZoomsTheBoardTowardIt) {
  Labelling& l = play();
  openKeyboard();
  click(*l._boxes[0]);
  // The zoom is read after half a second, once it has reached its final scale and offset.
  advance(500);
  EXPECT_EQ(active(), l.field(0));
  EXPECT_NEAR(l.zoomingContainer->scaleX(), 1.2, 1e-9);
  EXPECT_NEAR(l.zoomingContainer->x(), 535.4, 1e-6);
  EXPECT_NEAR(l.zoomingContainer->y(), -12, 1e-6);
  EXPECT_EQ(l.zoomingContainer->mask(), l.zoomMask);
  EXPECT_EQ(l.zoomMask->y(), 75);

  // Closing the keyboard is what undoes the zoom; the field itself stays chosen.
  closeKeyboard();
  advance(500);
  EXPECT_NEAR(l.zoomingContainer->scaleX(), 1, 1e-9);
  EXPECT_NEAR(l.zoomingContainer->x(), 0, 1e-9);
}

TEST_F(LabellingTest, TabMovesToTheNextFieldAndStopsTheOtherListenersOfTheKey) {
  Labelling& l = play();
  int tabsHeardAfter = 0;
  platform::Scope later;
  // Registered after the game's own listeners, so it hears a Tab only if the game lets the event
  // through. The count still being 0 at the end covers the Tab pressed with no field chosen as
  // well as the later ones.
  stage->stage().addEventListener(platform::KeyboardEvent::KEY_DOWN, later, &tabsHeardAfter,
                                  [&](platform::Event& e) {
                                    if (static_cast<platform::KeyboardEvent&>(e).keyCode == TAB) ++tabsHeardAfter;
                                  });
  openKeyboard();
  key(TAB);
  EXPECT_EQ(active(), nullptr) << "with no field chosen Tab does nothing";
  closeKeyboard();
  // Without this wait the click on picture 8 would fall into the time when the keyboard hides and
  // be ignored.
  advance(500);

  click(*l._boxes[8]);
  openKeyboard();
  key(TAB);
  EXPECT_EQ(active(), l.field(9));
  key(TAB);
  EXPECT_EQ(active(), l.field(0)) << "after field 9 comes field 0";
  click(*l.km->keys().front());  // the on-screen "Tab"
  EXPECT_EQ(active(), l.field(1));
  EXPECT_EQ(tabsHeardAfter, 0);
  // Typing shows that the caret moved along with the choice, not just the pointer to the active
  // field.
  type("x");
  EXPECT_EQ(l.field(1)->text(), "x");
}

TEST_F(LabellingTest, TheCheckButtonIsLiveExactlyWhileEveryFieldHoldsText) {
  Labelling& l = play();
  // Wrong texts on purpose: the button depends on whether the fields hold text, not on whether it
  // is right.
  std::vector<std::string> texts(9, "xx");
  fill(texts);
  EXPECT_FALSE(l.checkActive());
  EXPECT_DOUBLE_EQ(l.btn_check->alpha(), 0.1);
  // Forgets the sounds so far, so whatever answerSounds() returns next comes from the check alone.
  clearPlays();
  check();
  EXPECT_TRUE(answerSounds().empty()) << "nine fields: the button ignores the click";

  openKeyboard();
  // Field 8 is still chosen from fill(), so one Tab reaches field 9, the only empty one.
  key(TAB);
  type("x");
  EXPECT_TRUE(l.checkActive());
  EXPECT_DOUBLE_EQ(l.btn_check->alpha(), 1);
  // The field holds a single letter, so one Backspace empties it and the button goes dead again.
  key(BACKSPACE);
  EXPECT_FALSE(l.checkActive());
}

TEST_F(LabellingTest, AMarkingColoursEachFieldAndTheFirstChangeClearsTheColours) {
  Labelling& l = play();
  std::vector<std::string> texts = rightAnswers();
  // Three wrong fields leave seven right. Field 9 has to be among them with a one-letter text,
  // because it stays chosen and a single Backspace further down must empty it.
  for (int k : {2, 5, 9}) texts[k] = "x";
  // Capitals and one blank at the end are still right.
  texts[0] = platform::Unicode::toUpper(texts[0]);
  texts[1] += " ";
  fill(texts);
  // The keyboard types small letters: write the capitals into the field itself.
  l.field(0)->setText(texts[0]);
  clearPlays();
  check();
  // Lets the overlays finish fading in before their opacity is read.
  advance(400);
  EXPECT_EQ(l.numberOfCorrectAnswers, 7);
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(k);
    const bool wrong = k == 2 || k == 5 || k == 9;
    EXPECT_NEAR(overlay(k, "bg_green"), wrong ? 0 : 1, 0.01);
    EXPECT_NEAR(overlay(k, "bg_red"), wrong ? 1 : 0, 0.01);
  }
  // One sound for the whole board, not one for each wrong field.
  EXPECT_EQ(answerSounds(), std::vector<std::string>{WRONG});
  EXPECT_TRUE(l.checkActive());
  EXPECT_FALSE(popupShown());

  // Opening the keyboard again changes no text: the colours stay.
  openKeyboard();
  EXPECT_NEAR(overlay(9, "bg_red"), 1, 0.01);
  // A field emptied: the button dims, the colours stay.
  clearPlays();
  key(BACKSPACE);
  EXPECT_FALSE(l.checkActive());
  advance(450);
  EXPECT_NEAR(overlay(9, "bg_red"), 1, 0.01);
  // Filled again: every colour fades out, silently.
  type("y");
  advance(450);
  for (int k = 0; k < 10; ++k) {
    EXPECT_NEAR(overlay(k, "bg_green"), 0, 0.01);
    EXPECT_NEAR(overlay(k, "bg_red"), 0, 0.01);
  }
  EXPECT_TRUE(answerSounds().empty());
  EXPECT_FALSE(l.fieldsAreColored);
}

TEST_F(LabellingTest, AllRightWinsStopsTheClockAndPlayAgainLaysANewBoard) {
  Labelling& l = play();
  advance(3000);
  fill(rightAnswers());
  clearPlays();
  check();
  EXPECT_EQ(answerSounds(), std::vector<std::string>{CORRECT});
  ASSERT_TRUE(popupShown());
  EXPECT_EQ(popupTitle(), " Well done!\n ");
  EXPECT_EQ(popupBody(), "\nWell done! You labelled all of the images correctly. \n ");
  // Read from the clock instead of written as a number, since opening the keyboard has also taken
  // time on top of the three seconds.
  const std::string time = clock();
  advance(5000);
  EXPECT_EQ(clock(), time) << "the clock shows the winning time";
  EXPECT_EQ(active(), nullptr);
  type("zz");
  EXPECT_EQ(l.field(9)->text(), answer(9)) << "no key edits a field any more";

  // A copy, because the same game object lays the next board and replaces arrIndexes.
  const std::vector<int> before = l.arrIndexes;
  pressPopupButton();
  EXPECT_EQ(clock(), "00:00");
  advance(START_DELAY_MS);
  EXPECT_FALSE(l.keyboard->visible());
  EXPECT_EQ(active(), nullptr);
  ASSERT_EQ(l._boxes.size(), 10u);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(l.field(k)->text(), "");
  // The comparison includes the order, so the same ten words in other places also count as a new
  // board.
  EXPECT_NE(l.arrIndexes, before) << "a new random board";
  advance(1000);
  EXPECT_EQ(clock(), "00:01");
}

TEST_F(LabellingTest, PressesOnPicturesAreIgnoredWhileTheKeyboardHides) {
  Labelling& l = play();
  click(*l._boxes[0]);
  openKeyboard();
  closeKeyboard();
  // One millisecond short of the 500 the keyboard takes to hide: this click is dropped and field 0
  // stays chosen, while the same click a millisecond later is accepted.
  advance(499);
  click(*l._boxes[3]);
  EXPECT_EQ(active(), l.field(0));
  advance(1);
  click(*l._boxes[3]);
  EXPECT_EQ(active(), l.field(3));
}

TEST_F(LabellingTest, UnderATopBarPopUpTheClockAndEveryKeyAreFrozen) {
  Labelling& l = play();
  fill({"ab"});
  advance(1000);
  const std::string time = clock();
  pressBar("instructions");
  advance(3000);
  EXPECT_EQ(clock(), time);
  // Neither letters nor Tab may get through, so both the text and the chosen field are checked
  // afterwards.
  type("cd");
  key(TAB);
  EXPECT_EQ(l.field(0)->text(), "ab");
  EXPECT_EQ(active(), l.field(0));
  pressPopupButton();
  // The letter lands after "ab", so the field and its caret have survived the pop-up.
  type("c");
  EXPECT_EQ(l.field(0)->text(), "abc");
  int tabsHeardAfter = 0;
  platform::Scope later;
  stage->stage().addEventListener(platform::KeyboardEvent::KEY_DOWN, later, &tabsHeardAfter,
                                  [&](platform::Event& e) {
                                    if (static_cast<platform::KeyboardEvent&>(e).keyCode == TAB) ++tabsHeardAfter;
                                  });
  // Closing the pop-up must leave the keyboard's listener ahead of the one that stops Tab. In the
  // reverse order the key would be swallowed and field 0 would stay chosen.
  key(TAB);
  EXPECT_EQ(active(), l.field(1)) << "the keyboard still hears Tab before the game stops it";
}

TEST_F(LabellingTest, FreezeBeforeTheClockExistsDoesNothingForIt) {
  Labelling& l = GameFixture::load<Labelling>("Labelling");
  // The timer is still null at this point, so freezing and unfreezing both have to cope without
  // it.
  l.freeze(true);
  l.freeze(false);
  EXPECT_EQ(l.timer, nullptr);
  pressPopupButton();
  // Opened during the start delay, so the board is laid out while the game is already frozen. The
  // new clock has to take over that state and not start running.
  pressBar("vocab");
  advance(START_DELAY_MS + 2000);
  EXPECT_EQ(clock(), "00:00") << "a board laid out under a pop-up keeps its clock still";
  pressPopupButton();
  advance(1000);
  EXPECT_EQ(clock(), "00:01");
}

TEST_F(LabellingTest, ASmallTopicLaysOutItsWordsAndIsWonWithThemAllRight) {
  // Replaces the twelve words from SetUp(). With fewer than ten words the board shows each of them
  // once, and the check button and the win go by that smaller number.
  writeTopic(game_test::words(3), {"french"});
  Labelling& l = play();
  ASSERT_EQ(l._boxes.size(), 3u);
  EXPECT_EQ(std::set<int>(l.arrIndexes.begin(), l.arrIndexes.end()), (std::set<int>{0, 1, 2}));
  fill(rightAnswers());
  EXPECT_TRUE(l.checkActive());
  check();
  EXPECT_TRUE(popupShown());
  EXPECT_EQ(popupTitle(), " Well done!\n ");
}

TEST_F(LabellingTest, ATopicWithoutWordsLaysNoBoxesAndNeverChecks) {
  writeTopic({}, {"french"});
  Labelling& l = play();
  EXPECT_TRUE(l._boxes.empty());
  openKeyboard();
  key(TAB);
  type("abc");
  // "Every field holds text" is trivially true of no fields at all, so an empty board has to be
  // ruled out separately or the button would go live.
  EXPECT_FALSE(l.checkActive());
}

TEST_F(LabellingTest, ArabicInsideTheApplicationComparesTheShapedForms) {
  Labelling& l = play("arabic", &app);
  std::vector<std::string> texts = rightAnswers();
  click(*l._boxes[0]);
  openKeyboard();
  for (std::size_t k = 0; k < texts.size(); ++k) {
    if (k > 0) key(TAB);
    // Presses the on-screen keys by their labels, where fill() uses type() instead.
    pressKeys(*l.km, *stage, texts[k]);
  }
  // Earlier entries may be half-typed words; the last one is the complete text of field 9, the
  // last field typed into.
  EXPECT_EQ(app.texts.back(), texts[9]) << "every change of a field is shaped by the app";
  check();
  EXPECT_EQ(l.numberOfCorrectAnswers, 10);
  EXPECT_TRUE(popupShown());
}

TEST_F(LabellingTest, ItsOwnKeyboardPerLanguage) {
  // A layout is one flat list in which "NL" starts a new row and an empty string takes up a place
  // without a key. Clearing at each "NL" leaves only what follows the last one.
  auto lastRow = [](const std::vector<std::string>& layout) {
    std::vector<std::string> row;
    for (const std::string& token : layout) {
      if (token == "NL")
        row.clear();
      else
        row.push_back(token);
    }
    return row;
  };
  // Counts the empty places before the first key of each row and ignores those after it. {"", "q",
  // "NL", "", "", "a"} gives {1, 2}.
  auto leadingEmpties = [](const std::vector<std::string>& layout) {
    std::vector<int> counts{0};
    bool leading = true;
    for (const std::string& token : layout) {
      if (token == "NL") {
        counts.push_back(0);
        leading = true;
      } else if (leading && token.empty()) {
        ++counts.back();
      } else {
        leading = false;
      }
    }
    return counts;
  };
  for (const char* same : {"english", "french", "gaelic", "german", "italian", "russian", "spanish"})
    EXPECT_EQ(Labelling::getKeysArray(same), KeyboardManagerSettingsDictation::getKeysArray(same)) << same;
  for (const char* none : {"polish", "portuguese", "chinese_hanzi"}) EXPECT_TRUE(Labelling::getKeysArray(none).empty());

  EXPECT_EQ(lastRow(Labelling::getKeysArray("arabic")),
            (std::vector<std::string>{"", "", "", "Space", "", "/", "إ", "أ", "آ"}));
  EXPECT_EQ(lastRow(Labelling::getKeysArray("maori")),
            (std::vector<std::string>{"", "", "", "", "Space", "", "-", "'", "."}));
  const std::vector<std::string> welsh = lastRow(Labelling::getKeysArray("welsh"));
  // Guards the begin() + 4 below, which would run past the end of a shorter row.
  ASSERT_GE(welsh.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(welsh.begin(), welsh.begin() + 4), (std::vector<std::string>{"", "", "", "â"}));
  // The Welsh bottom row is the dictation's with one more empty place in front, so dropping the
  // first token must give the dictation's row.
  std::vector<std::string> welshRest(welsh.begin() + 1, welsh.end());
  EXPECT_EQ(welshRest, lastRow(KeyboardManagerSettingsDictation::getKeysArray("welsh")));
  EXPECT_EQ(leadingEmpties(Labelling::getKeysArray("chinese_pinyin")), (std::vector<int>{1, 2, 3, 4, 4}));
}

TEST_F(LabellingTest, LeftAtEveryStageWithNothingRunning) {
  const std::vector<std::string> stages = {"loading",      "instructions", "start delay", "typing",
                                           "keyboard hiding", "marked",    "vocab",       "won"};
  // Each pass builds a new game and leaves it at the named stage. A name without a branch of its
  // own would simply test a freshly laid board.
  for (const std::string& at : stages) {
    SCOPED_TRACE(at);
    if (at == "loading") {
      GameFixture::create<Labelling>("Labelling");
    } else if (at == "instructions") {
      GameFixture::load<Labelling>("Labelling");
    } else if (at == "start delay") {
      GameFixture::start<Labelling>("Labelling");
      // 100 ms into the 300 ms delay, so the start is still pending when the game is left.
      advance(100);
    } else {
      play();
      if (at == "typing") fill({"ab", "c"});
      if (at == "keyboard hiding") {
        fill({"ab"});
        closeKeyboard();
        // Well inside the 500 ms the keyboard takes to hide.
        advance(100);
      }
      if (at == "marked") {
        fill(std::vector<std::string>(10, "x"));
        check();
        // The other marking test waits 400 ms for the colours, so here they are left partway.
        advance(100);
      }
      if (at == "vocab") pressBar("vocab");
      if (at == "won") {
        fill(rightAnswers());
        check();
        EXPECT_TRUE(popupShown());
      }
    }
    expectNothingRunning();
  }
}

}  // namespace
}  // namespace labelling_test
