/*
 * Launches one activity at a time into the shell's page area. An ordinary activity is created from
 * the registry and shown at once. The pronunciation exercise passes the microphone check first,
 * and gets its words when it is on the stage and the vocabulary has loaded, whichever comes later.
 * The permission and the vocabulary both answer through events, so `_awaitingPermission`,
 * `_vocabFailed` and `_exerciseWaiting` carry the state from one handler to the next. The launcher
 * does not request the vocabulary on construction: `loadVocabXml` has to be called, and a launch
 * repeats it only after a load error.
 */
#include "shell/ActivityLauncher.h"

#include <exception>
#include <stdexcept>

#include "activity/CorvessaActivity.h"
#include "platform/core/Trace.h"
#include "platform/display/Sprite.h"
#include "platform/media/Microphone.h"
#include "platform/media/PermissionEvent.h"
#include "platform/net/IOErrorEvent.h"
#include "platform/net/URLLoader.h"
#include "platform/net/URLRequest.h"
#include "platform/xml/XmlDocument.h"
#include "shell/GameSettings.h"
#include "shell/LoggerGlobal.h"
#include "shell/MicDeniedPopup.h"

namespace {

// The exercise's fixed picture settings.
const std::string IMG_RES_FOLDER = "x2";
constexpr double IMG_SCALE = 0.5;

}  // namespace

// The installed exercise is copied here, so one installed later does not reach this launcher.
// `VOCAB_XML_URL` is built from the member `WEB_ROOT_URL`, which is declared, and so initialised,
// before it; the parameter has been moved from by then.
ActivityLauncher::ActivityLauncher(Shell shell, std::string webRootUrl)
    : _shell(std::move(shell)),
      _exercise(installed()),
      _microphoneSupported(&platform::Microphone::isSupported),
      WEB_ROOT_URL(std::move(webRootUrl)),
      VOCAB_XML_URL(WEB_ROOT_URL + VOCAB_XML_PATH) {}

// Defaulted here because the loader's type is complete in this file; the header only declares it,
// and a `unique_ptr` cannot destroy an incomplete type.
ActivityLauncher::~ActivityLauncher() = default;

void ActivityLauncher::setExercise(Exercise exercise) { _exercise = std::move(exercise); }

void ActivityLauncher::loadVocabXml() {
  _vocabFailed = false;
  _vocabLoader = std::make_unique<platform::URLLoader>();
  _vocabLoader->addEventListener(platform::Event::COMPLETE, this, &ActivityLauncher::onVocabXmlLoadedHandler);
  _vocabLoader->addEventListener(platform::IOErrorEvent::IO_ERROR, this, &ActivityLauncher::onVocabXmlFailed);
  _vocabLoader->load(platform::URLRequest(VOCAB_XML_URL));
}

void ActivityLauncher::onVocabXmlLoadedHandler(platform::Event&) {
  _vocabLoader->removeEventListener(platform::Event::COMPLETE, this, &ActivityLauncher::onVocabXmlLoadedHandler);
  _vocabLoader->removeEventListener(platform::IOErrorEvent::IO_ERROR, this, &ActivityLauncher::onVocabXmlFailed);
  platform::XmlDocument document = platform::XmlDocument::parse(_vocabLoader->data);
  if (!document.ok()) {
    platform::Trace::line("vocab xml not read: " + document.error());
    return;
  }
  // Stored before the handover below, because `giveParameters` reads the words back through this
  // member. The comparison with `_game` keeps a late vocabulary from an exercise that another
  // activity has replaced.
  _vocabXML = document.root();
  // An exercise started before the vocabulary arrived has been waiting for its words.
  if (auto exercise = _exerciseWaiting.lock(); exercise && exercise == _game && exercise->stage())
    giveParameters(*exercise);
}

