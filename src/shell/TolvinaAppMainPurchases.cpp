/*
 * Builds the screen once and then moves between four contents: the language page, the topic page,
 * the activity page and the running activity. Presses on buttons, flags and topics store the
 * choice in _language, _topic or _current_game_name first, and callContent then empties the page
 * area and shows what follows from it. Pictures come from atlases that load in the background, so
 * a page is drawn either when it is shown or when its atlas arrives, whichever is later. The
 * activity atlas is held for one language and dropped at each language choice. The launcher starts
 * activities and comes back through callbacks, so that a started activity also passes through
 * callContent.
 */
#include "shell/TolvinaAppMainPurchases.h"

#include <cmath>

#include "activity/GlobalSettings.h"
#include "platform/clip/MovieClip.h"
#include "platform/core/FrameTiming.h"
#include "platform/core/Memory.h"
#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/host/Host.h"
#include "platform/image/ImageDecoder.h"
#include "platform/net/PackagedFiles.h"
#include "platform/text/Fonts.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tween.h"
#include "shell/ActivityLauncher.h"
#include "shell/AppCallbacks.h"
#include "shell/AppScreenshot.h"
#include "shell/Content.h"
#include "shell/DebugButtonClass.h"
#include "shell/FlagsContainer.h"
#include "shell/GameSettings.h"
#include "shell/GamesDataList.h"
#include "shell/IconsNoBack.h"
#include "shell/Languages.h"
#include "shell/LoggerGlobal.h"
#include "shell/MainContainer.h"
#include "shell/SpritesheetHandler.h"
#include "shell/TolvinaEvent.h"
#include "shell/TopicMenuHandler.h"

using platform::Tween;

namespace {

// The back button, in its own units before it is scaled to the screen.
constexpr double BACK_WIDTH = 120, BACK_HEIGHT = 50, BACK_CORNER = 20;
constexpr std::uint32_t BACK_COLOUR = 0x146427;
constexpr double BACK_LABEL_SIZE = 24;
constexpr std::uint32_t BACK_LABEL_COLOUR = 0xFFFFFF;
const char* const BACK_FONT = "fonts/ComicSans_bold_font.ttf";

// The flag bar and the topic icon, in frame units.
constexpr double FLAGS_X = 60, FLAGS_Y = 67, FLAGS_SCALE = 0.8;
// The slide is relative to the page frame, whose units are scaled with the screen, so the same
// figures hold on every display.
constexpr double FLAGS_SLIDE_FROM = -350, FLAGS_REST_X = 55, FLAGS_SLIDE_SECONDS = 0.5, FLAGS_SLIDE_DELAY = 0.5;
constexpr double EXIT_SHIFT = 50;
constexpr double ICON_SCALE = 0.7, ICON_RISE = 15, ICON_FROM = -50, ICON_X = 64, ICON_SECONDS = 0.4;
constexpr int FOOTER_FRAME = 3;

// The pages, in page-area units; they are centred on half the page area's width.
constexpr double PAGE_CENTRE = GameSettings::GAME_SCREEN_WIDTH / 2;
constexpr double TOPIC_MENU_X = 30, TOPIC_MENU_Y = 50;
constexpr double LANGUAGE_SCALE = 0.3;
constexpr int LANGUAGE_COLUMNS = 4;
constexpr double CHINESE_SCALE = 0.4, CHINESE_Y = 150;
constexpr double ACTIVITY_SCALE = 0.5, ACTIVITY_TOP = 50, ACTIVITY_GAP = 10;
constexpr int ACTIVITY_ROWS = 6;
constexpr double FADE_SECONDS = 0.5;

// The debug window of tester builds.
constexpr double LOG_FONT_SIZE = 20, LOG_WIDTH = 600;

const char* const ATLAS_FOLDER = "spritesheets_tolvina/";
const char* const ENTER_PAGE_ATLAS = "tolvina_enter.png";
// Each of these two names does triple duty: picture in the language atlas, name of the button, and
// then the value of _language that goes into atlas file names, as in "tol_act_chinese_hanzi.png".
const std::string CHINESE_HANZI = "chinese_hanzi";
const std::string CHINESE_PINYIN = "chinese_pinyin";
// Activities that need a keyboard of letters, which characters do not have.
const std::string NOT_FOR_HANZI[] = {"tolvina_wordsearch", "tolvina_hangman", "tolvina_label", "tolvina_dictation",
                                     "tolvina_wordattack"};

std::string pageName(const std::string& page) { return page.empty() ? "none" : page; }

// Compares whole short names, so an entry has to be spelled exactly as in GamesDataList to take
// effect.
bool leftOutForHanzi(const std::string& shortName) {
  for (const std::string& name : NOT_FOR_HANZI)
    if (name == shortName) return true;
  return false;
}

// The page and flag listeners sit on a container and learn from the target's name what was
// pressed. A target that is not a display object gives an empty name.
std::string targetName(platform::MouseEvent& event) {
  auto* target = dynamic_cast<platform::DisplayObject*>(event.target());
  return target ? target->name() : std::string();
}

}  // namespace

