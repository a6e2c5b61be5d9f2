#include "test/TestGames.h"

#include "activity/CorvessaActivity.h"

// One line per activity: ActivityRegistry::instance().registerClass<EndOfUnitTest>("EndOfUnitTest");
void registerTestGames() {}
