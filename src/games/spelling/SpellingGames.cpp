#include "games/spelling/SpellingGames.h"

#include "activity/CorvessaActivity.h"
#include "games/spelling/Wordsearch.h"

void registerSpellingGames() { ActivityRegistry::instance().registerClass<Wordsearch>("Wordsearch"); }
