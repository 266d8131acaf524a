#include <gtest/gtest.h>

#include <cstddef>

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
    EXPECT_FLOAT_EQ(mesh.vertices[index].x, column * 200.0f / 512);
    // Vertex colour = the weights of the cell holding the vertex.
    int cellX = std::min(column, 511), cellZ = std::min(row, 511);
    EXPECT_EQ(mesh.colors[index].r, data.GetAlphamap(cellX, cellZ, 0));
    EXPECT_EQ(mesh.colors[index].b, data.GetAlphamap(cellX, cellZ, 2));
  }
}

TEST_F(TerrainBattlefield, CraterIsSolidAtOnceAndRedrawsOnlyItsPatch) {
  engine::TerrainData& data = *terrain_->Data();
  engine::Mesh& mesh = *terrain_->Renderer()->mesh;
  mesh.TakeChanges();
  const float x = 100, z = 120, before = data.GetHeight(x, z);

  foundation::MyEngine::TerrainDamage(*terrain_->Collider(), {x, before, z}, 5);

  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast({x, 150, z}, {0, -1, 0}, 300, hit));
  EXPECT_EQ(hit.collider, terrain_->Collider());
  EXPECT_NEAR(hit.point.y, data.GetHeight(x, z), 0.1f);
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
  EXPECT_LE(changed, 30 * 30);
  // The patch leaves the mesh as a fresh build from the dug heights would be.
  const auto fresh = TerrainMesh::Build(data);
  EXPECT_EQ(mesh.vertices, fresh->vertices);
  EXPECT_EQ(mesh.normals, fresh->normals);
}

TEST_F(TerrainBattlefield, HeightBlockChangesReachTheNormalsAroundIt) {
  engine::TerrainData& data = *terrain_->Data();
  data.SetHeights(40, 70, 3, 2, {0.9f, 0.1f, 0.8f, 0.0f, 1.0f, 0.2f});
  const auto fresh = TerrainMesh::Build(data);
  EXPECT_EQ(terrain_->Renderer()->mesh->vertices, fresh->vertices);
  EXPECT_EQ(terrain_->Renderer()->mesh->normals, fresh->normals);
}

}  // namespace
}  // namespace battlefield
