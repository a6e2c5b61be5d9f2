#include "repetition/RepetitionGames.h"

#include "shell/ActivityLauncher.h"

// Once the exercise exists:
//   ActivityLauncher::installExercise({[] { return std::make_shared<RepetitionMain>(); },
//                                      [](platform::DisplayObject& exercise, const GameParameters& parameters) {
//                                        static_cast<RepetitionMain&>(exercise).fetchVars(parameters);
//                                      }});
void registerRepetitionGames() {}
