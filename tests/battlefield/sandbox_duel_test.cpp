// The sandbox on a fixed seed, headless: it is the battlefield scene, its gunner hits, the
// hit digs a crater and costs the target health, and a destroyed target is replaced.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battlefield/sandbox/sandbox.h"
#include "battlefield/tank/tank.h"
#include "battlefield/terrain/battlefield_terrain.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/terrain_data.h"
#include "foundation/game_info.h"
#include "foundation/player.h"
#include "foundation/scenes.h"

namespace battlefield {
namespace {

// Fixes the engine's random numbers, so the gunner's shots repeat from run to run and the time
// limits in the tests hold.
constexpr std::uint64_t SEED = 7;

class SandboxDuel : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Start(engine::EngineOptions::Simulated(SEED));
    // Builders are static and may be left over from another test. They are cleared first, then the
    // sandbox installs its own, and only then are the scenes registered and the battlefield
    // loaded.
    foundation::Scenes::ClearBuilders();
    Sandbox::Install();
    foundation::Scenes::Register();
    engine::SceneManager::LoadScene(foundation::Scenes::BATTLEFIELD);
    engine::Engine::Tick();
    sandbox = engine::GameObject::FindObjectOfType<Sandbox>();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the sandbox
    // and its handles without checking them again.
    ASSERT_NE(sandbox, nullptr);
    ASSERT_TRUE(sandbox->shooter);
    ASSERT_TRUE(sandbox->target);
    ASSERT_TRUE(sandbox->world.terrain);
  }
  void TearDown() override {
    engine::Engine::Shutdown();
    foundation::Scenes::ClearBuilders();
    foundation::GameInfo::Reset();
  }

  // The lowest ground within `radius` of the point.
  float LowestGround(engine::Vector3 around, float radius) const {
    const engine::TerrainData& data = *sandbox->world.terrain->Data();
    // Starts at the full height of the terrain, which no sample exceeds. The samples form a square
    // of half-unit steps around the point, so its corners lie farther away than the radius.
    float lowest = data.size.y;
    for (float dz = -radius; dz <= radius; dz += 0.5f)
      for (float dx = -radius; dx <= radius; dx += 0.5f)
        lowest = std::min(lowest, data.GetHeight(around.x + dx, around.z + dz));
    return lowest;
  }

  Sandbox* sandbox = nullptr;
};

TEST_F(SandboxDuel, TheGunnerHitsTheTargetAndDigsACrater) {
  Tank& target = *sandbox->target;
  // The same area is measured again after the shooting, so natural dips in the ground cancel out
  // and only digging can lower the result.
  const float groundBefore = LowestGround(sandbox->targetSpot, sandbox->spread + 4);
  EXPECT_NE(target.controllingPlayer->PlayerColor(), sandbox->shooter->controllingPlayer->PlayerColor());

  engine::Engine::TickFor(12);
  EXPECT_GE(sandbox->shotsFired, 1);
  EXPECT_EQ(sandbox->shooterPlayer->Shots(), sandbox->shotsFired) << "every shot came from the shooter's tank";
  // The target must still exist before the reference taken at the start is read. Twelve seconds
  // have to be enough for a hit but not for the tank to be removed.
  ASSERT_TRUE(sandbox->target);
  EXPECT_LT(target.Health(), target.MaxHealth());
  EXPECT_GT(sandbox->shooterPlayer->Hits(), 0);
  EXPECT_LT(LowestGround(sandbox->targetSpot, sandbox->spread + 4), groundBefore - 0.5f) << "a crater at the target";
  EXPECT_EQ(sandbox->shooter->Health(), sandbox->shooter->MaxHealth()) << "the gunner never hit itself";
}

TEST_F(SandboxDuel, ADestroyedTargetMakesWayForANewOne) {
  Tank* first = sandbox->target.Get();
  // The new tank may be built at the old one's address; a handle tells them apart.
  engine::Handle<Tank> firstHandle = first;
  engine::Engine::TickFor(Sandbox::SETTLE_SECONDS);
  // Twice the full health in one blow, so the tank dies at once without depending on the gunner's
  // aim.
  first->TakeDamage(first->MaxHealth() * 2, nullptr);
  ASSERT_TRUE(first->Dead());

  // The wreck lies a while, then a fresh tank stands in its place.
  engine::Engine::TickFor(first->timeReplaceDeadTank + 1);
  // One second past the tank's own replacement time, the wreck stands where the dead tank was.
  EXPECT_NE(engine::GameObject::Find("T34 Wreck"), nullptr);
  engine::Engine::TickFor(sandbox->replaceDelay + 1);
  ASSERT_TRUE(sandbox->target);
  EXPECT_FALSE(firstHandle) << "the destroyed tank is gone";
  EXPECT_FALSE(sandbox->target->Dead());
  EXPECT_EQ(sandbox->target->controllingPlayer, sandbox->targetPlayer);
  EXPECT_EQ(engine::GameObject::Find("T34 Wreck"), nullptr);
  // Counts the shooter and the new target. A third would mean the dead tank was left behind or the
  // target was replaced twice.
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<Tank>().size(), 2u);

  // And the gunner goes on shooting at the new one.
  const int before = sandbox->shotsFired;
  engine::Engine::TickFor(10);
  // The count goes on from the earlier shots, so it has to grow and not merely be above zero.
  EXPECT_GT(sandbox->shotsFired, before);
  EXPECT_LT(sandbox->target->Health(), sandbox->target->MaxHealth());
}

TEST_F(SandboxDuel, ATemplateWithoutATankSpawnsNothing) {
  const size_t objects = engine::GameObject::FindObjectsOfType<Tank>().size();
  engine::LogCapture log;
  const World& world = sandbox->world;
  // This template exists and can be instantiated, so SpawnTank has to notice the missing tank, log
  // the path and get rid of the object. The second path does not exist at all.
  EXPECT_EQ(Sandbox::SpawnTank("Projectiles/BasicProjectile", sandbox->targetPlayer, sandbox->targetSpot, {1, 0, 0}, world),
            nullptr);
  EXPECT_EQ(Sandbox::SpawnTank("Tanks/No Such Tank", sandbox->targetPlayer, sandbox->targetSpot, {1, 0, 0}, world), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Projectiles/BasicProjectile"));
  // The rejected object is gone only after a tick, so counting earlier could still find it.
  engine::Engine::Tick();
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<Tank>().size(), objects);
  EXPECT_EQ(engine::GameObject::Find("BasicProjectile"), nullptr) << "the half-made object went";
}

}  // namespace
}  // namespace battlefield
