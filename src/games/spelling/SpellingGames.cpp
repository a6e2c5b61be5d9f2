#include "games/spelling/SpellingGames.h"

#include "activity/CorvessaActivity.h"
#include "games/spelling/Wordattack.h"
#include "games/spelling/Wordsearch.h"

// One line per game: ActivityRegistry::instance().registerClass<Hangman>("Hangman");
void registerSpellingGames() {
  ActivityRegistry::instance().registerClass<Wordsearch>("Wordsearch");
  ActivityRegistry::instance().registerClass<Wordattack>("Wordattack");
}
