/*
 * Checks the Random helpers by their properties rather than by fixed outputs: shuffled ranges hold
 * the right numbers, orders come up evenly, and integers stay within their limits. Seeds are set
 * first so that a run can be repeated.
 */
#include "activity/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

namespace {

TEST(RandomTest, RandomizedSequenceIsAPermutationOfTheRange) {
  struct Case {
    int count;
    int offset;
  };
  const Case cases[] = {{10, 0}, {4, 5}, {1, -3}, {0, 0}, {55, 100}};
  Random::seed(7);
  for (const Case& c : cases) {
    for (int draw = 0; draw < 20; ++draw) {
      std::vector<int> sequence = Random::getRandomizedSequence(c.count, c.offset);
      std::vector<int> expected(static_cast<std::size_t>(c.count));
      // Count 4 with offset 5 gives 5, 6, 7, 8. Count 0 gives an empty list, which the sequence
      // must match as well.
      std::iota(expected.begin(), expected.end(), c.offset);
      std::sort(sequence.begin(), sequence.end());
      EXPECT_EQ(sequence, expected) << "count " << c.count << " offset " << c.offset;
    }
  }
}

TEST(RandomTest, RandomizedSequenceGivesEveryOrderAlike) {
  Random::seed(11);
  constexpr int DRAWS = 6000;
  std::map<std::vector<int>, int> seen;
  for (int i = 0; i < DRAWS; ++i) ++seen[Random::getRandomizedSequence(3)];
  // Three numbers have 3 x 2 x 1 = 6 orders, and each must turn up at least once.
  ASSERT_EQ(seen.size(), 6u);
  // Each of the 6 orders is expected 1000 times; a biased shuffle misses this by far.
  for (const auto& [order, times] : seen) EXPECT_NEAR(times, DRAWS / 6, 120);
}

TEST(RandomTest, RandomIntStaysBelowTheMaximumAndReachesEveryValue) {
  struct Case {
    int min;
    int max;
  };
  const Case cases[] = {{0, 9}, {5, 6}, {-3, 3}, {0, 2}};
  Random::seed(3);
  for (const Case& c : cases) {
    std::set<int> values;
    for (int i = 0; i < 2000; ++i) {
      int value = Random::getRandomInt(c.min, c.max);
      ASSERT_GE(value, c.min);
      ASSERT_LT(value, c.max);
      values.insert(value);
    }
    // All values are already known to lie from min up to max - 1, so this many distinct ones means
    // none was missed: -3 and 3 need the six values -3 to 2.
    EXPECT_EQ(static_cast<int>(values.size()), c.max - c.min) << "min " << c.min << " max " << c.max;
  }
}

TEST(RandomTest, SameSeedRepeatsTheSameOrders) {
  Random::seed(42);
  auto first = Random::getRandomizedSequence(12);
  Random::seed(42);
  EXPECT_EQ(Random::getRandomizedSequence(12), first);
}

}  // namespace