// The build steps depend on one another: the page frame supplies the page area the launcher is
// given and the parent of the flag bar, and the back button needs the top layer.
// GAME_ORIGINAL_WIDTH is a double, so the scale keeps its fraction: a screen 2175 pixels wide
// gives 1.5.
TolvinaAppMainPurchases::TolvinaAppMainPurchases(int screenWidth, int screenHeight)
    : SCALE_FACTOR(screenWidth / GAME_ORIGINAL_WIDTH),
      IS_TESTER(GameSettings::IS_TESTER),
      _screenWidth(screenWidth),
      _screenHeight(screenHeight),
      _appCallbacks(std::make_unique<AppCallbacks>()) {
  // Comes before the first trace, so that the log field is already set when the screen size is
  // written.
  if (IS_TESTER) initDebugWindow();
  LoggerGlobal::traceLog("screen width: " + std::to_string(_screenWidth) +
                         ", screen height: " + std::to_string(_screenHeight));
  if (!platform::Fonts::isRegistered(BACK_FONT))
    platform::Fonts::registerFile(BACK_FONT, platform::PackagedFiles::folder() + "/" + BACK_FONT);

  buildPageFrame();
  buildLauncher();
  // Added after the page frame and outside it, so the back button lies over the pages and is
  // measured in screen pixels.
  _top_layer = addChild(std::make_shared<platform::Sprite>());
  _top_layer->setName("topLayer");
  buildBackButton();
  if (IS_TESTER) {
    auto button = std::make_shared<DebugButtonClass>();
    button->setName("debugButton");
    button->labelTxt()->setText("log");
    button->setX(_screenWidth - button->width());
    button->setY(_screenHeight - button->height());
    button->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &TolvinaAppMainPurchases::onDebugButtonHandler);
    addChild(std::move(button));
  }
  buildFlagBar();

  // The pointer is used without a check: MainContainer has to hold a clip of this name.
  auto* exitButton = _appContainer->child<platform::MovieClip>("exitButton");
  if (GameSettings::IS_ANDROID) {
    exitButton->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &TolvinaAppMainPurchases::closeApplication);
    exitButton->setX(exitButton->x() - EXIT_SHIFT);
  } else {
    exitButton->setVisible(false);
  }
  // Has to follow buildFlagBar, because it also stops the flag bar's clips.
  setHeaderFooter(FOOTER_FRAME);

  // Made once and kept for the run; updateTopicPage puts it on the topic page later and only
  // changes its language.
  _topic_menu_handler = std::make_shared<TopicMenuHandler>();

  _enter_page_ss = std::make_unique<SpritesheetHandler>();
  _enter_page_ss->scope().tieTo(&scope());
  // The listener is in place before the load begins, so the completion cannot be missed. It may
  // come before or after the language page is first shown; _enterPageAtlasArrived and _enter_page
  // sort out the two cases.
  _enter_page_ss->addEventListener(platform::Event::COMPLETE, this, &TolvinaAppMainPurchases::onEnterPageAtlasComplete);
  const std::string folder = ATLAS_FOLDER;
  _enter_page_ss->loadSpritesheet(folder + ENTER_PAGE_ATLAS, folder + "enter_page.xml");

  addEventListener(platform::Event::ADDED_TO_STAGE, this, &TolvinaAppMainPurchases::onAddedToStageHandler);
}

// Defined here because the header only declares the classes behind the unique_ptr members, and
// deleting them needs their full definitions.
TolvinaAppMainPurchases::~TolvinaAppMainPurchases() = default;

// Builds the path from the same folder and file name as the constructor's load, so both mean the
// same picture. If no packaged file is found, nothing is started and the constructor's load
// proceeds as usual.
void TolvinaAppMainPurchases::decodeFirstPageAhead() {
  const auto file = platform::PackagedFiles::fileForUrl(std::string(ATLAS_FOLDER) + ENTER_PAGE_ATLAS);
  if (file) platform::ImageDecoder::decodeAhead(*file);
}

