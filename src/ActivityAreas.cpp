/*
 * Registers activities by calling the recognition games' registrar, and nothing else.
 */
#include "ActivityAreas.h"

#include "games/recognition/RecognitionGames.h"

void registerActivityAreas() { registerRecognitionGames(); }
