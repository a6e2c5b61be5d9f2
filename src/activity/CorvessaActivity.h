#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/registry/ClassRegistry.h"
#include "platform/text/TextFormat.h"

class AppCaller;
class CorvessaAssetsLoader;
class FishAnimationHandler;
class CorvessaPopupCreator;
class CorvessaTopBar;

namespace platform {
class AnimatedSprite;
class Bitmap;
class LocalStore;
class MouseEvent;
class Sound;
class SoundChannel;
class TextField;
}  // namespace platform

// The base of every activity but the pronunciation exercise. It fixes topic and language, restores
// the mute choice, lays out its 1450 x 860 stage (background fish, content_layer, the one pop-up,
// the top bar), runs the loading and routes the pop-up's button and the top bar's buttons. A
// subclass builds its board in initGame, plays in startGame, pauses in freeze and releases its own
// work in dispose (calling the base version). Removal from the stage calls dispose once.
class CorvessaActivity : public platform::Sprite {
 public:
  static constexpr double _STAGE_WIDTH = 1450;
  static constexpr double _STAGE_HEIGHT = 860;
  static constexpr bool _TEXT_BORDERS_TESTING = false;
  static constexpr bool _SHOW_LOGGER = false;
  static constexpr double _APLHA_TESTING = 0;

  static constexpr int POPUP_INSTRUCTIONS = 0;
  static constexpr int POPUP_VOCAB = 1;
  static constexpr int POPUP_BAD = 2;
  static constexpr int POPUP_NOTBAD = 3;
  static constexpr int POPUP_WELLDONE = 4;
  static constexpr std::uint32_t INSTRUCTIONS_COLOR = 0xED7203;
  static constexpr std::uint32_t VOCAB_COLOR = 0x00A495;
  static constexpr std::uint32_t BAD_COLOR = 0xE74910;
  static constexpr std::uint32_t NOTBAD_COLOR = 0xF2B600;
  static constexpr std::uint32_t WELLDONE_COLOR = 0x76B72A;

  // The store and key of the learner's mute choice.
  static constexpr const char* LOCAL_STORE_NAME = "com.vandrelo.corvessa";
  static constexpr const char* MUTE_KEY = "mute";

  // Without an app object the launch parameters "topic", "language" and "isapp" count; the
  // hosting page's "getVariables" answer wins over both.
  explicit CorvessaActivity(std::optional<std::string> topic = std::nullopt,
                            std::optional<std::string> language = std::nullopt, AppCaller* app = nullptr);
  ~CorvessaActivity() override;

  virtual void startGame();
  virtual void initGame();
  virtual void freeze(bool frozen = true);
  virtual void dispose();

  void loadAssets(const std::optional<std::string>& gameXmlName, const std::string& gameXmlRootKey,
                  const std::vector<std::string>& gameXmlAttributes, const platform::TextFormat& barTitleFormat,
                  const platform::TextFormat& barLabelsFormat, const platform::TextFormat& popupTitleFormat,
                  const platform::TextFormat& popupBodyFormat, const std::string& gameTitle);

  void setPopupAspect(int kind, bool buttonActive = true);
  void setPopupText(const std::string& title, const std::string& body, const std::string& buttonLabel = "",
                    bool show = true, bool gameOver = true, bool animate = true);
  void setInstructionsText(const std::string& buttonLabel = "Click here to start!");
  void setVocabText(const std::string& buttonLabel = "Click here to start!");
  void showPopUp(bool show = true, bool animate = true);
  void closeVocabInstrPopup();

  // Valid once loading has completed. Adding the handler twice leaves one.
  void activateTopBar(bool on);
  platform::Sprite* getTopBarSprite() const;
  std::string getArabicMobile(const std::string& text, platform::TextField& field, const platform::TextFormat& format);

  std::string _topic = "culture";
  std::string _language = "english";
  AppCaller* _caller_app = nullptr;
  bool IS_APP_EMBEDDED = false;
  bool _is_game_over = true;
  bool _isMuted = false;
  bool _isFullScreen = false;
  std::unique_ptr<platform::LocalStore> _local_data_stored;
  std::string _game_instructions = "You didn't write any instructions here ...";
  std::string _game_title_string;
  platform::TextFormat _bar_title_tf, _bar_labels_tf;
  platform::TextFormat _popup_title_tf, _popup_tf;
  std::unique_ptr<CorvessaAssetsLoader> _gameAssetsLoader;
  platform::Sprite* content_layer = nullptr;
  std::unique_ptr<CorvessaPopupCreator> _vocab_instr_popup;
  std::unique_ptr<CorvessaTopBar> _topBar;
  std::vector<std::shared_ptr<platform::Bitmap>> _popup_icons;
  std::vector<std::uint32_t> _popup_colors;

