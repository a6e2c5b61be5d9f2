/*
 * Runs a pronunciation exercise in three frames: start, load and practice. fetchVars() turns the
 * parameters into word items and moves to the load frame, where pictures and then sounds are
 * fetched one after another, each finished load starting the next. The practice frame builds a
 * grid of cells in which a word can be heard, recorded, played back and seen as a waveform.
 * Entering a frame starts its work through frameChanged(). Most listeners and the sounds are tied
 * to _work, which dispose() releases when the exercise leaves the stage or is destroyed.
 */
#include "repetition/RepetitionMain.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "activity/AppCaller.h"
#include "activity/GlobalSettings.h"
#include "activity/Random.h"
#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/host/LaunchParameters.h"
#include "platform/image/ImageDecoder.h"
#include "platform/media/Microphone.h"
#include "platform/media/SampleDataEvent.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/net/IOErrorEvent.h"
#include "platform/net/ProgressEvent.h"
#include "platform/net/URLLoader.h"
#include "platform/net/URLRequest.h"
#include "platform/text/TextField.h"
#include "platform/time/Timer.h"
#include "platform/time/TimerEvent.h"
#include "platform/xml/XmlDocument.h"
#include "repetition/PieceClip.h"

namespace {

using platform::Trace;

const std::string CLIP = "RepetitionMain";
const std::string HOLDER = "holder_mc";
const std::string LABEL_FONT = "fonts/comicbd.ttf";
const std::string DEVICE_FONT = "Arial";
constexpr std::uint32_t TEXT_COLOUR = 0x003399;
constexpr std::uint32_t LOAD_TEXT_COLOUR = 0x0E3F78;
constexpr std::uint32_t WAVE_COLOUR = 0x003399;

// The grid of cells.
constexpr int COLUMNS = 5;
constexpr double GRID_TOP = 80, GRID_LEFT = 30;
constexpr double PICTURE_SIDE = 96;

// The waveform: a column per 345 sample pairs; the last half second is not drawn.
constexpr std::size_t PAIRS_PER_COLUMN = 345;
// Counted in single samples of the recording. It is larger than the 690 samples one column covers,
// which also keeps the column loop in drawWaveform() inside the data.
constexpr std::size_t UNDRAWN_TAIL = 22050;
constexpr double WAVE_AMPLITUDE = 50;

const std::vector<std::string> CONSONANTS = {"b", "d", "f", "g", "j", "k", "l", "m", "n",
                                             "p", "r", "s", "sh", "sp", "t", "v", "w", "z"};
const std::vector<std::string> VOWELS = {"a", "e", "i", "o", "u"};

const std::string INSTRUCTIONS =
    "Listen to the sound clips by clicking the 'listen' icon next to each picture. Then press the record button "
    "beneath each one to record yourself saying the same word or phrase. You can re-record as many times as you "
    "like.\n\nPlay your recordings back and try to get your pronunciation as close to the original as possible.";

// A relative address against a folder's address ending in "/": "../" climbs one folder.
std::string resolve(std::string folder, std::string relative) {
  // Each round removes one leading "../" and, where possible, the last folder.
  while (relative.rfind("../", 0) == 0) {
    relative.erase(0, 3);
    // The search starts before the closing slash, so that it finds the slash that ends the parent
    // folder.
    const auto cut = folder.find_last_of('/', folder.size() - 2);
    // The slash has to lie beyond the two of "://", so climbing stops at the host; a surplus "../"
    // is dropped without effect.
    if (cut != std::string::npos && cut > folder.find("://") + 2) folder.erase(cut + 1);
  }
  return folder + relative;
}

// Halves upwards.
int percentOf(double p) { return static_cast<int>(std::floor(p + 0.5)); }

// Wraps the piece in a sprite, so that position and name sit on the sprite and other drawings can
// be added to it, as timerHandler() does with "wave".
std::shared_ptr<platform::Sprite> pieceSprite(const std::string& clip, const std::string& piece, double x, double y,
                                              const std::string& name) {
  auto sprite = std::make_shared<platform::Sprite>();
  sprite->addChild(PieceClip::piece(clip, piece));
  sprite->setX(x);
  sprite->setY(y);
  sprite->setName(name);
  return sprite;
}

std::shared_ptr<platform::Sprite> button(const std::string& clip, const std::string& piece, double x, double y,
                                         const std::string& name) {
  auto sprite = pieceSprite(clip, piece, x, y, name);
  sprite->setButtonMode(true);
  return sprite;
}

}  // namespace

RepetitionMain::RepetitionMain() : MovieClip(PRACTICE_FRAME) {
  // The labels are the names that fetchVars() and loadSound() jump to.
  setFrameLabel(LOAD_FRAME, "load");
  setFrameLabel(PRACTICE_FRAME, "practice");
  buildScreens();
  addEventListener(platform::Event::ADDED_TO_STAGE, this, &RepetitionMain::onAddedToStage);
  addEventListener(platform::Event::REMOVED_FROM_STAGE, this, &RepetitionMain::onRemovedFromStage);
}

// After a removal from the stage this does nothing more, since dispose() runs once.
RepetitionMain::~RepetitionMain() { dispose(); }

