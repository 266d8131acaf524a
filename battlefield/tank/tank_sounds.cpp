#include "battlefield/tank/tank_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"

namespace battlefield {
namespace {

constexpr int RATE = 22050;

// Noise from a fixed generator of its own: the clips are the same every run and drawing
// them leaves the game's random stream alone.
class Noise {
 public:
  float Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 23) - 1.0f;
  }

 private:
  std::uint64_t state_ = 0x2545F4914F6CDD1Dull;
};

std::shared_ptr<engine::AudioClip> Make(std::string name, std::vector<float> samples) {
  return std::make_shared<engine::AudioClip>(std::move(name), std::move(samples), RATE);
}

// A diesel rumble: firing pulses at `firing` Hz with a few harmonics, over a little noise.
// Every frequency is a whole number of hertz and the clip one second long, so it loops.
std::vector<float> Rumble(int firing, float noiseLevel) {
  std::vector<float> samples(RATE);
  Noise noise;
  float smoothed = 0;
  for (int i = 0; i < RATE; ++i) {
    float t = static_cast<float>(i) / RATE;
    float pulse = 0;
    for (int harmonic = 1; harmonic <= 4; ++harmonic) {
      pulse += std::sin(2 * engine::PI * firing * harmonic * t) / harmonic;
    }
    // The cylinders do not fire evenly.
    float throb = 0.75f + 0.25f * std::sin(2 * engine::PI * (firing / 4) * t);
    smoothed += (noise.Next() - smoothed) * 0.1f;
    samples[i] = 0.35f * pulse * throb + noiseLevel * smoothed;
  }
  return samples;
}

// Noise through a one-pole low-pass that closes as it decays, over a falling thump.
std::vector<float> Blast(float seconds, float decay, float thumpHz, float brightness) {
  int count = static_cast<int>(seconds * RATE);
  std::vector<float> samples(count);
  Noise noise;
  float filtered = 0;
  for (int i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / RATE;
    float envelope = std::exp(-t * decay);
    float cutoff = brightness * envelope + 0.02f;
    filtered += (noise.Next() - filtered) * cutoff;
    float thump = std::sin(2 * engine::PI * thumpHz * t * (1 - 0.5f * t / seconds)) * std::exp(-t * decay * 0.7f);
    float attack = std::min(1.0f, t * 400);
    samples[i] = attack * (0.8f * filtered * envelope + 0.6f * thump);
  }
  return samples;
}

// Struck metal: inharmonic partials that ring out at different rates.
std::vector<float> Clang() {
  constexpr float partials[][3] = {{420, 1.0f, 9}, {1130, 0.6f, 14}, {1870, 0.4f, 20}, {2710, 0.25f, 28}};
  int count = RATE * 6 / 10;
  std::vector<float> samples(count);
  Noise noise;
  for (int i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / RATE;
    float value = 0.3f * noise.Next() * std::exp(-t * 80);
    for (const auto& partial : partials) value += partial[1] * std::sin(2 * engine::PI * partial[0] * t) * std::exp(-t * partial[2]);
    samples[i] = 0.3f * value;
  }
  return samples;
}

}  // namespace

std::shared_ptr<engine::AudioClip> TankSounds::EngineIdle() {
  static auto clip = Make("Tank Idle", Rumble(28, 0.15f));
  return clip;
}

std::shared_ptr<engine::AudioClip> TankSounds::EngineMove() {
  static auto clip = Make("Tank Move", Rumble(52, 0.3f));
  return clip;
}

std::shared_ptr<engine::AudioClip> TankSounds::Shot() {
  static auto clip = Make("Tank Shot", Blast(0.9f, 6, 70, 0.6f));
  return clip;
}

std::shared_ptr<engine::AudioClip> TankSounds::Hit() {
  static auto clip = Make("Tank Hit", Clang());
  return clip;
}

std::shared_ptr<engine::AudioClip> TankSounds::Explosion() {
  static auto clip = Make("Tank Explosion", Blast(2.5f, 2.2f, 45, 0.35f));
  return clip;
}

}  // namespace battlefield
