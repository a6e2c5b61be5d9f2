/*
 * Carries an activity through its life: it settles topic, language and mute state, loads the
 * assets behind a "Loading" pop-up, then builds the top bar and lets the subclass build its board
 * in initGame. One pop-up serves loading, instructions, vocabulary and results; closing it
 * unfreezes the game and, when the game-over flag is set, calls startGame. The top bar's presses
 * open that pop-up or switch sound and full screen. Leaving the stage disposes the activity, which
 * releases its listeners, tween, timers and sounds.
 */
#include "activity/CorvessaActivity.h"

#include <algorithm>
#include <cmath>

#include "activity/AppCaller.h"
#include "activity/CorvessaAssetsLoader.h"
#include "activity/CorvessaCommonAssets.h"
#include "activity/CorvessaPopupCreator.h"
#include "activity/CorvessaTopBar.h"
#include "activity/FishAnimationHandler.h"
#include "activity/GlobalSettings.h"
#include "activity/Logger.h"
#include "activity/Random.h"
#include "activity/SoundsManager.h"
#include "activity/TextUtils.h"
#include "platform/core/Memory.h"
#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/anim/AnimatedSprite.h"
#include "platform/display/Stage.h"
#include "platform/host/ExternalInterface.h"
#include "platform/host/Host.h"
#include "platform/host/LaunchParameters.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/store/LocalStore.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tween.h"

namespace {

constexpr const char* EXIT_EVENT = "exit";
constexpr const char* CULTURE = "culture";

// The pop-up on the activity's stage.
constexpr double POPUP_X = CorvessaActivity::_STAGE_WIDTH / 2;
constexpr double POPUP_Y = CorvessaActivity::_STAGE_HEIGHT / 2 + 20;
constexpr double POPUP_WIDTH = 600, POPUP_START_HEIGHT = 600, POPUP_CORNER = 35, POPUP_BORDER = 12,
                 POPUP_TITLE_BAND = 70;
constexpr double POPUP_TITLE_SIZE = 31, POPUP_BODY_SIZE = 24, POPUP_LABEL_SIZE = 23;
constexpr double EXIT_LABEL_WIDTH = 350, EXIT_LABEL_HEIGHT = 50;
constexpr double OPENING_SECONDS = 0.15, OPENING_SCALE = 0.7, OPENING_ALPHA = 0.9;
constexpr std::uint32_t WHITE = 0xFFFFFF, BLACK = 0x000000;

// The background fish: rings of candidate places around a point a little above the middle.
constexpr double FISH_CENTRE_X = 725, FISH_CENTRE_Y = 430;
// At most 4 x 6 = 24 fish; places that fall outside the stage stay empty.
constexpr int FISH_RINGS = 4, FISH_PER_RING = 6;
constexpr double FISH_INNER_RADIUS = 150;
constexpr double FISH_MIN_SCALE = 0.3, FISH_SCALE_RANGE = 0.7;
constexpr double FISH_MARGIN = 114;

constexpr double TOP_BAR_CENTRE = CorvessaActivity::_STAGE_WIDTH / 2;
constexpr std::uint32_t FULL_SCREEN_TOP = 0x26518D, FULL_SCREEN_BOTTOM = 0xA2DDF7;

// In the order of the pop-up kinds, which setPopupAspect uses as index here and in _popup_colors;
// a new kind needs an entry at the same place in both.
const char* const POPUP_ICONS[] = {"fish_instructions", "fish_vocab", "fish_bad", "fish_notbad", "fish_welldone"};

constexpr const char* ARABIC = "arabic";
constexpr std::string_view CHINESE = "chinese";

// The standard formats of the top bar and the pop-up.
constexpr double BAR_TITLE_SIZE = 30, BAR_TITLE_SPACING = 1.2, BAR_LABELS_SIZE = 18, POPUP_BODY_FORMAT_SIZE = 30;

}  // namespace

