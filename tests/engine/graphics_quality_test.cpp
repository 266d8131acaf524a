/*
 * Compares the settings of each graphics level with a fixed table and checks that no level asks
 * for less than the one below it. Levels outside the range must fall to the nearest end, both when
 * looked up and when set.
 */
#include <gtest/gtest.h>

#include "engine/graphics_quality.h"

namespace engine {
namespace {

TEST(GraphicsQuality, EachLevelCostsAtLeastTheOneBelowAndOutOfRangeTakesTheNearest) {
  using Settings = GraphicsQuality::Settings;
  // Indexed by level, lowest first, so a new level needs its row at the matching place.
  const Settings expected[] = {
      {.renderScale = 0.5f, .msaaSamples = 0, .shadowMapSize = 0, .shadowFilter = 0, .terrainStep = 4,
       .groundDetail = false, .particleShare = 0.3f},
      {.renderScale = 0.7f, .msaaSamples = 0, .shadowMapSize = 0, .shadowFilter = 0, .terrainStep = 2,
       .groundDetail = true, .particleShare = 0.5f},
      {.renderScale = 0.85f, .msaaSamples = 0, .shadowMapSize = 1024, .shadowFilter = 1, .terrainStep = 1,
       .groundDetail = true, .particleShare = 0.75f},
      {.renderScale = 1, .msaaSamples = 2, .shadowMapSize = 2048, .shadowFilter = 2, .terrainStep = 1,
       .groundDetail = true, .particleShare = 1},
      {.renderScale = 1, .msaaSamples = 4, .shadowMapSize = 4096, .shadowFilter = 3, .terrainStep = 1,
       .groundDetail = true, .particleShare = 1},
  };
  for (int level = GraphicsQuality::LOWEST; level <= GraphicsQuality::HIGHEST; ++level) {
    const Settings& s = GraphicsQuality::For(level);
    EXPECT_EQ(s, expected[level]) << "level " << level;
    // The lowest level has none below it, and asking for one would just return itself.
    if (level == GraphicsQuality::LOWEST) continue;
    const Settings& below = GraphicsQuality::For(level - 1);
    EXPECT_GE(s.renderScale, below.renderScale) << level;
    EXPECT_GE(s.msaaSamples, below.msaaSamples) << level;
    EXPECT_GE(s.shadowMapSize, below.shadowMapSize) << level;
    // The comparison is reversed because a smaller step means finer terrain: 4, 2, 1, 1, 1.
    EXPECT_LE(s.terrainStep, below.terrainStep) << level;
    EXPECT_GE(s.particleShare, below.particleShare) << level;
  }
  EXPECT_EQ(GraphicsQuality::For(-3), expected[0]);
  EXPECT_EQ(GraphicsQuality::For(9), expected[4]);
  GraphicsQuality::Set(7);
  EXPECT_EQ(GraphicsQuality::Level(), GraphicsQuality::HIGHEST);
  GraphicsQuality::Set(-1);
  EXPECT_EQ(GraphicsQuality::Level(), GraphicsQuality::LOWEST);
  // The level is global, so it is not left at the lowest for later tests.
  GraphicsQuality::Set(GraphicsQuality::HIGHEST);
}

}  // namespace
}  // namespace engine
