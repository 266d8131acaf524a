#pragma once
// The data of a height-map terrain: heights, world size and texture-layer weights. The
// terrain's collider reads the height array in place, so a changed height is solid at once;
// listeners hear which rectangle changed so the renderer can re-upload only that patch.
#include <cstdint>
#include <vector>

#include "engine/event.h"
#include "engine/math.h"

namespace engine {

// A rectangle of height samples (or of alphamap cells, for weight changes).
struct TerrainRegion {
  int x = 0, z = 0, width = 0, length = 0;
};

class TerrainData {
 public:
  TerrainData();

  // Samples per side; setting it resizes the heights to flat 0. At least 2.
  int HeightmapResolution() const { return heightmapResolution_; }
  void SetHeightmapResolution(int resolution);
  // World size: x wide, y high (a height of 1 is this tall), z long.
  Vector3 size{200, 100, 200};
  // World position of the corner at sample (0, 0).
  Vector3 position;

  // Row-major, [row z][column x], normalised 0..1. Its address only changes when the
  // resolution does.
  const std::vector<float>& Heights() const { return heights_; }
  float GetHeightSample(int x, int z) const;
  // A block of width × length samples from (x, z), row-major; out-of-range samples are
  // clamped to the edge.
  std::vector<float> GetHeights(int x, int z, int width, int length) const;
  // Writes a block (clipped to the map, values clamped to 0..1) and tells the listeners.
  // A block whose size does not match width × length is logged and ignored.
  void SetHeights(int x, int z, int width, int length, const std::vector<float>& block);

  // World height (above position.y) at world (x, z), bilinear between samples, clamped at the edges.
  float GetHeight(float worldX, float worldZ) const;
  // Unit normal at normalised coordinates (0..1 across the terrain).
  Vector3 GetInterpolatedNormal(float u, float v) const;
  // World distance between neighbouring samples.
  Vector3 SampleSpacing() const;

  // Texture-layer weights: alphamapResolution × alphamapResolution cells, each with
  // AlphamapLayers() weights, stored [row][column][layer].
  int AlphamapResolution() const { return alphamapResolution_; }
  int AlphamapLayers() const { return alphamapLayers_; }
  void SetAlphamapSize(int resolution, int layers);
  const std::vector<float>& Alphamaps() const { return alphamaps_; }
  float GetAlphamap(int x, int z, int layer) const;
  // A block [row][column][layer] of width × length cells from (x, z); mismatched sizes are
  // logged and ignored.
  void SetAlphamaps(int x, int z, int width, int length, const std::vector<float>& block);

  // The height rectangle that changed.
  Event<const TerrainRegion&>& HeightsChanged() { return heightsChanged_; }
  Event<const TerrainRegion&>& AlphamapsChanged() { return alphamapsChanged_; }
  // The resolution changed and the height array moved.
  Event<>& Resized() { return resized_; }

 private:
  int heightmapResolution_ = 0;
  std::vector<float> heights_;
  int alphamapResolution_ = 0;
  int alphamapLayers_ = 0;
  std::vector<float> alphamaps_;
  Event<const TerrainRegion&> heightsChanged_;
  Event<const TerrainRegion&> alphamapsChanged_;
  Event<> resized_;
};

}  // namespace engine
