/*
 * Holds the menu's fixed lists as literals, so an activity or topic is added, removed or moved
 * here. The two activity lists are parallel: the menu draws a button from the short name at an
 * index and starts the game by the class name at that same index.
 */
#include "shell/GamesDataList.h"

std::vector<std::string> GamesDataList::getGameShortNames() {
  return {"tolvina_introduction", "tolvina_listening", "tolvina_memory",     "tolvina_match",
          "tolvina_snap",         "tolvina_noughts",   "tolvina_multichoice", "tolvina_blur",
          "tolvina_anagrams",     "tolvina_wordsearch", "tolvina_missing",    "tolvina_hangman",
          "tolvina_repetition",   "tolvina_label",     "tolvina_dictation",  "tolvina_wordattack",
          "tolvina_test"};
}

// Only position links the two lists: index 8 pairs "JumbledWords" with "tolvina_anagrams". An
// entry moved in one must move in the other.
std::vector<std::string> GamesDataList::getGameFileNames() {
  return {"Introduction", "Listening", "MemoryGame", "Matchup",   "Snap",          "Noughts",
          "MultipleChoice", "Blur",    "JumbledWords", "Wordsearch", "Missing",    "Hangman",
          "RepetitionMain", "Labelling", "Dictation",  "Wordattack", "EndOfUnitTest"};
}

// A key's position also fixes its frame in the topic icon: "colours" at index 0 is frame 1.
std::vector<std::string> GamesDataList::getTopicsList() {
  return {
      // basics
      "colours", "numbers", "tens",
      // self
      "pets", "housing", "clothes1", "clothes2", "body", "face", "aches", "facedescriptions", "physical",
      "personality", "family",
      // world
      "weather", "house", "furniture", "bedroom", "countries", "nationalities", "town", "shops", "zoo", "farm",
      "recycling",
      // everyday
      "routine", "transport", "subjects", "pencilcase", "classroom", "time", "cosmetics", "lostproperty",
      // leisure
      "sports1", "sports2", "films", "tv", "hobbies", "instruments", "computer",
      // food
      "fruit", "vegetables", "breakfast", "snacks", "kitchen",
      // work
      "jobs1", "jobs2", "work", "housework",
      // occasions
      "carnival", "christmas", "gifts", "easter", "halloween", "valentine"};
}