void ActivityLauncher::onVocabXmlFailed(platform::Event& event) {
  // Only `createExercise` reads this flag, so a failure does not by itself start another request.
  _vocabFailed = true;
  auto* error = event.as<platform::IOErrorEvent>();
  platform::Trace::line("vocab xml not loaded: " + (error ? error->text : std::string()));
}

// A launch that throws is not rolled back: what it did before the throw stays. Exceptions not
// derived from `std::exception` pass through.
template <class F>
void ActivityLauncher::guarded(const std::string& gameName, F launch) {
  try {
    launch();
  } catch (const std::exception& e) {
    LoggerGlobal::traceLog("ERROR: can't load the game: " + gameName + " --> " + e.what());
  }
}

void ActivityLauncher::loadGame(const std::string& gameName) {
  LoggerGlobal::traceLog("loadGame: " + gameName);
  // Drops the wait of an earlier launch, so that its permission answer does not put the exercise
  // over the activity chosen now.
  _awaitingPermission = false;
  _shell.clearPageArea();
  guarded(gameName, [&] {
    if (gameName == REPETITION_GAME) {
      if (!_exercise.create) throw platform::ClassNotFound(gameName);
      handleRepetitionGame();
      return;
    }
    // If creation throws, `_game` still holds the previous activity, although the page area has
    // already been emptied.
    _game = ActivityRegistry::instance().create(gameName, _shell.topic(), _shell.language(), _shell.app);
    _shell.showGame(_game);
  });
}

void ActivityLauncher::pageSwitched() { _awaitingPermission = false; }

void ActivityLauncher::handleRepetitionGame() {
  LoggerGlobal::traceLog("Connecting microphone...");
  if (!_microphoneSupported()) {
    LoggerGlobal::traceLog("mic not supported");
    return;
  }
  if (GameSettings::IS_ANDROID) {
    createExercise();
    return;
  }
  _microphone = platform::Microphone::getMicrophone();
  if (platform::Microphone::permissionStatus() == platform::PermissionEvent::GRANTED) {
    createExercise();
    return;
  }
  // A granted permission has returned above without looking at the pointer; a null one matters
  // only when a request must be made. The throw lands in the guard of `loadGame`.
  if (!_microphone) throw std::runtime_error("no microphone to ask the permission for");
  _microphone->addEventListener(platform::PermissionEvent::PERMISSION_STATUS, this,
                                &ActivityLauncher::onMicrophonePermissionGranted);
  // On a refused request `_awaitingPermission` stays false, so an event that still arrives is
  // traced and starts nothing.
  if (!_microphone->requestPermission()) {
    LoggerGlobal::traceLog("ERROR: another request is in progress");
    return;
  }
  _awaitingPermission = true;
}

void ActivityLauncher::onMicrophonePermissionGranted(platform::PermissionEvent& event) {
  if (!_awaitingPermission) {
    platform::Trace::line("microphone permission " + event.status + " after the launch was left: nothing started");
    return;
  }
  _awaitingPermission = false;
  if (event.status != platform::PermissionEvent::GRANTED) {
    LoggerGlobal::traceLog("mic permission denied");
    showMicDeniedPopup();
    return;
  }
  _microphone->removeEventListener(platform::PermissionEvent::PERMISSION_STATUS, this,
                                   &ActivityLauncher::onMicrophonePermissionGranted);
  // This runs from an event, outside the guard of `loadGame`, so the creation needs a guard of its
  // own.
  guarded(REPETITION_GAME, [&] { createExercise(); });
}

// The notice is made at the first refusal and reused after that. Its origin is its centre, so
// (450, 235) is where its middle stands.
void ActivityLauncher::showMicDeniedPopup() {
  if (!_mic_denied_popup) _mic_denied_popup = std::make_shared<MicDeniedPopup>();
  _mic_denied_popup->setX(MIC_NOTICE_X);
  _mic_denied_popup->setY(MIC_NOTICE_Y);
  _shell.pageArea->addChild(_mic_denied_popup.get());
}

