/*
 * Pins down the fixed tables and small types that the shell relies on. The activity names come as
 * two lists joined by index alone, so an entry added to one needs its partner at the same place in
 * the other. The remaining tests cover the topic and language lists, the single settings object
 * and the event's data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "shell/GameSettings.h"
#include "shell/GamesDataList.h"
#include "shell/Languages.h"
#include "shell/TolvinaEvent.h"

TEST(GamesDataList, ShortAndClassNamesPairByIndex) {
  const auto shortNames = GamesDataList::getGameShortNames();
  const auto classNames = GamesDataList::getGameFileNames();
  ASSERT_EQ(shortNames.size(), 17u);
  ASSERT_EQ(classNames.size(), 17u);
  struct Pair {
    const char* shortName;
    const char* className;
  };
  // One name cannot be worked out from the other, as "tolvina_anagrams" with "JumbledWords" shows,
  // so pairs from the start, middle and end are spelled out.
  const Pair pairs[] = {{"tolvina_introduction", "Introduction"}, {"tolvina_memory", "MemoryGame"},
                        {"tolvina_anagrams", "JumbledWords"},     {"tolvina_missing", "Missing"},
                        {"tolvina_repetition", "RepetitionMain"}, {"tolvina_label", "Labelling"},
                        {"tolvina_test", "EndOfUnitTest"}};
  for (const auto& p : pairs) {
    auto at = std::find(shortNames.begin(), shortNames.end(), p.shortName);
    // Must stop the test here, since the end iterator would index past classNames.
    ASSERT_NE(at, shortNames.end()) << p.shortName;
    EXPECT_EQ(classNames[at - shortNames.begin()], p.className) << p.shortName;
  }
  EXPECT_EQ(shortNames.front(), "tolvina_introduction");
  EXPECT_EQ(shortNames.back(), "tolvina_test");
}

TEST(GamesDataList, EveryCallGivesAFreshList) {
  auto topics = GamesDataList::getTopicsList();
  ASSERT_EQ(topics.size(), 55u);
  topics[0] = "changed";
  EXPECT_EQ(GamesDataList::getTopicsList()[0], "colours");
  auto sorted = GamesDataList::getTopicsList();
  std::sort(sorted.begin(), sorted.end());
  // adjacent_find sees only neighbours, so the list is sorted first to bring equal keys together.
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "topic keys are unique";
}

TEST(Languages, ListHoldsRussianAndChineseButNoChineseForms) {
  const auto& list = Languages::LANGUAGES_LIST;
  // Position counts here as well as presence: inserting a language earlier in the list breaks
  // these two checks.
  EXPECT_EQ(list[5], "russian");
  EXPECT_EQ(list[8], Languages::CHINESE);
  for (const char* form : {"chinese_hanzi", "chinese_pinyin"})
    EXPECT_EQ(std::find(list.begin(), list.end(), form), list.end()) << form;
}

TEST(GameSettings, OnlyInstanceConstructs) {
  // This also creates the instance, so one exists when the constructor is tried below.
  EXPECT_EQ(&GameSettings::instance(), &GameSettings::instance());
  try {
    GameSettings other;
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
