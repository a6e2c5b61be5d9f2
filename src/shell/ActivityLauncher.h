#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/xml/XmlNode.h"
#include "shell/GameParameters.h"

class AppCaller;
class MicDeniedPopup;

namespace platform {
class DisplayObject;
class Microphone;
class PermissionEvent;
class Sprite;
class URLLoader;
}  // namespace platform

// Starts the activity pressed on the activity page: creates it by its class name with the topic,
// the language and the app object, inside a guard that logs what went wrong and leaves the page
// area empty. The pronunciation exercise comes after a microphone check, without arguments, and
// gets its parameters from the all-topics vocabulary once it is on the stage.
class ActivityLauncher : public platform::EventDispatcher {
 public:
  static inline const std::string REPETITION_GAME = "RepetitionMain";
  static inline const std::string VOCAB_XML_PATH = "secure/students/tolvina/vocab.xml";
  static inline const std::string MEDIA_PATH = "secure/students/tolvina/media/";
  // Where an activity's 1450 x 860 stage stands in the page area.
  static constexpr double GAME_X = 2, GAME_Y = -15;
  static constexpr double GAME_SCALE = 900.0 / 1450;
  // The microphone notice, in page-area units.
  static constexpr double MIC_NOTICE_X = 450, MIC_NOTICE_Y = 235;

  // What the launcher needs of the shell; every member is set.
  struct Shell {
    AppCaller* app = nullptr;
    platform::Sprite* pageArea = nullptr;
    std::function<std::string()> topic;
    std::function<std::string()> language;
    // Removes the activity page's buttons and empties the page area.
    std::function<void()> clearPageArea;
    // Switches to the running-activity page showing `game` (see placeInPageArea).
    std::function<void(const std::shared_ptr<platform::DisplayObject>& game)> showGame;
  };
  // The pronunciation exercise: made without arguments, handed its parameters once on the stage.
  struct Exercise {
    std::function<std::shared_ptr<platform::DisplayObject>()> create;
    std::function<void(platform::DisplayObject& exercise, const GameParameters& parameters)> fetchVars;
  };

  // `webRootUrl` ends with "/"; the all-topics vocabulary and the exercise's media lie under it.
  ActivityLauncher(Shell shell, std::string webRootUrl);
  ~ActivityLauncher() override;

  // The exercise every launcher made afterwards starts with, installed by the exercise's own area
  // from its registrar. Defined here, so that area needs this header and not the shell's library.
  static void installExercise(Exercise exercise) { installed() = std::move(exercise); }
  static const Exercise& installedExercise() { return installed(); }
  // This launcher's exercise in place of the installed one. Without either, "RepetitionMain" is a
  // name without a class.
  void setExercise(Exercise exercise);
  // Whether the platform reports microphone support (the platform's own answer by default; tests
  // stand in for a device without capture).
  void setMicrophoneSupport(std::function<bool()> supported) { _microphoneSupported = std::move(supported); }

  // One request for the run; a failure leaves the vocabulary absent until the exercise is
  // launched, which asks for it again.
  void loadVocabXml();
  void loadGame(const std::string& gameName);
  // The learner left the page the launch started from: a permission answer that comes later
  // starts nothing.
  void pageSwitched();

  // The activity created last.
  const std::shared_ptr<platform::DisplayObject>& game() const { return _game; }
  GameParameters getGameParameters() const;
  bool hasVocabulary() const { return _vocabXML.has_value(); }
  const std::string& vocabXmlUrl() const { return VOCAB_XML_URL; }

  // The running-activity page's placement: scale 900/1450 at (2, -15), then added. The scale is
  // set first, so that the exercise, which sets its own scale back to 1 when it reaches the
  // stage, keeps that.
  static void placeInPageArea(platform::DisplayObject& game, platform::Sprite& pageArea);

 private:
  template <class F>
  void guarded(const std::string& gameName, F launch);
  void handleRepetitionGame();
  void onMicrophonePermissionGranted(platform::PermissionEvent& event);
  void createExercise();
  void onGameAddedOnStage(platform::Event& event);
  void onVocabXmlLoadedHandler(platform::Event& event);
  void onVocabXmlFailed(platform::Event& event);
  void giveParameters(platform::DisplayObject& exercise);
  void showMicDeniedPopup();
  static Exercise& installed() {
    static Exercise exercise;
    return exercise;
  }

  Shell _shell;
  Exercise _exercise;
  std::function<bool()> _microphoneSupported;
  const std::string WEB_ROOT_URL;
  const std::string VOCAB_XML_URL;
  std::shared_ptr<platform::DisplayObject> _game;
  std::shared_ptr<platform::Microphone> _microphone;
  std::shared_ptr<MicDeniedPopup> _mic_denied_popup;
  std::unique_ptr<platform::URLLoader> _vocabLoader;
  std::optional<platform::XmlNode> _vocabXML;
  // The last request for the vocabulary failed.
  bool _vocabFailed = false;
  // A permission request made for the launch under way, answered or not yet.
  bool _awaitingPermission = false;
  // The exercise on the stage still waits for the vocabulary to get its parameters.
  std::weak_ptr<platform::DisplayObject> _exerciseWaiting;
};
