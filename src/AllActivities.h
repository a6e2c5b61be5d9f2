#pragma once

// Every area's registrar, for the application and for whatever runs the activities as it does
// (the game tests, the monkey). A new area adds its registrar here; a new activity adds one line
// to its area's registrar.

#include "games/recognition/RecognitionGames.h"
#include "games/spelling/SpellingGames.h"
#include "repetition/RepetitionGames.h"
#include "test/TestGames.h"

inline void registerAllActivities() {
  registerRecognitionGames();
  registerSpellingGames();
  registerTestGames();
  registerRepetitionGames();
}