// Later sources win: the arguments, then the launch parameters when there is no host application,
// then the answer to getVariables. With "pets" as argument, "food" as launch parameter and
// "culture" in the answer, the topic is "culture".
CorvessaActivity::CorvessaActivity(std::optional<std::string> topic, std::optional<std::string> language,
                                   AppCaller* app) {
  if (topic) _topic = *topic;
  if (language) _language = *language;

  if (!app) {
    const platform::LaunchParameters& parameters = platform::LaunchParameters::current();
    if (auto value = parameters.get("topic")) _topic = *value;
    if (auto value = parameters.get("language")) _language = *value;
    if (parameters.has("isapp")) IS_APP_EMBEDDED = true;
  } else {
    // Launch parameters are not read here, so the application's arguments stand unless
    // getVariables answers otherwise.
    _caller_app = app;
    IS_APP_EMBEDDED = true;
    GlobalSettings::get_instance().IS_APP_EMBEDDED = true;
  }

  // Asked last, so its values replace the earlier ones; a field that is absent or empty leaves the
  // earlier value in place.
  platform::ExternalResult answer = platform::ExternalInterface::call("getVariables");
  if (answer.ok) {
    if (auto found = answer.fields.find("topic"); found != answer.fields.end() && !found->second.empty())
      _topic = found->second;
    if (auto found = answer.fields.find("language"); found != answer.fields.end() && !found->second.empty())
      _language = found->second;
  } else {
    platform::Trace::line("no external vars available...");
  }

  _local_data_stored = std::make_unique<platform::LocalStore>(LOCAL_STORE_NAME);
  // Without a stored choice the sound is on. The manager is told at once, before the activity can
  // play anything.
  _isMuted = _local_data_stored->getBool(MUTE_KEY).value_or(false);
  SoundsManager::get_instance().muteAll(_isMuted);

  // Standalone, the whole stage stays visible in the window, whatever its size.
  if (!IS_APP_EMBEDDED) on(platform::Event::ADDED_TO_STAGE, _stageFit, [this](platform::Event&) { fitToStage(); });

  _gameAssetsLoader = std::make_unique<CorvessaAssetsLoader>();
  // Ties the loader's scope to the activity's own; dispose still ends the loader explicitly.
  _gameAssetsLoader->scope().tieTo(&scope());
  addEventListener(platform::Event::REMOVED_FROM_STAGE, this, &CorvessaActivity::onRemovedFromStageHandler);
}

CorvessaActivity::~CorvessaActivity() = default;

// Hook for a new round: closeVocabInstrPopup calls it when the pop-up closes with the game-over
// flag set.
void CorvessaActivity::startGame() { platform::Trace::line("startGame"); }

// Hook for building the board, called once the assets are loaded and the top bar exists, so both
// can be used in it.
void CorvessaActivity::initGame() { platform::Trace::line("WARNING: you should override method initGame()"); }

// Hook called when the top bar opens a pop-up, and with false whenever the pop-up closes, even if
// the game was not frozen before.
void CorvessaActivity::freeze(bool frozen) {
  (void)frozen;
  platform::Trace::line(
      "WARNING: you should override method freeze() for freezing the game activities (like timers, mouse events "
      "etc...)");
}

// Can run before any assets were loaded: pop-up, top bar, mascot and loader are each checked for
// null first.
void CorvessaActivity::dispose() {
  // Ends both the wait for the stage and the window's resize listener, whose callbacks hold a bare
  // pointer to this activity.
  _stageFit.release();
  // Stops the opening tween, whose completion callback refers to the pop-up's sprite.
  _popupOpening.release();
  // An opening cut short keeps its picture: let it go with the activity.
  if (_vocab_instr_popup) _vocab_instr_popup->getPopupSprite()->setCacheAsBitmapMatrix(std::nullopt);
  // The handler was built with a pointer to _kit, so it is disposed before _kit is released.
  if (_fishAnimationHandler) _fishAnimationHandler->dispose();
  _kit.release();
  removeEventListener(platform::MouseEvent::CLICK, this, &CorvessaActivity::onStageFirstClick);
  // The channels belong to the shared sound manager's playback, so sounds started here could
  // outlast the activity if they were not stopped.
  stopOwnSounds();
  if (_gameAssetsLoader)
    _gameAssetsLoader->removeEventListener(platform::Event::COMPLETE, this, &CorvessaActivity::onGameAssetsLoadedHandler);
  if (_vocab_instr_popup)
    _vocab_instr_popup->getPopupSprite()->removeEventListener(EXIT_EVENT, this, &CorvessaActivity::onExitPressed);
  if (_topBar) activateTopBar(false);
  if (_gameAssetsLoader) {
    // After this the loader is null; setVocabText checks for that and then shows an empty list.
    _gameAssetsLoader->dispose();
    _gameAssetsLoader.reset();
  }
}

