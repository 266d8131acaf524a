// Makes the prepared landscapes from fixed seeds and writes them as data under
// assets/Maps/: a description (.json) and the heights (.r16). Usage: zarkol-map-generator [assets folder]
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battlefield/terrain/prepared_map.h"
#include "battlefield/terrain/terrain_builder.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/terrain_data.h"
#include "foundation/my_engine.h"

namespace {

using battlefield::TerrainBuilder;
using Type = foundation::Enums::TerrainType;

struct MapRecipe {
  std::string name;
  Type type;            // bumps and thresholds
  std::uint64_t seed;
  std::vector<std::string> layers;
  float baseShift;      // added to every height before the craters
  int craters;          // pre-dug craters, for a battered surface
  std::vector<std::vector<double>> skyColors;  // zenith, horizon, below the horizon
  std::vector<double> sunDirection;            // Euler degrees
};

// Short decimals in the description, so that it reads well.
double Rounded(double value) { return std::round(value * 1000) / 1000; }

// Ten markers on a ring around the centre, turned a little per map.
std::vector<std::vector<double>> Spawns(double turn) {
  std::vector<std::vector<double>> spawns;
  for (int i = 0; i < 10; ++i) {
    double angle = turn + i * 2 * std::numbers::pi / 10;
    double radius = i % 2 ? 70 : 55;
    spawns.push_back({Rounded(100 + radius * std::cos(angle)), Rounded(100 + radius * std::sin(angle))});
  }
  return spawns;
}

bool Write(const std::filesystem::path& file, const void* data, std::size_t size) {
  std::ofstream out(file, std::ios::binary);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) std::cerr << "cannot write " << file << "\n";
  return static_cast<bool>(out);
}

bool Make(const MapRecipe& recipe, const std::filesystem::path& folder) {
  const TerrainBuilder::TerrainPreset preset(recipe.type);
  engine::Random::Seed(recipe.seed);
  auto data = std::make_shared<engine::TerrainData>();
  data->SetHeightmapResolution(TerrainBuilder::HEIGHT_SAMPLES);
  TerrainBuilder::ResizeTerrain(*data, TerrainBuilder::WIDTH, TerrainBuilder::LENGTH, TerrainBuilder::HEIGHT);
  auto heights = TerrainBuilder::Elevations(TerrainBuilder::HEIGHT_SAMPLES, TerrainBuilder::HEIGHT_SAMPLES, preset);
  for (float& h : heights.values) h += recipe.baseShift;
  data->SetHeights(0, 0, heights.columns, heights.rows, heights.values);

  auto& collider = engine::GameObject::Create(recipe.name)->AddComponent<engine::HeightfieldCollider>(data);
  for (int i = 0; i < recipe.craters; ++i) {
    float x = engine::Random::Range(5.0f, 195.0f), z = engine::Random::Range(5.0f, 195.0f);
    float radius = engine::Random::Range(4.0f, 16.0f);
    foundation::MyEngine::TerrainDamage(collider, {x, data->GetHeight(x, z), z}, radius);
  }

  nlohmann::json description = {
      {"name", recipe.name},
      {"resolution", TerrainBuilder::HEIGHT_SAMPLES},
      {"size", {data->size.x, data->size.y, data->size.z}},
      {"layers", recipe.layers},
      {"thresholds", {Rounded(preset.level0Threshold), Rounded(preset.level1Threshold), Rounded(preset.level2Threshold)}},
      {"spawns", Spawns(static_cast<double>(recipe.seed % 7))},
      {"skyColors", recipe.skyColors},
      {"sunDirection", recipe.sunDirection},
  };
  const std::string text = description.dump(2) + "\n";
  const auto bytes = battlefield::PreparedMap::EncodeHeights(data->Heights());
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
      {"Hills", Type::Normal, 1001, {"TerrainLayers/Grass", "TerrainLayers/Gravel", "TerrainLayers/Rock"}, 0, 0,
       {{0.24, 0.45, 0.78, 1}, {0.72, 0.83, 0.93, 1}, {0.45, 0.47, 0.5, 1}}, {50, 330, 0}},
      {"Winter", Type::Ice, 2002, {"TerrainLayers/Snow", "TerrainLayers/Rock", "TerrainLayers/IceWall"}, -0.1f, 0,
       {{0.52, 0.6, 0.7, 1}, {0.86, 0.89, 0.92, 1}, {0.7, 0.72, 0.75, 1}}, {25, 200, 0}},
      {"Desert", Type::Desert, 3003,
       {"TerrainLayers/RockySand", "TerrainLayers/DesertStones", "TerrainLayers/ThickDune"}, -0.2f, 0,
       {{0.3, 0.5, 0.85, 1}, {0.95, 0.85, 0.68, 1}, {0.6, 0.5, 0.4, 1}}, {65, 120, 0}},
      {"Asteroid", Type::Normal, 4004, {"TerrainLayers/Gravel", "TerrainLayers/Rock", "TerrainLayers/DesertStones"},
       -0.3f, 90, {{0.01, 0.01, 0.03, 1}, {0.08, 0.07, 0.12, 1}, {0.02, 0.02, 0.03, 1}}, {35, 60, 0}},
  };
  bool written = true;
  for (const auto& recipe : recipes) written = Make(recipe, folder) && written;
  engine::Engine::Shutdown();
  return written ? 0 : 1;
}
