/*
 * Draws shuffles and bounded integers from one shared engine, so a single seed call fixes the
 * sequence of both.
 */
#include "activity/Random.h"

#include <cmath>
#include <random>

namespace {

std::mt19937& generator() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

}  // namespace

double Random::random() {
  // generate_canonical may round up to exactly 1.0 on some libraries; a draw of 1 would let
  // getRandomInt return its maximum.
  double r = std::generate_canonical<double, 53>(generator());
  return r < 1.0 ? r : std::nextafter(1.0, 0.0);
}

void Random::seed(unsigned value) { generator().seed(value); }

std::vector<int> Random::getRandomizedSequence(int count, int offset) {
  std::vector<int> pool;
  for (int i = 0; i < count; ++i) pool.push_back(offset + i);

  std::vector<int> result;
  result.reserve(pool.size());
  while (!pool.empty()) {
    // With 3 numbers left a draw of 0.7 gives 2.1, so index 2; a draw below 1 keeps the index
    // inside the pool.
    auto index = static_cast<std::size_t>(std::floor(random() * static_cast<double>(pool.size())));
    result.push_back(pool[index]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
  }
  return result;
}

int Random::getRandomInt(int min, int max) {
  // For 5 and 8 a draw of 0.9 gives 7.7, so 7. Rounding is downwards for negative values too: -1.7
  // becomes -2, where a bare cast would give -1.
  return static_cast<int>(std::floor(min + (max - min) * random()));
}
