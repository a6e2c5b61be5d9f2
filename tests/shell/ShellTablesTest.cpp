/*
 * Compares the shell's fixed tables and small objects with literal values, with no main loop and
 * no files on disk. The activity names come as two lists joined only by index, so both are held
 * against one table of pairs; the language list is held against its full order. The remaining
 * tests cover behaviour: a returned list is the caller's own, a second settings object is refused,
 * and an event carries its data without bubbling.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/GameSettings.h"
#include "shell/GamesDataList.h"
#include "shell/Languages.h"
#include "shell/TolvinaEvent.h"

// The activity page's order: the button picture of each activity and the class it starts.
TEST(GamesDataList, ShortAndClassNamesPairByIndex) {
  struct Pair {
    const char* shortName;
    const char* className;
  };
  const Pair pairs[] = {
      {"tolvina_introduction", "Introduction"}, {"tolvina_listening", "Listening"},
      {"tolvina_memory", "MemoryGame"},         {"tolvina_match", "Matchup"},
      {"tolvina_snap", "Snap"},                 {"tolvina_noughts", "Noughts"},
      {"tolvina_multichoice", "MultipleChoice"}, {"tolvina_blur", "Blur"},
      {"tolvina_anagrams", "JumbledWords"},     {"tolvina_wordsearch", "Wordsearch"},
      {"tolvina_missing", "Missing"},           {"tolvina_hangman", "Hangman"},
      {"tolvina_repetition", "RepetitionMain"}, {"tolvina_label", "Labelling"},
      {"tolvina_dictation", "Dictation"},       {"tolvina_wordattack", "Wordattack"},
      {"tolvina_test", "EndOfUnitTest"},
  };
  const auto shortNames = GamesDataList::getGameShortNames();
  const auto classNames = GamesDataList::getGameFileNames();
  // Both sizes are asserted before the loop, because a shorter list would be read past its end
  // below.
  ASSERT_EQ(shortNames.size(), std::size(pairs));
  ASSERT_EQ(classNames.size(), std::size(pairs));
  for (std::size_t i = 0; i < std::size(pairs); ++i) {
    EXPECT_EQ(shortNames[i], pairs[i].shortName) << "index " << i;
    EXPECT_EQ(classNames[i], pairs[i].className) << "index " << i;
  }
}

TEST(GamesDataList, EveryCallGivesAFreshList) {
  auto topics = GamesDataList::getTopicsList();
  ASSERT_EQ(topics.size(), 55u);
  // Changes only the local list; the next call must still start with "colours", so callers may
  // sort or edit what they get.
  topics[0] = "changed";
  EXPECT_EQ(GamesDataList::getTopicsList()[0], "colours");
  auto sorted = GamesDataList::getTopicsList();
  std::sort(sorted.begin(), sorted.end());
  // Sorting puts equal keys side by side, so finding no adjacent equal pair proves that no key
  // occurs twice.
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "topic keys are unique";
}

// The order of the language page and the names of the flags.
TEST(Languages, ListIsTheLanguagePagesOrder) {
  const std::vector<std::string> order = {"french", "german", "italian", "spanish", "english", "russian", "maori",
                                          "arabic", "chinese", "welsh",  "gaelic",  "polish",  "portuguese"};
  EXPECT_EQ(std::vector<std::string>(Languages::LANGUAGES_LIST.begin(), Languages::LANGUAGES_LIST.end()), order);
}

TEST(Languages, ListHoldsRussianAndChineseButNoChineseForms) {
  const auto& list = Languages::LANGUAGES_LIST;
  EXPECT_EQ(list[5], "russian");
  EXPECT_EQ(list[8], Languages::CHINESE);
  for (const char* form : {"chinese_hanzi", "chinese_pinyin"})
    EXPECT_EQ(std::find(list.begin(), list.end(), form), list.end()) << form;
}

TEST(GameSettings, OnlyInstanceConstructs) {
  EXPECT_EQ(&GameSettings::instance(), &GameSettings::instance());
  try {
    GameSettings other;
    // Reached only if the constructor did not throw. An exception of another type is not caught
    // here and fails the test as well.
    FAIL() << "a second settings object was made";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Error: GameSettings is a singleton! ... call instance() instead.");
  }
  EXPECT_EQ(GameSettings::GAME_SCREEN_WIDTH, 900);
  EXPECT_EQ(GameSettings::GAME_SCREEN_HEIGHT, 670);
}

TEST(TolvinaEvent, KeepsItsDataAndDoesNotBubble) {
  TolvinaEvent e("topic_selected", "colours");
  EXPECT_EQ(e.data, "colours");
  EXPECT_FALSE(e.bubbles());
}
