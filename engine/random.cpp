#include "engine/random.h"

#include <random>

namespace engine {
namespace {

std::mt19937_64& Generator() {
  static std::mt19937_64 generator{std::random_device{}()};
  return generator;
}

}  // namespace

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

void Random::SeedFromEntropy() {
  std::random_device device;
  Generator().seed((static_cast<std::uint64_t>(device()) << 32) ^ device());
}

std::uint64_t Random::Bits() { return Generator()(); }

int Random::Range(int a, int b) {
  if (b <= a) return a;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Rejecting the top partial block keeps every value equally likely.
  std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t bits;
  do bits = Bits();
  while (bits >= limit);
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(bits % span));
}

float Random::value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1 itself.
  constexpr double STEPS = double((1u << 24) - 1);
  return static_cast<float>(static_cast<double>(Bits() >> 40) / STEPS);
}

float Random::Range(float a, float b) {
  float drawn = a + (b - a) * value();
  // Rounding could step just past b.
  return a <= b ? (drawn > b ? b : drawn) : (drawn < b ? b : drawn);
}

}  // namespace engine