void CorvessaActivity::loadAssets(const std::optional<std::string>& gameXmlName, const std::string& gameXmlRootKey,
                                  const std::vector<std::string>& gameXmlAttributes,
                                  const platform::TextFormat& barTitleFormat,
                                  const platform::TextFormat& barLabelsFormat,
                                  const platform::TextFormat& popupTitleFormat,
                                  const platform::TextFormat& popupBodyFormat, const std::string& gameTitle) {
  // Kept first because initPopups reads the pop-up formats below, and initTopBar reads the title
  // and bar formats when loading has ended.
  _game_title_string = gameTitle;
  _bar_title_tf = barTitleFormat;
  _bar_labels_tf = barLabelsFormat;
  _popup_title_tf = popupTitleFormat;
  _popup_tf = popupBodyFormat;

  // The culture topic has one picture sheet per language.
  const std::string suffix = _topic == CULTURE ? "_" + _language : "";

  // Added before the fish, which are then inserted at index 0 and so lie behind the board.
  content_layer = addChild(std::make_shared<platform::Sprite>());
  if (_SHOW_LOGGER && Logger::get_instance().getLogText())
    addChild(static_cast<platform::DisplayObject*>(Logger::get_instance().getLogText().get()));
  spreadBackStars();
  // Creates the pop-up that the next calls write to.
  initPopups();

  // The button is off while loading, so the player cannot close the pop-up before there is a
  // board.
  setPopupAspect(POPUP_VOCAB, false);
  // The last true sets the game-over flag. The instructions and vocabulary texts leave that flag
  // alone, so closing the first pop-up after loading calls startGame, unless setPopupText has
  // cleared it by then.
  setPopupText(" Loading ...", "Please wait", "", true, true);
  // Shown full size at once: of the opening animation only the rise in opacity remains.
  showPopUp(true, false);

  // For the topic "culture" in French the suffix is "_french"; for other topics it is empty. The
  // COMPLETE listener is added after this call, so the event has to come later than its return.
  _gameAssetsLoader->loadAssets(_topic, _language, gameXmlName, gameXmlRootKey, gameXmlAttributes, true, suffix);
  _gameAssetsLoader->addEventListener(platform::Event::COMPLETE, this, &CorvessaActivity::onGameAssetsLoadedHandler);
}

void CorvessaActivity::spreadBackStars() {
  auto& assets = CorvessaCommonAssets::get_instance();
  for (int ring = 0; ring < FISH_RINGS; ++ring) {
    // The rings are an eighth of the stage width apart: the first lies 150 plus one eighth from
    // the centre, the last 150 plus half the width.
    const double radius = FISH_INNER_RADIUS + (_STAGE_WIDTH * 0.5 / FISH_RINGS) * (ring + 1);
    for (int j = 0; j < FISH_PER_RING; ++j) {
      // Places are 60 degrees apart, each turned by a random share of 22.5 degrees: place 2 lies
      // between 120 and 142.5. Neighbours on a ring thus stay at least 37.5 degrees apart.
      const double angle = (2 * M_PI / FISH_PER_RING) * j + Random::random() * M_PI / 8;
      const double scale = FISH_MIN_SCALE + Random::random() * FISH_SCALE_RANGE;
      const double x = FISH_CENTRE_X + radius * std::cos(angle);
      const double y = FISH_CENTRE_Y + radius * std::sin(angle);
      // The wider margin at the right and bottom leaves room for the fish, which extends that way
      // from x and y when it is not mirrored. A rejected place is not tried again, so the number
      // of fish varies.
      if (!(y > 0 && y < _STAGE_HEIGHT - FISH_MARGIN && x > 0 && x < _STAGE_WIDTH - FISH_MARGIN)) continue;

      auto fish = assets.getBitmap("fish_back");
      if (!fish) fish = std::make_shared<platform::Bitmap>();
      fish->setSmoothing(true);
      // A negative scale mirrors about the fish's left edge, so a mirrored fish lies left of x.
      fish->setScaleX(Random::random() > 0.5 ? -scale : scale);
      fish->setScaleY(scale);
      fish->setX(x);
      fish->setY(y);
      // Index 0 puts each fish behind everything added so far, earlier fish included.
      addChildAt(std::move(fish), 0);
    }
  }
}