// Children are drawn in the order they are added, so the blue background lies at the bottom and
// the buttons on top.
void RepetitionMain::buildScreens() {
  _blueBack = addChild(pieceSprite(CLIP, "blue_back", -450, -245, "blue_back"));
  // The order matters: frameChanged() shows the screen at index i on frame i + 1.
  for (const char* screen : {"start_screen", "loading_screen", "practice_screen"})
    _screens.push_back(addChild(pieceSprite(CLIP, screen, 0, 0, screen)));

  _titleClip = addChild(std::make_shared<PieceClip>(CLIP, std::vector<std::string>{"titleClip_english"},
                                                    std::vector<std::string>{"english"}));
  _titleClip->setName("titleClip");
  _titleClip->setX(24);
  _titleClip->setY(14);

  auto loadbar = std::make_shared<platform::Sprite>();
  loadbar->setName("loadbar");
  loadbar->setX(345);
  loadbar->setY(300);
  loadbar->addChild(PieceClip::piece(CLIP, "loadbar_track"));
  // The filling starts at its empty position and is moved right as loading goes on.
  auto goo = pieceSprite(CLIP, "loadbar_goo", GOO_EMPTY_X, 5, "goo");
  auto inside = std::make_shared<platform::Shape>();
  inside->graphics().beginFill(0);
  inside->graphics().drawRect(5, 5, 200, 24);
  inside->graphics().endFill();
  _goo = loadbar->addChild(goo);
  // Filling and mask are both children of the load bar and so share its coordinates; what lies
  // outside the 200 by 24 rectangle stays hidden.
  _goo->setMask(loadbar->addChild(inside));
  auto text = std::make_shared<platform::TextField>();
  text->setName("text_txt");
  text->setX(0);
  text->setY(40);
  text->setWidth(210);
  text->setHeight(32);
  text->setSelectable(false);
  text->setEmbedFonts(true);
  platform::TextFormat format;
  format.font = LABEL_FONT;
  format.size = 20;
  format.bold = true;
  format.color = LOAD_TEXT_COLOUR;
  format.align = platform::TextFormatAlign::CENTER;
  text->setDefaultTextFormat(format);
  _loadText = loadbar->addChild(text);
  _loadbar = addChild(loadbar);

  auto micAlert = pieceSprite("MicAlertWindow", "notice", 170, 150, "mic_alert");
  _micAlert = addChild(micAlert);

  _cells = addChild(std::make_shared<platform::Sprite>());
  _fullscreenButton = addChild(button("FullScreenButton", "button", 838, 16, "fullscreen_button"));
  _barVocab = addChild(button(CLIP, "bar_vocab", 486, 16, "bar_vocab"));
  _barInstructions = addChild(button(CLIP, "bar_instructions", 634, 16, "bar_instructions"));
  // Called by hand to set the first frame's visibility. It uses the screens, load bar, notice,
  // cells and buttons, so it has to follow their creation.
  frameChanged(1);
  // frameChanged() leaves the notice alone on frame 1, so it is hidden here until startScreen()
  // decides.
  _micAlert->setVisible(false);
}

// Sets what each frame shows and starts the work of the load and practice frames, so a jump to one
// of those frames is enough to begin it.
void RepetitionMain::frameChanged(int frame) {
  for (std::size_t i = 0; i < _screens.size(); ++i) _screens[i]->setVisible(static_cast<int>(i) + 1 == frame);
  _loadbar->setVisible(frame == LOAD_FRAME);
  // On frame 1 the notice keeps its state, because startScreen() controls it there.
  if (frame != 1) _micAlert->setVisible(false);
  for (platform::DisplayObject* practice : {static_cast<platform::DisplayObject*>(_cells), _fullscreenButton,
                                            _barVocab, _barInstructions})
    practice->setVisible(frame == PRACTICE_FRAME);
  if (frame == LOAD_FRAME) loadScreen();
  if (frame == PRACTICE_FRAME) practiceScreen();
}

void RepetitionMain::onAddedToStage(platform::Event& event) {
  // Ignores events whose target is another object, and lets the start run once even if the clip is
  // added again.
  if (event.target() != this || _started) return;
  _started = true;
  startScreen();
}

// Leaving the stage ends the exercise for good: dispose() releases the work, and _started keeps a
// later addition from starting it again.
void RepetitionMain::onRemovedFromStage(platform::Event& event) {
  if (event.target() != this) return;
  dispose();
}

// ---- Standalone start ----

void RepetitionMain::startScreen() {
  gotoAndStop(1);
  Trace::line("REPETITION GAME LOADED");
  // A default for the sound paths, which a "mediaPrefix" parameter replaces in fetchVars().
  _mediaPrefix = GlobalSettings::get_instance().WEB_ROOT_URL + "test/assets/";
  _blueBack->setVisible(false);
  // Inside the application the shell hands the words over; only a start by itself reads them from
  // the launch parameters.
  const platform::LaunchParameters& launch = platform::LaunchParameters::current();
  if (launch.get("activity") != CLIP) return;
  // Copied so that the vocabulary handler and fetchVars() read them like parameters from the
  // shell.
  for (const char* key : {"topic", "language"})
    if (auto value = launch.get(key)) _launchParameters.set(key, *value);
  if (!platform::Microphone::isSupported()) {
    Trace::line("Sorry, to load this game you need a microphone installed.");
    _micAlert->setVisible(true);
    return;
  }
  // With support but no microphone the start screen stays, without the notice.
  if (!platform::Microphone::getMicrophone()) return;
  Trace::line("Microphone found! ...");
  _micAlert->setVisible(false);
  loadVocabXml();
}

