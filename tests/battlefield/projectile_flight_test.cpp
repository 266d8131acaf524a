// Flight under gravity and wind, and the watch that removes a shot lost outside the
// battlefield volume.
#include <gtest/gtest.h>

#include <cmath>

#include "battlefield/items/item.h"
#include "engine/engine.h"
#include "engine/mesh_renderer.h"
#include "engine/rigid_body.h"
#include "engine/terrain_data.h"
#include "engine/time.h"
#include "ordnance_fixture.h"

namespace battlefield {
namespace {

using Flight = OrdnanceFixture;

TEST_F(Flight, WindPushesOnlyWhenTheRulesAndTheShellAllowIt) {
  const struct {
    bool rulesWind, ignoreWind;
    float drift;
  } cases[] = {{true, false, 3}, {false, false, 0}, {true, true, 0}};
  // Set before Shot, which hands the world to the projectile. The wind works as an acceleration: 3
  // along z for one second gives a drift speed of 3.
  world.wind = {0, 0, 3};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("wind ") + (c.rulesWind ? "on" : "off") + (c.ignoreWind ? ", ignored" : ""));
    foundation::GameInfo::gameRules.SetWind(c.rulesWind);
    // Starts at height 500 with no ground built, so nothing can stop the shell during the second
    // that is measured.
    Projectile& shell = Shot("Projectiles/BasicProjectile", {0, 500, 0});
    shell.ignoreWind = c.ignoreWind;
    shell.Fire({1, 0, 0}, 10);
    engine::Engine::TickFor(1);
    engine::Vector3 velocity = shell.GetComponent<engine::RigidBody>()->Velocity();
    EXPECT_NEAR(velocity.z, c.drift, 0.15f);
    EXPECT_NEAR(velocity.x, 10, 0.01f);
    EXPECT_LT(velocity.y, -9) << "gravity acts either way";
    engine::Object::Destroy(&shell.gameObject());
  }
}

TEST_F(Flight, ShotFallingAwayOutsideIsRemovedAndReported) {
  // The volume reaches from -10 to 10 on each axis. At speed 20 from the centre the shell passes x
  // = 10 after half a second, having fallen only about 1.2, so it leaves through the side.
  Bounds({0, 0, 0}, {20, 20, 20});
  auto& computer = engine::GameObject::Create("CPU")->AddComponent<RecordingComputer>();
  Projectile& shell = Shot("Projectiles/BasicProjectile", {0, 0, 0});
  shell.SetCPUOwner(&computer);
  engine::Handle<Projectile> alive(&shell);
  shell.Fire({1, 0, 0}, 20);

  engine::Engine::TickFor(1);
  ASSERT_TRUE(alive);
  // Leaving the volume does not remove the shell at once. It only sets the flag and stores the
  // exit point, and the shell flies on while it is being watched.
  EXPECT_TRUE(shell.outsideBounds);
  EXPECT_NEAR(shell.boundPosition.x, 10, 1);
  engine::Engine::TickFor(4);
  EXPECT_FALSE(alive);
  EXPECT_TRUE(computer.outOfBounds);
  // The report gives the stored exit point near x = 10, although the shell had travelled much
  // farther by the time it was removed.
  EXPECT_NEAR(computer.lastShot.x, 10, 1) << "where it left the volume";
}

TEST_F(Flight, ShotComingBackIntoTheVolumeFliesOnAndExplodes) {
  BattlefieldTerrain& ground = Ground();
  // The volume spans heights 10 to 30, so its floor is level with the ground.
  Bounds({0, 20, 0}, {40, 20, 40});
  auto& computer = engine::GameObject::Create("CPU")->AddComponent<RecordingComputer>();
  Projectile& shell = Shot("Projectiles/BasicProjectile", {0, 15, 0});
  shell.SetCPUOwner(&computer);
  engine::Handle<Projectile> alive(&shell);
  // Climbs from 15 to about 47, passes the top at 30 after roughly 0.7 s and comes back through it
  // at about 4.4 s.
  shell.Fire({0, 1, 0}, 25);

  engine::Engine::TickFor(4.8);
  ASSERT_TRUE(alive) << "above the volume for almost four seconds, but coming back";
  // At 4.8 s the height is about 15 + 120 - 113 = 22, inside the volume again, and the flag is
  // still set. It therefore means that the shell has left at some time, not that it is outside
  // now.
  EXPECT_TRUE(shell.outsideBounds);
  engine::Engine::TickFor(1.5);
  EXPECT_FALSE(alive);
  // The shell meets the ground at about 5.3 s. That counts as a normal hit, so the computer player
  // learns the impact point and gets no out of bounds report.
  EXPECT_FALSE(computer.outOfBounds);
  EXPECT_NEAR(computer.lastShot.y, GROUND_HEIGHT, 1);
  EXPECT_LT(ground.Data()->GetHeight(0, 0), GROUND_HEIGHT - 0.1f) << "it exploded on the ground";
}