void TolvinaAppMainPurchases::buildPageFrame() {
  // The design's 768 units of height are scaled as if they were 670: its top and bottom bands
  // fall outside the screen.
  const double scale = _screenHeight / GameSettings::GAME_SCREEN_HEIGHT;
  // Height alone sets the scale, and the frame is centred both ways. On a screen 1080 high the
  // scale is 1080 / 670, about 1.61, the frame becomes about 1238 high, and its y is 540 - 619 =
  // -79: some 79 pixels are cut off at the top and as many at the bottom.
  auto frame = std::make_shared<MainContainer>();
  frame->setName("appContainer");
  frame->setScaleX(scale);
  frame->setScaleY(scale);
  frame->setX(_screenWidth / 2.0 - MainContainer::DESIGN_WIDTH * scale / 2);
  frame->setY(_screenHeight / 2.0 - MainContainer::DESIGN_HEIGHT * scale / 2);
  _appContainer = addChild(std::move(frame));
  _gameContainer = _appContainer->child<platform::Sprite>("gameContainer");
}

// Hands the launcher callbacks instead of values: topic and language are read from the members at
// the moment it asks, so a choice made after start-up is seen without telling the launcher.
void TolvinaAppMainPurchases::buildLauncher() {
  ActivityLauncher::Shell shell;
  shell.app = this;
  // A plain pointer to a sprite the page frame owns; buildPageFrame must have run before this.
  shell.pageArea = _gameContainer;
  shell.topic = [this] { return _topic; };
  shell.language = [this] { return _language; };
  shell.clearPageArea = [this] {
    if (_activity_page) _activity_page->removeChildren();
    _gameContainer->removeChildren();
  };
  // The activity passed in is not needed here, since callContent takes it from the launcher's
  // game(). Going through callContent keeps the page history right, and Back depends on that.
  shell.showGame = [this](const std::shared_ptr<platform::DisplayObject>&) { callContent(Content::DISPLAY_GAME); };
  _launcher = std::make_unique<ActivityLauncher>(std::move(shell), GlobalSettings::get_instance().WEB_ROOT_URL);
  _launcher->scope().tieTo(&scope());
  // Nothing waits for it: only the pronunciation exercise needs it, much later.
  _launcher->loadVocabXml();
}

const std::string& TolvinaAppMainPurchases::vocabXmlUrl() const { return _launcher->vocabXmlUrl(); }

std::string TolvinaAppMainPurchases::getArabicMobile(const std::string& text, platform::TextField& field,
                                                     const platform::TextFormat& format) {
  return _appCallbacks->getArabicMobile(text, field, format);
}

void TolvinaAppMainPurchases::fitText(platform::TextField& field) { _appCallbacks->fitText(field); }

// The shape is drawn in its own 120 by 50 units and scaled by SCALE_FACTOR, while the position is
// worked out in screen pixels.
void TolvinaAppMainPurchases::buildBackButton() {
  auto button = std::make_shared<platform::Sprite>();
  button->setName("backButton");
  button->graphics().beginFill(BACK_COLOUR);
  button->graphics().drawRoundRect(0, 0, BACK_WIDTH, BACK_HEIGHT, BACK_CORNER, BACK_CORNER);
  button->graphics().endFill();

  auto label = std::make_shared<platform::TextField>();
  label->setEmbedFonts(true);
  // The packaged face is the family's bold one; fonts are found by family, so the weight is asked too.
  label->setDefaultTextFormat(
      platform::TextFormat(BACK_FONT, BACK_LABEL_SIZE, BACK_LABEL_COLOUR, true, platform::TextFormatAlign::RIGHT));
  // Right-aligned text in a box of 110 units ends about 10 units before the button's right edge,
  // on the part that remains visible when the left quarter is off the screen.
  label->setWidth(BACK_WIDTH - 10);
  label->setHeight(BACK_HEIGHT + 5);
  label->setText("Back");
  // Measured after the format and the text are set, because the text height depends on both.
  label->setY(BACK_HEIGHT / 2 - label->textHeight() / 2);
  label->setSelectable(false);
  // The label takes no presses of its own, so they go to the button beneath it.
  label->setMouseEnabled(false);

  // Placed in screen pixels by its size without the label: a quarter beyond the left edge, its
  // bottom a sixth of its height above the bottom of the screen.
  button->setScaleX(SCALE_FACTOR);
  button->setScaleY(SCALE_FACTOR);
  button->setX(-button->width() / 4);
  // At scale 1 the height is 50, so the top lies 60 pixels above the bottom of the screen and 10
  // pixels stay free underneath. Adding the label first would let its 55-unit box enter into these
  // sizes.
  button->setY(_screenHeight - 1.2 * button->height());
  button->setButtonMode(true);
  button->addChild(std::move(label));
  // The top layer owns the button; the member is only a plain pointer for showing, hiding and
  // listening.
  _back_button = _top_layer->addChild(std::move(button));
}