// Fetches the word list for a standalone start. The loader is a field because the answer arrives
// after this method has returned.
void RepetitionMain::loadVocabXml() {
  Trace::line("loadVocabXml ...");
  _vocabLoader = std::make_unique<platform::URLLoader>();
  // Both listeners are in place before load(), so that neither outcome can be missed.
  _vocabLoader->on(platform::Event::COMPLETE, _work, [this](platform::Event&) { onVocabXmlLoadedHandler(); });
  _vocabLoader->on(platform::IOErrorEvent::IO_ERROR, _work, [this](platform::Event& e) { loadingErrorHandler(e); });
  const std::string location = GlobalSettings::get_instance().WEB_ROOT_URL + STANDALONE_LOCATION;
  _vocabLoader->load(platform::URLRequest(resolve(location, STANDALONE_VOCAB)));
}

// Copies the chosen topic's words into the launch parameters under numbered names, then goes the
// same way as a start by the shell.
void RepetitionMain::onVocabXmlLoadedHandler() {
  Trace::line("vocab.xml loaded");
  platform::XmlDocument document = platform::XmlDocument::parse(_vocabLoader->data);
  auto topic = _launchParameters.getString("topic");
  auto language = _launchParameters.getString("language");
  // Both values are needed; without them fetchVars() is not called and the start screen stays.
  if (!topic || !language) {
    if (!topic) Trace::line("topic is missing from the launch parameters");
    if (!language) Trace::line("language is missing from the launch parameters");
    return;
  }
  // The topic "house" is looked up as "rooms". The new name is written back because fetchVars()
  // builds the picture and sound paths from the parameter.
  if (*topic == "house") {
    topic = "rooms";
    _launchParameters.set("topic", *topic);
  }
  Trace::line("topic --> " + *topic);
  if (document.ok()) {
    // Counts on across topic nodes of the same title, so the numbering has no gaps: key0, word0
    // and translation0, then key1 and so on.
    int i = 0;
    for (const platform::XmlNode& topicNode : document.root().children("topic")) {
      if (topicNode.attribute("title") != *topic) continue;
      for (const platform::XmlNode& word : topicNode.children("word")) {
        const std::string n = std::to_string(i++);
        const std::string key = word.attribute("key").value_or("");
        // A word without a child for the language is stored with an empty text and still takes up
        // a number.
        const std::string target = word.child(*language) ? word.child(*language).text() : "";
        const std::string translation = word.child("english") ? word.child("english").text() : "";
        _launchParameters.set("key" + n, key);
        _launchParameters.set("word" + n, target);
        _launchParameters.set("translation" + n, translation);
        Trace::line("_key: " + key + " --> target: " + target + " --> translation: " + translation);
      }
    }
  } else {
    Trace::line("vocab.xml not read: " + document.error());
  }
  // Also reached when the text could not be parsed; words that are not among the parameters are
  // then made up by createWord().
  fetchVars(&_launchParameters);
}

// Logs the failure and goes no further, so the exercise stays on its start screen.
void RepetitionMain::loadingErrorHandler(platform::Event& event) {
  auto* error = event.as<platform::IOErrorEvent>();
  Trace::line("loadingErrorHandler: " + event.type());
  Trace::line("error ID: " + std::to_string(error ? error->errorID : 0));
  Trace::line("error currentTarget: " + (error ? error->text : std::string("URLLoader")));
}

// ---- Items ----

std::string RepetitionMain::createWord() {
  auto draw = [](const std::vector<std::string>& letters) {
    // The index stays within the list as long as the random number is below 1.
    return letters[static_cast<std::size_t>(std::floor(Random::random() * static_cast<double>(letters.size())))];
  };
  // Gives 2 to 4 syllables: a random 0.5 makes 2 + floor(1.5) = 3.
  const int syllables = 2 + static_cast<int>(std::floor(3 * Random::random()));
  std::string word;
  for (int i = 0; i < syllables; ++i) {
    word += draw(CONSONANTS);
    word += draw(VOWELS);
  }
  // About half of the words get a closing consonant.
  if (Random::random() < 0.5) word += draw(CONSONANTS);
  return word;
}

// Reads the parameters into a fresh list of items and moves on to loading. The pointer is used
// during the call and not kept; null is handled like any other reading error.
void RepetitionMain::fetchVars(const GameParameters* parameters) {
  gotoAndStop(currentFrame());
  Trace::line("fetchVars ...");
  // Emptied first, so that a second call replaces the items instead of adding to them.
  _vocab.clear();
  std::optional<std::string> language;
  // A failure is logged and does not stop the exercise: items made before it stay, and with none
  // at all loading passes straight through to the practice frame.
  try {
    if (!parameters) throw std::invalid_argument("no parameters");
    language = parameters->getString("language");
    _topic = parameters->getString("topic").value_or("");
    app_caller = parameters->getApp("app_caller");
    if (auto prefix = parameters->getString("mediaPrefix")) _mediaPrefix = *prefix;
    const auto resFolder = parameters->getString("imgResFolder");
    std::optional<double> scale = parameters->getNumber("imgScale");
    if (!scale) {
      // std::stod throws on text that does not start with a number, which ends the reading before
      // the first item is made.
      if (auto text = parameters->getString("imgScale")) scale = std::stod(*text);
    }
    Trace::line("imgResFolder: " + resFolder.value_or("undefined"));
    Trace::line("imgScale: " + (scale ? std::to_string(*scale) : std::string("undefined")));
    Trace::line(std::string("app_caller: ") + (app_caller ? "[object TolvinaAppMainPurchases]" : "null"));
    // The slash belongs to the folder, so that a missing folder leaves no double slash in the
    // path.
    const std::string folder = resFolder ? *resFolder + "/" : "";
    const std::string type = parameters->getString("imgType").value_or("jpg");
    if (scale) _imgScale = scale;

    const std::string root = GlobalSettings::get_instance().WEB_ROOT_URL;
    // Makes a fixed number of items, however many words were given.
    for (int i = 0; i < ITEMS; ++i) {
      const std::string n = std::to_string(i);
      RepetitionItem item;
      // An absent word is replaced by a made-up one, while one that is present but has no string
      // value becomes empty.
      item.word = parameters->has("word" + n) ? parameters->getString("word" + n).value_or("") : createWord();
      item.translation =
          parameters->has("translation" + n) ? parameters->getString("translation" + n).value_or("") : createWord();
      item.key = parameters->getString("key" + n).value_or("undefined");
      // With folder "big", topic "rooms", key "bed" and no image type, the path ends in
      // "big/rooms/bed.jpg".
      item.imagePath = root + "secure/media/images/tolvina/" + folder + _topic + "/" + item.key + "." + type;
      item.soundPath = _mediaPrefix + "sounds/" + language.value_or("undefined") + "/" + _topic + "/" + item.key + ".mp3";
      Trace::line("imagePath: " + item.imagePath);
      Trace::line("soundPath: " + item.soundPath);
      _vocab.push_back(std::move(item));
    }
    const std::string lang = language.value_or("");
    // Set for these three languages when an app object was passed; setupButtons() and
    // addInfoWindow() then centre text by its text height instead of the field's height.
    special_language_mobile =
        (lang == "arabic" || lang == "chinese_hanzi" || lang == "chinese_pinyin") && app_caller != nullptr;
    Trace::line(std::string("special_language_mobile: ") + (special_language_mobile ? "true" : "false"));
  } catch (const std::exception& e) {
    Trace::line(std::string("fetchVars error: ") + e.what());
  }
  // Stands after the catch, so the language has a value even when reading failed.
  _language = language.value_or("english");

  // Without a microphone the exercise stays on the frame it is on.
  if (!platform::Microphone::getMicrophone()) return;
  _titleClip->gotoAndStop("english");
  gotoAndStop("load");
}

