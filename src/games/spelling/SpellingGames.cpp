/*
 * Fills the activity registry with the six spelling game classes, each under the same text as its
 * class name, which is the key for creating one; a new game needs its include and its line here.
 */
#include "games/spelling/SpellingGames.h"

#include "activity/CorvessaActivity.h"
#include "games/spelling/Dictation.h"
#include "games/spelling/Hangman.h"
#include "games/spelling/JumbledWords.h"
#include "games/spelling/Labelling.h"
#include "games/spelling/Wordattack.h"
#include "games/spelling/Wordsearch.h"

// One line per game.
void registerSpellingGames() {
  ActivityRegistry::instance().registerClass<Wordsearch>("Wordsearch");
  ActivityRegistry::instance().registerClass<JumbledWords>("JumbledWords");
  ActivityRegistry::instance().registerClass<Hangman>("Hangman");
  ActivityRegistry::instance().registerClass<Labelling>("Labelling");
  ActivityRegistry::instance().registerClass<Dictation>("Dictation");
  ActivityRegistry::instance().registerClass<Wordattack>("Wordattack");
}
