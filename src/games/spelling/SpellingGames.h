#pragma once

// Makes the spelling games (and the keyboard they type on) known to the activity registry by their
// class names, so that the shell can create them. Calling it again changes nothing.
void registerSpellingGames();