// ---- Loading ----

void RepetitionMain::loadScreen() {
  _currentPicLoading = 0;
  _currentSoundLoading = 0;
  // Starts the chain. Each picture and then each sound begins when the one before has loaded or
  // failed, so at most one load runs at a time.
  loadPicture(0);
}

void RepetitionMain::showPercent(std::optional<double> p) {
  // No value clears the text and leaves the bar where it is.
  if (!p) {
    _loadText->setText("");
    return;
  }
  const int percent = percentOf(*p);
  _goo->setX(GOO_EMPTY_X + GOO_TRAVEL * percent / 100);
  _loadText->setText(std::to_string(percent) + "%");
}

// Pictures fill the first half of the bar with base 0, sounds the second half with base 50.
void RepetitionMain::showProgress(double fraction, int index, double base) {
  const double n = static_cast<double>(_vocab.size());
  if (std::isnan(fraction)) {
    // A file whose size is not announced: the bar stands at the files finished so far.
    _goo->setX(GOO_EMPTY_X + GOO_TRAVEL * (base + 50 * index / n) / 100);
    showPercent(std::nullopt);
    return;
  }
  // With 8 items, a half loaded sound at index 2 gives 50 + 50 * (0.25 + 0.0625) = 65.625, shown
  // as 66%. n is a double, so index / n keeps its fraction.
  showPercent(base + 50 * (index / n + fraction / n));
}

// Ties the three outcomes of a load to one item. The index is captured by value, so done and
// failed learn which item they belong to.
void RepetitionMain::watchLoad(platform::EventDispatcher& loading, int index, double base, void (RepetitionMain::*done)(int),
                               void (RepetitionMain::*failed)(int)) {
  loading.on(platform::ProgressEvent::PROGRESS, _work, [this, index, base](platform::Event& e) {
    auto* progress = e.as<platform::ProgressEvent>();
    if (!progress) return;
    const double total = static_cast<double>(progress->bytesTotal);
    // An unknown total is passed on as NAN, which showProgress() tests for; it also avoids a
    // division by zero.
    showProgress(total > 0 ? static_cast<double>(progress->bytesLoaded) / total : NAN, index, base);
  });
  loading.on(platform::Event::COMPLETE, _work, [this, index, done](platform::Event&) { (this->*done)(index); });
  loading.on(platform::IOErrorEvent::IO_ERROR, _work, [this, index, failed](platform::Event&) { (this->*failed)(index); });
}

// Loads one picture, or goes on to the sounds once the index is past the last item. An empty list
// therefore needs no special case.
void RepetitionMain::loadPicture(int index) {
  if (index >= static_cast<int>(_vocab.size())) {
    _pictureLoader.reset();
    loadSound(0);
    return;
  }
  Trace::line("loadPicture: " + std::to_string(index));
  _pictureLoader = std::make_unique<platform::URLLoader>();
  // The bytes are needed unchanged for the image decoder.
  _pictureLoader->dataFormat = platform::URLLoaderDataFormat::BINARY;
  watchLoad(*_pictureLoader, index, 0, &RepetitionMain::picComplete, &RepetitionMain::picError);
  _pictureLoader->load(platform::URLRequest(_vocab[index].imagePath));
}

void RepetitionMain::picComplete(int index) {
  platform::ImageDecoder::Result decoded = platform::ImageDecoder::decode(_pictureLoader->data);
  // Data that arrived but cannot be decoded counts as a missing picture. picError() itself starts
  // the next load, so this method must return at once.
  if (!decoded.ok()) {
    picError(index);
    return;
  }
  auto picture = std::make_shared<platform::Bitmap>(decoded.bitmapData, true);
  // The scale is set on the inner bitmap; setupButtons() later brings the frame around it to a
  // fixed size.
  if (_imgScale) {
    picture->setScaleX(*_imgScale);
    picture->setScaleY(*_imgScale);
  }
  auto clip = std::make_shared<platform::Sprite>();
  clip->addChild(picture);
  _vocab[index].image = clip;
  _currentPicLoading++;
  loadPicture(index + 1);
}

