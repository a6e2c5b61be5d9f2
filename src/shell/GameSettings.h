#pragma once

#include <string>

// Build settings. All are static: the system reads them without the object; `instance()` exists
// for code that wants one, and any other construction fails.
class GameSettings {
 public:
  static constexpr bool CATCH_SCREEN = false;
  static inline bool IS_TWEENING = true;
  static inline bool IS_TESTER = false;
  static inline bool IS_ANDROID = true;
  static constexpr double GAME_SCREEN_WIDTH = 900;
  static constexpr double GAME_SCREEN_HEIGHT = 670;
  static inline const std::string IMG_TYPE = "png";
  // The web server of the all-topics vocabulary and the exercise's media; ends with "/". At start
  // the environment's TOLVINA_CONTENT_PORT, when set, replaces its port.
  static inline const std::string WEB_ROOT_URL = "http://127.0.0.1:8765/";

  static GameSettings& instance();

  // Throws std::logic_error: the settings have one object, made by instance().
  GameSettings();

 private:
  struct Key {};
  explicit GameSettings(Key);
};
