/*
 * Runs the test as a small state machine over three sections: reading, writing and listening.
 * Loading is started by the constructor, initGame makes the fixed controls and key listeners, and
 * startGame deals the topic's items to new sections, also for a replay. Tabs switch sections
 * through showScreen, the first input reveals the check button, and clickCheck moves the test from
 * active to feedback and shows the score. From there the learner can play again or enter a name,
 * which clickPrintEnter turns into the certificate address. gameMode, testScreens and
 * currentTestScreen are the state these handlers share.
 */
#include "test/EndOfUnitTest.h"

#include <cmath>
#include <utility>

#include "activity/CorvessaAssetsLoader.h"
#include "activity/GlobalSettings.h"
#include "activity/Logger.h"
#include "activity/Random.h"
#include "activity/Scorer.h"
#include "activity/SpritesheetLoader.h"
#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/geom/Matrix.h"
#include "platform/host/Host.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tween.h"
#include "test/CertificateNameDialog.h"
#include "test/CertificateNameDialogEvent.h"
#include "test/CertificateRequest.h"
#include "test/EndOfUnitTestEvent.h"
#include "test/GameMode.h"
#include "test/SectionButton.h"
#include "test/TestScreenListening.h"
#include "test/TestScreenReading.h"
#include "test/TestScreenWriting.h"
#include "test/VocabItem.h"
#include "test/WarningWindow.h"

namespace {

constexpr const char* TITLE = "END OF UNIT TEST";
constexpr const char* SHEET = "endofunittest/img/_test_assets";
constexpr std::uint32_t WHITE = 0xFFFFFF, BLACK = 0x000000, CORRECTION_RED = 0x990000;
constexpr double SECTION_WIDTH = CorvessaActivity::_STAGE_WIDTH - 410;
constexpr double SECTION_HEIGHT = CorvessaActivity::_STAGE_HEIGHT - 200;
// Where a section goes when another is shown: one and a half stage widths across.
constexpr double SECTION_AWAY_X = CorvessaActivity::_STAGE_WIDTH * 1.5;
constexpr double TAB_WIDTH = 220, TAB_TOP = 110, TAB_STEP = 80;
constexpr double BADGE_X = 52, BADGE_Y = 360;
constexpr double BADGE_TEXT_X = 18, BADGE_TEXT_Y = 42;
constexpr double CHECK_X = 65, CHECK_Y = 735;
constexpr double PLAY_AGAIN_X = 48, PLAY_AGAIN_Y = 530;
constexpr double PRINT_X = CorvessaActivity::_STAGE_WIDTH - 144 - 6, PRINT_Y = 530;
constexpr double LOG_SIDE = 400;
constexpr double ROUND_HALF = 0.5;

}  // namespace

