/*
 * Checks the seeded generator behind Random: equal seeds repeat a sequence, known seeds give fixed
 * numbers, and ranges keep their bounds. The generator is static, so tests that compare sequences
 * seed it first.
 */
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/random.h"

namespace engine {
namespace {

TEST(Random, TheSameSeedGivesTheSameDraws) {
  auto draw = [] {
    Random::Seed(1234);
    std::vector<float> values;
    // Alternates float and integer draws, so the order of mixed calls is compared as well.
    for (int i = 0; i < 50; ++i) values.push_back(i % 2 ? Random::Range(0, 13) : Random::Range(-1.0f, 1.0f));
    return values;
  };
  EXPECT_EQ(draw(), draw());
}

// The mapping from bits to numbers is ours, so these hold on every platform; a change here
// breaks every recorded replay.
TEST(Random, DrawsArePinnedForAKnownSeed) {
  Random::Seed(42);
  std::vector<int> integers;
  for (int i = 0; i < 5; ++i) integers.push_back(Random::Range(0, 100));
  Random::Seed(42);
  float first = Random::Range(0.0f, 1.0f);
  EXPECT_EQ(integers, (std::vector<int>{6, 24, 50, 62, 81}));
  EXPECT_FLOAT_EQ(first, 0.755155563f);
}

TEST(Random, IntegerRangeExcludesItsUpperBound) {
  struct Case {
    int a, b;
  };
  for (Case c : {Case{0, 2}, Case{-5, 5}, Case{7, 8}, Case{INT32_MIN, INT32_MAX}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int value = Random::Range(c.a, c.b);
      ASSERT_GE(value, c.a);
      ASSERT_LT(value, c.b);
      seen.insert(value);
    }
    // Widened before subtracting, as INT32_MAX - INT32_MIN overflows an int. Narrow ranges must
    // show every value: -5 to 5 has 10, and 2000 draws leave almost no chance of missing one.
    if (c.b - static_cast<long long>(c.a) <= 10) {
      EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.b - c.a));
    }
  }
}

TEST(Random, EmptyIntegerRangeGivesItsLowerBound) {
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, FloatRangeStaysWithinBothBounds) {
  for (int i = 0; i < 5000; ++i) {
    float value = Random::Range(-0.5f, 0.5f);
    ASSERT_GE(value, -0.5f);
    ASSERT_LE(value, 0.5f);
  }
  EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

}  // namespace
}  // namespace engine
