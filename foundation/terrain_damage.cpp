// Digging is a pure function of the current heights, the explosion point and its radius,
// so every machine that digs the same craters into the same map ends with the same one.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/collider.h"
#include "engine/log.h"
#include "engine/terrain_data.h"
#include "foundation/my_engine.h"

namespace foundation {

namespace {

// The part of the crater's square patch inside the grid, with its new heights row-major.
struct CraterPatch {
  int column = 0;
  int row = 0;
  int columns = 0;
  int rows = 0;
  std::vector<float> heights;

  bool Empty() const { return columns <= 0 || rows <= 0; }
};

// The crater's square patch, clipped to the grid, with its new heights.
CraterPatch DigCrater(const engine::TerrainData& terrain, engine::Vector3 point, float radius) {
  const int columns = terrain.HeightmapResolution(), rows = terrain.HeightmapResolution();
  const engine::Vector3 size = terrain.size, origin = terrain.position;
  const std::vector<float>& heights = terrain.Heights();
  if (!engine::IsFinite(point) || !std::isfinite(radius)) {
    engine::Log::Warning("Crater ignored: position or radius is not a number");
    return {};
  }
  if (!(size.x > 0) || !(size.y > 0) || !(size.z > 0)) return {};

  // Sample coordinates of the point. Truncation towards zero, as the map's indices have
  // always been taken; doubles keep far-away points from overflowing an int.
  const float u = (point.x - origin.x) / size.x * columns;
  const float v = (point.z - origin.z) / size.z * rows;
  const double centreColumn = std::trunc(static_cast<double>(u));
  const double centreRow = std::trunc(static_cast<double>(v));

  // A point beyond the edge takes its ground from the nearest edge sample.
  const int groundColumn = static_cast<int>(std::clamp(centreColumn, 0.0, columns - 1.0));
  const int groundRow = static_cast<int>(std::clamp(centreRow, 0.0, rows - 1.0));
  const float ground = origin.y + heights[static_cast<std::size_t>(groundRow) * columns + groundColumn] * size.y;
  const float aboveGround = std::fabs(point.y - ground);

  const float samplesPerUnit = columns / size.x;
  const float radiusInSamples = radius * samplesPerUnit;
  if (!(radiusInSamples > 0)) return {};
  const double patchOffset = std::trunc(static_cast<double>(radiusInSamples));
  const double patchSide = std::trunc(2.0 * static_cast<double>(radiusInSamples));
  const double firstColumn = centreColumn - patchOffset, firstRow = centreRow - patchOffset;

  const double clippedColumn = std::max(firstColumn, 0.0), clippedRow = std::max(firstRow, 0.0);
  const double endColumn = std::min(firstColumn + patchSide, static_cast<double>(columns));
  const double endRow = std::min(firstRow + patchSide, static_cast<double>(rows));
  if (endColumn <= clippedColumn || endRow <= clippedRow) return {};

  CraterPatch patch;
  patch.column = static_cast<int>(clippedColumn);
  patch.row = static_cast<int>(clippedRow);
  patch.columns = static_cast<int>(endColumn) - patch.column;
  patch.rows = static_cast<int>(endRow) - patch.row;
  patch.heights.resize(static_cast<std::size_t>(patch.columns) * patch.rows);

  // Offsets of the clipped patch inside the full one; a huge radius makes them huge.
  const double skipColumns = clippedColumn - firstColumn, skipRows = clippedRow - firstRow;
  const float rim = aboveGround * samplesPerUnit + radiusInSamples / 2;
  // The bowl the crater leaves on level ground, normalised: ground below it (the floor of a
  // pit whose rim was struck) is left as it is, ground between the bowl and the surface
  // under the explosion is dug down to the bowl. Rim shots then no longer sink a tank that
  // sits deeper than they reach, shaft after shaft, out of reach of every shell.
  const float groundHeight = (ground - origin.y) / size.y;
  const float radiusSquared = radiusInSamples * radiusInSamples;
  for (int y = 0; y < patch.rows; ++y) {
    const float b = radiusInSamples - static_cast<float>(skipRows + y);
    const float* source = &heights[static_cast<std::size_t>(patch.row + y) * columns + patch.column];
    float* target = &patch.heights[static_cast<std::size_t>(y) * patch.columns];
    for (int x = 0; x < patch.columns; ++x) {
      const float a = radiusInSamples - static_cast<float>(skipColumns + x);
      const float s = radiusSquared - a * a - b * b;
      float height = source[x];
      if (s >= 0) {
        const float depth = std::max(std::sqrt(s) - rim, 0.0f) / samplesPerUnit / size.y;
        const float bowl = groundHeight - depth;
        height = std::max(std::max(height - depth, std::min(height, bowl)), 0.0f);
      }
      target[x] = height;
    }
  }
  return patch;
}

}  // namespace

void MyEngine::TerrainDamage(engine::HeightfieldCollider& collider, engine::Vector3 position, float radius) {
  if (!collider.terrainData) {
    engine::Log::Warning("Crater ignored: the terrain collider has no terrain data");
    return;
  }
  engine::TerrainData& terrain = *collider.terrainData;
  const CraterPatch patch = DigCrater(terrain, position, radius);
  // The collider reads this same array, so the crater is solid at once; the drawn mesh
  // hears about the patch from the data.
  if (!patch.Empty()) terrain.SetHeights(patch.column, patch.row, patch.columns, patch.rows, patch.heights);
}

}  // namespace foundation
