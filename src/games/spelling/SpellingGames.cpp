#include "games/spelling/SpellingGames.h"

#include "activity/CorvessaActivity.h"

// One line per game: ActivityRegistry::instance().registerClass<Hangman>("Hangman");
void registerSpellingGames() {}
