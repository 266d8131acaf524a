/*
 * Renders sound clips from recipes and keeps them by name. Clip looks in the cache first; on a
 * miss it loads the recipe and passes it to Synthesize, which has AddLayer mix each layer into one
 * buffer, then fades the end and limits the peak. Prepare fills the cache ahead of time through
 * the same Clip, and Clips gathers several names, dropping those that give null. The cache is
 * shared by these calls and takes no lock, so they must not overlap on different threads.
 */
#include "battlefield/utilities/sound_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/settings.h"

namespace battlefield {
namespace {

// Bounds the buffer a recipe can ask for: 10 s at 22050 samples a second is 220500 floats.
constexpr float MAX_SECONDS = 10;
constexpr float PEAK = 0.9f;

enum class Wave { Sine, Square, Saw, Noise };

Wave WaveNamed(const std::string& name, const std::string& recipe) {
  if (name == "sine") return Wave::Sine;
  if (name == "square") return Wave::Square;
  if (name == "saw") return Wave::Saw;
  if (name == "noise") return Wave::Noise;
  engine::Log::Warning("Sound " + recipe + ": unknown wave " + name + "; using sine");
  return Wave::Sine;
}

// Its own generator, so making a sound never moves the game's random stream.
class NoiseSource {
 public:
  float Next() {
    // Unsigned arithmetic wraps at 64 bits, which this generator relies on; its low bits repeat
    // quickly, so the output is taken from the high ones.
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 23) * 2 - 1;
  }