// Stores the language and caller in the shared settings, picks the formats and starts loading.
// Sections and controls are made later, by startGame and initGraphics.
EndOfUnitTest::EndOfUnitTest(std::optional<std::string> topic, std::optional<std::string> language, AppCaller* app)
    : CorvessaActivity(std::move(topic), std::move(language), app) {
  GlobalSettings& settings = GlobalSettings::get_instance();
  settings.CURRENT_LANGUAGE = _language;
  // The drop-down lists pass this caller on when they shape Arabic rows.
  settings.APP_CALLER = _caller_app;

  Logger::get_instance().setLogText(Logger::newLogField(LOG_SIDE));

  _komica_font = KOMICA_FONT;
  _chalk_font = CHALK_FONT;
  _arial_font = ARIAL_BOLD_FONT;
  // The scripts the chalk face lacks take the bold sans-serif face.
  const std::string wordFace = _language == "arabic" || _language == "chinese_pinyin" ? _arial_font : _chalk_font;
  // Formats that show topic words use wordFace; the score stays in the chalk face.
  comboBoxFormat = platform::TextFormat(wordFace, 28, BLACK);
  keyboardTextFormat = platform::TextFormat(wordFace, 28, WHITE);
  writingTextFormat = platform::TextFormat(wordFace, 32, BLACK);
  writingTextFormat.align = platform::TextFormatAlign::CENTER;
  scoreFormat = platform::TextFormat(_chalk_font, 32, WHITE);
  scoreFormat.align = platform::TextFormatAlign::CENTER;
  correctionFormat = platform::TextFormat(wordFace, 28, CORRECTION_RED);

  _game_instructions =
      "\nWork your way through the three sections, answering the questions on this topic. When you are "
      "finished, click the tick icon at the bottom left to mark your work.\n ";
  // makeVocabItems takes each item's picture and sound from this loader, so both are requested
  // before loadAssets.
  _gameAssetsLoader->hasToLoadTopicSounds = true;
  _gameAssetsLoader->hasToLoadTopicImages = true;
  loadAssets(std::nullopt, "", {}, barTitleFormat(), barLabelsFormat(), barLabelsFormat(), popupBodyFormat(_chalk_font),
             TITLE);

  // The loader stays a member because initGraphics, makeTab and makeButton fetch their pictures
  // from it later.
  sp = std::make_unique<SpritesheetLoader>();
  sp->scope().tieTo(&scope());
  sp->loadSpritesheet(SHEET, true);
  // Shared by the writing section's keyboard and the certificate dialog's.
  keyboardKeyBack = sp->getBitmap("letter_mc0000");
}

EndOfUnitTest::~EndOfUnitTest() = default;

platform::DisplayObjectContainer& EndOfUnitTest::board() const { return *content_layer; }

// Makes the controls first, since startGame shows and resets them without checking that they
// exist. Without a stage the key listeners are left out and the physical keyboard does nothing
// here.
void EndOfUnitTest::initGame() {
  initGraphics();
  setPopupAspect(POPUP_INSTRUCTIONS);
  setInstructionsText();
  showPopUp();
  activateTopBar(true);
  if (platform::Stage* window = stage()) {
    // Capture first, so that no listener below the stage sees the key either.
    window->on(platform::KeyboardEvent::KEY_DOWN, _stageKeys, [this](platform::Event& e) { keyDownStage(e); }, true);
    // keyDownStage stops each key it receives, so a key already taken in the capture phase is not
    // typed again through this listener.
    window->on(platform::KeyboardEvent::KEY_DOWN, _stageKeys, [this](platform::Event& e) { keyDownStage(e); });
  }
}

// The controls made here start hidden; startGame shows the tabs and the scorer, while the three
// buttons wait for later steps of the test.
void EndOfUnitTest::initGraphics() {
  writingQuestionBackButtonImage = sp->getBitmap("backbutton_mc0000");
  listeningPlayGraphic = sp->getBitmap("listening_play_mc0000");
  listeningDockGraphic = sp->getBitmap("listening_dock_mc0000");
  feedbackCrossBm = sp->getBitmap("cross_mc0000");
  feedbackTickBm = sp->getBitmap("tick_mc0000");

  auto badge = std::make_shared<Scorer>(sp->getBitmap("scorer_mc0000"), scoreFormat,
                                        platform::Point{BADGE_TEXT_X, BADGE_TEXT_Y});
  badge->setName("scorer");
  badge->setX(BADGE_X);
  badge->setY(BADGE_Y);
  badge->setVisible(false);
  scorer = board().addChild(std::move(badge));

  // The tabs stand at y 110, 190 and 270, in the same order as testScreens.
  secReading = makeTab("tab_reading_mc0001", "tab_reading_mc0000", SectionButton::SECTION_READING, TAB_TOP);
  secWriting = makeTab("tab_writing_mc0001", "tab_writing_mc0000", SectionButton::SECTION_WRITING, TAB_TOP + TAB_STEP);
  secListening = makeTab("tab_listening_mc0001", "tab_listening_mc0000", SectionButton::SECTION_LISTENING,
                         TAB_TOP + 2 * TAB_STEP);
  secReading->on(true);

  buttonCheck = makeButton("check_btn0001", "check", CHECK_X, CHECK_Y, &EndOfUnitTest::clickCheck);
  buttonPlayAgain = makeButton("replay_btn0000", "playAgain", PLAY_AGAIN_X, PLAY_AGAIN_Y, &EndOfUnitTest::clickPlayAgain);
  buttonPrint = makeButton("print_btn0000", "print", PRINT_X, PRINT_Y, &EndOfUnitTest::clickPrint);
}

