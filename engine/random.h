#pragma once
// The game's sources of randomness. Draws are mapped from the generator's bits by our own
// arithmetic, so a seed gives the same numbers on every platform and standard library.
#include <cstdint>
#include <random>

namespace engine {

// One seeded stream of draws.
class RandomStream {
 public:
  explicit RandomStream(std::uint64_t seed = 0) : generator_(seed) {}
  void Seed(std::uint64_t seed) { generator_.seed(seed); }
  // Uniform in [a, b); a when b <= a.
  int Range(int a, int b);
  // Uniform in [a, b], both ends included.
  float Range(float a, float b);
  // Uniform in [0, 1].
  float value();
  std::uint64_t Bits() { return generator_(); }

 private:
  std::mt19937_64 generator_;
};

// The simulation's stream: everything that decides a match draws from it, so a seed and
// the players' inputs replay the match. Seeded from entropy at start-up; tests seed it.
class Random {
 public:
  // Seeds the presentation's stream too, so a seeded run also looks and sounds the same.
  static void Seed(std::uint64_t seed);
  static void SeedFromEntropy();
  static int Range(int a, int b);
  static float Range(float a, float b);
  static float value();
  static std::uint64_t Bits();

  // What is only seen and heard (effects, debris, sound pitches) draws from here, never from
  // the simulation's stream: a windowed game, a headless run and a dedicated server play
  // different effects, and must still simulate the same match.
  static RandomStream& Presentation();
};

}  // namespace engine
