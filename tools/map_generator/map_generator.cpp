// Makes the prepared landscapes from fixed seeds and writes them as data under
// assets/Maps/: a description (.json) and the heights (.r16). Usage: zarkol-map-generator [assets folder]
//
// Artillery wants gentle ground: tanks must stand nearly level and shells must clear the
// rise in front of them, so the relief is low, broad noise (median slope under about 12°)
// with a few ridges and hollows for cover, and every spawn marker gets a level pad.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battlefield/terrain/prepared_map.h"
#include "battlefield/terrain/terrain_builder.h"
#include "engine/engine.h"
#include "engine/random.h"

namespace {

using battlefield::TerrainBuilder;
using Type = foundation::Enums::TerrainType;

constexpr int SAMPLES = TerrainBuilder::HEIGHT_SAMPLES;
constexpr float SPACING = TerrainBuilder::WIDTH / (SAMPLES - 1);  // world units between samples
constexpr float BASE = 50;             // world height of the mean ground, room above and below
constexpr int SPAWNS = 10;
constexpr float SPAWN_MARGIN = 22;     // from the map's edges
constexpr float SPAWN_GAP = 40;        // preferred distance between markers
constexpr float SMALLEST_GAP = 32;
constexpr float PAD_RADIUS = 4;        // a tank with room to turn
constexpr float PAD_BLEND = 7;         // beyond the pad, back to the natural ground
constexpr float SPAWN_SLOPE = 8;       // degrees, the most a marker may stand on

// Smooth value noise over a lattice of random values, one lattice per octave.
class Noise {
 public:
  explicit Noise(int cells) : cells_(cells), values_((cells + 1) * (cells + 1)) {
    for (float& value : values_) value = engine::Random::Range(-1.0f, 1.0f);
  }
  // u, v in [0, 1] across the map.
  float At(float u, float v) const {
    const float x = u * cells_, y = v * cells_;
    const int i = std::min(static_cast<int>(x), cells_ - 1), j = std::min(static_cast<int>(y), cells_ - 1);
    const float fx = Smooth(x - i), fy = Smooth(y - j);
    const auto value = [&](int a, int b) { return values_[b * (cells_ + 1) + a]; };
    return std::lerp(std::lerp(value(i, j), value(i + 1, j), fx), std::lerp(value(i, j + 1), value(i + 1, j + 1), fx),
                     fy);
  }

 private:
  static float Smooth(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
  int cells_;
  std::vector<float> values_;
};

// Octaves of noise, each twice as fine and `gain` times as high as the last.
class Fractal {
 public:
  Fractal(int cells, int octaves, float gain) : gain_(gain) {
    for (int octave = 0; octave < octaves; ++octave) octaves_.emplace_back(cells << octave);
  }
  float At(float u, float v) const {
    float sum = 0, amplitude = 1;
    for (const Noise& noise : octaves_) {
      sum += amplitude * noise.At(u, v);
      amplitude *= gain_;
    }
    return sum;
  }

 private:
  float gain_;
  std::vector<Noise> octaves_;
};

struct Heights {
  std::vector<float> values = std::vector<float>(SAMPLES * SAMPLES, BASE);  // world units
  float& operator()(int i, int j) { return values[j * SAMPLES + i]; }
  float operator()(int i, int j) const { return values[j * SAMPLES + i]; }

