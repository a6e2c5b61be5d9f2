#pragma once

#include <vector>

// Shuffled orders and random picks, from one uniform generator for the whole run.
class Random {
 public:
  Random() = delete;

  // The integers offset .. offset + count - 1, every order equally likely.
  static std::vector<int> getRandomizedSequence(int count, int offset = 0);
  // From min up to, but not including, max.
  static int getRandomInt(int min, int max);

  // A uniform draw on [0, 1).
  static double random();
  // Makes the draws repeatable (tests); a run otherwise starts from an unpredictable seed.
  static void seed(unsigned value);
};