void TolvinaAppMainPurchases::buildFlagBar() {
  auto bar = std::make_shared<FlagsContainer>();
  bar->setName("flagsContainer");
  bar->setX(FLAGS_X);
  bar->setY(FLAGS_Y);
  bar->setScaleX(FLAGS_SCALE);
  bar->setScaleY(FLAGS_SCALE);
  // Only the flags take presses, each as a whole, so that the press's target names the language.
  bar->setMouseEnabled(false);
  // Everything in the bar is switched off first and the flags are switched on again afterwards, so
  // the order of the two loops matters. Parts that are not languages, such as the highlight
  // marker, stay deaf to presses.
  for (const auto& child : bar->children()) {
    auto* clip = dynamic_cast<platform::InteractiveObject*>(child.get());
    if (clip) clip->setMouseEnabled(false);
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(child.get()))
      container->setMouseChildren(false);
  }
  // A language without a flag in the bar is passed over. The flag's name has to equal the
  // language's name, since the press handler stores it as _language.
  for (const std::string& language : Languages::LANGUAGES_LIST)
    if (auto* flag = bar->child<platform::InteractiveObject>(language)) flag->setMouseEnabled(true);
  bar->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &TolvinaAppMainPurchases::onFlagButtonDownHandler);
  _flagsContainer = _appContainer->addChild(std::move(bar));
}

void TolvinaAppMainPurchases::setHeaderFooter(int frame) {
  _appContainer->child<platform::MovieClip>("footer")->gotoAndStop(frame);
  _flagsContainer->gotoAndStop(1);
  _flagsContainer->child<platform::MovieClip>("highlights")->gotoAndStop(1);
  _appContainer->child<platform::MovieClip>("exitButton")->gotoAndStop(1);
}

// Only creates the field and hands it to the logger. The field joins the display tree in
// callContent and stays hidden until the debug button shows it.
void TolvinaAppMainPurchases::initDebugWindow() {
  _debugTxt = std::make_shared<platform::TextField>();
  _debugTxt->setName("debugTxt");
  platform::TextFormat format;
  format.size = LOG_FONT_SIZE;
  _debugTxt->setDefaultTextFormat(format);
  _debugTxt->setBorder(true);
  _debugTxt->setBackground(true);
  _debugTxt->setBackgroundColor(0xFFFFFF);
  _debugTxt->setWordWrap(true);
  _debugTxt->setMultiline(true);
  _debugTxt->setWidth(LOG_WIDTH);
  _debugTxt->setHeight(_screenHeight - 2);
  _debugTxt->setVisible(false);
  LoggerGlobal::setLogTextfield(_debugTxt);
  LoggerGlobal::traceLog("DEBUG INFO", "");
}

void TolvinaAppMainPurchases::onAddedToStageHandler(platform::Event&) {
  // Listens once only: being put on the stage again must not throw the user back to the language
  // page.
  removeEventListener(platform::Event::ADDED_TO_STAGE, this, &TolvinaAppMainPurchases::onAddedToStageHandler);
  callContent(Content::LANGUAGE_PAGE);
  _back_button->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &TolvinaAppMainPurchases::onBackButtonHandler);
  if (GameSettings::CATCH_SCREEN) _catchScreen = addChild(std::make_shared<AppScreenshot>(false, this));
}

void TolvinaAppMainPurchases::onDebugButtonHandler(platform::MouseEvent&) {
  if (_debugTxt) _debugTxt->setVisible(!_debugTxt->visible());
}

void TolvinaAppMainPurchases::closeApplication(platform::MouseEvent&) { platform::Host::exitApplication(); }

