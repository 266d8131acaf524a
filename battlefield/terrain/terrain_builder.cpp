/*
 * Assembles a random battlefield in a fixed order: the object and its terrain component, the
 * sample counts and layers, the world size, the heights, the weights, and lastly the build step.
 * The steps share one TerrainData, and later ones read what earlier ones wrote into it, so they
 * cannot be swapped freely.
 */
#include "battlefield/terrain/terrain_builder.h"

#include "battlefield/terrain/battlefield_terrain.h"
#include "engine/game_object.h"
#include "engine/terrain_data.h"

namespace battlefield {

BattlefieldTerrain* TerrainBuilder::Generate() {
  engine::GameObject* object = engine::GameObject::Create("GeneratedTerrain");
  auto& terrain = object->AddComponent<BattlefieldTerrain>();
  const TerrainPreset preset(foundation::Enums::TerrainType::Normal);
  ConfigureTerrain(terrain, preset);
  ResizeTerrain(*terrain.Data(), WIDTH, LENGTH, HEIGHT);
  Map(*terrain.Data(), preset);
  terrain.Build();
  return &terrain;
}

void TerrainBuilder::ConfigureTerrain(BattlefieldTerrain& terrain, const TerrainPreset& preset) {
  engine::TerrainData& data = *terrain.Data();
  data.SetHeightmapResolution(HEIGHT_SAMPLES);
  data.SetAlphamapSize(ALPHAMAP_RESOLUTION, WeightArray::LAYERS);
  terrain.layers = {preset.level0, preset.level1, preset.level2};
}

void TerrainBuilder::ResizeTerrain(engine::TerrainData& terrain, float width, float length, float height) {
  terrain.size = {width, height, length};
}

void TerrainBuilder::Map(engine::TerrainData& terrain, const TerrainPreset& preset) {
  const HeightArray heights = HeightMap(terrain, preset);
  terrain.SetHeights(0, 0, heights.columns, heights.rows, heights.values);
  // The weights are derived from heights read back out of the terrain, so SetHeights has to come
  // first.
  const WeightArray weights = AlphaMap(terrain, preset);
  terrain.SetAlphamaps(0, 0, weights.columns, weights.rows, weights.values);
}

HeightArray TerrainBuilder::HeightMap(const engine::TerrainData& terrain, const TerrainPreset& preset) {
  // The count comes from the terrain, so ConfigureTerrain must have set it before.
  const int samples = terrain.HeightmapResolution();
  return Elevations(samples, samples, preset);
}

}  // namespace battlefield
