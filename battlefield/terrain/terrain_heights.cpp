/*
 * Makes a height grid by starting level at 0.5 and adding a random number of bumps, each with its
 * own random strength, radius and place. The draws come from one shared random sequence, so the
 * same seed, preset and grid size give the same hills.
 */
#include "battlefield/terrain/bump_shape.h"
#include "battlefield/terrain/terrain_builder.h"
#include "engine/random.h"

namespace battlefield {

HeightArray TerrainBuilder::Elevations(int columns, int rows, const TerrainPreset& preset) {
  HeightArray heights(columns, rows, 0.5f);
  BumpShapes shapes;
  // The upper bound is exclusive: bounds of 3 and 6 give 3, 4 or 5 bumps.
  const int count = engine::Random::Range(preset.minElevations, preset.maxElevations);
  for (int bump = 0; bump < count; ++bump) {
    // The draws' order is part of what a seed means: amplitude, radius, column, row.
    float amplitude = engine::Random::Range(preset.elevationMinMultiplier, preset.elevationMaxMultiplier);
    int radius = engine::Random::Range(preset.elevationMinRadius, preset.elevationMaxRadius);
    int column = engine::Random::Range(0, columns);
    int row = engine::Random::Range(0, rows);
    shapes.ForRadius(radius).AddTo(heights, amplitude, column, row);
  }
  return heights;
}

}  // namespace battlefield
