#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/terrain_data.h"
#include "foundation/my_engine.h"

namespace battlefield {
namespace {

constexpr int SAMPLES = 513;
constexpr float K = SAMPLES / 200.0f;  // samples per world unit

std::vector<float> Flat(float height) { return std::vector<float>(SAMPLES * SAMPLES, height); }

// A 200 × 100 × 200 map of 513 × 513 samples under a heightfield collider.
class TerrainCrater : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Start(engine::EngineOptions::Simulated());
    data_ = std::make_shared<engine::TerrainData>();
    data_->SetHeightmapResolution(SAMPLES);
    data_->size = {200, 100, 200};
    collider_ = &engine::GameObject::Create("Ground")->AddComponent<engine::HeightfieldCollider>(data_);
  }
  void TearDown() override { engine::Engine::Shutdown(); }

  std::vector<float> Dug(const std::vector<float>& heights, engine::Vector3 point, float radius) {
    data_->SetHeights(0, 0, SAMPLES, SAMPLES, heights);
    foundation::MyEngine::TerrainDamage(*collider_, point, radius);
    return data_->Heights();
  }

  std::shared_ptr<engine::TerrainData> data_;
  engine::HeightfieldCollider* collider_ = nullptr;
};

// World point inside sample (column, row), clear of rounding at its borders.
engine::Vector3 Over(int column, int row, float y) { return {(column + 0.5f) / K, y, (row + 0.5f) / K}; }

// Where the stamp is centred, in samples, for a point over (column, row): the patch starts
// R truncated before the point's sample and the sphere sits R into the patch.
float StampCentre(int sample, float radius) {
  float r = radius * K;
  return sample - std::trunc(r) + r;
}

TEST_F(TerrainCrater, GroundBurstDigsHalfTheRadiusAndKeepsTheRim) {
  const float radius = 5, ground = 50;
  auto heights = Dug(Flat(0.5f), Over(256, 200, ground), radius);
  float deepest = 0;
  for (int row = 150; row < 250; ++row)
    for (int column = 206; column < 306; ++column) {
      float dx = (column - StampCentre(256, radius)) / K, dz = (row - StampCentre(200, radius)) / K;
      float distance = std::sqrt(dx * dx + dz * dz);
      float depth = (0.5f - heights[row * SAMPLES + column]) * 100;
      float expected = std::max(0.0f, std::sqrt(std::max(radius * radius - distance * distance, 0.0f)) - radius / 2);
      ASSERT_NEAR(depth, expected, 2e-4f) << column << "," << row;
      deepest = std::max(deepest, depth);
    }
  EXPECT_NEAR(deepest, 2.5f, 0.01f);
  // Everything from √3/2 × radius outwards keeps its height.
  for (int row = 150; row < 250; ++row)
    for (int column = 206; column < 306; ++column) {
      float dx = (column - StampCentre(256, radius)) / K, dz = (row - StampCentre(200, radius)) / K;
      if (std::sqrt(dx * dx + dz * dz) >= 4.33f) {
        ASSERT_EQ(heights[row * SAMPLES + column], 0.5f) << column << "," << row;
      }
    }
}

TEST_F(TerrainCrater, HeightAboveGroundShrinksTheCrater) {
  struct Case {
    float above;
    float expectedDepth;
  } cases[] = {{2.5f, 0}, {-2.5f, 0}, {4, 0}, {1, 1.5f}, {-1, 1.5f}};
  for (auto test : cases) {
    auto heights = Dug(Flat(0.5f), Over(256, 256, 50 + test.above), 5);
    float deepest = 0;
    for (float h : heights) deepest = std::max(deepest, (0.5f - h) * 100);
    EXPECT_NEAR(deepest, test.expectedDepth, 0.01f) << "above " << test.above;
  }
}

TEST_F(TerrainCrater, CutAtTheEdgeLikeTheSameCraterInside) {
  const float radius = 8;
  auto inside = Dug(Flat(0.5f), Over(200, 200, 50), radius);
  for (auto [column, row] : {std::pair{2, 3}, {510, 511}, {0, 300}, {512, 0}}) {
    auto atEdge = Dug(Flat(0.5f), Over(column, row, 50), radius);
    for (int y = 0; y < SAMPLES; ++y)
      for (int x = 0; x < SAMPLES; ++x) {
        int insideX = x - column + 200, insideY = y - row + 200;
        float expected = insideX >= 0 && insideX < SAMPLES && insideY >= 0 && insideY < SAMPLES
                             ? inside[insideY * SAMPLES + insideX]
                             : 0.5f;
        ASSERT_EQ(atEdge[y * SAMPLES + x], expected) << "crater at " << column << "," << row << " sample " << x
                                                     << "," << y;
      }
  }
}