TEST_F(Flight, ShellStartingUnderTheGroundMeetsItAtOnce) {
  // A barrel buried in a crater wall fires from inside the ground: falling through to the
  // floor would take the shot, and its crater, far from the tank.
  Ground();
  auto& computer = engine::GameObject::Create("CPU")->AddComponent<RecordingComputer>();
  Projectile& shell = Shot("Projectiles/BasicProjectile", {5, GROUND_HEIGHT - 2, 5});
  shell.SetCPUOwner(&computer);
  engine::Handle<Projectile> alive(&shell);
  shell.Fire({0, -1, 0}, 20);
  engine::Engine::TickFor(0.1f);
  EXPECT_FALSE(alive);
  // The impact is reported on the surface at 10, above the starting height of 8, even though the
  // shell was fired downwards.
  EXPECT_NEAR(computer.lastShot.y, GROUND_HEIGHT, 0.01f);
  EXPECT_NEAR(computer.lastShot.x, 5, 0.5f);
  EXPECT_FALSE(computer.outOfBounds);
}

TEST_F(Flight, AShellStrikingInItsFirstStepReportsWhetherItWasClimbing) {
  // Fired up into a ledge right over the muzzle, and down onto the ground just below it:
  // both strike before any frame has stored the shell's velocity.
  Ground();
  engine::GameObject* ledge = engine::GameObject::Create("Ledge");
  ledge->transform().SetPosition({20, GROUND_HEIGHT + 2, 20});
  // The ledge is 0.5 thick and centred 2 above the ground, so its underside is 0.75 above the
  // muzzle.
  ledge->AddComponent<engine::BoxCollider>().size = {4, 0.5f, 4};
  struct Case {
    engine::Vector3 from, direction;
    bool climbing;
  };
  for (Case c : {Case{{20, GROUND_HEIGHT + 1, 20}, {0, 1, 0}, true},
                 Case{{-20, GROUND_HEIGHT + 1, -20}, {0, -1, 0}, false}}) {
    auto& computer = engine::GameObject::Create("CPU")->AddComponent<RecordingComputer>();
    // Starts with the opposite of the expected answer, so the case fails if no report arrives at
    // all.
    computer.movingUpwards = !c.climbing;
    Projectile& shell = Shot("Projectiles/BasicProjectile", c.from);
    shell.SetCPUOwner(&computer);
    engine::Handle<Projectile> alive(&shell);
    // Fired at the end of a frame whose next one starts with a physics step, as a tank's
    // shot in play is.
    while (engine::Time::fixedTime + engine::Time::fixedDeltaTime > engine::Time::time + engine::Time::deltaTime)
      engine::Engine::Tick();
    shell.Fire(c.direction, 60);
    // A single tick has to contain the launch step and the strike. With more ticks a stored
    // velocity could supply the answer and hide what is being tested.
    engine::Engine::Tick();
    EXPECT_FALSE(alive);
    EXPECT_EQ(computer.movingUpwards, c.climbing) << c.direction.y;
  }
}