void CorvessaActivity::initPopupIconsAndColors() {
  _popup_icons.clear();
  for (const char* name : POPUP_ICONS) {
    auto icon = CorvessaCommonAssets::get_instance().getBitmap(name);
    if (icon) icon->setSmoothing(true);
    // A missing icon is kept as a null entry, so the icons after it keep their index.
    _popup_icons.push_back(std::move(icon));
  }
  _popup_colors = {INSTRUCTIONS_COLOR, VOCAB_COLOR, BAD_COLOR, NOTBAD_COLOR, WELLDONE_COLOR};
}

void CorvessaActivity::initPopups() {
  initPopupIconsAndColors();

  // Works on a copy: the size, colour and alignment set here must not change the activity's stored
  // format.
  platform::TextFormat titleFormat = TextUtils::cloneTF(_popup_title_tf);
  titleFormat.size = POPUP_TITLE_SIZE;
  titleFormat.color = WHITE;
  titleFormat.align = platform::TextFormatAlign::LEFT;

  platform::TextFormat bodyFormat = TextUtils::cloneTF(_popup_tf);
  bodyFormat.size = POPUP_BODY_SIZE;
  bodyFormat.color = BLACK;
  bodyFormat.align = platform::TextFormatAlign::CENTER;

  _vocab_instr_popup = std::make_unique<CorvessaPopupCreator>();
  // The last argument is false for Arabic and Chinese, whose words are shown in device fonts.
  _vocab_instr_popup->setPopupTextFormat(titleFormat, bodyFormat, !wordsInDeviceFonts());

  platform::TextFormat labelFormat = TextUtils::cloneTF(bodyFormat);
  labelFormat.size = POPUP_LABEL_SIZE;
  labelFormat.align = platform::TextFormatAlign::CENTER;
  labelFormat.leading = 0;
  labelFormat.color = BLACK;

  // Built while the pop-up still has its first width, so the button's art is sized for that.
  _vocab_instr_popup->addBottomButton(EXIT_EVENT, EXIT_LABEL_WIDTH, EXIT_LABEL_HEIGHT, "start", labelFormat);
  _vocab_instr_popup->setPopupSize(POPUP_WIDTH, POPUP_START_HEIGHT, POPUP_CORNER, POPUP_BORDER, POPUP_TITLE_BAND);
  _vocab_instr_popup->setAutoSize(true);
  _vocab_instr_popup->setPosition(POPUP_X, POPUP_Y);
  _vocab_instr_popup->getPopupSprite()->addEventListener(EXIT_EVENT, this, &CorvessaActivity::onExitPressed);
}

void CorvessaActivity::onGameAssetsLoadedHandler(platform::Event&) {
  // A subclass or the shell may drop the activity while it builds its board.
  auto keepAlive = weak_from_this().lock();
  // Removed before initGame runs, since the subclass may drop the activity there and with it the
  // loader.
  _gameAssetsLoader->removeEventListener(platform::Event::COMPLETE, this, &CorvessaActivity::onGameAssetsLoadedHandler);
  initTopBar();
  // The reference stays valid through initGame: _topBar holds the sprite, dispose leaves _topBar
  // in place, and keepAlive holds the activity when it is owned by a shared pointer.
  platform::Sprite& bar = *_topBar->getTopBarSprite();
  // Centred by its measured width, so this has to follow initTopBar, which sets the title and may
  // hide a button.
  bar.setX(TOP_BAR_CENTRE - bar.width() / 2);
  initGame();
  // Added after initGame so that the bar lies above whatever the subclass put on the activity.
  addChild(static_cast<platform::DisplayObject*>(&bar));
  showTextsBordersForTesting(_TEXT_BORDERS_TESTING);
  if (_SHOW_LOGGER && Logger::get_instance().getLogText())
    addChild(static_cast<platform::DisplayObject*>(Logger::get_instance().getLogText().get()));
  platform::Memory::returnFreed();
}

void CorvessaActivity::initTopBar() {
  _topBar = std::make_unique<CorvessaTopBar>(_APLHA_TESTING);
  _topBar->setLabelsTextFormat(_bar_labels_tf);
  _topBar->setTitleTextFormat(_bar_title_tf, _game_title_string);
  if (IS_APP_EMBEDDED) _topBar->hideFullScreenButton();
  // Shows the mute choice that the constructor read from the store.
  _topBar->setMuteButton(_isMuted);
}