// The picture for the selected state comes first. The type string is what clickSectionButton uses
// to choose the section.
SectionButton* EndOfUnitTest::makeTab(const std::string& on, const std::string& off, const std::string& type,
                                      double y) {
  auto tab = std::make_shared<SectionButton>(sp->getBitmap(on), sp->getBitmap(off), type);
  tab->setName(std::string("tab_") + type);
  // Starts one tab width left of the stage, from where startGame slides it in.
  tab->setX(-TAB_WIDTH);
  tab->setY(y);
  tab->setVisible(false);
  tab->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &EndOfUnitTest::clickSectionButton);
  return board().addChild(std::move(tab));
}

// Makes a hidden button and ties its press to the given method; the display list owns it, and the
// returned pointer merely refers to it.
platform::Sprite* EndOfUnitTest::makeButton(const std::string& frame, const std::string& name, double x, double y,
                                            void (EndOfUnitTest::*handler)(platform::MouseEvent&)) {
  auto button = std::make_shared<platform::Sprite>();
  button->setName(name);
  button->addChild(sp->getBitmap(frame));
  button->setX(x);
  button->setY(y);
  button->setVisible(false);
  button->setButtonMode(true);
  button->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, handler);
  return board().addChild(std::move(button));
}

// Makes new records on each call, so a replay does not inherit the ones the last game's sections
// used.
std::vector<std::shared_ptr<VocabItem>> EndOfUnitTest::makeVocabItems() const {
  std::vector<std::shared_ptr<VocabItem>> records;
  for (int i = 0; i < _gameAssetsLoader->getVocabDataLenght(); ++i) {
    std::shared_ptr<platform::Bitmap> picture;
    // A new display object for each record leaves the loader's own image out of the sections. A
    // topic entry without an image keeps a null picture.
    if (auto topicImage = _gameAssetsLoader->getTopicImageByIndex(i))
      picture = std::make_shared<platform::Bitmap>(topicImage->bitmapData(), true);
    records.push_back(std::make_shared<VocabItem>(_gameAssetsLoader->getVocabData(i, "value"),
                                                  _gameAssetsLoader->getVocabData(i, "translation"), picture,
                                                  _gameAssetsLoader->getSoundByIndex(i)));
  }
  return records;
}

