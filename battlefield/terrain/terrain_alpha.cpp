#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "battlefield/terrain/flat_spot_search.h"
#include "battlefield/terrain/terrain_builder.h"
#include "engine/terrain_data.h"

namespace battlefield {

namespace {

constexpr float FLAT_SLOPE = 2.0f;  // degrees
constexpr int REFERENCE_RADIUS = 20;  // cells

// Slope under 2 degrees, from the up component of the unit normal. The arc cosine is only
// taken near the threshold: a tenth of a degree away, its rounding cannot change the answer.
bool Flat(float normalY) {
  static const float surelyFlat = std::cos((FLAT_SLOPE - 0.1f) * engine::DEG_TO_RAD);
  static const float surelySteep = std::cos((FLAT_SLOPE + 0.1f) * engine::DEG_TO_RAD);
  if (normalY > surelyFlat) return true;
  if (normalY < surelySteep) return false;
  return std::acos(std::clamp(normalY, -1.0f, 1.0f)) * engine::RAD_TO_DEG < FLAT_SLOPE;
}

}  // namespace

WeightArray TerrainBuilder::AlphaMap(const engine::TerrainData& terrain, const TerrainPreset& preset) {
  const int columns = terrain.AlphamapResolution(), rows = terrain.AlphamapResolution();
  WeightArray weights(columns, rows);
  if (columns <= 0) return weights;

  // Heights are read twice per cell (flat spots, then painting): read them once.
  std::vector<float> heights(static_cast<std::size_t>(columns) * rows);
  std::vector<LocalMax> flatSpots;
  for (int i = 0; i < columns; ++i)
    for (int j = 0; j < rows; ++j) {
      const float u = static_cast<float>(i) / columns, v = static_cast<float>(j) / rows;
      const float height = terrain.GetHeight(terrain.position.x + u * terrain.size.x,
                                             terrain.position.z + v * terrain.size.z);
      heights[static_cast<std::size_t>(j) * columns + i] = height;
      if (Flat(terrain.GetInterpolatedNormal(u, v).y)) flatSpots.push_back({i, j, height});
    }
  ReduceLocalMax(flatSpots);

  // The scan went column by column, so the list is in ascending column order.
  FlatSpotSearch search(flatSpots, REFERENCE_RADIUS, rows);
  for (int i = 0; i < columns; ++i) {
    search.BeginColumn(i);
    for (int j = 0; j < rows; ++j) {
      const float height = heights[static_cast<std::size_t>(j) * columns + i];
      const auto [low, high] = search.LocalMinMax(j);
      const float relative =
          high.height == low.height ? 0.0f : engine::Clamp01((height - low.height) / (high.height - low.height));
      const auto layers = LayerWeights(relative, preset);
      for (int layer = 0; layer < WeightArray::LAYERS; ++layer) weights(i, j, layer) = layers[layer];
    }
  }
  return weights;
}

}  // namespace battlefield
