#pragma once

#include <memory>
#include <string>

#include "activity/AppCaller.h"
#include "platform/display/Sprite.h"

class ActivityLauncher;
class AppCallbacks;
class AppScreenshot;
class FlagsContainer;
class IconsNoBack;
class MainContainer;
class SpritesheetHandler;
class TolvinaEvent;
class TopicMenuHandler;

namespace platform {
class Event;
class MouseEvent;
class TextField;
class TextFormat;
}  // namespace platform

// The application's main class and the root of its display tree: the page frame scaled to the
// screen with its page area and flag bar, the back button in screen pixels, and the pages, one at
// a time: language, topic, activity. Back goes one step up; a flag changes the language in place,
// except "chinese", which offers the two ways of writing Chinese on the language page. A press on
// an activity button starts that activity in the page area. The instance is the app object every
// activity is handed, and answers their two callbacks.
class TolvinaAppMainPurchases : public platform::Sprite, public AppCaller {
 public:
  static constexpr double GAME_ORIGINAL_WIDTH = 1450;

  // The screen is the display's full size in pixels; it does not change while the application
  // runs. The first page shows once the instance is on the stage.
  TolvinaAppMainPurchases(int screenWidth, int screenHeight);
  ~TolvinaAppMainPurchases() override;

  // Starts decoding the language page's atlas, the largest picture of the first page, so that it
  // is ready when the instance asks for it; called before the window opens.
  static void decodeFirstPageAhead();

  const std::string& currentContent() const { return _current_content; }
  const std::string& previousContent() const { return _prev_content; }
  const std::string& language() const { return _language; }
  const std::string& topic() const { return _topic; }
  const TopicMenuHandler& topicMenu() const { return *_topic_menu_handler; }
  // The all-topics vocabulary's address, under the web server's root URL.
  const std::string& vocabXmlUrl() const;

  std::string getArabicMobile(const std::string& text, platform::TextField& field,
                              const platform::TextFormat& format) override;
  void fitText(platform::TextField& field) override;

  const double SCALE_FACTOR;
  const bool IS_TESTER;

 private:
  // Start-up.
  void buildPageFrame();
  void buildBackButton();
  void buildFlagBar();
  void buildLauncher();
  void setHeaderFooter(int frame);
  void initDebugWindow();
  void onAddedToStageHandler(platform::Event& event);
  void onDebugButtonHandler(platform::MouseEvent& event);
  void closeApplication(platform::MouseEvent& event);

  // Navigation.
  void callContent(const std::string& page);
  void onBackButtonHandler(platform::MouseEvent& event);
  void onFlagButtonDownHandler(platform::MouseEvent& event);
  void moveHighlightTo(const std::string& flagName);
  void dropActivityAtlas();

  void displayEnterPage();
  void onEnterPageAtlasComplete(platform::Event& event);
  void onEnterPageSpritesheetReadyHandler();
  void displayChineseSpecialMenu();
  void showChineseChoice();
  void onLanguageButtonHandler(platform::MouseEvent& event);
  void addLanguageButton(const std::string& name, double scale);
  void fadeIn(platform::DisplayObject& page);

  void displayTopicPage();
  void updateTopicPage();
  void onTopicMenuReadyHandler(platform::Event& event);
  void onTopicSelectedHandler(TolvinaEvent& event);
  void updateTopicIcon();

  void displayActivityPage();
  void onActivityAtlasComplete(platform::Event& event);
  void onActivitySpritesheetReadyHandler();
  void onActivityPageMouseHandler(platform::MouseEvent& event);

  const int _screenWidth;
  const int _screenHeight;

  MainContainer* _appContainer = nullptr;
  platform::Sprite* _gameContainer = nullptr;
  platform::Sprite* _top_layer = nullptr;
  platform::Sprite* _back_button = nullptr;
  FlagsContainer* _flagsContainer = nullptr;
  IconsNoBack* _topic_icon_mc = nullptr;
  std::shared_ptr<TopicMenuHandler> _topic_menu_handler;
  std::shared_ptr<platform::TextField> _debugTxt;
  AppScreenshot* _catchScreen = nullptr;

  std::string _current_content;
  std::string _prev_content;
  std::string _language = "english";
  std::string _topic = "pets";
  std::string _current_game_name;

  // The pages leave the page area at every switch and come back; they live for the run.
  std::shared_ptr<platform::Sprite> _enter_page;
  std::shared_ptr<platform::Sprite> _topic_page;
  std::shared_ptr<platform::Sprite> _activity_page;

  std::unique_ptr<SpritesheetHandler> _enter_page_ss;
  bool _enterPageAtlasArrived = false;
  std::unique_ptr<SpritesheetHandler> _activity_menu_ss;
  bool _activityAtlasArrived = false;

  std::unique_ptr<AppCallbacks> _appCallbacks;
  // Holds the activity created last. Declared last, so that it goes first, while the page area it
  // points into still stands.
  std::unique_ptr<ActivityLauncher> _launcher;
};
