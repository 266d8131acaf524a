/*
 * Keeps a terrain's heights and texture weights in two flat row-major arrays, both filled by the
 * constructor. A block write is checked for size, clipped to the map and has NaN replaced by 0,
 * then an event carries the rectangle really written to the listeners. World queries turn a
 * position into fractional sample coordinates, blend the stored fractions and scale by size.y
 * last.
 */
#include "engine/terrain_data.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log.h"

namespace engine {
namespace {

constexpr int DEFAULT_RESOLUTION = 33;

// Heights are fractions of the terrain's height; anything else (NaN too) is pulled inside.
float Normalised(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

bool BlockFits(const char* what, int width, int length, std::size_t size, int layers = 1) {
  // The signs are tested before the casts, because two negative sides would wrap to a matching
  // product: -2 x -3 would pass for 6 values. With layers, 2 x 3 cells of 4 layers need 24 values.
  if (width >= 0 && length >= 0 &&
      size == static_cast<std::size_t>(width) * static_cast<std::size_t>(length) * static_cast<std::size_t>(layers))
    return true;
  Log::Error(std::string("Terrain ") + what + " block of " + std::to_string(size) + " values does not match " +
             std::to_string(width) + " x " + std::to_string(length) + "; ignored");
  return false;
}

}  // namespace

TerrainData::TerrainData() {
  SetHeightmapResolution(DEFAULT_RESOLUTION);
  SetAlphamapSize(16, 1);
}

void TerrainData::SetHeightmapResolution(int resolution) {
  // Two samples make the smallest grid with a cell in it, which keeps the divisions by resolution
  // - 1 from dividing by zero.
  resolution = std::clamp(resolution, 2, 4097);
  heightmapResolution_ = resolution;
  heights_.assign(static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution), 0.0f);
  // Raised after the new array is in place, so listeners can read it at once. It is raised even
  // when the resolution stays the same, as the heights are flattened then too.
  resized_.Invoke();
}

float TerrainData::GetHeightSample(int x, int z) const {
  x = std::clamp(x, 0, heightmapResolution_ - 1);
  z = std::clamp(z, 0, heightmapResolution_ - 1);
  return heights_[static_cast<std::size_t>(z) * heightmapResolution_ + x];
}

std::vector<float> TerrainData::GetHeights(int x, int z, int width, int length) const {
  std::vector<float> block;
  if (width <= 0 || length <= 0) return block;
  block.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(length));
  for (int row = 0; row < length; ++row)
    for (int column = 0; column < width; ++column) block.push_back(GetHeightSample(x + column, z + row));
  return block;
}

// Clipping moves the target, not the source. With x = -1 and width = 3, columns 0 and 1 are
// written from block columns 1 and 2. A block wholly outside the map, or an empty one, changes
// nothing and raises no event.
void TerrainData::SetHeights(int x, int z, int width, int length, const std::vector<float>& block) {
  if (!BlockFits("height", width, length, block.size())) return;
  int left = std::max(x, 0), top = std::max(z, 0);
  int right = std::min(x + width, heightmapResolution_), bottom = std::min(z + length, heightmapResolution_);
  if (left >= right || top >= bottom) return;
  for (int row = top; row < bottom; ++row)
    for (int column = left; column < right; ++column)
      heights_[static_cast<std::size_t>(row) * heightmapResolution_ + column] =
          Normalised(block[static_cast<std::size_t>(row - z) * width + (column - x)]);
  heightsChanged_.Invoke(TerrainRegion{left, top, right - left, bottom - top});
}

// There is one cell fewer than samples: 200 units over 33 samples gives 6.25. The y part is the
// full height, not a distance between samples.
Vector3 TerrainData::SampleSpacing() const {
  float cells = static_cast<float>(heightmapResolution_ - 1);
  return {size.x / cells, size.y, size.z / cells};
}