  // Slope in degrees at a sample, by central differences.
  float Slope(int i, int j) const {
    i = std::clamp(i, 1, SAMPLES - 2), j = std::clamp(j, 1, SAMPLES - 2);
    const float gx = ((*this)(i + 1, j) - (*this)(i - 1, j)) / (2 * SPACING);
    const float gz = ((*this)(i, j + 1) - (*this)(i, j - 1)) / (2 * SPACING);
    return std::atan(std::hypot(gx, gz)) * engine::RAD_TO_DEG;
  }
  // The steepest sample within radius of a world point.
  float SteepestAround(float x, float z, float radius) const {
    float steepest = 0;
    ForDisc(x, z, radius, [&](int i, int j, float) { steepest = std::max(steepest, Slope(i, j)); });
    return steepest;
  }
  void ForDisc(float x, float z, float radius, const std::function<void(int, int, float)>& visit) const {
    const int reach = static_cast<int>(std::ceil(radius / SPACING));
    const int ci = static_cast<int>(std::lround(x / SPACING)), cj = static_cast<int>(std::lround(z / SPACING));
    for (int j = std::max(0, cj - reach); j <= std::min(SAMPLES - 1, cj + reach); ++j)
      for (int i = std::max(0, ci - reach); i <= std::min(SAMPLES - 1, ci + reach); ++i) {
        const float distance = std::hypot(i * SPACING - x, j * SPACING - z);
        if (distance <= radius) visit(i, j, distance);
      }
  }
};

using Relief = std::function<void(Heights&)>;

// Each sample as BASE + height(u, v).
void Fill(Heights& heights, const std::function<float(float, float)>& height) {
  for (int j = 0; j < SAMPLES; ++j)
    for (int i = 0; i < SAMPLES; ++i) {
      const float u = static_cast<float>(i) / (SAMPLES - 1), v = static_cast<float>(j) / (SAMPLES - 1);
      heights(i, j) = BASE + height(u, v);
    }
}

// Green rolling hills: broad swells with softer detail.
void RollingHills(Heights& heights) {
  const Fractal swells(3, 3, 0.35f);
  Fill(heights, [&](float u, float v) { return 8 * swells.At(u, v); });
}

// Snowfields between a few higher ridges: ridged noise, raised only where a broad mask allows.
void SnowRidges(Heights& heights) {
  const Fractal ground(3, 3, 0.35f), ridges(2, 2, 0.4f), mask(2, 1, 1);
  Fill(heights, [&](float u, float v) {
    const float ridge = 1 - std::abs(ridges.At(u, v));
    const float where = std::clamp(mask.At(u, v) * 1.6f + 0.2f, 0.0f, 1.0f);
    return 5 * ground.At(u, v) + 14 * where * ridge * ridge * ridge;
  });
}

// Long dune ridges across the wind, bent by noise, over a gently undulating floor.
void Dunes(Heights& heights) {
  const Fractal floor(2, 3, 0.35f), bend(2, 2, 0.5f);
  const float angle = engine::Random::Range(0.0f, std::numbers::pi_v<float>);
  const float across = std::cos(angle), along = std::sin(angle);
  Fill(heights, [&](float u, float v) {
    const float phase = (u * across + v * along) * 200 / 40 * 2 * std::numbers::pi_v<float> + 3 * bend.At(u, v);
    const float crest = 0.5f + 0.5f * std::sin(phase + 0.35f * std::sin(phase));  // steeper lee side
    return 4 * floor.At(u, v) + 2.4f * crest * crest;
  });
}

// Lunar plain battered by craters: a bowl with a raised rim, shallow as old craters are.
void Craters(Heights& heights) {
  const Fractal plain(3, 3, 0.35f);
  Fill(heights, [&](float u, float v) { return 4 * plain.At(u, v); });
  for (int crater = 0; crater < 45; ++crater) {
    const float x = engine::Random::Range(0.0f, TerrainBuilder::WIDTH), z = engine::Random::Range(0.0f, TerrainBuilder::LENGTH);
    const float radius = engine::Random::Range(4.0f, 18.0f);
    const float depth = radius * 0.12f;
    heights.ForDisc(x, z, radius * 1.8f, [&](int i, int j, float distance) {
      const float r = distance / radius;
      const float bowl = r < 1 ? (r * r - 1) * depth : 0;
      const float rim = 0.35f * depth * std::exp(-std::pow((r - 1) / 0.3f, 2.0f));
      heights(i, j) += bowl + rim;
    });
  }
}

// Levels the ground under a marker to its mean height there, blending back outside the pad.
void Level(Heights& heights, float x, float z) {
  float sum = 0;
  int count = 0;
  heights.ForDisc(x, z, PAD_RADIUS, [&](int i, int j, float) { sum += heights(i, j), ++count; });
  const float level = sum / count;
  heights.ForDisc(x, z, PAD_RADIUS + PAD_BLEND, [&](int i, int j, float distance) {
    const float t = std::clamp((distance - PAD_RADIUS) / PAD_BLEND, 0.0f, 1.0f);
    const float keep = t * t * (3 - 2 * t);
    heights(i, j) = std::lerp(level, heights(i, j), keep);
  });
}

// Markers on the flattest ground, spread over the map: candidates in order of flatness, each
// taken when far enough from those taken before, at a smaller gap only if the map needs it.
std::vector<std::pair<float, float>> PlaceSpawns(Heights& heights) {
  struct Candidate {
    float x, z, steepest;
  };
  std::vector<Candidate> candidates;
  for (float z = SPAWN_MARGIN; z <= TerrainBuilder::LENGTH - SPAWN_MARGIN; z += 3)
    for (float x = SPAWN_MARGIN; x <= TerrainBuilder::WIDTH - SPAWN_MARGIN; x += 3)
      candidates.push_back({x, z, heights.SteepestAround(x, z, PAD_RADIUS)});
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.steepest < b.steepest; });
  std::vector<std::pair<float, float>> spawns;
  for (float gap = SPAWN_GAP; gap >= SMALLEST_GAP && spawns.size() < SPAWNS; gap -= 2) {
    spawns.clear();
    for (const Candidate& candidate : candidates) {
      const bool apart = std::all_of(spawns.begin(), spawns.end(), [&](const auto& spawn) {
        return std::hypot(spawn.first - candidate.x, spawn.second - candidate.z) >= gap;
      });
      if (apart) spawns.emplace_back(candidate.x, candidate.z);
      if (spawns.size() == SPAWNS) break;
    }
  }
  for (const auto& [x, z] : spawns) Level(heights, x, z);
  return spawns;
}

struct MapRecipe {
  std::string name;
  Type type;  // layer thresholds
  std::uint64_t seed;
  Relief relief;
  std::vector<std::string> layers;
  std::vector<std::vector<double>> skyColors;  // zenith, horizon, below the horizon
  std::vector<double> sunDirection;            // Euler degrees
};