void RepetitionMain::picError(int index) {
  Trace::line("picError: image file not found");
  // Each failed item gets its own substitute, because a display object can have one parent at a
  // time.
  _vocab[index].image = std::make_shared<PieceClip>("imageSub_mc", std::vector<std::string>{"picture"});
  _currentPicLoading++;
  // Continues the chain, so one missing file does not hold up the rest.
  loadPicture(index + 1);
}

void RepetitionMain::loadSound(int index) {
  const int n = static_cast<int>(_vocab.size());
  if (index >= n) {
    _soundLoading.reset();
    // Set directly, so that the bar is full even when no progress was reported.
    _goo->setX(GOO_EMPTY_X + GOO_TRAVEL);
    _loadText->setText("100%");
    Trace::line("ALL LOADED!");
    gotoAndStop("practice");
    return;
  }
  Trace::line("loadSound: " + std::to_string(index));
  Trace::line("vocab.length: " + std::to_string(n));
  auto sound = std::make_shared<platform::Sound>();
  // Kept in a field because sndLoaded() is given just the index and takes the sound from here.
  _soundLoading = sound;
  watchLoad(*sound, index, 50, &RepetitionMain::sndLoaded, &RepetitionMain::soundError);
  sound->load(platform::URLRequest(_vocab[index].soundPath));
}

void RepetitionMain::sndLoaded(int index) {
  _vocab[index].sound = _soundLoading;
  _currentSoundLoading++;
  loadSound(index + 1);
}

void RepetitionMain::soundError(int index) {
  Trace::line("sound file not found");
  // The item still gets something to play, a packaged click.
  _vocab[index].sound = platform::Sound::fromPackage("clips/click_snd/click.mp3");
  _currentSoundLoading++;
  loadSound(index + 1);
}

// ---- Practice screen ----

bool RepetitionMain::deviceFontLanguage() const {
  // For these languages the text is drawn with the device font instead of the packaged label font.
  return _language == "arabic" || _language == "chinese_hanzi" || _language == "chinese_pinyin";
}

void RepetitionMain::practiceScreen() {
  _sndCh.reset();
  _channel.reset();
  // One empty slot per item, so that the cell index, the item index and the recording index are
  // the same number.
  _recordings.assign(_vocab.size(), Recording{});
  _currentIndex = 0;

  _tf = platform::TextFormat();
  _tf.font = deviceFontLanguage() ? DEVICE_FONT : LABEL_FONT;
  _tf.color = TEXT_COLOUR;
  _tf.size = 22;
  _tf.align = platform::TextFormatAlign::CENTER;
  _tf.leading = -4;

  _mic = platform::Microphone::getMicrophone();
  // The period is the length of a recording in ms. The timer repeats, and timerHandler() stops it
  // at its first tick.
  _timer = std::make_unique<platform::Timer>(recLength);
  _timer->on(platform::TimerEvent::TIMER, _work, [this](platform::Event&) { timerHandler(); });

  // Needs the text format and the item list to be ready, since it creates the word labels.
  setupButtons();

  // Tied to the clip's own scope rather than _work, so this button goes on answering after
  // dispose().
  _fullscreenButton->on(platform::MouseEvent::CLICK, scope(), [this](platform::Event&) { goFullScreen(); });
  _barVocab->on(platform::MouseEvent::CLICK, _work, [this](platform::Event&) { barClickVocab(); });
  _barInstructions->on(platform::MouseEvent::CLICK, _work, [this](platform::Event&) { barClickInstructions(); });

  _infoWinFrm = platform::TextFormat();
  _infoWinFrm.font = _tf.font;
  _infoWinFrm.bold = true;
  _infoWinFrm.color = TEXT_COLOUR;
  _infoWinFrm.size = 20;
  _infoWinFrm.align = platform::TextFormatAlign::CENTER;
  _infoWinFrm.leading = 5;
}

