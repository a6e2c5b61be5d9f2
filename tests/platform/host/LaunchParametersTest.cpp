/*
 * Feeds argument lists to the launch parameter parser and reads the result back by name, so the
 * tables state which options are kept and what value each one holds. The second test runs the argv
 * form and hands its result to the process-wide current parameters, which outlive a test and are
 * therefore emptied at its end.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/host/LaunchParameters.h"

using platform::LaunchParameters;

TEST(LaunchParameters, CommandLinesOfAStandaloneActivity) {
  using Values = std::map<std::string, std::string>;
  struct Case {
    std::vector<std::string> args;
    Values expected;
  };
  const std::vector<Case> cases = {
      {{}, {}},
      {{"--activity", "Listening", "--topic", "colours", "--language", "french"},
       {{"activity", "Listening"}, {"topic", "colours"}, {"language", "french"}}},
      {{"--topic", "pets", "--isapp"}, {{"topic", "pets"}, {"isapp", ""}}},
      {{"--isapp", "--language", "chinese_hanzi"}, {{"isapp", ""}, {"language", "chinese_hanzi"}}},
      // Arguments of the window and unknown ones are somebody else's.
      {{"--size", "1280x800", "--activity", "Snap"}, {{"activity", "Snap"}}},
      // A parameter without its value is left out rather than swallowing the next one.
      {{"--topic", "--language", "welsh"}, {{"language", "welsh"}}},
      {{"--language"}, {}},
      // Values are taken as they stand.
      {{"--topic", "../x y"}, {{"topic", "../x y"}}},
  };
  const std::vector<std::string> names = {"activity", "topic", "language", "isapp"};
  for (const auto& c : cases) {
    auto params = LaunchParameters::parse(c.args);
    // Absent names add no entry here, so a flag stored with an empty value stays distinct from a
    // parameter that was not given.
    Values got;
    for (const auto& n : names)
      if (auto v = params.get(n)) got[n] = *v;
    EXPECT_EQ(got, c.expected) << ::testing::PrintToString(c.args);
    // A flag such as --isapp has no value, yet has() must still report it.
    for (const auto& n : names) EXPECT_EQ(params.has(n), c.expected.count(n) > 0) << n;
  }
}

TEST(LaunchParameters, FromArgvSkipsTheProgramNameAndBecomesCurrent) {
  const char* argv[] = {"tolvina", "--activity", "Hangman", "--isapp"};
  // The count of 4 includes the program name, which must not show up as a parameter.
  LaunchParameters::setCurrent(LaunchParameters::parse(4, argv));
  EXPECT_EQ(LaunchParameters::current().get("activity"), "Hangman");
  EXPECT_TRUE(LaunchParameters::current().has("isapp"));
  EXPECT_FALSE(LaunchParameters::current().has("topic"));
  LaunchParameters::setCurrent({});
  EXPECT_TRUE(LaunchParameters::current().empty());
}