TEST_F(TerrainCrater, RepeatedBurstsDeepenDownToTheBaseAndNoFurther) {
  auto heights = Flat(0.04f);
  float previous = 0.04f;
  for (int burst = 0; burst < 5; ++burst) {
    float ground = heights[256 * SAMPLES + 256] * 100;
    heights = Dug(heights, Over(256, 256, ground), 5);
    float now = heights[256 * SAMPLES + 256];
    EXPECT_TRUE(now < previous || now == 0) << "burst " << burst;
    previous = now;
  }
  EXPECT_EQ(previous, 0.0f);
  for (float h : heights) ASSERT_GE(h, 0.0f);
}

TEST_F(TerrainCrater, OnlyTheSampleUnderThePointDecidesTheBowlAndGroundBelowItIsKept) {
  // A slope along x, and flat ground at the height of the sample under the point: uphill the
  // stamp follows the slope; downhill the ground is dug down to the level crater's bowl and
  // no further.
  std::vector<float> slope(SAMPLES * SAMPLES);
  for (int row = 0; row < SAMPLES; ++row)
    for (int column = 0; column < SAMPLES; ++column) slope[row * SAMPLES + column] = 0.2f + column * 0.001f;
  float under = slope[256 * SAMPLES + 256];
  auto flat = Dug(Flat(under), Over(256, 256, under * 100), 6);
  auto sloped = Dug(slope, Over(256, 256, under * 100), 6);
  for (int row = 230; row < 280; ++row)
    for (int column = 230; column < 280; ++column) {
      int i = row * SAMPLES + column;
      if (slope[i] >= under) {
        ASSERT_NEAR(slope[i] - sloped[i], under - flat[i], 1e-6f) << column << "," << row;
      } else {
        ASSERT_LE(sloped[i], slope[i]) << column << "," << row;
        ASSERT_GE(sloped[i], std::min(slope[i], flat[i]) - 1e-6f) << column << "," << row;
      }
    }

  // A shell on the rim of a narrow shaft, 20 deep, 3 from its middle: the rim is dug, the
  // floor where a tank sits is not.
  std::vector<float> shaft = Flat(0.5f);
  for (int row = 250; row <= 262; ++row)
    for (int column = 250; column <= 262; ++column) shaft[row * SAMPLES + column] = 0.3f;
  auto dug = Dug(shaft, Over(264, 256, 50), 4);
  EXPECT_EQ(dug[256 * SAMPLES + 256], 0.3f);
  EXPECT_LT(dug[256 * SAMPLES + 265], 0.5f);
}

TEST_F(TerrainCrater, PlacedAwayFromTheOriginDigsTheSameCrater) {
  const auto atOrigin = Dug(Flat(0.5f), Over(256, 256, 50), 5);
  data_->position = {30, -20, -10};
  EXPECT_EQ(Dug(Flat(0.5f), Over(256, 256, 50) + data_->position, 5), atOrigin);
}

TEST_F(TerrainCrater, BadOrFarInputDigsNothingAndNeverReachesOutside) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), infinity = std::numeric_limits<float>::infinity();
  const auto flat = Flat(0.5f);
  engine::LogCapture log;
  const struct {
    engine::Vector3 point;
    float radius;
  } misses[] = {{{nan, 50, 10}, 5}, {{10, 50, 10}, infinity}, {{10, 50, 10}, -3},
                {{-500, 50, 10}, 5}, {{3e9f, 50, -3e9f}, 5}, {{10, 50, 10}, nan}};
  for (auto miss : misses) EXPECT_EQ(Dug(flat, miss.point, miss.radius), flat) << miss.point.x << " r " << miss.radius;
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Crater ignored"));

  // A crater wider than the map stays inside it and floors everything at the base.
  for (float h : Dug(flat, {100, 50, 100}, 1e9f)) ASSERT_EQ(h, 0.0f);

  engine::HeightfieldCollider& bare = engine::GameObject::Create("Bare")->AddComponent<engine::HeightfieldCollider>();
  foundation::MyEngine::TerrainDamage(bare, {100, 50, 100}, 5);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no terrain data"));
}

TEST_F(TerrainCrater, AtTheEdgeTheGroundComesFromTheNearestSample) {
  // Ground 50 on the map; a burst just past the left edge at ground level digs its part.
  auto heights = Dug(Flat(0.5f), {-0.5f, 50, 100}, 5);
  EXPECT_LT(heights[256 * SAMPLES + 0], 0.5f);
}

}  // namespace
}  // namespace battlefield
