#pragma once

// The test's two modes, as the activity hands them to its sections.
class GameMode {
 public:
  GameMode() = delete;

  // Answering allowed.
  static constexpr const char* GAME_MODE_ACTIVE = "game mode active";
  // Marked: answers fixed, marks shown.
  static constexpr const char* GAME_MODE_FEEDBACK = "game mode feedback";
};
