#pragma once

// Installs the pronunciation exercise for the shell. It is no activity of the registry: the shell
// makes it without arguments after the microphone check and hands it its parameters once it is on
// the stage, through the factory installed with ActivityLauncher::installExercise. Until then
// "RepetitionMain" is a name without a class. Calling it again changes nothing.
void registerRepetitionGames();
