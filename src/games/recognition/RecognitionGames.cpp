/*
 * Registers nine game classes with the shared ActivityRegistry, each under a text key spelled like
 * its class.
 */
#include "games/recognition/RecognitionGames.h"

#include "games/recognition/Blur.h"
#include "games/recognition/Introduction.h"
#include "games/recognition/Listening.h"
#include "games/recognition/Matchup.h"
#include "games/recognition/MemoryGame.h"
#include "games/recognition/Missing.h"
#include "games/recognition/MultipleChoice.h"
#include "games/recognition/Noughts.h"
#include "games/recognition/Snap.h"

// One line per game.
void registerRecognitionGames() {
  // The key is plain text, separate from the C++ type: renaming a class leaves the key as it was,
  // so whoever asks for a game by name must keep using the spelling given here.
  ActivityRegistry::instance().registerClass<Introduction>("Introduction");
  ActivityRegistry::instance().registerClass<Listening>("Listening");
  ActivityRegistry::instance().registerClass<Matchup>("Matchup");
  ActivityRegistry::instance().registerClass<MemoryGame>("MemoryGame");
  ActivityRegistry::instance().registerClass<Snap>("Snap");
  ActivityRegistry::instance().registerClass<Noughts>("Noughts");
  ActivityRegistry::instance().registerClass<MultipleChoice>("MultipleChoice");
  ActivityRegistry::instance().registerClass<Blur>("Blur");
  ActivityRegistry::instance().registerClass<Missing>("Missing");
}
