/*
 * Checks that the generated terrain's heights, collider and mesh stay in step, and that layer
 * weights blend across mesh vertices. The fixture starts the engine before generating, and the
 * collider and the terrain share one height data object. Tests change those heights, through a
 * crater or a direct block write, and compare the live mesh with one built anew by
 * TerrainMesh::Build. The blend test needs no engine and fills its own small data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "battlefield/terrain/battlefield_terrain.h"
#include "battlefield/terrain/terrain_mesh.h"
#include "battlefield/terrain/terrain_builder.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/mesh_renderer.h"
#include "engine/physics.h"
#include "engine/terrain_data.h"
#include "foundation/my_engine.h"

namespace battlefield {
namespace {

// The generated battlefield of a headless engine with a fixed seed.
class TerrainBattlefield : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Start(engine::EngineOptions::Simulated(3));
    terrain_ = TerrainBuilder::Generate();
  }
  void TearDown() override { engine::Engine::Shutdown(); }

  BattlefieldTerrain* terrain_ = nullptr;
};

TEST_F(TerrainBattlefield, GeneratedObjectDrawsAndCollidesOnItsOwnData) {
  ASSERT_NE(terrain_, nullptr);
  EXPECT_EQ(terrain_->gameObject().name, "GeneratedTerrain");
  EXPECT_EQ(terrain_->transform().Position(), engine::Vector3::Zero());
  const engine::TerrainData& data = *terrain_->Data();
  EXPECT_EQ(data.HeightmapResolution(), 513);
  EXPECT_EQ(data.size, (engine::Vector3{200, 100, 200}));
  ASSERT_NE(terrain_->Collider(), nullptr);
  EXPECT_EQ(terrain_->Collider()->terrainData, terrain_->Data());

  ASSERT_NE(terrain_->Renderer(), nullptr);
  const engine::Material& material = terrain_->Renderer()->material;
  EXPECT_EQ(material.shader, engine::Material::Shader::Terrain);
  for (int layer = 0; layer < 3; ++layer) EXPECT_EQ(material.layerColors[layer], terrain_->layers[layer]->color);
  EXPECT_EQ(terrain_->layers[0]->path, "TerrainLayers/Grass");

  const engine::Mesh& mesh = *terrain_->Renderer()->mesh;
  ASSERT_EQ(mesh.VertexCount(), 513 * 513);
  for (auto [column, row] : {std::pair{0, 0}, {512, 512}, {100, 300}, {511, 2}}) {
    std::size_t index = std::size_t(row) * 513 + column;
    EXPECT_FLOAT_EQ(mesh.vertices[index].y, data.Heights()[index] * 100);
    // 513 samples span 512 gaps, so column 511 lies at 511 × 200 / 512 ≈ 199.61 and column 512
    // exactly on the edge at 200.
    EXPECT_FLOAT_EQ(mesh.vertices[index].x, column * 200.0f / 512);
    // Vertex colour = the blended layer weights.
    const engine::Color weights = mesh.colors[index];
    EXPECT_NEAR(weights.r + weights.g + weights.b, 1, 1e-4f);
  }
}

// A layer border straight down the middle of a small terrain, the right half's cells
// painted with two overlapping layers as the weight map does on its thresholds.
TEST(TerrainLayerBlend, BordersBlendOverAFewCellsAndFlatAreasKeepTheirWeights) {
  constexpr int RESOLUTION = 33, CELLS = 32, BORDER = 16;
  engine::TerrainData data;
  data.SetHeightmapResolution(RESOLUTION);
  data.SetAlphamapSize(CELLS, 3);
  std::vector<float> weights;
  for (int z = 0; z < CELLS; ++z)
    for (int x = 0; x < CELLS; ++x) weights.insert(weights.end(), {x < BORDER ? 1.0f : 0.0f, 0, x < BORDER ? 0.0f : 1.0f});
  // Cell row 5 of the right half now holds two full weights, a sum of 2, so the sum check below
  // passes there only if the mesh scales the blended weights back to 1.
  for (int x = BORDER; x < CELLS; ++x) weights[(5 * CELLS + x) * 3 + 1] = 1;
  data.SetAlphamaps(0, 0, CELLS, CELLS, weights);

  const auto mesh = TerrainMesh::Build(data);
  // Vertices farther than this from the border must show the unblended weight. The same distance
  // is kept from row 5, whose double weights would otherwise spoil the checks for exactly 1.
  const int reach = 2 * TerrainMesh::BLEND_RADIUS;
  float largestStep = 0;
  for (int row = 0; row < RESOLUTION; ++row)
    for (int column = 0; column < RESOLUTION; ++column) {
      SCOPED_TRACE(testing::Message() << "vertex " << column << ", " << row);
      const engine::Color c = mesh->colors[std::size_t(row) * RESOLUTION + column];
      EXPECT_NEAR(c.r + c.g + c.b, 1, 1e-5f);
      if (column > 0) largestStep = std::max(largestStep, std::abs(c.r - mesh->colors[std::size_t(row) * RESOLUTION + column - 1].r));
      if (row > 5 + reach && column < BORDER - reach) {
        EXPECT_FLOAT_EQ(c.r, 1);
      }
      if (row > 5 + reach && column > BORDER + reach) {
        EXPECT_FLOAT_EQ(c.b, 1);
      }
    }
  // From one layer to the other over several vertices, not in one step.
  EXPECT_GT(largestStep, 0.05f);
  // An unblended border would give a step of 1. The lower bound above shows that the loop really
  // crossed a border.
  EXPECT_LT(largestStep, 0.25f);
}

TEST_F(TerrainBattlefield, CraterIsSolidAtOnceAndRedrawsOnlyItsPatch) {
  engine::TerrainData& data = *terrain_->Data();
  engine::Mesh& mesh = *terrain_->Renderer()->mesh;
  // Discards the changes recorded so far, so that the later TakeChanges reports the crater's
  // alone.
  mesh.TakeChanges();
  const float x = 100, z = 120, before = data.GetHeight(x, z);

  foundation::MyEngine::TerrainDamage(*terrain_->Collider(), {x, before, z}, 5);

  engine::RaycastHit hit;
  // No tick runs between the damage and this ray, so the collider must already answer with the dug
  // heights.
  ASSERT_TRUE(engine::Physics::Raycast({x, 150, z}, {0, -1, 0}, 300, hit));
  EXPECT_EQ(hit.collider, terrain_->Collider());
  EXPECT_NEAR(hit.point.y, data.GetHeight(x, z), 0.1f);
  // A ground burst of radius 5 digs 2.5 deep on level ground; asking for 2 leaves room for the
  // slope and the sample grid.
  EXPECT_LT(hit.point.y, before - 2);

  // Rows of about 2 × 12.8 samples plus the ring whose normals lean on them.
  const engine::Mesh::Changes changes = mesh.TakeChanges();
  ASSERT_FALSE(changes.all);
  ASSERT_FALSE(changes.ranges.empty());
  int changed = 0;
  for (const auto& range : changes.ranges) {
    changed += range.count;
    EXPECT_LE(range.count, 30);
  }
  // At most 900 vertices may be redrawn, out of 513 × 513 = 263169.
  EXPECT_LE(changed, 30 * 30);
  // The patch leaves the mesh as a fresh build from the dug heights would be.
  const auto fresh = TerrainMesh::Build(data);
  EXPECT_EQ(mesh.vertices, fresh->vertices);
  EXPECT_EQ(mesh.normals, fresh->normals);
}

TEST_F(TerrainBattlefield, HeightBlockChangesReachTheNormalsAroundIt) {
  engine::TerrainData& data = *terrain_->Data();
  // Six values fill a block three columns by two rows. The sharp jumps also tilt the normals of
  // vertices just outside it, so refreshing only the block's own vertices would fail the
  // comparison below.
  data.SetHeights(40, 70, 3, 2, {0.9f, 0.1f, 0.8f, 0.0f, 1.0f, 0.2f});
  const auto fresh = TerrainMesh::Build(data);
  EXPECT_EQ(terrain_->Renderer()->mesh->vertices, fresh->vertices);
  EXPECT_EQ(terrain_->Renderer()->mesh->normals, fresh->normals);
}

}  // namespace
}  // namespace battlefield