// The one place where pages change. The page objects survive removeChildren because shared
// pointers hold them. Asking for the page already shown is allowed and redraws it, which is how a
// flag press brings up the new language.
void TolvinaAppMainPurchases::callContent(const std::string& page) {
  _launcher->pageSwitched();
  LoggerGlobal::traceLog("callContent: " + pageName(_prev_content) + " --> " + page);
  _gameContainer->removeChildren();
  if (page == Content::LANGUAGE_PAGE) {
    _flagsContainer->setVisible(false);
    _back_button->setVisible(false);
    displayEnterPage();
  } else if (page == Content::TOPIC_PAGE) {
    _flagsContainer->setVisible(true);
    // _current_content still names the page being left here. The bar slides in only when coming
    // from the language page, where it was hidden; on the way back from the activities it is
    // already in place and stays still.
    if (_current_content == Content::LANGUAGE_PAGE) {
      _flagsContainer->setX(FLAGS_SLIDE_FROM);
      Tween::to(*_flagsContainer, FLAGS_SLIDE_SECONDS, {{"x", FLAGS_REST_X}}, {.delay = FLAGS_SLIDE_DELAY});
    }
    _back_button->setVisible(true);
    // The icon belongs to a chosen topic, and on this page the choice is open again. It does not
    // exist before the first selection.
    if (_topic_icon_mc) _topic_icon_mc->setVisible(false);
    displayTopicPage();
  } else if (page == Content::ACTIVITY_PAGE) {
    displayActivityPage();
  } else if (page == Content::DISPLAY_GAME) {
    // Nothing is placed when the launcher holds no activity.
    if (const auto& game = _launcher->game()) ActivityLauncher::placeInPageArea(*game, *_gameContainer);
  }
  // What the activity held is freed once it has left the page area: its pages go back to the
  // system, so that playing one activity after another does not grow the application.
  if (_current_content == Content::DISPLAY_GAME && page != Content::DISPLAY_GAME)
    platform::Runtime::instance().post(scope(), [] { platform::Memory::returnFreed(); });
  // Must come after all the comparisons above, which need the old value. The argument may be
  // _current_content itself, as after a flag press, so that member has to stay unchanged until
  // page has been read for the last time.
  _prev_content = _current_content;
  _current_content = page;
  if (IS_TESTER) {
    if (!_debugTxt) initDebugWindow();
    addChild(_debugTxt.get());
  }
}

// Each step goes to a fixed parent page and not to _prev_content, which could equally be the same
// page after a flag press. On the language page nothing matches and the press has no effect.
void TolvinaAppMainPurchases::onBackButtonHandler(platform::MouseEvent&) {
  LoggerGlobal::traceLog("onBackButtonHandler --> _current_content: " + _current_content);
  if (_current_content == Content::TOPIC_PAGE) {
    callContent(Content::LANGUAGE_PAGE);
  } else if (_current_content == Content::ACTIVITY_PAGE) {
    callContent(Content::TOPIC_PAGE);
  } else if (_current_content == Content::DISPLAY_GAME) {
    callContent(Content::ACTIVITY_PAGE);
  }
}

void TolvinaAppMainPurchases::onFlagButtonDownHandler(platform::MouseEvent& event) {
  const std::string name = targetName(event);
  LoggerGlobal::traceLog("onFlagButtonDownHandler --> target: " + name);
  // "chinese" is only a heading for two forms, so _language keeps its old value until one of them
  // is picked.
  if (name == Languages::CHINESE) {
    displayChineseSpecialMenu();
    return;
  }
  moveHighlightTo(name);
  // Set before anything is dropped or loaded, because the atlas names and the launcher's language
  // callback read this member.
  _language = name;
  dropActivityAtlas();
  // A running activity starts again, with the same topic, in the new language.
  if (_current_content == Content::DISPLAY_GAME)
    _launcher->loadGame(_current_game_name);
  else
    callContent(_current_content);
  // The topic menu follows the language in the background, hidden until it is ready.
  if (_current_content != Content::TOPIC_PAGE) updateTopicPage();
}

// Only the horizontal position follows the flag. For a name without a flag the marker stays where
// it was.
void TolvinaAppMainPurchases::moveHighlightTo(const std::string& flagName) {
  auto* flag = _flagsContainer->child(flagName);
  if (!flag) return;
  _flagsContainer->child("highlights")->setX(flag->x());
}