void CorvessaActivity::showTextsBordersForTesting(bool on) {
  if (_vocab_instr_popup) _vocab_instr_popup->showTextBorders(on);
  if (_topBar) _topBar->showTextBorders(on);
}

void CorvessaActivity::setPopupAspect(int kind, bool buttonActive) {
  platform::Trace::line("setPopupAspect: " + std::to_string(kind));
  // Any other kind keeps the present colours and icon; the button's state is still set.
  if (kind >= POPUP_INSTRUCTIONS && kind <= POPUP_WELLDONE) {
    _vocab_instr_popup->setPopupColours(WHITE, _popup_colors[kind]);
    _vocab_instr_popup->setTopRightIcon(_popup_icons[kind]);
  }
  _vocab_instr_popup->activateBottomButton(buttonActive, buttonActive);
}

void CorvessaActivity::setPopupText(const std::string& title, const std::string& body, const std::string& buttonLabel,
                                    bool show, bool gameOver, bool animate) {
  _vocab_instr_popup->setTitleText(title);
  _vocab_instr_popup->setBodyText(body);
  _vocab_instr_popup->setBottomButtonLabelText(buttonLabel);
  if (show) showPopUp(true, animate);
  // Set on each call, shown or not: a call for a mere message in mid-game must pass false, or
  // closing the pop-up starts a new round.
  _is_game_over = gameOver;
}

// Leaves the game-over flag as it is, so instructions opened in mid-game return to the same round.
void CorvessaActivity::setInstructionsText(const std::string& buttonLabel) {
  _vocab_instr_popup->setTitleText("   Instructions");
  _vocab_instr_popup->setBottomButtonLabelText(buttonLabel);
  _vocab_instr_popup->setBodyText(_game_instructions);
}

void CorvessaActivity::setVocabText(const std::string& buttonLabel) {
  _vocab_instr_popup->setTitleText(" Vocab");
  _vocab_instr_popup->setBottomButtonLabelText(buttonLabel);
  std::string body;
  if (_gameAssetsLoader) {
    for (int i = 0; i < _gameAssetsLoader->getVocabDataLenght(); ++i) {
      // Entries without a key are left out of the list.
      if (_gameAssetsLoader->getVocabData(i, "key").empty()) continue;
      const std::string translation = _gameAssetsLoader->getVocabData(i, "translation");
      // For a French entry "chien" with translation "dog" the line reads "chien - dog"; in English
      // it is just "dog".
      if (_language == "english")
        body += translation + " \n";
      else
        body += _gameAssetsLoader->getVocabData(i, "value") + " - " + translation + " \n";
    }
  }
  _vocab_instr_popup->setBodyText(body);
  // Follows setBodyText because the text to shape is read back from the field.
  if (IS_APP_EMBEDDED && _language == "arabic") {
    platform::TextField& field = _vocab_instr_popup->getBodyText();
    field.setHtmlText(getArabicMobile(field.text(), field, field.defaultTextFormat()));
  }
}

void CorvessaActivity::showPopUp(bool show, bool animate) {
  platform::Sprite& popup = *_vocab_instr_popup->getPopupSprite();
  // A picture left by an interrupted opening would keep showing the old content at the old size.
  popup.setCacheAsBitmapMatrix(std::nullopt);
  if (!show) {
    if (popup.parent() == this) removeChild(&popup);
    return;
  }
  // Back to full size before measuring: the height includes the scale, so a pop-up shrunk earlier
  // would otherwise seem to fit.
  popup.setScaleX(1);
  popup.setScaleY(1);
  const double height = popup.height();
  // Shrinks but does not enlarge: a pop-up 1.25 times as high as the stage gets 0.8, a lower one
  // stays at 1.
  const double fitted = height > _STAGE_HEIGHT ? _STAGE_HEIGHT / height : 1;
  if (animate) {
    popup.setAlpha(OPENING_ALPHA);
    popup.setScaleX(OPENING_SCALE);
    popup.setScaleY(OPENING_SCALE);
    // While it grows, the pop-up is shown from one picture made at its final size on the screen:
    // its texts are not laid out again at every scale it passes through.
    const platform::Matrix screen = concatenatedMatrix();
    popup.setCacheAsBitmapMatrix(
        platform::Matrix(fitted, 0, 0, fitted, 0, 0).then(platform::Matrix(screen.a, screen.b, screen.c, screen.d, 0, 0)));
    platform::TweenOptions options;
    // Lets dispose cancel the tween by releasing _popupOpening. This matters because the callback
    // below holds a reference to the pop-up.
    options.owner = &_popupOpening;
    options.onComplete = [&popup] { popup.setCacheAsBitmapMatrix(std::nullopt); };
    platform::Tween::to(popup, OPENING_SECONDS, {{"scaleX", fitted}, {"scaleY", fitted}, {"alpha", 1.0}}, options);
  } else {
    popup.setScaleX(fitted);
    popup.setScaleY(fitted);
  }
  // Added last, so the pop-up lies above the board and the top bar.
  addChild(static_cast<platform::DisplayObject*>(&popup));
  _vocab_instr_popup->setPosition(POPUP_X, POPUP_Y);
}