float TerrainData::GetHeight(float worldX, float worldZ) const {
  float last = static_cast<float>(heightmapResolution_ - 1);
  // With the default size and resolution and position.x = 0, worldX = 103.125 gives u = 16.5,
  // halfway between samples 16 and 17.
  float u = std::clamp((worldX - position.x) / size.x * last, 0.0f, last);
  float v = std::clamp((worldZ - position.z) / size.z * last, 0.0f, last);
  // std::clamp lets NaN through, and casting NaN to int is undefined, so it must be caught before
  // the next line.
  if (std::isnan(u) || std::isnan(v)) return 0;
  // On the far edge x0 is the last sample and x0 + 1 lies outside; GetHeightSample clamps it back,
  // and fx is 0 there anyway.
  int x0 = static_cast<int>(u), z0 = static_cast<int>(v);
  float fx = u - x0, fz = v - z0;
  float near = Lerp(GetHeightSample(x0, z0), GetHeightSample(x0 + 1, z0), fx);
  float far = Lerp(GetHeightSample(x0, z0 + 1), GetHeightSample(x0 + 1, z0 + 1), fx);
  return Lerp(near, far, fz) * size.y;
}

Vector3 TerrainData::GetInterpolatedNormal(float u, float v) const {
  Vector3 spacing = SampleSpacing();
  float worldX = position.x + u * size.x, worldZ = position.z + v * size.z;
  // Slope from the heights one sample to either side. If they differ by 20 over 12.5 units, the
  // slope is 1.6 and the normal leans towards (-1.6, 1, 0).
  float slopeX = (GetHeight(worldX + spacing.x, worldZ) - GetHeight(worldX - spacing.x, worldZ)) / (2 * spacing.x);
  float slopeZ = (GetHeight(worldX, worldZ + spacing.z) - GetHeight(worldX, worldZ - spacing.z)) / (2 * spacing.z);
  return Vector3{-slopeX, 1, -slopeZ}.Normalized();
}

void TerrainData::SetAlphamapSize(int resolution, int layers) {
  alphamapResolution_ = std::clamp(resolution, 1, 4096);
  alphamapLayers_ = std::clamp(layers, 1, 16);
  alphamaps_.assign(static_cast<std::size_t>(alphamapResolution_) * alphamapResolution_ * alphamapLayers_, 0.0f);
  // Layer 0 everywhere until painted.
  for (std::size_t cell = 0; cell < alphamaps_.size(); cell += static_cast<std::size_t>(alphamapLayers_))
    alphamaps_[cell] = 1;
}

float TerrainData::GetAlphamap(int x, int z, int layer) const {
  if (x < 0 || z < 0 || x >= alphamapResolution_ || z >= alphamapResolution_ || layer < 0 || layer >= alphamapLayers_)
    return 0;
  // The weights of one cell lie side by side. With 16 cells per side and 4 layers, x = 2, z = 1,
  // layer = 3 is at (16 + 2) * 4 + 3 = 75.
  return alphamaps_[(static_cast<std::size_t>(z) * alphamapResolution_ + x) * alphamapLayers_ + layer];
}

void TerrainData::SetAlphamaps(int x, int z, int width, int length, const std::vector<float>& block) {
  if (!BlockFits("texture weight", width, length, block.size(), alphamapLayers_)) return;
  int left = std::max(x, 0), top = std::max(z, 0);
  int right = std::min(x + width, alphamapResolution_), bottom = std::min(z + length, alphamapResolution_);
  if (left >= right || top >= bottom) return;
  for (int row = top; row < bottom; ++row)
    for (int column = left; column < right; ++column)
      for (int layer = 0; layer < alphamapLayers_; ++layer) {
        float weight = block[(static_cast<std::size_t>(row - z) * width + (column - x)) * alphamapLayers_ + layer];
        // Weights are stored as given apart from NaN: they are neither clamped nor made to add up
        // to 1.
        alphamaps_[(static_cast<std::size_t>(row) * alphamapResolution_ + column) * alphamapLayers_ + layer] =
            std::isnan(weight) ? 0.0f : weight;
      }
  alphamapsChanged_.Invoke(TerrainRegion{left, top, right - left, bottom - top});
}

}  // namespace engine
