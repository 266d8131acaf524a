#pragma once
// The game's one source of randomness. Seeded from entropy at start-up; tests seed it to
// replay a match. Draws are mapped from the generator's bits by our own arithmetic, so a
// seed gives the same numbers on every platform and standard library.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  static void SeedFromEntropy();
  // Uniform in [a, b); a when b <= a.
  static int Range(int a, int b);
  // Uniform in [a, b], both ends included.
  static float Range(float a, float b);
  // Uniform in [0, 1].
  static float value();
  static std::uint64_t Bits();
};

}  // namespace engine