void CorvessaActivity::onExitPressed(platform::Event&) { closeVocabInstrPopup(); }

void CorvessaActivity::closeVocabInstrPopup() {
  // The hooks called below may drop the activity, while its members are still needed after freeze
  // returns.
  auto keepAlive = weak_from_this().lock();
  freeze(false);
  platform::Sprite& popup = *_vocab_instr_popup->getPopupSprite();
  // The subclass's freeze may already have taken the pop-up away, so its parent is checked.
  if (popup.parent() == this) removeChild(&popup);
  if (_is_game_over) {
    // Cleared before startGame, so that a pop-up which startGame itself shows with the flag set
    // keeps it.
    _is_game_over = false;
    startGame();
  }
}

void CorvessaActivity::activateTopBar(bool on) {
  // The bar exists only once the assets are loaded, so switching it on earlier has no effect;
  // initGame is the first hook where it works.
  if (!_topBar) return;
  platform::Sprite& bar = *_topBar->getTopBarSprite();
  if (on)
    bar.addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &CorvessaActivity::onTopBarMouseEventHandler);
  else
    bar.removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &CorvessaActivity::onTopBarMouseEventHandler);
}

// Null until the assets are loaded. The bar keeps ownership of the sprite.
platform::Sprite* CorvessaActivity::getTopBarSprite() const { return _topBar ? _topBar->getTopBarSprite().get() : nullptr; }

void CorvessaActivity::onTopBarMouseEventHandler(platform::MouseEvent& event) {
  auto keepAlive = weak_from_this().lock();
  // One listener on the bar serves all its buttons: the pressed child's name picks the action, and
  // other names do nothing beyond the log line.
  auto* pressed = dynamic_cast<platform::DisplayObject*>(event.target());
  const std::string name = pressed ? pressed->name() : "";
  Logger::get_instance().traceLog("top bar element clicked: " + name, true);
  // The game-over flag is not touched here, so closing the list in mid-round resumes that round.
  if (name == "vocab") {
    setPopupAspect(POPUP_VOCAB);
    setVocabText();
    showPopUp();
    freeze();
  } else if (name == "instructions") {
    showInstructions();
    freeze();
  } else if (name == "mute") {
    toggleMute();
  } else if (name == "fullscreen") {
    toggleFullScreen();
  }
}

void CorvessaActivity::toggleMute() {
  // The button is given the new state, since _isMuted flips on the next line.
  _topBar->setMuteButton(!_isMuted);
  _isMuted = !_isMuted;
  SoundsManager::get_instance().muteAll(_isMuted);
  _local_data_stored->setBool(MUTE_KEY, _isMuted);
  // The choice holds for this run even when it cannot be kept for the next one.
  if (!_local_data_stored->flush())
    platform::Trace::line(std::string("the mute choice could not be saved in ") + LOCAL_STORE_NAME);
}

void CorvessaActivity::toggleFullScreen() {
  _isFullScreen = !_isFullScreen;
  if (_isFullScreen) {
    // Measured before the rectangle is drawn, since the drawing would count towards the activity's
    // own size.
    const double w = width(), h = height();
    platform::Matrix box;
    box.createGradientBox(w, h, M_PI / 2, 0, 0);
    graphics().beginGradientFill(platform::GradientType::LINEAR, {FULL_SCREEN_TOP, FULL_SCREEN_BOTTOM}, {1, 1},
                                 {0, 255}, box);
    // Reaches one full width and height beyond the activity on every side: at 100 x 50 it runs
    // from (-100, -50) to (200, 100), which fills the bars around the stage.
    graphics().drawRect(-w, -h, 3 * w, 3 * h);
    graphics().endFill();
    platform::Host::setFullScreen(true);
  } else {
    // Clears everything on the activity's own graphics, so a subclass's drawing belongs on a child
    // such as content_layer.
    graphics().clear();
    platform::Host::setFullScreen(false);
  }
}

