#include "games/recognition/RecognitionGames.h"

#include "games/recognition/Introduction.h"
#include "games/recognition/Noughts.h"

void registerRecognitionGames() {
  ActivityRegistry::instance().registerClass<Introduction>("Introduction");
  ActivityRegistry::instance().registerClass<Noughts>("Noughts");
}
