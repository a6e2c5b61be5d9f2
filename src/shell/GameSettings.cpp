/*
 * Builds the one settings object on the first call through a private key; default construction
 * throws.
 */
#include "shell/GameSettings.h"

#include <stdexcept>

GameSettings& GameSettings::instance() {
  static GameSettings settings{Key{}};
  return settings;
}

GameSettings::GameSettings() {
  throw std::logic_error("Error: GameSettings is a singleton! ... call instance() instead.");
}

GameSettings::GameSettings(Key) {}
