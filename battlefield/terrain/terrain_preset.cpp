/*
 * Turns a terrain type into the settings the terrain builder works from. Three constant rows hold
 * the numbers and layer names; the constructor picks one by type, loads its three layers by name
 * and copies the numbers across.
 */
#include <string_view>

#include "battlefield/terrain/terrain_builder.h"
#include "foundation/constants.h"

namespace battlefield {

using foundation::Constants;

namespace {

struct PresetRow {
  std::string_view level0, level1, level2;
  int minElevations, maxElevations;
  float elevationMinMultiplier, elevationMaxMultiplier;
  int elevationMinRadius, elevationMaxRadius;
  // Must rise from level0 to level2, because LayerWeights tests them in that order. With NORMAL's
  // 0.1, 0.25 and 0.5, a value of 0.3 gets the weights 0, 0.7 and 0.3, and one above 0.5 is all
  // layer 2.
  float level0Threshold, level1Threshold, level2Threshold;
};

// The values fill PresetRow by position, so its field order and these rows must change together.
constexpr PresetRow NORMAL{Constants::TERRAIN_LAYER_GRASS, Constants::TERRAIN_LAYER_GRAVEL,
                           Constants::TERRAIN_LAYER_ROCK, 300, 750, 0.01f, 0.05f, 15, 80, 0.1f, 0.25f, 0.5f};
constexpr PresetRow DESERT{Constants::TERRAIN_LAYER_ROCKYSAND, Constants::TERRAIN_LAYER_DESERTSTONES,
                           Constants::TERRAIN_LAYER_THICKDUNE, 500, 900, 0.01f, 0.07f, 50, 80, 0.05f, 0.1f, 0.15f};
constexpr PresetRow ICE{Constants::TERRAIN_LAYER_SNOW, Constants::TERRAIN_LAYER_ROCK,
                        Constants::TERRAIN_LAYER_ICEWALL, 5000, 7500, 0.01f, 0.04f, 10, 50, 0.15f, 0.35f, 0.75f};

}  // namespace

TerrainBuilder::TerrainPreset::TerrainPreset(foundation::Enums::TerrainType type) {
  using Type = foundation::Enums::TerrainType;
  const PresetRow* row = nullptr;
  switch (type) {
    case Type::Normal: row = &NORMAL; break;
    case Type::Desert: row = &DESERT; break;
    case Type::Ice: row = &ICE; break;
  }
  // A value outside the three cases stops here, with no layer loaded and no number set.
  if (!row) return;
  level0 = TerrainLayer::Load(row->level0);
  level1 = TerrainLayer::Load(row->level1);
  level2 = TerrainLayer::Load(row->level2);
  minElevations = row->minElevations;
  maxElevations = row->maxElevations;
  elevationMinMultiplier = row->elevationMinMultiplier;
  elevationMaxMultiplier = row->elevationMaxMultiplier;
  elevationMinRadius = row->elevationMinRadius;
  elevationMaxRadius = row->elevationMaxRadius;
  level0Threshold = row->level0Threshold;
  level1Threshold = row->level1Threshold;
  level2Threshold = row->level2Threshold;
  heightFactor = 1.0f;
}

}  // namespace battlefield
