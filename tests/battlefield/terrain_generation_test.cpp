/*
 * Checks terrain generation against slow, literal versions of its rules: bumps added to a base of
 * 0.5, then layer weights taken from each cell's height between nearby flat spots. The literal
 * versions draw from the same engine::Random, so the tests seed it again before each side and the
 * order of draws must match. Results are mostly compared for exact equality, so even the order of
 * float additions counts. Other tests pin the bump's edges, the preset table and the weight
 * thresholds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#include <algorithm>
#include <limits>
#include <vector>

#include "battlefield/terrain/bump_shape.h"
#include "battlefield/terrain/terrain_builder.h"
#include "engine/random.h"
#include "engine/terrain_data.h"

namespace battlefield {
namespace {

using Preset = TerrainBuilder::TerrainPreset;
using Type = foundation::Enums::TerrainType;

// One bump as its rule is written: every offset in [-R, R)², skipped outside the grid and
// beyond distance R, nothing on the rim.
void AddBumpLiterally(HeightArray& heights, float amplitude, int radius, int cx, int cy) {
  for (int dx = -radius; dx < radius; ++dx)
    for (int dy = -radius; dy < radius; ++dy) {
      int column = cx + dx, row = cy + dy;
      if (column < 0 || row < 0 || column >= heights.columns || row >= heights.rows) continue;
      // Only offsets strictly beyond R are skipped; those exactly on the rim go on to the t == 1
      // case.
      if (std::sqrt(double(dx * dx + dy * dy)) > radius) continue;
      double t = double(dx * dx + dy * dy) / (radius * radius);
      // At t == 1 the exponent would divide by zero, so the rim adds nothing. At the centre t is 0
      // and the bump adds amplitude × e⁻¹, about 0.37 of the amplitude.
      heights(column, row) += t == 1 ? 0.0f : amplitude * static_cast<float>(std::exp(-1 / (1 - t)));
    }
}

HeightArray ElevationsLiterally(int columns, int rows, const Preset& preset) {
  HeightArray heights(columns, rows, 0.5f);
  int count = engine::Random::Range(preset.minElevations, preset.maxElevations);
  for (int bump = 0; bump < count; ++bump) {
    // The draws must stay in this order, amplitude, radius, column, row, or the same seed would
    // give other bumps than TerrainBuilder::Elevations.
    float amplitude = engine::Random::Range(preset.elevationMinMultiplier, preset.elevationMaxMultiplier);
    int radius = engine::Random::Range(preset.elevationMinRadius, preset.elevationMaxRadius);
    int cx = engine::Random::Range(0, columns);
    int cy = engine::Random::Range(0, rows);
    AddBumpLiterally(heights, amplitude, radius, cx, cy);
  }
  return heights;
}

using LocalMax = TerrainBuilder::LocalMax;

// The weight map as its rule is written: the scan, the thinning with erase, a full walk of
// the list per cell with the radius doubling, and the threshold table.
std::vector<float> AlphaMapLiterally(const engine::TerrainData& terrain, const Preset& preset) {
  const int w = terrain.AlphamapResolution(), h = w;
  auto heightAt = [&](int i, int j) {
    return terrain.GetHeight(terrain.position.x + float(i) / w * terrain.size.x,
                             terrain.position.z + float(j) / h * terrain.size.z);
  };
  std::vector<LocalMax> list;
  // Columns run outside and rows inside, so the list is ordered by x and then y. Both the thinning
  // and the ties in the search depend on this order.
  for (int i = 0; i < w; ++i)
    for (int j = 0; j < h; ++j) {
      // The y of a unit normal is the cosine of the slope. Rounding may push it just past 1, where
      // acos would give NaN, hence the clamp.
      float slope = std::acos(std::clamp(terrain.GetInterpolatedNormal(float(i) / w, float(j) / h).y, -1.0f, 1.0f)) *
                    engine::RAD_TO_DEG;
      if (slope < 2) list.push_back({i, j, heightAt(i, j)});
    }
  for (int p = int(list.size()) - 1; p >= 0; --p)
    for (int q = p - 1; q >= 0; --q)
      if (std::hypot(double(list[p].x - list[q].x), double(list[p].y - list[q].y)) < 75 &&
          std::fabs(list[p].height - list[q].height) < 5) {
        // The erase moves spot p one place down, and p follows it so the walk goes on with the
        // same spot.
        list.erase(list.begin() + q);
        --p;
      }
  std::vector<float> weights(std::size_t(w) * h * 3);
  for (int i = 0; i < w; ++i)
    for (int j = 0; j < h; ++j) {
      LocalMax lowest{0, 0, std::numeric_limits<float>::infinity()};
      LocalMax highest{0, 0, -std::numeric_limits<float>::infinity()};
      // Doubles the radius until both references are found or the whole list has been counted. An
      // empty list ends in the first pass, since 0 spots counted equals its size.
      for (double radius = 20;; radius *= 2) {
        // Each wider pass starts over, so the spots are judged again in list order. An infinite
        // height marks a reference as not found.
        lowest.height = std::numeric_limits<float>::infinity();
        highest.height = -std::numeric_limits<float>::infinity();
        std::size_t counted = 0;
        for (const auto& spot : list) {
          if (std::hypot(double(spot.x - i), double(spot.y - j)) > radius) continue;
          ++counted;
          // A spot that raises the highest is not tried as the lowest. Heights 1, 2, 3 in list
          // order therefore leave no lowest, while 3, 2, 1 give 3 and 1.
          if (spot.height > highest.height) highest = spot;
          else if (spot.height < lowest.height) lowest = spot;
        }
        if ((std::isfinite(lowest.height) && std::isfinite(highest.height)) || counted == list.size()) break;
      }
      // Without spots both references take height 0, which makes r 0 below. With only a highest,
      // that spot serves as both, with the same effect.
      if (!std::isfinite(highest.height)) lowest = highest = {i, j, 0};
      else if (!std::isfinite(lowest.height)) lowest = highest;
      float height = heightAt(i, j);
      // Equal references would divide by zero, so they count as 0. Otherwise a height of 60
      // between 50 and 70 gives 0.5.
      float r = highest.height == lowest.height
                    ? 0.0f
                    : std::clamp((height - lowest.height) / (highest.height - lowest.height), 0.0f, 1.0f);
      float l0 = preset.level0Threshold, l1 = preset.level1Threshold, l2 = preset.level2Threshold;
      // Cells are stored row by row with three layer weights each, so j selects the row although i
      // is the outer loop.
      float* cell = &weights[(std::size_t(j) * w + i) * 3];
      // Exactly on the first two thresholds the neighbouring bands overlap and the weights add up
      // to more than 1: with l1 = 0.25, r = 0.25 gives 0.75, 0.25 and 0.25. The third threshold
      // belongs to the band below it.
      if (r < l0) { cell[0] = 1; cell[1] = 0; cell[2] = 0; }
      else if (r == l0) { cell[0] = 1; cell[1] = r; cell[2] = 0; }
      else if (r < l1) { cell[0] = 1 - r; cell[1] = r; cell[2] = 0; }
      else if (r == l1) { cell[0] = 1 - r; cell[1] = r; cell[2] = r; }
      else if (r <= l2) { cell[0] = 0; cell[1] = 1 - r; cell[2] = r; }
      else { cell[0] = 0; cell[1] = 0; cell[2] = 1; }
    }
  return weights;
}

TEST(TerrainBump, CutAtTheEdgesWithoutWrappingAndZeroOnTheRim) {
  // On the 40 × 30 grid the first bump is cut at the left and top, the fourth fits whole, and the
  // last is larger than the grid and is cut on all four sides.
  const struct {
    int radius, column, row;
  } bumps[] = {{10, 2, 27}, {10, 0, 0}, {7, 39, 29}, {12, 20, 15}, {30, 20, 15}};
  for (auto bump : bumps) {
    HeightArray shaped(40, 30, 0.0f), literal(40, 30, 0.0f);
    BumpShape(bump.radius).AddTo(shaped, 0.04f, bump.column, bump.row);
    AddBumpLiterally(literal, 0.04f, bump.radius, bump.column, bump.row);
    EXPECT_EQ(shaped, literal) << "radius " << bump.radius << " at " << bump.column << "," << bump.row;
  }

  // A bump in the bottom-left corner leaves the opposite edges alone.
  HeightArray corner(40, 30, 0.0f);
  // Radius 10 around (1, 1) reaches no further than column 11 and row 11, so a value in column 39
  // or row 29 could only come from a wrapped index.
  BumpShape(10).AddTo(corner, 0.04f, 1, 1);
  for (int row = 0; row < 30; ++row) EXPECT_EQ(corner(39, row), 0.0f);
  for (int column = 0; column < 40; ++column) EXPECT_EQ(corner(column, 29), 0.0f);

  HeightArray centred(40, 30, 0.0f);
  BumpShape(10).AddTo(centred, 1.0f, 20, 15);
  EXPECT_FLOAT_EQ(centred(20, 15), std::exp(-1.0f));
  EXPECT_EQ(centred(10, 15), 0.0f);  // dx = -10
  EXPECT_EQ(centred(20, 5), 0.0f);   // dy = -10
  EXPECT_EQ(centred(26, 7), 0.0f);   // (6, -8): distance 10
  // Offset (6, -7) has squared distance 85, so t is 0.85 and the bump still adds about 0.0013.
  EXPECT_GT(centred(26, 8), 0.0f);
}

TEST(TerrainElevations, SameHeightsAsTheLiteralRuleOnFixedSeeds) {
  struct Case {
    Type type;
    int samples;
    std::uint64_t seed;
  } cases[] = {{Type::Normal, 513, 1}, {Type::Normal, 513, 20260101}, {Type::Desert, 257, 3}, {Type::Ice, 129, 4}};
  for (auto test : cases) {
    const Preset preset(test.type);
    engine::Random::Seed(test.seed);
    HeightArray expected = ElevationsLiterally(test.samples, test.samples, preset);
    // Seeding again replays the same draws for the real routine.
    engine::Random::Seed(test.seed);
    HeightArray heights = TerrainBuilder::Elevations(test.samples, test.samples, preset);
    EXPECT_EQ(heights, expected) << "preset " << int(test.type) << " seed " << test.seed;
  }
}

TEST(TerrainMap, HeightsAndWeightsAsTheLiteralRulesGiveThem) {
  for (std::uint64_t seed : {5u, 77u}) {
    const Preset preset(Type::Normal);
    engine::TerrainData terrain;
    // Both resolutions and the size are set before Map, which fills the heights and weights at
    // those dimensions.
    terrain.SetHeightmapResolution(TerrainBuilder::HEIGHT_SAMPLES);
    terrain.SetAlphamapSize(TerrainBuilder::ALPHAMAP_RESOLUTION, 3);
    TerrainBuilder::ResizeTerrain(terrain, 200, 200, 100);
    engine::Random::Seed(seed);
    TerrainBuilder::Map(terrain, preset);

    engine::Random::Seed(seed);
    HeightArray expected = ElevationsLiterally(TerrainBuilder::HEIGHT_SAMPLES, TerrainBuilder::HEIGHT_SAMPLES, preset);
    // Overlapping bumps can add up past 1, and the terrain holds heights from 0 to 1.
    for (float& h : expected.values) h = std::clamp(h, 0.0f, 1.0f);
    ASSERT_EQ(terrain.Heights(), expected.values) << "seed " << seed;
    // The literal weights are worked out from the heights that Map stored, so this comparison
    // means something only once the heights have matched. It draws no random numbers and needs no
    // new seed.
    ASSERT_EQ(terrain.Alphamaps(), AlphaMapLiterally(terrain, preset)) << "seed " << seed;
  }
}

TEST(TerrainElevations, BumpsRiseFromTheHalfwayBase) {
  engine::Random::Seed(9);
  HeightArray heights = TerrainBuilder::Elevations(513, 513, Preset(Type::Normal));
  float lowest = 1, highest = 0;
  for (float h : heights.values) {
    lowest = std::min(lowest, h);
    highest = std::max(highest, h);
  }
  // The preset's multipliers are positive, so bumps only raise the base.
  EXPECT_GE(lowest, 0.5f);
  // One bump of the largest amplitude peaks at 0.5 + 0.05 × e⁻¹ ≈ 0.518, so passing 0.52 takes
  // overlapping bumps.
  EXPECT_GT(highest, 0.52f);
  // No bumps: the flat base.
  EXPECT_EQ(TerrainBuilder::Elevations(8, 8, Preset()), HeightArray(8, 8, 0.5f));
}

TEST(TerrainPreset, FilledFromTheTableAndEmptyForOtherTypes) {
  struct Row {
    Type type;
    const char *level0, *level1, *level2;
    int minElevations, maxElevations;
    float minMultiplier, maxMultiplier;
    int minRadius, maxRadius;
    float threshold0, threshold1, threshold2;
  } rows[] = {
      {Type::Normal, "TerrainLayers/Grass", "TerrainLayers/Gravel", "TerrainLayers/Rock", 300, 750, 0.01f, 0.05f,
       15, 80, 0.1f, 0.25f, 0.5f},
      {Type::Desert, "TerrainLayers/RockySand", "TerrainLayers/DesertStones", "TerrainLayers/ThickDune", 500, 900,
       0.01f, 0.07f, 50, 80, 0.05f, 0.1f, 0.15f},
      {Type::Ice, "TerrainLayers/Snow", "TerrainLayers/Rock", "TerrainLayers/IceWall", 5000, 7500, 0.01f, 0.04f, 10,
       50, 0.15f, 0.35f, 0.75f},
  };
  for (const auto& row : rows) {
    const Preset preset(row.type);
    // Stops the test before the layer pointers are read below.
    ASSERT_TRUE(preset.level0 && preset.level1 && preset.level2);
    EXPECT_EQ(preset.level0->path, row.level0);
    EXPECT_EQ(preset.level1->path, row.level1);
    EXPECT_EQ(preset.level2->path, row.level2);
    EXPECT_EQ(preset.minElevations, row.minElevations);
    EXPECT_EQ(preset.maxElevations, row.maxElevations);
    EXPECT_EQ(preset.elevationMinMultiplier, row.minMultiplier);
    EXPECT_EQ(preset.elevationMaxMultiplier, row.maxMultiplier);
    EXPECT_EQ(preset.elevationMinRadius, row.minRadius);
    EXPECT_EQ(preset.elevationMaxRadius, row.maxRadius);
    EXPECT_EQ(preset.level0Threshold, row.threshold0);
    EXPECT_EQ(preset.level1Threshold, row.threshold1);
    EXPECT_EQ(preset.level2Threshold, row.threshold2);
    EXPECT_EQ(preset.heightFactor, 1.0f);
  }
  // 7 is none of the table's three types, so the layers stay null and the numbers 0, including the
  // height factor, which is 1 for the known types.
  const Preset other(static_cast<Type>(7));
  EXPECT_FALSE(other.level0 || other.level1 || other.level2);
  EXPECT_EQ(other.maxElevations, 0);
  EXPECT_EQ(other.level2Threshold, 0.0f);
  EXPECT_EQ(other.heightFactor, 0.0f);
}

TEST(TerrainLayerWeights, ThresholdTableOfTheNormalPreset) {
  const Preset normal(Type::Normal);  // 0.1, 0.25, 0.5
  // The values 0.1 and 0.25 hit their thresholds exactly, as equal floats, and show the
  // overlapping weights with sums of 1.1 and 1.25. The pair 0.5 and 0.51 shows that the last
  // threshold still blends and that anything above it is pure third layer.
  const struct {
    float r;
    std::array<float, 3> weights;
  } cases[] = {
      {0.0f, {1, 0, 0}},         {0.1f, {1, 0.1f, 0}},       {0.2f, {0.8f, 0.2f, 0}},
      {0.25f, {0.75f, 0.25f, 0.25f}}, {0.4f, {0, 0.6f, 0.4f}}, {0.5f, {0, 0.5f, 0.5f}},
      {0.51f, {0, 0, 1}},        {1.0f, {0, 0, 1}},
  };
  for (auto test : cases) {
    auto weights = TerrainBuilder::LayerWeights(test.r, normal);
    for (int layer = 0; layer < 3; ++layer)
      EXPECT_FLOAT_EQ(weights[layer], test.weights[layer]) << "r " << test.r << " layer " << layer;
  }
}

}  // namespace
}  // namespace battlefield
