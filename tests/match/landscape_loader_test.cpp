#include "match/landscape_loader.h"

#include <gtest/gtest.h>

#include "battlefield/projectiles/world.h"
#include "battlefield/terrain/battlefield_terrain.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "match/match_scenes.h"
#include "match_fixture.h"

namespace match {
namespace {

using Landscapes = MatchFixture;

TEST_F(Landscapes, EveryLandscapeHasEightSpawnsOnItsGroundAndABattlefieldVolume) {
  for (const std::string& path : MatchScenes::Landscapes()) {
    SCOPED_TRACE(path.empty() ? "generated" : path);
    battlefield::World world;
    battlefield::BattlefieldTerrain* terrain = LandscapeLoader::Load(path, world);
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(world.terrain.Get(), terrain);
    EXPECT_GE(LandscapeLoader::CountSpawns(*terrain), LandscapeLoader::MIN_SPAWNS);
    const engine::TerrainData& data = *terrain->Data();
    for (const engine::Transform* marker : terrain->transform().Children()) {
      const engine::Vector3 at = marker->Position();
      EXPECT_GE(at.x, data.position.x);
      EXPECT_LE(at.x, data.position.x + data.size.x);
      EXPECT_NEAR(at.y, data.position.y + data.GetHeight(at.x, at.z), 0.01f);
    }
    engine::GameObject* bounds = engine::GameObject::Find("Bounds");
    ASSERT_NE(bounds, nullptr);
    EXPECT_TRUE(bounds->GetComponent<engine::BoxCollider>()->isTrigger);
    EXPECT_EQ(world.bounds.Get(), bounds->GetComponent<engine::BoxCollider>());
    engine::Object::Destroy(&terrain->gameObject());
    engine::Object::Destroy(bounds);
    engine::Engine::Tick();
  }
}

TEST_F(Landscapes, AMissingMapLeavesNothingBehind) {
  engine::LogCapture log;
  battlefield::World world;
  EXPECT_EQ(LandscapeLoader::Load("Maps/Nowhere", world), nullptr);
  EXPECT_FALSE(world.terrain);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "did not load"));
  EXPECT_EQ(engine::GameObject::Find("Bounds"), nullptr);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<battlefield::BattlefieldTerrain>(), nullptr);
}

}  // namespace
}  // namespace match