// The caller is null in a standalone activity and is passed on as it is.
std::string CorvessaActivity::getArabicMobile(const std::string& text, platform::TextField& field,
                                              const platform::TextFormat& format) {
  return TextUtils::getArabicMobile(text, field, format, _caller_app);
}

void CorvessaActivity::fitToStage() {
  platform::Stage* window = stage();
  if (!window) return;
  // Whole stage visible, aligned to the bottom edge, centred across.
  const double scale = std::min(window->stageWidth() / _STAGE_WIDTH, window->stageHeight() / _STAGE_HEIGHT);
  setScaleX(scale);
  setScaleY(scale);
  setX((window->stageWidth() - _STAGE_WIDTH * scale) / 2);
  setY(window->stageHeight() - _STAGE_HEIGHT * scale);
  // Registered here because the stage is known only once the activity is on it; releasing
  // _stageFit in dispose ends it.
  window->addEventListener(platform::Event::RESIZE, _stageFit, this, [this](platform::Event&) { fitToStage(); });
}

// Leaving the stage is final: dispose drops the loader, so putting the activity back does not make
// it usable again.
void CorvessaActivity::onRemovedFromStageHandler(platform::Event&) {
  removeEventListener(platform::Event::REMOVED_FROM_STAGE, this, &CorvessaActivity::onRemovedFromStageHandler);
  dispose();
}

// Matches by prefix and by case: "chinese_simplified" counts, "Chinese" does not.
bool CorvessaActivity::isChinese(const std::string& language) { return language.starts_with(CHINESE); }

bool CorvessaActivity::wordsInDeviceFonts(const std::string& language) {
  return language == ARABIC || isChinese(language);
}

// Standalone, Arabic text goes to its field unchanged.
bool CorvessaActivity::shapesArabic() const { return IS_APP_EMBEDDED && _language == ARABIC; }

// Works on the text already in the field, so it must be called again after each setText.
void CorvessaActivity::shapeArabic(platform::TextField& field) {
  if (shapesArabic()) field.setHtmlText(getArabicMobile(field.text(), field, field.defaultTextFormat()));
}

// The shaping returns HTML; a scratch field with the same format turns it back into plain text,
// for callers that cannot set HTML.
std::string CorvessaActivity::shapeArabicText(const std::string& text, platform::TextField& field) {
  if (!shapesArabic()) return text;
  platform::TextField scratch;
  scratch.setDefaultTextFormat(field.defaultTextFormat());
  scratch.setHtmlText(getArabicMobile(text, field, field.defaultTextFormat()));
  return scratch.text();
}

platform::TextFormat CorvessaActivity::barTitleFormat() {
  // Takes font, colour and alignment from the labels' format, so a change there also changes the
  // title.
  platform::TextFormat format = barLabelsFormat();
  format.size = BAR_TITLE_SIZE;
  format.letterSpacing = BAR_TITLE_SPACING;
  return format;
}

platform::TextFormat CorvessaActivity::barLabelsFormat() {
  platform::TextFormat format(KOMICA_FONT, BAR_LABELS_SIZE, WHITE);
  format.align = platform::TextFormatAlign::CENTER;
  return format;
}

platform::TextFormat CorvessaActivity::popupBodyFormat(const std::string& font) {
  return platform::TextFormat(font, POPUP_BODY_FORMAT_SIZE);
}

void CorvessaActivity::loadAssets(const std::optional<std::string>& gameXmlName, const std::string& gameXmlRootKey,
                                  const std::vector<std::string>& gameXmlAttributes,
                                  const std::string& popupBodyFont, const std::string& gameTitle) {
  const platform::TextFormat labels = barLabelsFormat();
  // The labels' format also serves as the pop-up's title format; initPopups then replaces its
  // size, colour and alignment, so 18 and centred become 31 and left.
  loadAssets(gameXmlName, gameXmlRootKey, gameXmlAttributes, barTitleFormat(), labels, labels,
             popupBodyFormat(popupBodyFont), gameTitle);
}