// The null pointer makes displayActivityPage load again, this time for the new language. The flag
// has to fall together with it; otherwise the page could be drawn from an atlas that is still
// loading.
void TolvinaAppMainPurchases::dropActivityAtlas() {
  if (_activity_menu_ss) _activity_menu_ss->dispose();
  _activity_menu_ss.reset();
  _activityAtlasArrived = false;
}

void TolvinaAppMainPurchases::displayEnterPage() {
  LoggerGlobal::traceLog("displayEnterPage");
  if (!_enter_page) {
    _enter_page = std::make_shared<platform::Sprite>();
    _enter_page->setName("enterPage");
  }
  // The page goes into the page area even while it is empty, so a later arrival of the atlas fills
  // it in view.
  _gameContainer->addChild(_enter_page.get());
  // Otherwise the atlas's arrival draws the page.
  if (_enterPageAtlasArrived) onEnterPageSpritesheetReadyHandler();
}

void TolvinaAppMainPurchases::onEnterPageAtlasComplete(platform::Event&) {
  // Recorded even if the page does not exist yet: displayEnterPage then finds the flag set and
  // draws at once.
  _enterPageAtlasArrived = true;
  if (_enter_page) onEnterPageSpritesheetReadyHandler();
}

// Builds all buttons anew at each showing, which also brings the languages back after the two
// Chinese forms have taken their place on the same sprite.
void TolvinaAppMainPurchases::onEnterPageSpritesheetReadyHandler() {
  LoggerGlobal::traceLog("onEnterPageSpritesheetReadyHandler ...");
  _enter_page->removeChildren();
  int i = 0;
  for (const std::string& language : Languages::LANGUAGES_LIST) {
    addLanguageButton(language, LANGUAGE_SCALE);
    auto* button = _enter_page->getChildByName(language);
    // A language without a picture gets no button and does not advance i, so the grid closes up
    // without a hole.
    if (!button) continue;
    // Rows of four without gaps, centred on the page.
    const double w = button->width(), h = button->height();
    // Four columns reach from two widths left of the centre to two widths right of it. The sixth
    // button has i = 5: column 5 % 4 = 1 and row 5 / 4 = 1, so x is the centre minus one width and
    // y is one height.
    button->setX(PAGE_CENTRE - 2 * w + (i % LANGUAGE_COLUMNS) * w);
    button->setY(std::floor(i / LANGUAGE_COLUMNS) * h);
    ++i;
  }
  fadeIn(*_enter_page);
  platform::FrameTiming::mark("language page");
}

// Adds the button without a position; the caller finds it by name and places it. If the atlas has
// no such picture, nothing is added, so the caller has to check the lookup.
void TolvinaAppMainPurchases::addLanguageButton(const std::string& name, double scale) {
  auto image = _enter_page_ss->getSprite(name);
  if (!image) return;
  image->setScaleX(scale);
  image->setScaleY(scale);
  auto button = std::make_shared<platform::Sprite>();
  button->setName(name);
  // With the picture kept out of mouse events, the press's target is the button, whose name is the
  // language.
  button->setMouseChildren(false);
  button->setButtonMode(true);
  button->addChild(std::move(image));
  button->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &TolvinaAppMainPurchases::onLanguageButtonHandler);
  _enter_page->addChild(std::move(button));
}

void TolvinaAppMainPurchases::fadeIn(platform::DisplayObject& page) {
  // The alpha is touched only when a tween follows to bring it back; otherwise the page would stay
  // invisible.
  if (!GameSettings::IS_TWEENING) return;
  page.setAlpha(0);
  Tween::to(page, FADE_SECONDS, {{"alpha", 1.0}});
}

void TolvinaAppMainPurchases::displayChineseSpecialMenu() {
  // Has to come first: showing the language page may fill it with all the languages, which
  // showChineseChoice then replaces with the two forms.
  callContent(Content::LANGUAGE_PAGE);
  showChineseChoice();
}

// Changes what the language page shows without a page switch, so Back and the page history still
// treat it as the language page.
void TolvinaAppMainPurchases::showChineseChoice() {
  _enter_page->removeChildren();
  int i = 0;
  // The first form starts one width left of the centre and ends on it; the second has i = 1 and
  // starts exactly there.
  for (const std::string& form : {CHINESE_HANZI, CHINESE_PINYIN}) {
    addLanguageButton(form, CHINESE_SCALE);
    auto* button = _enter_page->getChildByName(form);
    if (!button) continue;
    // The two side by side, centred on the page.
    button->setX(PAGE_CENTRE - button->width() + i * button->width());
    button->setY(CHINESE_Y);
    ++i;
  }
  fadeIn(*_enter_page);
  moveHighlightTo(Languages::CHINESE);
}

