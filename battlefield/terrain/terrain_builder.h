#pragma once
// The random battlefield: rolling hills of many overlapping bumps on a flat base, painted
// with three ground layers by how high each spot lies relative to the flat spots near it.
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "battlefield/terrain/sample_grid.h"
#include "battlefield/terrain/terrain_layer.h"
#include "foundation/enums.h"

namespace engine {
class TerrainData;
}

namespace battlefield {

class BattlefieldTerrain;

class TerrainBuilder {
 public:
  struct TerrainPreset {
    std::optional<TerrainLayer> level0;
    std::optional<TerrainLayer> level1;
    std::optional<TerrainLayer> level2;
    int minElevations = 0;
    int maxElevations = 0;  // exclusive
    float elevationMinMultiplier = 0;
    float elevationMaxMultiplier = 0;
    int elevationMinRadius = 0;
    int elevationMaxRadius = 0;  // exclusive
    float level0Threshold = 0;
    float level1Threshold = 0;
    float level2Threshold = 0;
    float heightFactor = 0;

    TerrainPreset() = default;
    // Any type outside the enumeration leaves the preset empty.
    explicit TerrainPreset(foundation::Enums::TerrainType type);
  };

  // One flat spot: its cell of the texture-weight map and its height in world units.
  struct LocalMax {
    int x = 0;
    int y = 0;
    float height = 0;
    bool operator==(const LocalMax&) const = default;
  };

  static constexpr int HEIGHT_SAMPLES = 513;
  static constexpr float WIDTH = 200, LENGTH = 200, HEIGHT = 100;
  // The battlefield's weight-map resolution: cells of about 0.4 units.
  static constexpr int ALPHAMAP_RESOLUTION = 512;

  // The new battlefield object "GeneratedTerrain" at the origin, with its collider and mesh.
  static BattlefieldTerrain* Generate();

  // The height-sample count, the weight map with three layers and the preset's ground layers.
  static void ConfigureTerrain(BattlefieldTerrain& terrain, const TerrainPreset& preset);
  // Note the order: the size becomes width (x) × height (y) × length (z).
  static void ResizeTerrain(engine::TerrainData& terrain, float width, float length, float height);
  // Computes and writes the heights, then computes and writes the texture weights.
  static void Map(engine::TerrainData& terrain, const TerrainPreset& preset);
  static HeightArray HeightMap(const engine::TerrainData& terrain, const TerrainPreset& preset);
  static WeightArray AlphaMap(const engine::TerrainData& terrain, const TerrainPreset& preset);

  // The bumps of a preset over a grid of columns × rows samples, drawn from engine::Random.
  static HeightArray Elevations(int columns, int rows, const TerrainPreset& preset);
  // The weights of the three layers at relative height r.
  static std::array<float, 3> LayerWeights(float relativeHeight, const TerrainPreset& preset);

  // Thins the list in place: walking from the last entry down, each entry still there
  // removes every earlier one under 75 cells away whose height differs by less than 5.
  static void ReduceLocalMax(std::vector<LocalMax>& list);
  // (lowest, highest) flat spot within radius of (x, y), doubling the radius until both are
  // found or every spot counts; see LocalMinMaxScan for the rule and for what the second
  // case gives.
  static std::pair<LocalMax, LocalMax> GetLocalMinMax(const std::vector<LocalMax>& list, int x, int y, int radius);
  // The nearest flat spot (the first one on equal distance); the cell itself at height 0
  // when the list is empty.
  static LocalMax GetLocalMax(const std::vector<LocalMax>& list, int x, int y);
};

}  // namespace battlefield
