/*
 * Builds a landscape from a description and a file of 16-bit heights. Load checks both before it
 * creates anything in the scene, so a failed check returns null and leaves no half-made object
 * behind. Heights go into the terrain data first, the weight map is painted from them, and the
 * spawn markers are then set at ground height. EncodeHeights writes the sample format that
 * DecodeHeights reads.
 */
#include "battlefield/terrain/prepared_map.h"

#include <cmath>
#include <string>

#include "battlefield/terrain/battlefield_terrain.h"
#include "battlefield/terrain/terrain_builder.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/settings.h"
#include "engine/terrain_data.h"
#include "engine/transform.h"

namespace battlefield {

namespace {

// The largest 16-bit sample, used for scaling both up and down, so that 0 and 1 survive a round
// trip exactly.
constexpr float SAMPLE_STEPS = 65535.0f;
constexpr int MAX_RESOLUTION = 4097;

}  // namespace

std::vector<std::uint8_t> PreparedMap::EncodeHeights(const std::vector<float>& heights) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(heights.size() * 2);
  for (float height : heights) {
    // Clamping first keeps a height above 1 from wrapping in the cast. A height of 0.5 gives
    // 32767.5, which rounds to 32768 and is stored low byte first as 0x00, 0x80.
    const auto sample = static_cast<std::uint16_t>(std::lround(engine::Clamp01(height) * SAMPLE_STEPS));
    bytes.push_back(static_cast<std::uint8_t>(sample & 0xff));
    bytes.push_back(static_cast<std::uint8_t>(sample >> 8));
  }
  return bytes;
}

std::optional<std::vector<float>> PreparedMap::DecodeHeights(const std::vector<std::uint8_t>& bytes, int resolution) {
  // The range is tested first, so a negative or huge resolution never reaches the size product. A
  // resolution of 513 needs exactly 513 × 513 × 2 = 526338 bytes.
  if (resolution < 2 || resolution > MAX_RESOLUTION ||
      bytes.size() != static_cast<std::size_t>(resolution) * resolution * 2) {
    engine::Log::Error("Map heights: " + std::to_string(bytes.size()) + " bytes do not hold " +
                       std::to_string(resolution) + " x " + std::to_string(resolution) + " samples");
    return std::nullopt;
  }
  std::vector<float> heights(bytes.size() / 2);
  for (std::size_t i = 0; i < heights.size(); ++i)
    heights[i] = static_cast<float>(bytes[2 * i] | (bytes[2 * i + 1] << 8)) / SAMPLE_STEPS;
  return heights;
}

BattlefieldTerrain* PreparedMap::Load(std::string_view path) {
  const engine::Template* description = engine::Resources::Load(path);
  if (!description) return nullptr;
  const engine::Settings settings(description->data, path);
  const int resolution = settings.Require("resolution", 0);
  const auto bytes = engine::Resources::ReadBytes(path, ".r16");
  if (!bytes) {
    engine::Log::Error("Map " + std::string(path) + " has no heights");
    return nullptr;
  }
  auto heights = DecodeHeights(*bytes, resolution);
  if (!heights) return nullptr;

  TerrainBuilder::TerrainPreset preset;
  const auto layers = settings.Require("layers", std::vector<std::string>{});
  const auto thresholds = settings.Require("thresholds", std::vector<float>{});
  if (layers.size() != 3 || thresholds.size() != 3) {
    engine::Log::Error("Map " + std::string(path) + " needs three layers and three thresholds");
    return nullptr;
  }
  // A layer that does not load leaves its level empty, and the map goes on loading.
  preset.level0 = TerrainLayer::Load(layers[0]);
  preset.level1 = TerrainLayer::Load(layers[1]);
  preset.level2 = TerrainLayer::Load(layers[2]);
  preset.level0Threshold = thresholds[0];
  preset.level1Threshold = thresholds[1];
  preset.level2Threshold = thresholds[2];
  preset.heightFactor = 1;

  const auto spawns = settings.Require("spawns", std::vector<engine::Vector2>{});
  // Too few markers bring a warning, not a failure: the map still loads.
  if (spawns.size() < static_cast<std::size_t>(MIN_SPAWNS))
    engine::Log::Warning("Map " + std::string(path) + " has " + std::to_string(spawns.size()) +
                         " spawn markers, fewer than a full match needs");

  engine::GameObject* object = engine::GameObject::Create(settings.Get<std::string>("name", std::string(path)));
  auto& terrain = object->AddComponent<BattlefieldTerrain>();
  engine::TerrainData& data = *terrain.Data();
  data.SetHeightmapResolution(resolution);
  data.SetAlphamapSize(TerrainBuilder::ALPHAMAP_RESOLUTION, WeightArray::LAYERS);
  data.size = settings.Get("size", data.size);
  data.SetHeights(0, 0, resolution, resolution, *heights);
  // AlphaMap samples heights and normals from the data, so the size and heights must be in place
  // before it runs.
  const WeightArray weights = TerrainBuilder::AlphaMap(data, preset);
  data.SetAlphamaps(0, 0, weights.columns, weights.rows, weights.values);
  terrain.layers = {preset.level0, preset.level1, preset.level2};
  terrain.scenery = LandscapeScenery::FromSettings(settings);
  terrain.Build();

  for (std::size_t i = 0; i < spawns.size(); ++i) {
    engine::GameObject* marker = engine::GameObject::Create("Spawn" + std::to_string(i + 1));
    marker->transform().SetParent(&object->transform());
    // A spawn is a pair of x and z, so its second number, held in y, supplies z, and the ground
    // height there supplies y.
    marker->transform().localPosition = {spawns[i].x, data.GetHeight(spawns[i].x, spawns[i].y), spawns[i].y};
  }
  return &terrain;
}

}  // namespace battlefield
