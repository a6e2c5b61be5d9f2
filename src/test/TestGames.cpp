/*
 * Ties the type to a string key, whatever the class is called.
 */
#include "test/TestGames.h"

#include "test/EndOfUnitTest.h"

void registerTestGames() { ActivityRegistry::instance().registerClass<EndOfUnitTest>("EndOfUnitTest"); }