// Serves the first game and each replay: clears the old sections, deals the items, builds new
// sections and puts the controls back to their starting state.
void EndOfUnitTest::startGame() {
  // testScreens holds plain pointers, so the old sections must leave the board before their owning
  // members are replaced further down.
  for (TestScreen* section : testScreens) removeItem(*section);
  for (SectionButton* tab : {secReading, secWriting, secListening}) {
    tab->setVisible(true);
    slide(*tab, TAB_SECONDS, TAB_X);
  }

  // A topic smaller than the test draws what it has: each section takes what is left.
  std::vector<std::shared_ptr<VocabItem>> pool = makeVocabItems();
  // Draws without repeats, as each drawn item leaves the pool. A random value of 0.5 with 7 items
  // left gives index 3; the value must stay below 1 to keep the index inside the pool.
  auto draw = [&pool](int count) {
    std::vector<std::shared_ptr<VocabItem>> drawn;
    for (int i = 0; i < count && !pool.empty(); ++i) {
      const auto index = static_cast<std::size_t>(Random::random() * static_cast<double>(pool.size()));
      drawn.push_back(pool[index]);
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return drawn;
  };
  const auto readingSet = draw(READING_ITEMS);
  const auto writingSet = draw(WRITING_ITEMS);
  // Listening gets what the other two left, plus one copied item from each that has any. With 12
  // items and draws of 5 and 5, it would get 2 + 2 = 4.
  std::vector<std::shared_ptr<VocabItem>> listeningSet = pool;
  for (const auto* asked : {&readingSet, &writingSet})
    if (!asked->empty())
      listeningSet.push_back(copyVocabItem(*(*asked)[static_cast<std::size_t>(
          Random::random() * static_cast<double>(asked->size()))]));

  testReading = std::make_shared<TestScreenReading>(SECTION_WIDTH, SECTION_HEIGHT, readingSet, comboBoxFormat,
                                                    feedbackTickBm, feedbackCrossBm, correctionFormat, _language);
  testWriting = std::make_shared<TestScreenWriting>(SECTION_WIDTH, SECTION_HEIGHT, writingSet, writingTextFormat,
                                                    keyboardTextFormat, keyboardKeyBack, _language,
                                                    writingQuestionBackButtonImage, feedbackTickBm, feedbackCrossBm,
                                                    correctionFormat);
  testListening = std::make_shared<TestScreenListening>(SECTION_WIDTH, SECTION_HEIGHT, listeningSet,
                                                        listeningPlayGraphic, listeningDockGraphic, feedbackTickBm,
                                                        feedbackCrossBm);
  testReading->setName("reading");
  testWriting->setName("writing");
  testListening->setName("listening");
  // The order fixes the indices 0, 1 and 2 that clickSectionButton passes to showScreen. The
  // shared members own the sections.
  testScreens = {testReading.get(), testWriting.get(), testListening.get()};
  for (TestScreen* section : testScreens)
    section->addEventListener(EndOfUnitTestEvent::USER_INPUT, this, &EndOfUnitTest::userInput);
  // The old pointer belongs to the previous game's section; showScreen would otherwise try to
  // slide it away.
  currentTestScreen = nullptr;
  showScreen(0);

  // Follows the filling of testScreens, because the mode is passed on to each section in it.
  setGameMode(GameMode::GAME_MODE_ACTIVE);
  scorer->setVisible(true);
  // Hidden until userInput reports an answer.
  buttonCheck->setVisible(false);
  buttonPlayAgain->setVisible(false);
  buttonPrint->setVisible(false);
  secReading->on(true);
  secWriting->on(false);
  secListening->on(false);
  scorer->reset();
}

void EndOfUnitTest::freeze(bool) {}

// Releases the key listeners and the motions tied to _motion, then stops the listening sounds. The
// check covers a test closed before its first start.
void EndOfUnitTest::dispose() {
  CorvessaActivity::dispose();
  _stageKeys.release();
  _motion.release();
  if (testListening) testListening->stopSounds();
}

// Motion goes through _motion as owner, so dispose can end it while the object is still moving.
void EndOfUnitTest::slide(platform::DisplayObject& object, double seconds, double x) {
  platform::TweenOptions options;
  options.owner = &_motion;
  platform::Tween::to(object, seconds, {{"x", x}}, options);
}

// Brings one section in from the right and sends the current one away. The index is clamped: with
// three sections, -1 shows the first and 7 the last. Asking for the section already shown changes
// nothing.
void EndOfUnitTest::showScreen(int index) {
  if (testScreens.empty()) return;
  if (index < 0) index = 0;
  TestScreen* shown = testScreens[std::min<std::size_t>(static_cast<std::size_t>(index), testScreens.size() - 1)];
  if (shown == currentTestScreen) return;
  // The outgoing section is moved and not removed, so it is still there with its state when its
  // tab is pressed again.
  if (currentTestScreen) slide(*currentTestScreen, SECTION_SECONDS, SECTION_AWAY_X);
  shown->setX(_STAGE_WIDTH);
  shown->setY(SECTION_Y);
  // addChild needs the owning pointer, so the plain one is matched to its member; the casts give
  // the branches one common type.
  board().addChild(shown == testReading.get()    ? std::static_pointer_cast<TestScreen>(testReading)
                   : shown == testWriting.get()  ? std::static_pointer_cast<TestScreen>(testWriting)
                                                 : std::static_pointer_cast<TestScreen>(testListening));
  slide(*shown, SECTION_SECONDS, SECTION_X);
  // Attempted means shown, not answered; clickCheck relies on this to find sections the learner
  // has not opened.
  shown->attempted = true;
  currentTestScreen = shown;
}

// The game keeps the mode too, because userInput and clickCheck decide by it.
void EndOfUnitTest::setGameMode(const std::string& mode) {
  gameMode = mode;
  for (TestScreen* section : testScreens) section->setGameMode(mode);
}

// Gives the listening section its own record and picture, since the original stays with the
// reading or writing section. The sound is shared, and a missing picture stays missing.
std::shared_ptr<VocabItem> EndOfUnitTest::copyVocabItem(const VocabItem& item) const {
  std::shared_ptr<platform::Bitmap> picture;
  if (item.image) {
    const int width = static_cast<int>(std::lround(item.image->width()));
    const int height = static_cast<int>(std::lround(item.image->height()));
    // Rounded to whole pixels and kept at 1 or more: a width of 0.3 rounds to 0 and becomes 1. The
    // bitmap starts fully transparent.
    auto pixels = std::make_shared<platform::BitmapData>(std::max(width, 1), std::max(height, 1), true, 0x00000000);
    pixels->draw(*item.image);
    picture = std::make_shared<platform::Bitmap>(std::move(pixels), true);
  }
  return std::make_shared<VocabItem>(item.word, item.translation, picture, item.sound);
}

// Does nothing for an item that has no parent.
void EndOfUnitTest::removeItem(platform::DisplayObject& item) {
  if (auto* holder = item.parent()) holder->removeChild(&item);
}

void EndOfUnitTest::clickSectionButton(platform::MouseEvent& event) {
  // currentTarget is the tab the listener sits on, even when the press landed on something inside
  // it.
  auto* pressed = dynamic_cast<SectionButton*>(event.currentTarget());
  if (!pressed || testScreens.empty()) return;
  // All tabs go off before the pressed one goes on, so one tab is lit whatever was lit before.
  for (SectionButton* tab : {secReading, secWriting, secListening}) tab->on(false);
  if (pressed->type == SectionButton::SECTION_READING) showScreen(0);
  else if (pressed->type == SectionButton::SECTION_WRITING) showScreen(1);
  else showScreen(2);
  pressed->on(true);
}

// Limited to the active mode, so that input during feedback does not bring back the button
// clickCheck has hidden.
void EndOfUnitTest::userInput(platform::Event&) {
  if (gameMode == GameMode::GAME_MODE_ACTIVE) buttonCheck->setVisible(true);
}

// Marks the test once: after the switch to feedback, further presses return at the first line.
void EndOfUnitTest::clickCheck(platform::MouseEvent&) {
  if (gameMode != GameMode::GAME_MODE_ACTIVE) return;
  // One unopened section is enough to show the warning and leave the test active and unscored.
  for (TestScreen* section : testScreens)
    if (!section->attempted) return showWarning();
  // The sections enter feedback before their scores are read below.
  setGameMode(GameMode::GAME_MODE_FEEDBACK);
  // The mean of the sections that have items: a small topic leaves a section empty.
  double sum = 0;
  int counted = 0;
  for (TestScreen* section : testScreens) {
    if (section->myVocabItems.empty()) continue;
    sum += section->score;
    ++counted;
  }
  // Rounds to the nearest whole number, halves upwards: 80 and 67 average 73.5 and give 74. With
  // no counted section the total is 0, which avoids a division by zero.
  const int total = counted == 0 ? 0 : static_cast<int>(std::floor(sum / counted + ROUND_HALF));
  platform::Trace::line("EndOfUnitTest: total " + std::to_string(total));
  // updateScore is given the difference from the score shown: from 0 to 74 it gets 74.
  scorer->updateScore(total - scorer->getScore());
  buttonCheck->setVisible(false);
  buttonPlayAgain->setVisible(true);
  buttonPrint->setVisible(true);
}

void EndOfUnitTest::showWarning() {
  auto warning = std::make_shared<WarningWindow>(WARNING, writingTextFormat);
  warning->setName("warning");
  warning->setX(_STAGE_WIDTH / 2 - warning->width() / 2);
  warning->setY(_STAGE_HEIGHT / 2 - warning->height() / 2);
  warning->setAlpha(0);
  platform::TweenOptions options;
  options.owner = &_motion;
  // Started before the move into the board below, which leaves the local pointer empty.
  platform::Tween::to(*warning, WARNING_FADE_SECONDS, {{"alpha", 1.0}}, options);
  board().addChild(std::move(warning));
}

void EndOfUnitTest::clickPlayAgain(platform::MouseEvent&) {
  buttonPlayAgain->setVisible(false);
  startGame();
}

// Any earlier dialog is taken off first, so there is one at a time and each starts with an empty
// name. The member keeps it within reach of keyDownStage.
void EndOfUnitTest::clickPrint(platform::MouseEvent&) {
  if (printDialog) removeItem(*printDialog);
  printDialog = std::make_shared<CertificateNameDialog>(keyboardKeyBack, keyboardTextFormat);
  printDialog->setName("printDialog");
  // Starts just outside the left edge and slides to the centre, its left side 750 short of the
  // middle of the stage.
  printDialog->setX(-CertificateNameDialog::WIDTH);
  printDialog->setY(_STAGE_HEIGHT / 2 - CertificateNameDialog::HEIGHT / 2);
  printDialog->addEventListener(CertificateNameDialogEvent::ENTER_NAME, this, &EndOfUnitTest::clickPrintEnter);
  board().addChild(printDialog);
  slide(*printDialog, DIALOG_SECONDS, _STAGE_WIDTH / 2 - CertificateNameDialog::WIDTH / 2);
}

// Turns the entered name into the page address and opens it. An event of another class is ignored.
void EndOfUnitTest::clickPrintEnter(platform::Event& event) {
  auto* entered = dynamic_cast<CertificateNameDialogEvent*>(&event);
  if (!entered) return;
  const GlobalSettings& settings = GlobalSettings::get_instance();
  std::vector<std::string> words;
  // Takes the words of the whole topic, not just those a section asked about.
  for (int i = 0; i < _gameAssetsLoader->getVocabDataLenght(); ++i)
    words.push_back(_gameAssetsLoader->getVocabData(i, "value"));
  const std::string payload =
      CertificateRequest::payload(scorer->getScore(), entered->username, _language, words, settings.CERTIFICATE_OFFSET);
  platform::Trace::line("EndOfUnitTest: certificate payload " + payload);
  // Must use the offset that payload checked the words with and the dialog checked the letters
  // with; another value could raise a character out of range.
  const std::string shifted = CertificateRequest::shift(payload, settings.CERTIFICATE_OFFSET);
  platform::Trace::line("EndOfUnitTest: shifted " + shifted);
  const std::string url = CertificateRequest::url(settings.WEB_ROOT_URL, shifted);
  platform::Trace::line("EndOfUnitTest: certificate " + url);
  platform::Host::navigateToURL(url);
}

// Stops each key before looking at it, so the key goes no further even when nothing here uses it.
void EndOfUnitTest::keyDownStage(platform::Event& event) {
  event.preventDefault();
  event.stopImmediatePropagation();
  auto* key = dynamic_cast<platform::KeyboardEvent*>(&event);
  // Before the first start there is no writing section to type in.
  if (!key || !testWriting) return;
  testWriting->receiveKeyPressStage(*key);
  // A closed dialog is still held by the member but has no stage, so it gets no more keys.
  if (printDialog && printDialog->stage()) printDialog->receiveKeyPressStage(*key);
}
