#include "engine/random.h"

namespace engine {
namespace {

RandomStream& Simulation() {
  static RandomStream stream{std::random_device{}()};
  return stream;
}

// Keeps the presentation's draws apart from the simulation's when both share a seed.
constexpr std::uint64_t PRESENTATION_SALT = 0x9E3779B97F4A7C15ull;

}  // namespace

int RandomStream::Range(int a, int b) {
  if (b <= a) return a;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Rejecting the top partial block keeps every value equally likely.
  std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t bits;
  do bits = Bits();
  while (bits >= limit);
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(bits % span));
}

float RandomStream::value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1 itself.
  constexpr double STEPS = double((1u << 24) - 1);
  return static_cast<float>(static_cast<double>(Bits() >> 40) / STEPS);
}

float RandomStream::Range(float a, float b) {
  float drawn = a + (b - a) * value();
  // Rounding could step just past b.
  return a <= b ? (drawn > b ? b : drawn) : (drawn < b ? b : drawn);
}

void Random::Seed(std::uint64_t seed) {
  Simulation().Seed(seed);
  Presentation().Seed(seed ^ PRESENTATION_SALT);
}

void Random::SeedFromEntropy() {
  std::random_device device;
  Seed((static_cast<std::uint64_t>(device()) << 32) ^ device());
}

int Random::Range(int a, int b) { return Simulation().Range(a, b); }
float Random::Range(float a, float b) { return Simulation().Range(a, b); }
float Random::value() { return Simulation().value(); }
std::uint64_t Random::Bits() { return Simulation().Bits(); }

RandomStream& Random::Presentation() {
  static RandomStream stream{std::random_device{}()};
  return stream;
}

}  // namespace engine