void RepetitionMain::setupButtons() {
  const int n = static_cast<int>(_vocab.size());
  // Rounds up: 12 items in 5 columns give (12 + 4) / 5 = 3 rows.
  const int rows = (n + COLUMNS - 1) / COLUMNS;
  const double cellWidth = screenWidth / COLUMNS;
  // An empty list has no rows, and the test avoids dividing by 0.
  const double cellHeight = rows ? (screenHeight - GRID_TOP) / rows + 5 : 0;
  for (int i = 0; i < n; ++i) {
    RepetitionItem& item = _vocab[i];
    auto holder = std::make_shared<platform::MovieClip>();
    holder->setName("holder_" + std::to_string(i));
    holder->addChild(PieceClip::piece(HOLDER, "card"));

    auto image = std::make_shared<platform::Sprite>();
    image->setName("image");
    image->setX(12);
    image->setY(4);
    auto frame = std::make_shared<platform::Sprite>();
    if (item.image) frame->addChild(item.image);
    // Has to follow the addChild() above, because setting a size scales the content already there.
    // Width and height are set separately, so every picture fills the same square.
    frame->setWidth(PICTURE_SIDE);
    frame->setHeight(PICTURE_SIDE);
    image->addChild(frame);
    holder->addChild(image);

    auto* wordholder = holder->addChild(pieceSprite(HOLDER, "wordholder", 4, 102, "wordholder"));
    // The format is passed by reference and changed in place, so the size reached for one word is
    // where the next one starts.
    auto label = createTextField(item.word, _tf, wordholder->width() - 6, wordholder->height() - 2);
    label->setName("label");
    label->setX(wordholder->x() + (wordholder->width() - label->width()) / 2);
    // On the app path the label has a fixed box, so its height says nothing about the text; the
    // text height is used to centre it.
    const double labelHeight = special_language_mobile ? label->textHeight() : label->height();
    label->setY(wordholder->y() + (wordholder->height() - labelHeight) / 2);
    holder->addChild(label);

    auto* nativeplay = holder->addChild(button(HOLDER, "nativeplay", 80, 62, "nativeplay"));
    // Starts on frame 1, "off"; clickRecord() and timerHandler() switch it by label.
    auto record = std::make_shared<PieceClip>(HOLDER, std::vector<std::string>{"userrecord_off", "userrecord_on"},
                                              std::vector<std::string>{"off", "on"});
    record->setName("userrecord");
    record->setButtonMode(true);
    record->setX(4);
    record->setY(148);
    auto* userrecord = holder->addChild(record);
    holder->addChild(pieceSprite(HOLDER, "wave", 41, 150, "wave"));
    auto* userplay = holder->addChild(button(HOLDER, "userplay", 82, 148, "userplay"));
    // Faint until a recording exists. This is just the look: clickPlay() does its own check.
    userplay->setAlpha(0.2);
    nativeplay->on(platform::MouseEvent::CLICK, scope(), [this, i](platform::Event&) { clickNativePlay(i); });
    userrecord->on(platform::MouseEvent::CLICK, scope(), [this, i](platform::Event&) { clickRecord(i); });
    userplay->on(platform::MouseEvent::CLICK, scope(), [this, i](platform::Event&) { clickPlay(i); });

    // Item 7 lands in column 2 of row 1, both counted from 0.
    const int column = i % COLUMNS, row = i / COLUMNS;
    // Centres the card in its cell. The width is measured here, after the children have been
    // added.
    holder->setX(GRID_LEFT + column * cellWidth + cellWidth / 2 - holder->width() / 2);
    holder->setY(GRID_TOP + row * cellHeight + cellHeight / 2 - holder->height() / 2);
    // Pushed in item order together with the play button, so both lists can be indexed by item.
    _holders.push_back(_cells->addChild(holder));
    _playButtons.push_back(userplay);
  }
}

// Makes a label that fits the given box, either through the app object or by shrinking the font
// step by step.
std::shared_ptr<platform::TextField> RepetitionMain::createTextField(const std::string& text,
                                                                     platform::TextFormat& format, double maxWidth,
                                                                     double maxHeight) {
  Trace::line("createTextField: " + text + " font: " + format.font.value_or("") + "lanugage: " + _language);
  const double s0 = format.size.value_or(22);
  double s = s0;
  format.bold = true;
  auto field = std::make_shared<platform::TextField>();
  field->setDefaultTextFormat(format);
  field->setEmbedFonts(true);
  field->setSelectable(false);
  // With left auto-size and no wrapping the field grows from 0 to the size of its text, which is
  // what the fitting loop measures.
  field->setWidth(0);
  field->setHeight(0);
  field->setWordWrap(false);
  field->setAutoSize(platform::TextFieldAutoSize::LEFT);
  field->setText(text);

  if (deviceFontLanguage()) {
    field->setEmbedFonts(false);
    if (app_caller) {
      // Set here so that setupButtons() already sees it when it places this same label.
      special_language_mobile = true;
      field->setAutoSize(platform::TextFieldAutoSize::NONE);
      field->setWidth(maxWidth);
      // The box is fixed before fitText() is called, and the text is replaced by the app's version
      // after it. The early return skips the shrinking loop below.
      field->setHeight(maxHeight);
      app_caller->fitText(*field);
      field->setY(maxHeight / 2 - field->textHeight() / 2);
      field->setHtmlText(app_caller->getArabicMobile(text, *field, field->defaultTextFormat()));
      return field;
    }
  }
  // Shrinks by one size per round and gives up at 1. From 22 it tries 21, 20, 19 and 18 on one
  // line, then starts again at 22 with wrapping and shrinks until the text fits.
  while ((field->width() > maxWidth || field->height() > maxHeight) && s > 1) {
    s -= 1;
    format.size = s;
    field->setTextFormat(format);
    // The wordWrap test makes this restart happen once; without it the loop would jump back to the
    // first size again and again.
    if (s <= 18 && !field->wordWrap()) {
      s = s0;
      format.size = s0;
      field->setWordWrap(true);
      field->setWidth(maxWidth);
      field->setTextFormat(format);
    }
  }
  return field;
}

const std::vector<float>& RepetitionMain::recording(int index) const {
  // Static, so that the reference returned for an index out of range stays valid.
  static const std::vector<float> none;
  if (index < 0 || index >= static_cast<int>(_recordings.size())) return none;
  return _recordings[index].samples;
}

std::shared_ptr<platform::Sound> RepetitionMain::userSound(int index) const {
  if (index < 0 || index >= static_cast<int>(_recordings.size())) return nullptr;
  return _recordings[index].sound;
}

void RepetitionMain::clickNativePlay(int index) {
  // The previous word is cut off, so that two do not sound together.
  if (_sndCh) _sndCh->stop();
  const auto& sound = _vocab[index].sound;
  _sndCh = sound ? sound->play(_work) : nullptr;
}

