#include "games/spelling/SpellingGames.h"

#include "activity/CorvessaActivity.h"
#include "games/spelling/JumbledWords.h"

// One line per game: ActivityRegistry::instance().registerClass<Hangman>("Hangman");
void registerSpellingGames() {
  ActivityRegistry::instance().registerClass<JumbledWords>("JumbledWords");
}
