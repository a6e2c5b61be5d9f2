#include "games/recognition/RecognitionGames.h"

#include "games/recognition/Blur.h"
#include "games/recognition/Introduction.h"
#include "games/recognition/Missing.h"

void registerRecognitionGames() {
  ActivityRegistry::instance().registerClass<Introduction>("Introduction");
  ActivityRegistry::instance().registerClass<Blur>("Blur");
  ActivityRegistry::instance().registerClass<Missing>("Missing");
}