TEST_F(Flight, ShotLaunchedOutsideIsWatchedAfterFiveSeconds) {
  Bounds({0, 0, 0}, {20, 20, 20});
  auto& computer = engine::GameObject::Create("CPU")->AddComponent<RecordingComputer>();
  // Starts 90 beyond the edge of the volume, so the shell never crosses the boundary and no exit
  // point gets stored on the way.
  Projectile& shell = Shot("Projectiles/BasicProjectile", {100, 0, 0});
  shell.SetCPUOwner(&computer);
  engine::Handle<Projectile> alive(&shell);
  shell.Fire({1, 0, 0}, 5);

  engine::Engine::TickFor(4.9);
  ASSERT_TRUE(alive);
  // Just before five seconds a shell that has not been inside is still left alone.
  EXPECT_FALSE(shell.outsideBounds);
  engine::Engine::TickFor(3);
  EXPECT_FALSE(alive);
  EXPECT_TRUE(computer.outOfBounds);
  // At speed 5 the shell is at about 100 + 25 = 125 when the five seconds are up, and that
  // position is what gets reported.
  EXPECT_GT(computer.lastShot.x, 120) << "where it was found outside, not the origin";
}

TEST_F(Flight, ShellFiredByATankClearsItsBarrel) {
  Ground();
  // The owner needs something to fire before the tanks are spawned. The basic item is unlimited,
  // so one is enough for all four models.
  Item::AddItem(*Item::Create(foundation::Constants::BASIC_PROJECTILE), owner->Inventory());
  for (const char* model : {"Tanks/Basic Tank", "Tanks/T34", "Tanks/BasicMech", "Tanks/SKP-1"}) {
    SCOPED_TRACE(model);
    Tank& tank = Spawn(model, owner, {0, GROUND_HEIGHT + 1, 0});
    // Gives the tank time to drop the one unit to the ground and come to rest, so the barrel is
    // still when it fires.
    engine::Engine::TickFor(1.5);
    tank.BeginTurn();
    tank.SetStrength(40);
    tank.Fire();
    auto shots = engine::GameObject::FindObjectsOfType<Projectile>();
    ASSERT_EQ(shots.size(), 1u);
    engine::Handle<Projectile> shot(shots.front());
    engine::Engine::TickFor(0.2);
    // The handle is tested first, because a shell that had burst would no longer exist to be
    // asked.
    EXPECT_TRUE(shot && shot->Flying()) << "it did not burst in the barrel";
    EXPECT_EQ(tank.currentHealth, tank.health);
    engine::Object::Destroy(&tank.gameObject());
    if (shot) engine::Object::Destroy(&shot->gameObject());
    // Lets both destructions take effect, as the next model's check expects to find exactly one
    // projectile.
    engine::Engine::Tick();
  }
}

TEST_F(Flight, ExplodedShotLeavesItsTrailNamedAfterTheOwner) {
  const std::string trailName = owner->PlayerId() + "-Trail";
  for (bool headless : {true, false}) {
    SCOPED_TRACE(headless ? "headless" : "with a display");
    engine::EngineOptions options = engine::EngineOptions::Simulated();
    options.headless = headless;
    // Starts the engine again with the options of this case, so the ground and shell are created
    // after it and not before the loop.
    engine::Engine::Start(options);
    Ground();
    Projectile& shell = Shot("Projectiles/BasicProjectile", {0, 20, 0});
    shell.SetOwner(owner);
    shell.Fire({1, 0, 0}, 10);
    engine::Engine::TickFor(3);
    engine::GameObject* trail = engine::GameObject::Find(trailName);
    if (headless) {
      // Without a display there is no trail object at all, so the mesh checks are skipped for this
      // case.
      EXPECT_EQ(trail, nullptr);
      continue;
    }
    ASSERT_NE(trail, nullptr);
    auto* renderer = trail->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_GT(renderer->mesh->VertexCount(), 8);
    EXPECT_EQ(renderer->mesh->colors.front(), owner->PlayerColor());
    EXPECT_EQ(trail->transform().Position(), engine::Vector3::Zero());
    // The trail object sits at the origin, so its mesh is in world coordinates. Falling 10 units
    // takes about 1.43 s, and at speed 10 the path ends near x = 14.3.
    EXPECT_NEAR(renderer->mesh->bounds.Max().x, 10 * std::sqrt(20.0f / 9.81f), 1) << "it follows the path";
  }
}

}  // namespace
}  // namespace battlefield
