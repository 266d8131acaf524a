/*
 * Checks how TerrainData reads heights between samples and how it treats blocks that stick out or
 * have the wrong size. Samples run from 0 to 1 and are scaled by size.y, so the raised sample of
 * Peak stands 10 m high.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/terrain_data.h"

namespace engine {
namespace {

// 3 x 3 samples over 20 x 10 x 20 m: one raised middle sample.
TerrainData Peak() {
  TerrainData terrain;
  terrain.SetHeightmapResolution(3);
  terrain.size = {20, 10, 20};
  terrain.SetHeights(0, 0, 3, 3, {0, 0, 0, 0, 1, 0, 0, 0, 0});
  return terrain;
}

TEST(TerrainData, HeightIsBilinearBetweenSamplesAndClampedAtTheEdges) {
  TerrainData terrain = Peak();
  EXPECT_FLOAT_EQ(terrain.GetHeight(10, 10), 10);
  EXPECT_FLOAT_EQ(terrain.GetHeight(5, 10), 5);
  // Samples lie 10 m apart, so this is the middle of a cell with one raised corner: a quarter of
  // 10 m.
  EXPECT_FLOAT_EQ(terrain.GetHeight(5, 5), 2.5f);
  EXPECT_FLOAT_EQ(terrain.GetHeight(-50, 10), 0);
  EXPECT_FLOAT_EQ(terrain.GetHeight(std::nanf(""), 10), 0);
  Vector3 slope = terrain.GetInterpolatedNormal(0.25f, 0.5f);
  EXPECT_LT(slope.x, 0);
  EXPECT_NEAR(slope.Magnitude(), 1, 1e-5);
}

TEST(TerrainData, SetHeightsClipsClampsAndReportsTheChangedRectangle) {
  TerrainData terrain = Peak();
  std::vector<TerrainRegion> changes;
  terrain.HeightsChanged().AddListener([&changes](const TerrainRegion& region) { changes.push_back(region); });
  // The block covers columns 2 and 3, but the last column is 2, so only the first value of each
  // row is kept. There 2 is clamped to 1 and the NaN becomes 0.
  terrain.SetHeights(2, 1, 2, 2, {2, -1, std::nanf(""), 0.5f});
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].x, 2);
  EXPECT_EQ(changes[0].z, 1);
  EXPECT_EQ(changes[0].width, 1);
  EXPECT_EQ(changes[0].length, 2);
  EXPECT_EQ(terrain.GetHeightSample(2, 1), 1);
  EXPECT_EQ(terrain.GetHeightSample(2, 2), 0);
  EXPECT_EQ(terrain.GetHeights(1, 1, 2, 1), (std::vector<float>{1, 1}));
}

TEST(TerrainData, AMismatchedBlockIsLoggedAndChangesNothing) {
  TerrainData terrain = Peak();
  const float* array = terrain.Heights().data();
  LogCapture log;
  // Three values cannot fill 2 x 2 samples, so the whole block is refused.
  terrain.SetHeights(0, 0, 2, 2, {0.5f, 0.5f, 0.5f});
  terrain.SetAlphamaps(0, 0, 1, 1, {0.5f, 0.5f});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "does not match 2 x 2"));
  EXPECT_EQ(terrain.GetHeightSample(0, 0), 0);
  EXPECT_EQ(terrain.GetAlphamap(0, 0, 0), 1);
  // The collider reads this array in place: edits must never move it.
  EXPECT_EQ(terrain.Heights().data(), array);
}

}  // namespace
}  // namespace engine
