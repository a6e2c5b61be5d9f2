/*
 * Plays the end-of-unit test through the stage: topic words are drawn into reading, writing and
 * listening sections, answered, marked, averaged on the badge, and sent as a certificate request.
 * The fixture writes a topic, starts the activity and offers one helper for each way of answering;
 * time passes only through advance(), so tests can look in the middle of a slide. Marking needs a
 * visible check button and all sections visited, which is why many tests open the other two tabs
 * first. The NameDialog tests go on from a marked test to the print dialog, and the opened URLs
 * are collected instead of shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "activity/GlobalSettings.h"
#include "activity/Random.h"
#include "activity/Scorer.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/host/Host.h"
#include "platform/text/TextField.h"
#include "platform/text/Unicode.h"
#include "platform/tween/Tween.h"
#include "test/CertificateNameDialog.h"
#include "test/CustomComboBox.h"
#include "test/EndOfUnitTest.h"
#include "test/GameMode.h"
#include "test/ListeningDraggableItem.h"
#include "test/ListeningQuestion.h"
#include "test/SectionButton.h"
#include "test/SectionFixture.h"
#include "test/SimulatedInputTextField.h"
#include "test/TestScreenListening.h"
#include "test/TestScreenReading.h"
#include "test/TestScreenWriting.h"
#include "test/VocabItem.h"
#include "test/WarningWindow.h"
#include "test/WritingQuestion.h"
#include "test/WritingQuestionKeyboard.h"
#include "test/WritingQuestionKeyboardKey.h"

namespace {

using game_test::words;
using test_section::SectionFixture;

// Adds answering helpers to the section fixture and records each URL the activity asks the host to
// open. The test pointer refers to the latest activity started, so a test that starts another one
// must assign it again.
class EndOfUnitTestTest : public SectionFixture {
 protected:
  void SetUp() override {
    SectionFixture::SetUp();
    // The opener holds a pointer to this fixture, so TearDown replaces it with an empty one before
    // the fixture is gone.
    platform::Host::setUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    SectionFixture::TearDown();
    platform::Host::setUrlOpener({});
  }

  // Starts a topic of count words and waits 500 ms, which is past the end of the opening slide, so
  // the tabs and the first section stand still at their places. Both languages are written to the
  // topic, whichever one is started.
  EndOfUnitTest& begin(int count = 10, const std::string& language = "french") {
    writeTopic(words(count), {"french", "arabic"});
    test = &start<EndOfUnitTest>("EndOfUnitTest", language);
    advance(500);
    return *test;
  }

  // Keeps the order of the items, which the callers rely on: the position in a section tells
  // whether a listening word is a new one or a repeat.
  std::vector<std::string> wordsOf(const TestScreen& section) const {
    std::vector<std::string> found;
    for (const auto& item : section.myVocabItems) found.push_back(item->word);
    return found;
  }
  // The wait lets the sections finish sliding; a click on a cell before that would meet it at a
  // moving position.
  void pressTab(SectionButton& tab) {
    click(tab);
    advance(300);
  }
  void pressCheck() { click(*test->buttonCheck); }

  // Answers: the reading lists by index (chosen word), the writing cells typed through the
  // stage, the listening items docked on the given cells.
  void chooseInList(int list, const std::string& word) {
    // Sets the choice directly and sends no mouse input, so the check button does not appear by
    // itself. Tests that answer only this way show the button themselves before pressing it.
    CustomComboBox& box = *test->testReading->allComboBoxes[list];
    const auto at = std::find(box.myItems.begin(), box.myItems.end(), word);
    ASSERT_NE(at, box.myItems.end());
    box.selectedIndex = static_cast<unsigned>(at - box.myItems.begin());
  }
  void openList(int list) {
    const CustomComboBox& box = *test->testReading->allComboBoxes[list];
    // The middle of the box in its own coordinates, turned into a stage point, so the click goes
    // the way a pupil's click does.
    const platform::Point at = box.localToGlobal({box.itemWidth / 2, box.getHeight() / 2});
    stage->click(at.x, at.y);
  }
  // Opens the writing tab, opens the cell with a click, types, and confirms with Enter (key code
  // 13). The waits let the section and then the cell finish moving, since keys typed earlier might
  // find no open cell.
  void write(int cell, const std::string& text) {
    pressTab(*test->secWriting);
    click(*test->testWriting->writingQuestions[cell]->inp);
    advance(300);
    type(text);
    key(13);
    advance(300);
  }
  // Drags the first listening item whose answer is the given word onto a question cell. The word
  // and the cell are separate arguments, so a wrong docking can be made as well as a right one.
  void dock(const std::string& word, int cell) {
    pressTab(*test->secListening);
    for (ListeningDraggableItem* item : test->testListening->dragClips)
      if (item->answer == word) {
        drag(*item, *test->testListening->questionClips[cell]->myBitmap);
        advance(500);
        return;
      }
    FAIL() << "no item " << word;
  }
  // The stage's keys as a pupil types them, and what a listener added after the test sees.
  int keysSeenElsewhere() const { return elsewhere; }
  void listenElsewhere() {
    // Must be added after the activity has been loaded, so that the activity's own listener comes
    // first and can stop the event before it is counted here.
    stage->stage().on(platform::KeyboardEvent::KEY_DOWN, listening, [this](platform::Event&) { ++elsewhere; });
  }

  EndOfUnitTest* test = nullptr;
  std::vector<std::string> opened;
  int elsewhere = 0;
};

TEST_F(EndOfUnitTestTest, AStartDrawsTheTopicIntoThreeSectionsBehindTabsSlidingIn) {
  // Fixes the random draw, so that the snapshot at the end shows the same words on every run.
  Random::seed(7);
  begin(10);
  const std::vector<std::string> reading = wordsOf(*test->testReading), writing = wordsOf(*test->testWriting),
                                 listening = wordsOf(*test->testListening);
  // The sizes are asserted before the fixed indexes below are used.
  ASSERT_EQ(reading.size(), 4u);
  ASSERT_EQ(writing.size(), 4u);
  ASSERT_EQ(listening.size(), 4u);
  // The last two listening items ask a reading word and a writing word again.
  EXPECT_NE(std::find(reading.begin(), reading.end(), listening[2]), reading.end());
  EXPECT_NE(std::find(writing.begin(), writing.end(), listening[3]), writing.end());
  // Ten words are drawn without loss or repeat: 4 for reading, 4 for writing and the first 2 for
  // listening. The other two listening items are left out here because they are repeats.
  std::vector<std::string> asked = reading;
  asked.insert(asked.end(), writing.begin(), writing.end());
  asked.insert(asked.end(), listening.begin(), listening.begin() + 2);
  std::vector<std::string> topic;
  for (const auto& word : words(10)) topic.push_back(word.forms.at("french"));
  EXPECT_TRUE(std::is_permutation(asked.begin(), asked.end(), topic.begin()));
  // The words left after the draw stay in vocabulary order.
  EXPECT_LT(std::find(topic.begin(), topic.end(), listening[0]), std::find(topic.begin(), topic.end(), listening[1]));
  // A repeated word has a picture of its own.
  EXPECT_NE(test->testListening->myVocabItems[2]->image, nullptr);
  for (const auto& item : test->testReading->myVocabItems)
    EXPECT_NE(item->image, test->testListening->myVocabItems[2]->image);

  EXPECT_EQ(test->testScreens, (std::vector<TestScreen*>{test->testReading.get(), test->testWriting.get(),
                                                         test->testListening.get()}));
  EXPECT_EQ(test->currentTestScreen, test->testReading.get());
  EXPECT_DOUBLE_EQ(test->testReading->x(), 250);
  EXPECT_DOUBLE_EQ(test->testReading->y(), 110);
  EXPECT_DOUBLE_EQ(test->testReading->myWidth, 1040);
  EXPECT_DOUBLE_EQ(test->testReading->myHeight, 660);
  // The section shown at the start counts as attempted without any input; the others count once
  // their tab is opened.
  EXPECT_TRUE(test->testReading->attempted);
  EXPECT_FALSE(test->testWriting->attempted);
  for (SectionButton* tab : {test->secReading, test->secWriting, test->secListening}) {
    EXPECT_TRUE(tab->visible());
    EXPECT_DOUBLE_EQ(tab->x(), 10);
  }
  EXPECT_TRUE(test->secReading->myBackgroundOn->visible());
  EXPECT_FALSE(test->secWriting->myBackgroundOn->visible());
  EXPECT_TRUE(test->scorer->visible());
  EXPECT_EQ(test->scorer->getScore(), 0);
  EXPECT_FALSE(test->buttonCheck->visible());
  EXPECT_FALSE(test->buttonPlayAgain->visible());
  EXPECT_FALSE(test->buttonPrint->visible());
  EXPECT_EQ(test->gameMode, GameMode::GAME_MODE_ACTIVE);
  snapshot("test_reading_french");
}

TEST_F(EndOfUnitTestTest, TheTabsSlideOnlyFromTheStageLeftOnTheFirstStart) {
  writeTopic(words(10));
  test = &start<EndOfUnitTest>("EndOfUnitTest");
  // Looks before any time has passed: the tab is still left of its place at 10. After 200 ms it is
  // on its way, and after 450 ms it has arrived.
  EXPECT_LT(test->secReading->x(), 10);
  advance(200);
  EXPECT_TRUE(platform::Tween::isTweening(*test->secReading));
  advance(250);
  EXPECT_DOUBLE_EQ(test->secReading->x(), 10);
}

TEST_F(EndOfUnitTestTest, SmallTopicsDrawWhatTheyHave) {
  struct Case {
    int words;
    std::size_t reading, writing, listening;
  };
  // Reading takes up to 4 words, writing up to 4 of the rest, and listening the remainder plus one
  // repeat from each section that has words. With 8 words nothing remains, so listening has 2
  // repeats; with 4 writing is empty, so only the reading repeat is left; with 0 there is nothing
  // to repeat.
  for (const Case& c : {Case{8, 4, 4, 2}, Case{6, 4, 2, 2}, Case{4, 4, 0, 1}, Case{1, 1, 0, 1}, Case{0, 0, 0, 0}}) {
    SCOPED_TRACE(c.words);
    writeTopic(words(c.words));
    test = &start<EndOfUnitTest>("EndOfUnitTest");
    advance(500);
    EXPECT_EQ(test->testReading->myVocabItems.size(), c.reading);
    EXPECT_EQ(test->testWriting->myVocabItems.size(), c.writing);
    EXPECT_EQ(test->testListening->myVocabItems.size(), c.listening);
    pressTab(*test->secWriting);
    pressTab(*test->secListening);
    // Nothing has been answered, so the button is shown by hand. Marking must also work with empty
    // sections, and with no words at all the badge must stay at 0.
    test->buttonCheck->setVisible(true);
    pressCheck();
    advance(300);
    EXPECT_EQ(test->gameMode, GameMode::GAME_MODE_FEEDBACK);
    EXPECT_EQ(test->scorer->getScore(), 0);
    expectNothingRunning();
  }
}

TEST_F(EndOfUnitTestTest, TheCheckButtonWaitsForInputAndMarkingForEverySection) {
  begin(10);
  // Opening a list is input: the check button shows.
  openList(0);
  advance(300);
  EXPECT_TRUE(test->buttonCheck->visible());
  // Opening the tab is enough to count the section as attempted; nothing has to be answered in it.
  pressTab(*test->secWriting);
  EXPECT_TRUE(test->testWriting->attempted);
  EXPECT_FALSE(test->secReading->myBackgroundOn->visible());
  EXPECT_TRUE(test->secWriting->myBackgroundOn->visible());
  // The section that was left is parked beyond the right edge of the 1450 wide stage, and the new
  // one takes over its place at 250.
  EXPECT_DOUBLE_EQ(test->testReading->x(), 2175);
  EXPECT_DOUBLE_EQ(test->testWriting->x(), 250);
  // The tab of the section shown slides nothing.
  click(*test->secWriting);
  EXPECT_FALSE(platform::Tween::isTweening(*test->testWriting));
  EXPECT_TRUE(test->secWriting->myBackgroundOn->visible());

  // Listening unvisited: each press shows a new warning, for about 3 s, and changes nothing.
  pressCheck();
  advance(100);
  pressCheck();
  // Counts the warnings on the content layer and checks the message of each one as it goes.
  auto warnings = [this] {
    int count = 0;
    for (int i = 0; i < test->content_layer->numChildren(); ++i)
      if (auto* shown = dynamic_cast<WarningWindow*>(test->content_layer->getChildAt(i))) {
        EXPECT_EQ(shown->message, "You should attempt all sections before marking!");
        ++count;
      }
    return count;
  };
  EXPECT_EQ(warnings(), 2);
  EXPECT_EQ(test->gameMode, GameMode::GAME_MODE_ACTIVE);
  EXPECT_TRUE(test->buttonCheck->visible());
  snapshot("test_warning_french");
  // Counted from the second press, so both warnings have had their 3 s and must have been removed
  // from the layer, not only faded.
  advance(3100);
  EXPECT_EQ(warnings(), 0);

  // The last section not yet visited; the same press that only warned before now marks the test.
  pressTab(*test->secListening);
  pressCheck();
  advance(300);
  EXPECT_EQ(test->gameMode, GameMode::GAME_MODE_FEEDBACK);
  EXPECT_FALSE(test->buttonCheck->visible());
  EXPECT_TRUE(test->buttonPlayAgain->visible());
  EXPECT_TRUE(test->buttonPrint->visible());
  // After marking the tabs still switch sections; input brings no check button back.
  pressTab(*test->secReading);
  EXPECT_EQ(test->currentTestScreen, test->testReading.get());
  // The same input that brought up the check button at the start of this test, now made after
  // marking.
  openList(1);
  EXPECT_FALSE(test->buttonCheck->visible());
}

TEST_F(EndOfUnitTestTest, TheBadgeShowsTheMeanOfTheThreeSections) {
  // Eight words fill reading and writing with 4 each, so both listening items are repeats and one
  // docked item is worth 50.
  begin(8);
  // All four reading lists right, three of four writing cells, one of two listening cells.
  for (int i = 0; i < 4; ++i) chooseInList(i, test->testReading->myVocabItems[i]->word);
  for (int i = 0; i < 4; ++i) write(i, i < 3 ? test->testWriting->myVocabItems[i]->word : "x");
  const auto& cells = test->testListening->questionClips;
  // Docks the word that the cell itself asks for, so exactly one of the two listening answers is
  // right.
  dock(cells[0]->answer, 0);
  pressCheck();
  advance(100);
  // The section scores are there soon after marking, while the badge is asked only after a further
  // wait: (100 + 75 + 50) / 3 = 75.
  EXPECT_DOUBLE_EQ(test->testReading->score, 100);
  EXPECT_DOUBLE_EQ(test->testWriting->score, 75);
  EXPECT_DOUBLE_EQ(test->testListening->score, 50);
  advance(300);
  EXPECT_EQ(test->scorer->getScore(), 75);
  snapshot("test_marked_listening_french");
  pressTab(*test->secWriting);
  snapshot("test_marked_writing_french");
  pressTab(*test->secReading);
  snapshot("test_marked_reading_french");
}

TEST_F(EndOfUnitTestTest, HalvesRoundUpAndEmptySectionsAreLeftOutOfTheMean) {
  // Four words: reading four items, writing none, listening one (a reading word again).
  begin(4);
  // One of four lists right gives 25. If the empty writing section were counted as 0, the mean
  // would be 25 / 3 and the badge would show 8, so 13 proves both the rounding and the leaving
  // out.
  chooseInList(0, test->testReading->myVocabItems[0]->word);
  pressTab(*test->secWriting);
  pressTab(*test->secListening);
  test->buttonCheck->setVisible(true);
  pressCheck();
  advance(300);
  // (25 + 0) / 2 = 12.5.
  EXPECT_EQ(test->scorer->getScore(), 13);
}

TEST_F(EndOfUnitTestTest, PlayAgainDrawsAnewAndCountsTheBadgeDown) {
  begin(10);
  pressTab(*test->secWriting);
  pressTab(*test->secListening);
  chooseInList(0, test->testReading->myVocabItems[0]->word);
  test->buttonCheck->setVisible(true);
  pressCheck();
  advance(300);
  EXPECT_EQ(test->scorer->getScore(), 8);  // 25 / 3
  // Held here so that it can still be asked after the activity lets it go.
  const std::shared_ptr<TestScreenReading> oldReading = test->testReading;
  // A copy taken before the restart, to show that the text format is the same in the second round
  // and is not changed again by building the sections anew.
  const auto formats = test->writingTextFormat;
  click(*test->buttonPlayAgain);
  EXPECT_EQ(oldReading->parent(), nullptr);
  // Holding the old section also keeps its address in use, so a different pointer really means a
  // new object.
  EXPECT_NE(test->testReading, oldReading);
  EXPECT_EQ(test->currentTestScreen, test->testReading.get());
  EXPECT_EQ(test->gameMode, GameMode::GAME_MODE_ACTIVE);
  EXPECT_FALSE(test->buttonPlayAgain->visible());
  EXPECT_FALSE(test->buttonPrint->visible());
  EXPECT_FALSE(test->buttonCheck->visible());
  EXPECT_FALSE(test->testWriting->attempted);
  EXPECT_TRUE(test->secReading->myBackgroundOn->visible());
  // Gives the badge time to run from 8 back to 0; the other values are already right at once after
  // the click.
  advance(300);
  EXPECT_EQ(test->scorer->getScore(), 0);
  EXPECT_EQ(test->writingTextFormat.size, formats.size);
  EXPECT_EQ(test->writingTextFormat.font, formats.font);
}

TEST_F(EndOfUnitTestTest, EveryKeyIsSwallowedAndReachesTheOpenWritingCellFromAnySection) {
  writeTopic(words(10));
  // Loads without starting, so the instructions are still up and no section exists yet when the
  // first keys come.
  test = &load<EndOfUnitTest>("EndOfUnitTest");
  listenElsewhere();
  // Under the instructions: no sections yet, the keys go nowhere.
  type("ab");
  key(13);
  EXPECT_EQ(keysSeenElsewhere(), 0);
  pressPopupButton();
  advance(500);
  pressTab(*test->secWriting);
  click(*test->testWriting->writingQuestions[0]->inp);
  advance(300);
  // Leaves the writing cell open and shows the reading section; the keys typed next must still
  // land in that cell.
  pressTab(*test->secReading);
  type("le");
  EXPECT_EQ(test->testWriting->writingQuestions[0]->text, "le");
  EXPECT_TRUE(test->buttonCheck->visible());
  EXPECT_EQ(keysSeenElsewhere(), 0);
  // Takes the activity away, as the next key shows: it reaches the outside listener. That also
  // proves the listener works, so the zeros above mean that the keys were swallowed.
  expectNothingRunning();
  type("x");
  EXPECT_EQ(keysSeenElsewhere(), 1);
}

// Starts from a marked test with the print dialog open. The helpers read the dialog through the
// activity each time, so after another press on print they speak of the new dialog.
class NameDialog : public EndOfUnitTestTest {
 protected:
  // Marked with nothing answered, then print pressed.
  CertificateNameDialog& openDialog(int count = 8) {
    begin(count);
    pressTab(*test->secWriting);
    pressTab(*test->secListening);
    test->buttonCheck->setVisible(true);
    pressCheck();
    advance(300);
    return pressPrint();
  }
  // A press on print, also where a dialog covers the button.
  CertificateNameDialog& pressPrint() {
    platform::MouseEvent press(platform::MouseEvent::MOUSE_DOWN);
    test->buttonPrint->dispatchEvent(press);
    advance(300);
    // The reference is good only while the activity holds this dialog; the next press on print
    // puts another in its place, so a test that needs the old one must keep its shared pointer.
    return *test->printDialog;
  }
  std::string name() const { return test->printDialog->tx->text; }
  // Presses a key of the on-screen keyboard by its letter, as opposed to type() and key(), which
  // stand for the physical one.
  void pressKey(const std::string& letter) {
    for (auto* key : test->printDialog->kb->allKeys)
      if (key->letter == letter) return pressAt(*key);
    FAIL() << "no key " << letter;
  }
  void pressAt(const platform::DisplayObject& object) {
    // A point just inside the top left corner of the object, which is enough to hit a key whatever
    // its size.
    const platform::Point at = object.localToGlobal({5, 5});
    stage->click(at.x, at.y);
  }
};

TEST_F(NameDialog, PrintSlidesInADialogCentredOnTheStage) {
  CertificateNameDialog& dialog = openDialog();
  EXPECT_NE(dialog.stage(), nullptr);
  // The dialog is wider than the stage, so centring puts it at x = -25, and y is 55.
  EXPECT_DOUBLE_EQ(dialog.x(), (1450 - 1500) / 2.0);
  EXPECT_DOUBLE_EQ(dialog.y(), (860 - 750) / 2.0);
  EXPECT_DOUBLE_EQ(dialog.tx->myWidth, 1300);
  EXPECT_DOUBLE_EQ(dialog.tx->myHeight, 80);
  // The keyboard for the name is English even though the activity runs in French.
  EXPECT_EQ(dialog.kb->myLanguage, "english");
  EXPECT_EQ(dialog.sendControl->text(), "Click here to create your certificate!");
  EXPECT_EQ(dialog.closeControl->text(), "X");
  snapshot("test_name_dialog_french");
}

TEST_F(NameDialog, KeysEditTheNameAsTheDialogAllows) {
  openDialog();
  // Mixes both keyboards on one text: "Zo" from the physical one, then "e" and "'" from the one on
  // screen.
  type("Zo");
  pressKey("e");
  pressKey("'");
  EXPECT_EQ(name(), "Zoe'");
  // Backspace (8) and Delete (46) each take one character off the end, so "Zoe'" becomes "Zo".
  key(8);
  key(46);
  EXPECT_EQ(name(), "Zo");
  // Enter, the modifier keys, "[" and control codes add nothing; "_" would split the fields.
  key(13, 13);
  key(16);
  key(17);
  key(219, '[');
  key(9, 9);
  key(27, 27);
  key(37);
  type("_");
  EXPECT_EQ(name(), "Zo");
  pressAt(*test->printDialog->kb->deleteKey);
  EXPECT_EQ(name(), "Z");
  // Neither editing nor the Enter key above may send the name; only the send control does that.
  EXPECT_TRUE(opened.empty());
  // At most 100 characters.
  type(std::string(120, 'a'));
  EXPECT_EQ(platform::Unicode::length(name()), 100u);
}

TEST_F(NameDialog, CloseSendsNothingAndPrintAlwaysMakesANewEmptyDialog) {
  openDialog();
  // Held here so that it can still be asked after the activity lets it go.
  const std::shared_ptr<CertificateNameDialog> first = test->printDialog;
  type("Ana");
  // Pressed while the first dialog is still open, which must be taken off the stage and not left
  // under the new one.
  CertificateNameDialog& second = pressPrint();
  EXPECT_NE(first.get(), &second);
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_EQ(name(), "");
  type("Bo");
  click(*second.closeControl);
  EXPECT_EQ(second.parent(), nullptr);
  EXPECT_TRUE(opened.empty());
  // Keys no longer reach a closed dialog.
  type("x");
  // The closed dialog is still held by the activity until the next press on print, so its text can
  // be read here.
  EXPECT_EQ(second.tx->text, "Bo");
  pressPrint();
  EXPECT_EQ(name(), "");
  EXPECT_EQ(test->gameMode, GameMode::GAME_MODE_FEEDBACK);
}

TEST_F(NameDialog, SendingOpensTheCertificatePageWithTheShiftedEncodedPayload) {
  GlobalSettings& settings = GlobalSettings::get_instance();
  settings.WEB_ROOT_URL = "http://127.0.0.1:8000/";
  // With an offset of 3, "17_" becomes "4:b", and the colon is then percent-encoded, which gives
  // the "4%3Ab" that opens the expected payload.
  settings.CERTIFICATE_OFFSET = 3;
  // Three words all go to reading, writing stays empty and listening gets one repeat. "a_b"
  // contains the character that separates the fields of the payload.
  writeTopic({{"cat", {{"english", "cat"}, {"french", "le chat"}}},
              {"bee", {{"english", "bee"}, {"french", "l'abeille"}}},
              {"odd", {{"english", "odd"}, {"french", "a_b"}}}});
  test = &start<EndOfUnitTest>("EndOfUnitTest");
  advance(500);
  // The draw puts the words in any order, so the list that asks for "le chat" has to be looked up;
  // the other two lists stay unanswered.
  for (int i = 0; i < 3; ++i)
    if (test->testReading->myVocabItems[i]->word == "le chat") chooseInList(i, "le chat");
  pressTab(*test->secWriting);
  pressTab(*test->secListening);
  test->buttonCheck->setVisible(true);
  pressCheck();
  advance(300);
  // Reading: one of three right (33.3); writing empty; listening: one item, not docked (0).
  ASSERT_EQ(test->scorer->getScore(), 17);
  pressPrint();
  type("Zoé & #1");
  click(*test->printDialog->sendControl);
  // Sending closes the dialog, but the marked test stays as it was, so the certificate can be
  // printed again.
  EXPECT_EQ(test->printDialog->parent(), nullptr);
  // "17_Zoé & #1_french_le chat_l'abeille_" with every code raised by 3 ("a_b" holds "_", so it is
  // left out), in UTF-8, every byte but letters, digits and "-._~" percent-encoded.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0],
            "http://127.0.0.1:8000/secure/students/tolvina/certificate/certificate.php?vars="
            "4%3Ab%5Dr%C3%AC%23%29%23%264biuhqfkboh%23fkdwbo%2Adehloohb");
  EXPECT_EQ(test->gameMode, GameMode::GAME_MODE_FEEDBACK);
  EXPECT_TRUE(test->buttonPrint->visible());
}

TEST_F(NameDialog, AnEmptyNameIsSentAndArabicNamesGoAsTyped) {
  GlobalSettings& settings = GlobalSettings::get_instance();
  settings.WEB_ROOT_URL = "http://127.0.0.1:8000/";
  settings.CERTIFICATE_OFFSET = 3;
  // A single word gives one reading item and one listening repeat, both unanswered, so the score
  // in the payload is 0.
  writeTopic({{"cat", {{"english", "cat"}, {"french", "le chat"}, {"arabic", "قطة"}}}}, {"arabic"});
  test = &start<EndOfUnitTest>("EndOfUnitTest", "arabic", &app);
  advance(500);
  pressTab(*test->secWriting);
  pressTab(*test->secListening);
  test->buttonCheck->setVisible(true);
  pressCheck();
  advance(300);
  pressPrint();
  click(*test->printDialog->sendControl);
  // "0__arabic_قطة_": the two underscores of the empty name; ق (U+0642) raised to U+0645 and so on.
  ASSERT_EQ(opened.size(), 1u);
  const std::string prefix = "http://127.0.0.1:8000/secure/students/tolvina/certificate/certificate.php?vars=";
  EXPECT_EQ(opened[0], prefix + "3bbdudelfb%D9%85%D8%BA%D8%ACb");
  // Emptied so that the size check below counts only the second certificate.
  opened.clear();
  pressPrint();
  // Typed on the physical keyboard: U+0645 U+062D, sent in that logical order.
  key(0, 0x0645);
  key(0, 0x062D);
  click(*test->printDialog->sendControl);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], prefix + "3b%D9%88%D8%B0bdudelfb%D9%85%D8%BA%D8%ACb");
}

// Takes the activity away at one stage after another, and each time nothing of it may go on
// running. The waits of 50 ms are much shorter than the 300 ms the other tests allow, so what was
// just set off is still under way.
TEST_F(EndOfUnitTestTest, LeavingAtEveryStageLeavesNothingRunning) {
  writeTopic(words(10));
  // Created only, and then loaded with the instructions up: the two stages before any section
  // exists.
  create("EndOfUnitTest");
  expectNothingRunning();
  load("EndOfUnitTest");
  expectNothingRunning();
  // Mid-test: a writing cell opening, an item moving home with its word playing.
  test = &start<EndOfUnitTest>("EndOfUnitTest");
  advance(500);
  pressTab(*test->secListening);
  drag(*test->testListening->dragClips[0], 700, 500);
  advance(50);
  expectNothingRunning();
  // A warning fading in; a dialog sliding in after marking.
  test = &start<EndOfUnitTest>("EndOfUnitTest");
  advance(500);
  test->buttonCheck->setVisible(true);
  // The other sections have not been visited, so this press brings up the warning instead of
  // marking.
  pressCheck();
  advance(50);
  expectNothingRunning();
  test = &start<EndOfUnitTest>("EndOfUnitTest");
  advance(500);
  pressTab(*test->secWriting);
  pressTab(*test->secListening);
  test->buttonCheck->setVisible(true);
  pressCheck();
  // No time passes after marking, so the print button has to be there and take a click at once.
  click(*test->buttonPrint);
  advance(50);
  expectNothingRunning();
}

}  // namespace