 private:
  std::uint64_t state_ = 0x2545F4914F6CDD1Dull;
};

// One layer: a wave whose pitch (and low-pass cut-off) slide exponentially from the first
// to the second value, rising over `attack` and dying away with time constant `decay`.
void AddLayer(std::vector<float>& samples, const nlohmann::json& layer, const std::string& recipe) {
  engine::Settings settings(layer, recipe);
  Wave wave = WaveNamed(settings.Get<std::string>("wave", "sine"), recipe);
  engine::Vector2 frequency = settings.Get<engine::Vector2>("frequency", {440, 440});
  engine::Vector2 cutoff = settings.Get<engine::Vector2>("cutoff", {0, 0});
  float gain = settings.Get<float>("gain", 0.5f);
  // A negative start would become a negative sample index, and attack and decay are divisors in
  // the envelope, so all three have a floor.
  float start = std::max(settings.Get<float>("start", 0), 0.0f);
  float attack = std::max(settings.Get<float>("attack", 0.005f), 1e-4f);
  float decay = std::max(settings.Get<float>("decay", 0.3f), 1e-3f);
  auto length = static_cast<float>(samples.size()) / SoundEffects::SAMPLE_RATE;
  // Keeps the division below finite when the layer starts at or after the clip's end; the loop
  // then adds nothing.
  float span = std::max(length - start, 1e-3f);

  // Each layer starts a new source from the same state, so a recipe renders the same noise every
  // time.
  NoiseSource noise;
  float phase = 0, filtered = 0;
  for (auto i = static_cast<std::size_t>(start * SoundEffects::SAMPLE_RATE); i < samples.size(); ++i) {
    float t = static_cast<float>(i) / SoundEffects::SAMPLE_RATE - start;
    float along = t / span;
    // The slide is even in ratio, not in hertz: from 400 to 100 the halfway pitch is 200. The
    // floor of 1 Hz keeps the ratio and its power finite.
    float hertz = std::max(frequency.x, 1.0f) * std::pow(std::max(frequency.y, 1.0f) / std::max(frequency.x, 1.0f), along);
    // Phase counts cycles and is summed sample by sample, so a sliding pitch never makes the wave
    // jump. Dropping the whole cycles keeps it in the 0 to 1 range that the square and saw shapes
    // expect.
    phase += hertz / SoundEffects::SAMPLE_RATE;
    phase -= std::floor(phase);
    float value = 0;
    switch (wave) {
      case Wave::Sine: value = std::sin(2 * engine::PI * phase); break;
      case Wave::Square: value = phase < 0.5f ? 1.0f : -1.0f; break;
      case Wave::Saw: value = 2 * phase - 1; break;
      case Wave::Noise: value = noise.Next(); break;
    }
    // A first cut-off of 0 or less leaves the layer unfiltered.
    if (cutoff.x > 0) {
      float cut = cutoff.x * std::pow(std::max(cutoff.y, 1.0f) / cutoff.x, along);
      // One-pole low-pass: the output moves by the fraction k towards the input on each sample. A
      // cut-off of 1000 Hz gives k of about 0.25, and a higher one brings k nearer to 1, which
      // filters less.
      float k = 1 - std::exp(-2 * engine::PI * cut / SoundEffects::SAMPLE_RATE);
      filtered += k * (value - filtered);
      value = filtered;
    }
    // Both branches give 1 where they meet, so the level does not jump. With the default attack of
    // 0.005 and decay of 0.3, it has fallen to about 0.37 at 0.305 s.
    float envelope = t < attack ? t / attack : std::exp(-(t - attack) / decay);
    samples[i] += value * envelope * gain;
  }
}

std::shared_ptr<engine::AudioClip> Synthesize(const engine::Template& recipe, std::string name) {
  engine::Settings settings(recipe.data, recipe.path);
  float seconds = std::clamp(settings.Require<float>("seconds", 1.0f), 0.01f, MAX_SECONDS);
  std::vector<float> samples(static_cast<std::size_t>(seconds * SoundEffects::SAMPLE_RATE), 0.0f);
  auto layers = recipe.data.find("layers");
  if (layers == recipe.data.end() || !layers->is_array() || layers->empty()) {
    engine::Log::Warning("Sound " + recipe.path + " has no layers; it is silent");
  } else {
    for (const nlohmann::json& layer : *layers) AddLayer(samples, layer, recipe.path);
  }
  // A short fade at the end so the clip never stops with a click.
  std::size_t tail = std::min<std::size_t>(samples.size(), SoundEffects::SAMPLE_RATE / 100);
  // Counts back from the end, so the last sample becomes 0. The tail is 220 samples, about 10 ms,
  // which is the whole of the shortest clip.
  for (std::size_t i = 0; i < tail; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / tail;
  float peak = 0;
  for (float sample : samples) peak = std::max(peak, std::fabs(sample));
  // Layers add up and can pass full scale. A peak of 1.8 halves every sample, which keeps the
  // layers' balance; quieter clips are not raised.
  if (peak > PEAK)
    for (float& sample : samples) sample *= PEAK / peak;
  return std::make_shared<engine::AudioClip>(std::move(name), std::move(samples), SoundEffects::SAMPLE_RATE);
}

// The transparent comparison lets Clip search with a string_view without building a string first.
std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> cache;
  return cache;
}

}  // namespace

std::shared_ptr<engine::AudioClip> SoundEffects::Clip(std::string_view name) {
  if (auto found = Cache().find(name); found != Cache().end()) return found->second;
  const engine::Template* recipe = engine::Resources::Load(std::string(FOLDER) + std::string(name));
  // A failed load is not cached, so the next request for the name tries again.
  if (!recipe) return nullptr;
  auto clip = Synthesize(*recipe, std::string(name));
  Cache().emplace(std::string(name), clip);
  return clip;
}

std::vector<std::shared_ptr<engine::AudioClip>> SoundEffects::Clips(const std::vector<std::string>& names) {
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  for (const std::string& name : names)
    if (auto clip = Clip(name)) clips.push_back(std::move(clip));
  return clips;
}

void SoundEffects::Prepare() {
  for (const engine::Template* recipe : engine::Resources::LoadAll(FOLDER)) {
    std::string_view name = recipe->path;
    // Clip adds the folder itself, so it is stripped here; the cache keys then match the names
    // other callers pass.
    if (name.starts_with(FOLDER)) name.remove_prefix(FOLDER.size());
    Clip(name);
  }
}

// Clips still held elsewhere stay alive through their shared pointers; a later request renders a
// new one.
void SoundEffects::ClearCache() { Cache().clear(); }

}  // namespace battlefield