void RepetitionMain::clickRecord(int index) {
  // Samples go to the item at _currentIndex, so a second press during a recording must not change
  // it.
  if (_timer->running()) {
    Trace::line("not allowed, mic is still recording ...");
    return;
  }
  _currentIndex = index;
  Recording& recording = _recordings[index];
  // Stopped before the recording is cleared, because its playback reads from these samples.
  if (_channel && _channelIndex == index) _channel->stop();
  // Drops the samples and the finished mark, so clickPlay() ignores this item until the new
  // recording is complete.
  recording = Recording{};
  // A press that found no microphone leaves its button on; the next press turns it off here.
  if (_currentRecordButton) _currentRecordButton->gotoAndStop("off");
  _currentRecordButton = _holders[index]->child<PieceClip>("userrecord");
  _currentRecordButton->gotoAndStop("on");
  _playButtons[index]->setAlpha(0.2);
  Trace::line("Recording track " + std::to_string(index));
  if (!_mic) {
    Trace::line("can't record audio... microphone not detected!");
    return;
  }
  _mic = platform::Microphone::getMicrophone();
  if (!_mic) return;
  _mic->setSilenceLevel(0, recLength);
  _mic->setGain(50);
  _mic->setRate(44);
  // Registered under this, the key by which timerHandler() and dispose() remove it.
  _mic->addEventListener(platform::SampleDataEvent::SAMPLE_DATA, _work, this,
                         [this](platform::Event& e) {
                           if (auto* samples = e.as<platform::SampleDataEvent>()) micSampleDataHandler(*samples);
                         });
  _mic->poll();  // capture from the press on, not from the next frame
  // The recording length is counted from here, with the tick count back at 0.
  _timer->reset();
  _timer->start();
}

void RepetitionMain::micSampleDataHandler(platform::SampleDataEvent& event) {
  std::vector<float>& samples = _recordings[_currentIndex].samples;
  samples.insert(samples.end(), event.data.begin(), event.data.end());
}

// Closes the recording: takes the last samples, makes the sound that plays them and draws the
// waveform.
void RepetitionMain::timerHandler() {
  Trace::line("recording stopped");
  if (_mic) {
    _mic->poll();  // what was captured up to now belongs to the recording
    // Removed after the poll, or the last samples would have no receiver.
    _mic->removeEventListener(platform::SampleDataEvent::SAMPLE_DATA, this);
  }
  // The timer has already scheduled its next tick before calling this, and stop() cancels it.
  _timer->stop();

  // Copied for the playback listener, since _currentIndex changes with the next recording.
  const int index = _currentIndex;
  Recording& recording = _recordings[index];
  // Loads no file: it asks for samples through the event while it plays.
  auto sound = std::make_shared<platform::Sound>();
  sound->on(platform::SampleDataEvent::SAMPLE_DATA, _work, [this, index](platform::Event& e) {
    if (auto* request = e.as<platform::SampleDataEvent>()) playbackSampleHandler(index, *request);
  });
  recording.sound = sound;
  recording.finished = true;
  recording.readPosition = 0;
  _sound = sound;

  _playButtons[index]->setAlpha(1);
  if (_currentRecordButton) _currentRecordButton->gotoAndStop("off");
  _currentRecordButton = nullptr;

  auto* wave = _holders[index]->child<platform::Sprite>("wave");
  // Removed before the box is measured, or the old drawing would count in its size.
  if (auto* old = wave->getChildByName("myWave")) wave->removeChild(old);
  const double boxWidth = wave->width(), boxHeight = wave->height();
  auto drawing = drawWaveform(recording.samples);
  // A flat drawing (silence, or too short for a column) keeps its height: only its line shows.
  const platform::Rectangle bounds = drawing->getBounds(drawing.get());
  const bool flat = std::all_of(recording.samples.begin(), recording.samples.end(), [](float v) { return v == 0; }) ||
                    recording.samples.size() <= UNDRAWN_TAIL;
  // Stretches the drawing to the width of the box, so a short recording fills it as well.
  if (bounds.width > 0) drawing->setScaleX(boxWidth / bounds.width);
  if (bounds.height > 0 && !flat) drawing->setScaleY(boxHeight / bounds.height);
  drawing->setX(0);
  // The curve is drawn around y = 0, so this puts silence at half height.
  drawing->setY(boxHeight / 2);
  drawing->setName("myWave");
  wave->addChild(drawing);
}

void RepetitionMain::clickPlay(int index) {
  Recording& recording = _recordings[index];
  if (!recording.finished) return;
  // Playback moves this position forward, so it is set back for each new start.
  recording.readPosition = 0;
  if (_channel) _channel->stop();
  _channel = recording.sound->play(_work);
  // Remembered so that clickRecord() can tell whether the item it clears is the one playing.
  _channelIndex = index;
}

// Supplies the next block of a recording, each sample twice, for the left and the right channel.
void RepetitionMain::playbackSampleHandler(int index, platform::SampleDataEvent& event) {
  Trace::line("playbackSampleHandler");
  Recording& recording = _recordings[index];
  // readPosition does not pass the size, so the unsigned subtraction cannot wrap. At the end it
  // gives 0 and no data is added.
  const std::size_t frames =
      std::min(platform::SampleDataEvent::MAX_FRAMES, recording.samples.size() - recording.readPosition);
  event.data.reserve(event.data.size() + 2 * frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float sample = recording.samples[recording.readPosition++];
    event.data.push_back(sample);
    event.data.push_back(sample);
  }
}

