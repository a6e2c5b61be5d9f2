#pragma once

#include <string>

// 1 in a tester build (cmake -DTESTER=ON), else 0.
#ifndef TOLVINA_TESTER
#error "TOLVINA_TESTER comes from the build"
#endif

// Build settings. All are static: the system reads them without the object; `instance()` exists
// for code that wants one, and any other construction fails.
class GameSettings {
 public:
  static constexpr bool CATCH_SCREEN = TOLVINA_TESTER;
  static inline bool IS_TWEENING = true;
  static inline bool IS_TESTER = TOLVINA_TESTER;
  static inline bool IS_ANDROID = true;
  static constexpr double GAME_SCREEN_WIDTH = 900;
  static constexpr double GAME_SCREEN_HEIGHT = 670;
  static inline const std::string IMG_TYPE = "png";

  static GameSettings& instance();

  // Throws std::logic_error: the settings have one object, made by instance().
  GameSettings();

 private:
  struct Key {};
  explicit GameSettings(Key);
};