// Serves the language buttons and the two Chinese forms alike. "chinese" leads to the second
// choice; any other name becomes the language and opens the topics.
void TolvinaAppMainPurchases::onLanguageButtonHandler(platform::MouseEvent& event) {
  const std::string name = targetName(event);
  LoggerGlobal::traceLog("onLanguageButtonHandler: " + name);
  if (name == Languages::CHINESE) {
    showChineseChoice();
    return;
  }
  // The two ways of writing Chinese have no flag: the marker stays under "chinese".
  moveHighlightTo(name);
  _language = name;
  dropActivityAtlas();
  callContent(Content::TOPIC_PAGE);
}

void TolvinaAppMainPurchases::displayTopicPage() {
  LoggerGlobal::traceLog("displayTopicPage");
  // Goes first because it creates _topic_page on the first call. It also reloads the menu at each
  // showing, in the language of the moment.
  updateTopicPage();
  _gameContainer->addChild(_topic_page.get());
}

void TolvinaAppMainPurchases::updateTopicPage() {
  LoggerGlobal::traceLog("updateTopicPage");
  if (!_topic_page) {
    _topic_page = std::make_shared<platform::Sprite>();
    _topic_page->setName("topicPage");
    _topic_menu_handler->setName("topicMenu");
    _topic_menu_handler->setX(TOPIC_MENU_X);
    _topic_menu_handler->setY(TOPIC_MENU_Y);
    _topic_page->addChild(_topic_menu_handler.get());
  }
  _topic_menu_handler->addEventListener(TopicMenuHandler::READY_EVENT, this,
                                        &TolvinaAppMainPurchases::onTopicMenuReadyHandler);
  // Hidden before the load starts, so the pictures of the previous language are not seen or
  // pressed in the meantime.
  _topic_menu_handler->setVisible(false);
  _topic_menu_handler->loadAssetsForLanguage(_language);
}

void TolvinaAppMainPurchases::onTopicMenuReadyHandler(platform::Event&) {
  // Each load adds this listener anew, so it is taken off once it has been served. The menu starts
  // to accept presses only after this handler returns.
  _topic_menu_handler->removeEventListener(TopicMenuHandler::READY_EVENT, this,
                                           &TolvinaAppMainPurchases::onTopicMenuReadyHandler);
  _topic_menu_handler->setVisible(true);
  _topic_menu_handler->addEventListener(TopicMenuHandler::TOPIC_SELECTED_EVENT, this,
                                        &TolvinaAppMainPurchases::onTopicSelectedHandler);
}

void TolvinaAppMainPurchases::onTopicSelectedHandler(TolvinaEvent& event) {
  LoggerGlobal::traceLog("onTopicSelectedHandler: " + event.data);
  // Stored first: the icon's frame is chosen by it, and the launcher reads it through its topic
  // callback.
  _topic = event.data;
  updateTopicIcon();
  callContent(Content::ACTIVITY_PAGE);
}

void TolvinaAppMainPurchases::updateTopicIcon() {
  LoggerGlobal::traceLog("updateTopicIcon");
  if (!_topic_icon_mc) {
    auto icon = std::make_shared<IconsNoBack>();
    icon->setName("topicIcon");
    icon->setScaleX(ICON_SCALE);
    icon->setScaleY(ICON_SCALE);
    // Icon and flag bar share the same parent, so the bar's y and height can be used directly: the
    // icon's top lies 15 units above the bar's lower edge.
    icon->setY(_flagsContainer->y() + _flagsContainer->height() - ICON_RISE);
    _topic_icon_mc = _appContainer->addChild(std::move(icon));
  }
  _topic_icon_mc->setVisible(true);
  // The frame is found by the topic's name, so the clip needs a frame label for each topic.
  _topic_icon_mc->gotoAndStop(_topic);
  if (GameSettings::IS_TWEENING) {
    _topic_icon_mc->setX(ICON_FROM);
    Tween::to(*_topic_icon_mc, ICON_SECONDS, {{"x", ICON_X}});
  } else {
    _topic_icon_mc->setX(ICON_X);
  }
}

