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
class CorvessaPopupCreator;
class CorvessaTopBar;

namespace platform {
class Bitmap;
class LocalStore;
class MouseEvent;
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

 private:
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
};

// Activities by class name, created with (topic, language, app object) by the shell, or without
// arguments for a standalone start.
using ActivityRegistry = platform::ClassRegistry<CorvessaActivity, std::string, std::string, AppCaller*>;
