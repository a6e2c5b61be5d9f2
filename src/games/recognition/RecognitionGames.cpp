#include "games/recognition/RecognitionGames.h"

#include "games/recognition/Introduction.h"
#include "games/recognition/MultipleChoice.h"
#include "games/recognition/Snap.h"

void registerRecognitionGames() {
  ActivityRegistry::instance().registerClass<Introduction>("Introduction");
  ActivityRegistry::instance().registerClass<Snap>("Snap");
  ActivityRegistry::instance().registerClass<MultipleChoice>("MultipleChoice");
}