platform::AnimatedSprite* CorvessaActivity::initFishMascot() {
  // A second call returns the same fish, without another set of timers.
  if (_fishAnimationHandler) return _fishMascot;
  _fishAnimationHandler = std::make_unique<FishAnimationHandler>(&_kit);
  // The sheet is loaded before the sprite is asked for, and the timers are set up before the bored
  // timer is started.
  _fishAnimationHandler->loadFishSpritesheet();
  auto fish = _fishAnimationHandler->getFishSprite();
  _fishAnimationHandler->initiateTimers();
  _fishAnimationHandler->activateBoredTimer();
  // The activity's child list now owns the fish; _fishMascot is a plain pointer to it.
  _fishMascot = addChild(std::move(fish));
  return _fishMascot;
}

platform::Sound& CorvessaActivity::packagedSound(std::shared_ptr<platform::Sound>& sound, const char* path) {
  // Loaded on first use and kept in the caller's slot, so the path counts only while that slot is
  // empty.
  if (!sound) sound = platform::Sound::fromPackage(path);
  return *sound;
}

// Returns null when the manager starts no sound, so callers must check the channel before using
// it.
std::shared_ptr<platform::SoundChannel> CorvessaActivity::playSound(platform::Sound& sound, double volume) {
  auto channel = SoundsManager::get_instance().playSound(sound, volume);
  if (!channel) return nullptr;
  // Finished channels are dropped at each new sound, so the list does not grow over a long game.
  // The pointers are weak and do not keep a channel alive.
  std::erase_if(_ownChannels, [](const std::weak_ptr<platform::SoundChannel>& played) {
    auto alive = played.lock();
    return !alive || !alive->playing();
  });
  _ownChannels.push_back(channel);
  return channel;
}

std::shared_ptr<platform::SoundChannel> CorvessaActivity::playCorrectSound(double volume) {
  return playSound(packagedSound(_correct_sound, CORRECT_SOUND), volume);
}

std::shared_ptr<platform::SoundChannel> CorvessaActivity::playWrongSound(double volume) {
  return playSound(packagedSound(_wrong_sound, WRONG_SOUND), volume);
}

std::shared_ptr<platform::SoundChannel> CorvessaActivity::playResultSound(bool right, double volume) {
  auto channel = right ? playCorrectSound(volume) : playWrongSound(volume);
  // The fish reacts even when no sound started, for example because the channel is null.
  if (_fishAnimationHandler) {
    if (right)
      _fishAnimationHandler->playRight();
    else
      _fishAnimationHandler->playWrong();
  }
  return channel;
}

void CorvessaActivity::initFirstClickSound(bool stopsClick) {
  // Taken over on each call, so a later call can still change whether the click is stopped, though
  // the listener is added once.
  _firstClickStops = stopsClick;
  if (_firstClickArmed) return;
  // Not reset after the click, so the silent sound plays at most once in the activity's life.
  _firstClickArmed = true;
  addEventListener(platform::MouseEvent::CLICK, this, &CorvessaActivity::onStageFirstClick);
}

void CorvessaActivity::onStageFirstClick(platform::MouseEvent& event) {
  removeEventListener(platform::MouseEvent::CLICK, this, &CorvessaActivity::onStageFirstClick);
  // Keeps this first click from travelling on to the activity's parents.
  if (_firstClickStops) event.stopPropagation();
  // Played directly: the sound manager's mute does not silence what is silent anyway.
  if (auto channel = packagedSound(_empty_sound, EMPTY_SOUND).play()) _ownChannels.push_back(channel);
}

void CorvessaActivity::stopOwnSounds() {
  // Stops the channels started through this activity and leaves other sounds of the shared manager
  // playing.
  for (const auto& played : _ownChannels)
    if (auto channel = played.lock()) channel->stop();
  _ownChannels.clear();
}

// Colours and text are set before showing, because showPopUp measures the height to choose the
// scale. The default button state is used, and the game-over flag stays as it was.
void CorvessaActivity::showInstructions(const std::string& buttonLabel) {
  setPopupAspect(POPUP_INSTRUCTIONS);
  setInstructionsText(buttonLabel);
  showPopUp();
}

void CorvessaActivity::setBoardPressable(bool on) {
  // Both switches are needed: the first covers presses on the layer itself, the second those on
  // its children. loadAssets must have created the layer before this is called.
  content_layer->setMouseEnabled(on);
  content_layer->setMouseChildren(on);
}
