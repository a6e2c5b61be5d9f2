/*
 * Hands the launcher two functions, one that creates the exercise and one that casts it back and
 * passes the parameters to fetchVars().
 */
#include "repetition/RepetitionGames.h"

#include "repetition/RepetitionMain.h"
#include "shell/ActivityLauncher.h"

void registerRepetitionGames() {
  ActivityLauncher::installExercise({[] { return std::make_shared<RepetitionMain>(); },
                                     [](platform::DisplayObject& exercise, const GameParameters& parameters) {
                                       static_cast<RepetitionMain&>(exercise).fetchVars(&parameters);
                                     }});
}