std::shared_ptr<platform::Shape> RepetitionMain::drawWaveform(const std::vector<float>& samples) const {
  auto drawing = std::make_shared<platform::Shape>();
  platform::Graphics& g = drawing->graphics();
  g.lineStyle(1, WAVE_COLOUR, 1);
  g.moveTo(0, 0);
  const std::size_t columnSamples = 2 * PAIRS_PER_COLUMN;
  std::size_t position = 0;
  double x = 0;
  int columns = 0;
  // With 24000 samples, 24000, 23310 and 22620 remain at the first three tests and 21930 at the
  // fourth, which makes 3 columns. More than a column's worth is left in each round, so the reads
  // stay in range.
  while (samples.size() - position > UNDRAWN_TAIL) {
    float minimum = samples[position], maximum = samples[position];
    for (std::size_t pair = 0; pair < PAIRS_PER_COLUMN; ++pair) {
      // Looks at every second sample, 345 of the 690 a column covers.
      const float value = samples[position + 2 * pair];
      minimum = std::min(minimum, value);
      maximum = std::max(maximum, value);
    }
    position += columnSamples;
    // Each column takes two units of x, one for its lowest and one for its highest value, joined
    // into a single line.
    g.lineTo(x, minimum * WAVE_AMPLITUDE);
    x += 1;
    g.lineTo(x, maximum * WAVE_AMPLITUDE);
    x += 1;
    ++columns;
  }
  // A recording too short for a column, or a silent one, shows as a flat line.
  if (columns == 0) g.lineTo(1, 0);
  Trace::line("drawWaveform columns: " + std::to_string(columns));
  return drawing;
}

void RepetitionMain::goFullScreen() {
  platform::Stage* on = stage();
  if (!on) return;
  // The state before the switch: the background is shown on the way into full screen and hidden on
  // the way back.
  const bool full = on->displayState() != platform::StageDisplayState::NORMAL;
  Trace::line(std::string("displayState: ") + (full ? "fullScreen" : "normal"));
  on->setDisplayState(full ? platform::StageDisplayState::NORMAL : platform::StageDisplayState::FULL_SCREEN);
  _blueBack->setVisible(!full);
}

void RepetitionMain::barClickVocab() {
  std::string text;
  for (std::size_t i = 0; i < _vocab.size(); ++i) {
    std::string word = _vocab[i].word;
    if (deviceFontLanguage() && app_caller) {
      // A scratch field turns the app's marked-up text into plain text, which can then be joined
      // with the other lines.
      platform::TextField scratch;
      scratch.setDefaultTextFormat(_infoWinFrm);
      scratch.setHtmlText(app_caller->getArabicMobile(word, scratch, _infoWinFrm));
      word = scratch.text();
    }
    if (i) text += "\n";
    text += word;
    // For English the word stands alone, without a translation.
    if (_language != "english") text += " - " + _vocab[i].translation;
  }
  addInfoWindow(text);
}

void RepetitionMain::barClickInstructions() { addInfoWindow(INSTRUCTIONS); }

std::shared_ptr<platform::TextField> RepetitionMain::createTextFieldForInfoWindow(const std::string& text,
                                                                                  const platform::TextFormat& format,
                                                                                  double width) {
  auto field = std::make_shared<platform::TextField>();
  field->setSelectable(false);
  field->setWordWrap(true);
  field->setMultiline(true);
  field->setWidth(width);
  field->setAutoSize(platform::TextFieldAutoSize::CENTER);
  field->setEmbedFonts(!deviceFontLanguage());
  field->setText(text);
  // Applied after setText(), because it formats the text already in the field.
  field->setTextFormat(format);
  return field;
}

void RepetitionMain::addInfoWindow(const std::string& text) {
  // Closes a window that is still open, so there is one at most.
  clickWinToDismiss();
  auto window = std::make_shared<platform::Sprite>();
  window->setName("window_mc");
  window->addChild(PieceClip::piece("window_mc", "window"));
  // Measured before the text is added, so a long text cannot change the size used for centring.
  const double width = window->width(), height = window->height();
  auto field = createTextFieldForInfoWindow(text, _infoWinFrm, width - 20);
  field->setX((width - 3) / 2 - field->width() / 2);
  const double textHeight = special_language_mobile ? field->textHeight() : field->height();
  field->setY((height - 3) / 2 - textHeight / 2);
  window->addChild(field);
  window->setX(screenWidth / 2 - (width - 3) / 2);
  window->setY(screenHeight / 2 - (height - 3) / 2 + 30);
  window->on(platform::MouseEvent::CLICK, _work, [this](platform::Event&) { clickWinToDismiss(); });
  _barWindow = window;
  // The window closed earlier is let go here, outside its own click handling.
  _closedWindow.reset();
  addChild(window);
}

void RepetitionMain::clickWinToDismiss() {
  if (!_barWindow) return;
  if (_barWindow->parent()) removeChild(_barWindow.get());
  // Kept until the next window opens: this may run inside the closed window's own click.
  _closedWindow = std::move(_barWindow);
}

// Ends all running work once; both the removal from the stage and the destructor come here.
void RepetitionMain::dispose() {
  if (_disposed) return;
  // Set first, so that a call arriving during the steps below returns at once.
  _disposed = true;
  if (_mic) _mic->removeEventListener(platform::SampleDataEvent::SAMPLE_DATA, this);
  if (_timer) _timer->stop();
  if (_channel) _channel->stop();
  if (_sndCh) _sndCh->stop();
  if (_vocabLoader) _vocabLoader->close();
  if (_pictureLoader) _pictureLoader->close();
  if (_soundLoading) _soundLoading->close();
  // Comes after the explicit stops and drops the listeners tied to it: loads, recording timer,
  // playback, the two bars and the info window.
  _work.release();
  Trace::line("Repetition dispose ...");
}
