#include "games/spelling/SpellingGames.h"

#include "activity/CorvessaActivity.h"
#include "games/spelling/Hangman.h"

void registerSpellingGames() { ActivityRegistry::instance().registerClass<Hangman>("Hangman"); }
