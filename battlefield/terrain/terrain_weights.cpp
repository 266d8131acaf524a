#include "battlefield/terrain/terrain_builder.h"

namespace battlefield {

std::array<float, 3> TerrainBuilder::LayerWeights(float r, const TerrainPreset& preset) {
  const float low = preset.level0Threshold, middle = preset.level1Threshold, high = preset.level2Threshold;
  // Written as computed, not normalised: on the thresholds two layers overlap.
  float layer0 = r <= low ? 1.0f : (r <= middle ? 1.0f - r : 0.0f);
  float layer1 = r < low ? 0.0f : (r <= middle ? r : (r <= high ? 1.0f - r : 0.0f));
  float layer2 = r < middle ? 0.0f : (r <= high ? r : 1.0f);
  return {layer0, layer1, layer2};
}

}  // namespace battlefield