// Short decimals in the description, so that it reads well.
double Rounded(double value) { return std::round(value * 1000) / 1000; }

bool Write(const std::filesystem::path& file, const void* data, std::size_t size) {
  std::ofstream out(file, std::ios::binary);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) std::cerr << "cannot write " << file << "\n";
  return static_cast<bool>(out);
}

// Prints the slopes, so that a change of recipe can be judged before looking at the map.
void Report(const std::string& name, const Heights& heights, const std::vector<std::pair<float, float>>& spawns) {
  std::vector<float> slopes;
  for (int j = 0; j < SAMPLES; ++j)
    for (int i = 0; i < SAMPLES; ++i) slopes.push_back(heights.Slope(i, j));
  std::sort(slopes.begin(), slopes.end());
  float steepestSpawn = 0;
  for (const auto& [x, z] : spawns) steepestSpawn = std::max(steepestSpawn, heights.SteepestAround(x, z, PAD_RADIUS));
  std::cout << name << ": median slope " << slopes[slopes.size() / 2] << ", 90% under "
            << slopes[slopes.size() * 9 / 10] << ", 99% under " << slopes[slopes.size() * 99 / 100] << "; "
            << spawns.size() << " spawns, steepest " << steepestSpawn << "\n";
}

bool Make(const MapRecipe& recipe, const std::filesystem::path& folder) {
  const TerrainBuilder::TerrainPreset preset(recipe.type);
  engine::Random::Seed(recipe.seed);
  Heights heights;
  recipe.relief(heights);
  const auto spawns = PlaceSpawns(heights);
  Report(recipe.name, heights, spawns);
  if (spawns.size() < static_cast<std::size_t>(battlefield::PreparedMap::MIN_SPAWNS)) {
    std::cerr << recipe.name << ": room for only " << spawns.size() << " spawn markers\n";
    return false;
  }

  std::vector<std::vector<double>> markers;
  for (const auto& [x, z] : spawns) markers.push_back({Rounded(x), Rounded(z)});
  std::vector<float> normalized(heights.values.size());
  std::transform(heights.values.begin(), heights.values.end(), normalized.begin(),
                 [](float height) { return height / TerrainBuilder::HEIGHT; });
  nlohmann::json description = {
      {"name", recipe.name},
      {"resolution", SAMPLES},
      {"size", {TerrainBuilder::WIDTH, TerrainBuilder::HEIGHT, TerrainBuilder::LENGTH}},
      {"layers", recipe.layers},
      {"thresholds", {Rounded(preset.level0Threshold), Rounded(preset.level1Threshold), Rounded(preset.level2Threshold)}},
      {"spawns", markers},
      {"skyColors", recipe.skyColors},
      {"sunDirection", recipe.sunDirection},
  };
  const std::string text = description.dump(2) + "\n";
  const auto bytes = battlefield::PreparedMap::EncodeHeights(normalized);
  return Write(folder / (recipe.name + ".json"), text.data(), text.size()) &&
         Write(folder / (recipe.name + ".r16"), bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path assets = argc > 1 ? argv[1] : ZARKOL_ASSETS_DIR;
  const std::filesystem::path folder = assets / "Maps";
  std::filesystem::create_directories(folder);
  engine::Engine::Start(engine::EngineOptions::Simulated());
  const MapRecipe recipes[] = {
      {"Hills", Type::Normal, 1001, RollingHills, {"TerrainLayers/Grass", "TerrainLayers/Gravel", "TerrainLayers/Rock"},
       {{0.24, 0.45, 0.78, 1}, {0.72, 0.83, 0.93, 1}, {0.45, 0.47, 0.5, 1}}, {50, 330, 0}},
      {"Winter", Type::Ice, 2002, SnowRidges, {"TerrainLayers/Snow", "TerrainLayers/Rock", "TerrainLayers/IceWall"},
       {{0.52, 0.6, 0.7, 1}, {0.86, 0.89, 0.92, 1}, {0.7, 0.72, 0.75, 1}}, {25, 200, 0}},
      {"Desert", Type::Desert, 3003, Dunes,
       {"TerrainLayers/RockySand", "TerrainLayers/DesertStones", "TerrainLayers/ThickDune"},
       {{0.3, 0.5, 0.85, 1}, {0.95, 0.85, 0.68, 1}, {0.6, 0.5, 0.4, 1}}, {65, 120, 0}},
      {"Asteroid", Type::Normal, 4004, Craters,
       {"TerrainLayers/Gravel", "TerrainLayers/Rock", "TerrainLayers/DesertStones"},
       {{0.01, 0.01, 0.03, 1}, {0.08, 0.07, 0.12, 1}, {0.02, 0.02, 0.03, 1}}, {35, 60, 0}},
  };
  bool written = true;
  for (const auto& recipe : recipes) written = Make(recipe, folder) && written;
  engine::Engine::Shutdown();
  return written ? 0 : 1;
}