 protected:
  // The packaged faces the games draw in.
  static constexpr const char* KOMICA_FONT = "fonts/KOMIKAX_.ttf";
  static constexpr const char* CHALK_FONT = "fonts/comicbd.ttf";
  static constexpr const char* ARIAL_BOLD_FONT = "fonts/ARIALBD.ttf";
  static constexpr const char* ADOBE_ARABIC_FONT = "fonts/AdobeArabic.ttf";
  // The answer sounds, and the silent one whose first playing opens the sound device to the page.
  static constexpr const char* CORRECT_SOUND = "common/correct.mp3";
  static constexpr const char* WRONG_SOUND = "common/wrong.mp3";
  static constexpr const char* EMPTY_SOUND = "common/empty.mp3";

  // "chinese", "chinese_hanzi" and "chinese_pinyin": every identifier that starts with "chinese".
  static bool isChinese(const std::string& language);
  bool isChinese() const { return isChinese(_language); }
  // Arabic and the Chinese forms draw their words in the device's font of the format's name.
  static bool wordsInDeviceFonts(const std::string& language);
  bool wordsInDeviceFonts() const { return wordsInDeviceFonts(_language); }

  // Inside the application with "arabic" the app shapes the texts; elsewhere they stay as they are.
  bool shapesArabic() const;
  // The field's content becomes its own text shaped for it, as HTML text.
  void shapeArabic(platform::TextField& field);
  // `text` as `field` would show it once shaped: the plain text of a scratch field in the field's
  // default format, given the app's HTML for `field`. How an answer is compared with a shaped field.
  std::string shapeArabicText(const std::string& text, platform::TextField& field);

  // The instructions pop-up, shown with the button's label.
  void showInstructions(const std::string& buttonLabel = "Click here to start!");
  // Whether the board (content_layer and all on it) takes the mouse.
  void setBoardPressable(bool on);

  // What every activity gives the top bar: the title in the Komika face at 30, white, centred,
  // letter spacing 1.2, and the button labels (also the pop-up title) in it at 18, white, centred.
  static platform::TextFormat barTitleFormat();
  static platform::TextFormat barLabelsFormat();
  // The pop-up body: only the face counts, the pop-up sets its own size and colour.
  static platform::TextFormat popupBodyFormat(const std::string& font);
  // loadAssets with the standard bar formats, the labels format as pop-up title and the body in
  // `popupBodyFont`.
  void loadAssets(const std::optional<std::string>& gameXmlName, const std::string& gameXmlRootKey,
                  const std::vector<std::string>& gameXmlAttributes, const std::string& popupBodyFont,
                  const std::string& gameTitle);

  // The fish mascot, brought in at the first start: loaded, idling, its timers made and the bored
  // one started, put on top of the activity. Later calls (replays) return the same fish and leave
  // it where it is. The base dispose stops it.
  platform::AnimatedSprite* initFishMascot();
  std::unique_ptr<FishAnimationHandler> _fishAnimationHandler;
  platform::AnimatedSprite* _fishMascot = nullptr;

  // Plays through the sound manager; the base dispose stops every channel still playing.
  std::shared_ptr<platform::SoundChannel> playSound(platform::Sound& sound, double volume = 1);
  std::shared_ptr<platform::SoundChannel> playCorrectSound(double volume = 1);
  std::shared_ptr<platform::SoundChannel> playWrongSound(double volume = 1);
  // The answer's sound and the mascot's reaction, when there is a mascot.
  std::shared_ptr<platform::SoundChannel> playResultSound(bool right, double volume = 1);
  // The first click that reaches the activity (pop-up, top bar or board) plays "common/empty.mp3"
  // once, directly and not through the sound manager; with stopsClick that click goes no further
  // up the tree. Attaching twice leaves one listener.
  void initFirstClickSound(bool stopsClick = false);

  std::shared_ptr<platform::Sound> _correct_sound, _wrong_sound, _empty_sound;

 private:
  void onStageFirstClick(platform::MouseEvent& event);
  void stopOwnSounds();
  platform::Sound& packagedSound(std::shared_ptr<platform::Sound>& sound, const char* path);

  void initPopups();
  void initPopupIconsAndColors();
  void initTopBar();
  void spreadBackStars();
  void showTextsBordersForTesting(bool on);
  void onGameAssetsLoadedHandler(platform::Event& event);
  void onTopBarMouseEventHandler(platform::MouseEvent& event);
  void onRemovedFromStageHandler(platform::Event& event);
  void onExitPressed(platform::Event& event);
  void toggleMute();
  void toggleFullScreen();
  void fitToStage();

  // The standalone build's fitting of the activity to its window, ended by dispose.
  platform::Scope _stageFit{*this};
  // The pop-up's opening animation, ended by dispose: a removed activity shows nothing moving.
  platform::Scope _popupOpening{*this};
  // The first-click listener and the mascot's timers and movement, ended by dispose.
  platform::Scope _kit{*this};
  bool _firstClickArmed = false;
  bool _firstClickStops = false;
  // Every channel this activity started, so that none plays on once it is gone.
  std::vector<std::weak_ptr<platform::SoundChannel>> _ownChannels;
};

// Activities by class name, created with (topic, language, app object) by the shell, or without
// arguments for a standalone start.
using ActivityRegistry = platform::ClassRegistry<CorvessaActivity, std::string, std::string, AppCaller*>;