void ActivityLauncher::createExercise() {
  _game = _exercise.create();
  if (!_game) throw std::runtime_error("the exercise was not made");
  _exerciseWaiting.reset();
  // A vocabulary that failed is asked for again, so that the exercise does not wait for good.
  if (_vocabFailed) loadVocabXml();
  // Listening has to begin before `showGame`, which leads to the exercise being added to the
  // stage; a listener attached afterwards could miss the event and the exercise would get no
  // parameters.
  _game->addEventListener(platform::Event::ADDED_TO_STAGE, this, &ActivityLauncher::onGameAddedOnStage);
  _shell.showGame(_game);
}

// Acts once per exercise: events that come from its children are passed over, and the listener
// goes at the first event of its own. The scale then returns to 1 from the 900/1450 (about 0.62)
// set by `placeInPageArea`.
void ActivityLauncher::onGameAddedOnStage(platform::Event& event) {
  auto* exercise = dynamic_cast<platform::DisplayObject*>(event.currentTarget());
  if (!exercise || event.target() != event.currentTarget()) return;
  exercise->removeEventListener(platform::Event::ADDED_TO_STAGE, this, &ActivityLauncher::onGameAddedOnStage);
  if (hasVocabulary()) {
    giveParameters(*exercise);
  } else {
    platform::Trace::line("the exercise waits for the vocabulary");
    // Held weakly, so that waiting does not keep a replaced exercise alive.
    _exerciseWaiting = exercise->weak_from_this();
  }
  exercise->setScaleX(1);
  exercise->setScaleY(1);
}

void ActivityLauncher::giveParameters(platform::DisplayObject& exercise) {
  // Ends the wait before the handover, so that a vocabulary loaded later does not hand the same
  // exercise its parameters again.
  _exerciseWaiting.reset();
  const GameParameters parameters = getGameParameters();
  guarded(REPETITION_GAME, [&] { _exercise.fetchVars(exercise, parameters); });
}

GameParameters ActivityLauncher::getGameParameters() const {
  const std::string topic = _shell.topic();
  const std::string language = _shell.language();
  GameParameters parameters;
  parameters.set("topic", topic);
  parameters.set("language", language);
  parameters.set("mediaPrefix", WEB_ROOT_URL + MEDIA_PATH);
  parameters.set("imgResFolder", IMG_RES_FOLDER);
  parameters.set("imgType", GameSettings::IMG_TYPE);
  parameters.set("imgScale", IMG_SCALE);
  parameters.set("app_caller", _shell.app);
  // Without a vocabulary the result still holds the settings above, but no numbered entries.
  if (!_vocabXML) return parameters;

  // One counter runs through all topics with the matching title: two such topics of 2 and 3 words
  // give `word0` to `word4`. A word without a `key` attribute still uses up its number, so if the
  // second has none, `key1` is absent while `word1` and `translation1` are set.
  int i = 0;
  for (const platform::XmlNode& topicNode : _vocabXML->children("topic")) {
    if (topicNode.attribute("title") != topic) continue;
    for (const platform::XmlNode& word : topicNode.children("word")) {
      const std::string n = std::to_string(i++);
      if (auto key = word.attribute("key")) parameters.set("key" + n, *key);
      // A missing child gives an empty text.
      const platform::XmlNode written = word.child(language), english = word.child("english");
      parameters.set("word" + n, written ? written.text() : std::string());
      parameters.set("translation" + n, english ? english.text() : std::string());
    }
  }
  return parameters;
}

// At 900/1450 the 1450 x 860 stage takes 900 by about 534 units, reaching from x = 2 to 902 and
// from y = -15 to about 519.
void ActivityLauncher::placeInPageArea(platform::DisplayObject& game, platform::Sprite& pageArea) {
  game.setScaleX(GAME_SCALE);
  game.setScaleY(GAME_SCALE);
  game.setX(GAME_X);
  game.setY(GAME_Y);
  pageArea.addChild(&game);
}