void TolvinaAppMainPurchases::displayActivityPage() {
  LoggerGlobal::traceLog("displayActivityPage");
  if (!_activity_page) {
    _activity_page = std::make_shared<platform::Sprite>();
    _activity_page->setName("activityPage");
    // Only the buttons take presses, and one listener hears them all.
    _activity_page->setMouseEnabled(false);
    _activity_page->addEventListener(platform::MouseEvent::MOUSE_DOWN, this,
                                     &TolvinaAppMainPurchases::onActivityPageMouseHandler);
  }
  // Clears the old buttons at once, so none in the former language remain while the next atlas is
  // loading.
  _activity_page->removeChildren();
  _gameContainer->addChild(_activity_page.get());
  // Three cases: without an atlas a load starts, with a finished one the buttons are drawn now,
  // and with one still loading nothing more happens, as its arrival draws them.
  if (!_activity_menu_ss) {
    _activity_menu_ss = std::make_unique<SpritesheetHandler>();
    _activity_menu_ss->scope().tieTo(&scope());
    _activity_menu_ss->addEventListener(platform::Event::COMPLETE, this,
                                        &TolvinaAppMainPurchases::onActivityAtlasComplete);
    const std::string folder = ATLAS_FOLDER;
    // The picture differs by language but the description file is shared, so every language's
    // picture must have the same layout.
    _activity_menu_ss->loadSpritesheet(folder + "tol_act_" + _language + ".png",
                                       folder + "activities_spritesheet.xml");
  } else if (_activityAtlasArrived) {
    onActivitySpritesheetReadyHandler();
  }
}

void TolvinaAppMainPurchases::onActivityAtlasComplete(platform::Event&) {
  // Only the atlas held now can complete: a dropped one is gone with its loads.
  _activityAtlasArrived = true;
  // The user may have left the page by now. The buttons then go onto a page outside the page area,
  // and the next showing builds them again.
  onActivitySpritesheetReadyHandler();
}

void TolvinaAppMainPurchases::onActivitySpritesheetReadyHandler() {
  LoggerGlobal::traceLog("onActivitySpritesheetReadyHandler ...");
  // The two lists are read with the same index, so they must have equal length and order: the
  // short name finds the picture, and the class name becomes the button's name and later the
  // argument of loadGame.
  const auto shortNames = GamesDataList::getGameShortNames();
  const auto classNames = GamesDataList::getGameFileNames();
  const bool hanzi = _language == CHINESE_HANZI;
  double shift = 0;
  if (hanzi) {
    // Half a button to the right, so that the two columns stay centred.
    if (auto first = _activity_menu_ss->getSprite(shortNames.front())) shift = ACTIVITY_SCALE * first->width() / 2;
  }
  _activity_page->removeChildren();
  int n = 0;
  for (std::size_t i = 0; i < shortNames.size(); ++i) {
    // Skipped activities, and those without a picture below, do not advance n, so the following
    // buttons move up into their place.
    if (hanzi && leftOutForHanzi(shortNames[i])) continue;
    auto image = _activity_menu_ss->getSprite(shortNames[i]);
    if (!image) continue;
    image->setScaleX(ACTIVITY_SCALE);
    image->setScaleY(ACTIVITY_SCALE);
    auto button = std::make_shared<platform::Sprite>();
    button->setName(classNames[i]);
    button->setMouseChildren(false);
    button->setButtonMode(true);
    button->addChild(std::move(image));
    // Columns of six, filled from the top, one after another.
    const double w = button->width(), h = button->height();
    // The factor 1.5 centres three columns. For n = 7 the column is 7 / 6 = 1 and the row 7 % 6 =
    // 1: x is half a pitch left of the centre, and y is 50 plus one button height and the gap of
    // 10.
    button->setX(shift + PAGE_CENTRE - (1.5 - std::floor(n / ACTIVITY_ROWS)) * (w + ACTIVITY_GAP));
    button->setY(ACTIVITY_TOP + (h + ACTIVITY_GAP) * (n % ACTIVITY_ROWS));
    _activity_page->addChild(std::move(button));
    ++n;
  }
  fadeIn(*_activity_page);
}

void TolvinaAppMainPurchases::onActivityPageMouseHandler(platform::MouseEvent& event) {
  const std::string name = targetName(event);
  LoggerGlobal::traceLog("onActivityPageMouseHandler: " + name);
  LoggerGlobal::traceLog(name);
  // Kept so that a later flag press can start the same activity again in another language. The
  // switch of page is not made here; it comes back through the launcher's showGame callback.
  _current_game_name = name;
  _launcher->loadGame(name);
}
