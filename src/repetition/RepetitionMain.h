#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clip/MovieClip.h"
#include "platform/core/Scope.h"
#include "platform/text/TextFormat.h"
#include "repetition/RepetitionItem.h"
#include "shell/GameParameters.h"

class AppCaller;
class PieceClip;

namespace platform {
class Event;
class Microphone;
class MouseEvent;
class ProgressEvent;
class SampleDataEvent;
class Shape;
class Sound;
class SoundChannel;
class Sprite;
class TextField;
class Timer;
class URLLoader;
}  // namespace platform

// The pronunciation exercise, a 900 x 490 clip of three screens: the start screen (frame 1), the
// loading screen ("load": the ten pictures, then the ten recordings, one request at a time behind
// the bar) and the practice screen ("practice": ten cells to listen to a word, record oneself for
// three seconds, play that back and see its waveform). The shell makes it without arguments and
// hands it its words with fetchVars once it is on the stage; started by itself it reads them from
// the launch parameters and the all-topics vocabulary. Taken off the stage, it ends everything it
// runs: loads, microphone, timer, playbacks and its windows' listeners.
class RepetitionMain : public platform::MovieClip {
 public:
  static constexpr int ITEMS = 10;
  static constexpr double screenWidth = 900, screenHeight = 490;
  static constexpr int recLength = 3000;
  static constexpr int LOAD_FRAME = 2, PRACTICE_FRAME = 3;
  // The fill's travel: -195 at 0 % to 5 at 100 %.
  static constexpr double GOO_EMPTY_X = -195, GOO_TRAVEL = 200;
  // Where the exercise lies under the web server's root when it is a page's program by itself;
  // its all-topics vocabulary is "../../../vocab.xml" from there.
  static inline const std::string STANDALONE_LOCATION = "secure/students/tolvina/games/repetition/swf/";
  static inline const std::string STANDALONE_VOCAB = "../../../vocab.xml";

  RepetitionMain();
  ~RepetitionMain() override;

  // The exercise's words from the shell (or the standalone start); none stands for parameters that
  // cannot be read.
  void fetchVars(const GameParameters* parameters);
  static std::string createWord();

  const std::vector<RepetitionItem>& vocab() const { return _vocab; }
  const std::string& language() const { return _language; }
  bool specialLanguageMobile() const { return special_language_mobile; }
  int currentPicLoading() const { return _currentPicLoading; }
  int currentSoundLoading() const { return _currentSoundLoading; }
  // The practice screen's cells, in item order (empty before it is built).
  const std::vector<platform::MovieClip*>& holders() const { return _holders; }
  // The recorded samples of an item (empty until its first recording starts).
  const std::vector<float>& recording(int index) const;
  // The sound that plays an item's latest finished recording, or none.
  std::shared_ptr<platform::Sound> userSound(int index) const;
  // The information window on screen, or none.
  platform::Sprite* barWindow() const { return _barWindow.get(); }
  const platform::TextFormat& labelFormat() const { return _tf; }

 protected:
  void frameChanged(int frame) override;

 private:
  struct Recording {
    std::vector<float> samples;
    std::size_t readPosition = 0;
    std::shared_ptr<platform::Sound> sound;  // the generated sound of the finished recording
    bool finished = false;
  };

  void buildScreens();
  void onAddedToStage(platform::Event& event);
  void onRemovedFromStage(platform::Event& event);
  void dispose();

  // Standalone start.
  void startScreen();
  void loadVocabXml();
  void onVocabXmlLoadedHandler();
  void loadingErrorHandler(platform::Event& event);

  // Loading.
  void loadScreen();
  // Progress on the bar from `base` (0 for the pictures, 50 for the recordings), then one of the two
  // steps for the item at `index`.
  void watchLoad(platform::EventDispatcher& loading, int index, double base, void (RepetitionMain::*done)(int),
                 void (RepetitionMain::*failed)(int));
  void loadPicture(int index);
  void picComplete(int index);
  void picError(int index);
  void loadSound(int index);
  void sndLoaded(int index);
  void soundError(int index);
  void showProgress(double fraction, int index, double base);
  void showPercent(std::optional<double> p);

  // Practice screen.
  void practiceScreen();
  void setupButtons();
  std::shared_ptr<platform::TextField> createTextField(const std::string& text, platform::TextFormat& format,
                                                       double maxWidth, double maxHeight);
  void clickNativePlay(int index);
  void clickRecord(int index);
  void clickPlay(int index);
  void micSampleDataHandler(platform::SampleDataEvent& event);
  void timerHandler();
  void playbackSampleHandler(int index, platform::SampleDataEvent& event);
  std::shared_ptr<platform::Shape> drawWaveform(const std::vector<float>& samples) const;
  void goFullScreen();
  void barClickVocab();
  void barClickInstructions();
  void addInfoWindow(const std::string& text);
  std::shared_ptr<platform::TextField> createTextFieldForInfoWindow(const std::string& text,
                                                                    const platform::TextFormat& format, double width);
  void clickWinToDismiss();
  bool deviceFontLanguage() const;

  std::string _language;
  std::string _topic;
  std::string _mediaPrefix;
  AppCaller* app_caller = nullptr;
  bool special_language_mobile = false;
  std::optional<double> _imgScale;
  std::vector<RepetitionItem> _vocab;
  GameParameters _launchParameters;
  int _currentPicLoading = 0;
  int _currentSoundLoading = 0;
  bool _started = false;
  bool _disposed = false;

  // The editor's children.
  PieceClip* _titleClip = nullptr;
  platform::Sprite* _loadbar = nullptr;
  platform::DisplayObject* _goo = nullptr;
  platform::TextField* _loadText = nullptr;
  platform::DisplayObject* _micAlert = nullptr;
  platform::DisplayObject* _blueBack = nullptr;
  platform::DisplayObject* _fullscreenButton = nullptr;
  platform::DisplayObject* _barVocab = nullptr;
  platform::DisplayObject* _barInstructions = nullptr;
  std::vector<platform::DisplayObject*> _screens;
  platform::Sprite* _cells = nullptr;

  // Practice screen.
  platform::TextFormat _tf;
  platform::TextFormat _infoWinFrm;
  std::vector<platform::MovieClip*> _holders;
  std::vector<platform::DisplayObject*> _playButtons;
  std::vector<Recording> _recordings;
  int _currentIndex = 0;
  PieceClip* _currentRecordButton = nullptr;
  std::shared_ptr<platform::Microphone> _mic;
  std::unique_ptr<platform::Timer> _timer;
  std::shared_ptr<platform::SoundChannel> _sndCh;
  std::shared_ptr<platform::SoundChannel> _channel;
  std::shared_ptr<platform::Sound> _sound;
  std::shared_ptr<platform::Sprite> _barWindow;
  std::shared_ptr<platform::Sprite> _closedWindow;
  // The item whose recording plays on `_channel`.
  int _channelIndex = -1;

  // Loads, the microphone's samples, the timer and the playbacks: released when the exercise
  // leaves the stage.
  platform::Scope _work{*this};
  std::unique_ptr<platform::URLLoader> _vocabLoader;
  std::unique_ptr<platform::URLLoader> _pictureLoader;
  std::shared_ptr<platform::Sound> _soundLoading;
};
