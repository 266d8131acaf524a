// The explosion: the direct-hit bonus, damage falling off with distance, armour-piercing
// shells, craters, and a shot that flies into a tank.
#include <gtest/gtest.h>

#include <string>

#include "battlefield/projectiles/falloff_curve.h"
#include "battlefield/projectiles/unparent_part.h"
#include "engine/engine.h"
#include "foundation/my_engine.h"
#include "engine/terrain_data.h"
#include "net/records/terrain_damage_data.h"
#include "ordnance_fixture.h"

namespace battlefield {
namespace {

using Explosion = OrdnanceFixture;
using Kind = Projectile::WeaponType;

// Calls AreaDamage directly where exact numbers matter, and fires a shell or plays the effect
// where the whole course counts; the results are read from health, armour, the owner's counters,
// the terrain and the sent packets. A collider passed to AreaDamage makes it a direct hit, while
// with nullptr the falloff curve sets the loss. FULL stays at 1 at any distance, so losses can be
// worked out by hand.
const FalloffCurve FULL({{0, 1}, {1, 1}});

TEST_F(Explosion, DirectHitAtSpeed50DealsDoubleDamageOnce) {
  Tank& tank = Spawn(other);
  auto& computer = engine::GameObject::Create("CPU")->AddComponent<RecordingComputer>();
  Projectile& shell = Shot("Projectiles/Explosive Shell", {0, 300, 0});
  shell.SetOwner(owner);
  shell.SetCPUOwner(&computer);
  shell.damageFalloff = FULL;  // a second, falloff hit would show
  // The speed is the length of (30, -40), which is 50, and there 100 damage counts double: 500
  // health falls to 300. A falloff hit on top would leave 200.
  shell.storeVelocity = {30, -40, 0};

  shell.AreaDamage(100, 5, tank.transform().Position(), tank.Collider());
  EXPECT_EQ(tank.currentHealth, 300);
  EXPECT_EQ(owner->DirectHits(), 1);
  EXPECT_EQ(owner->TotalDamage(), 200);
  EXPECT_TRUE(computer.hit);
}

TEST_F(Explosion, DamageFallsOffWithDistanceAndTruncates) {
  // The curve is read at distance over radius, here 5 / 10 = 0.5, and its value times the damage
  // is cut to a whole number: 0.5 x 100 takes 50, 0.019 x 100 = 1.9 takes 1, and 0.004 x 100 = 0.4
  // takes nothing.
  const struct {
    const char* name;
    FalloffCurve curve;
    float distance;
    int damage;
    int loss;
  } cases[] = {
      {"half way on a straight fall", FalloffCurve({{0, 1}, {1, 0}}), 5, 100, 50},
      {"a key in the middle", FalloffCurve({{0, 1}, {0.5f, 0.6f}, {1, 0}}), 5, 100, 60},
      {"under one point is nothing", FalloffCurve({{0, 0.004f}, {1, 0.004f}}), 2, 100, 0},
      {"truncated, not rounded", FalloffCurve({{0, 0.019f}, {1, 0.019f}}), 2, 100, 1},
  };
  Tank& tank = Spawn(other);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tank.currentHealth = 500;
    Projectile& shell = Shot("Projectiles/BasicProjectile", {0, 300, 0});
    shell.SetOwner(owner);
    shell.damageFalloff = c.curve;
    shell.AreaDamage(c.damage, 10, tank.transform().Position() + engine::Vector3{c.distance, 0, 0}, nullptr);
    EXPECT_EQ(tank.currentHealth, 500 - c.loss);
    EXPECT_EQ(owner->DirectHits(), 0);
  }
}

TEST_F(Explosion, ArmourPiercingShellsLeaveTheArmourAlone) {
  const struct {
    Kind kind;
    int armorLeft, healthLeft;
  } cases[] = {{Kind::AP, 150, 400}, {Kind::Standard, 50, 500}};
  Tank& tank = Spawn(other);
  // A standard shell takes its 100 from the armour, 150 to 50, and leaves the health; an
  // armour-piercing one takes it from the health, 500 to 400. Both are made from the same shell,
  // so the type alone makes the difference.
  for (const auto& c : cases) {
    tank.currentHealth = 500;
    tank.armor = tank.currentArmor = 150;
    Projectile& shell = Shot("Projectiles/Armor Piercing Shell", {0, 300, 0});
    EXPECT_EQ(shell.weaponType, Kind::AP) << "as shipped";
    shell.weaponType = c.kind;
    shell.damageFalloff = FULL;
    shell.AreaDamage(100, 5, tank.transform().Position() + engine::Vector3{1, 0, 0}, nullptr);
    EXPECT_EQ(tank.currentArmor, c.armorLeft);
    EXPECT_EQ(tank.currentHealth, c.healthLeft);
  }
}

TEST_F(Explosion, CraterIsDugWithoutTanksAndSentOnlyWhenServing) {
  BattlefieldTerrain& ground = Ground();
  const engine::TerrainData& data = *ground.Data();
  auto heightAtCentre = [&] { return data.GetHeight(0, 0); };
  float before = heightAtCentre();

  Shot("Projectiles/Explosive Shell", {0, 300, 0}).AreaDamage(100, 4, {0, GROUND_HEIGHT, 0}, nullptr);
  float once = heightAtCentre();
  EXPECT_LT(once, before);
  EXPECT_TRUE(sent.empty());

  Serve();
  // The second blast is set at the bottom of the first crater, and that height must arrive in the
  // packet. The first blast came before Serve, so exactly one packet is expected.
  Shot("Projectiles/Explosive Shell", {0, 300, 0}).AreaDamage(100, 4, {0, once, 0}, nullptr);
  EXPECT_LT(heightAtCentre(), once);
  ASSERT_EQ(SentOfKind(foundation::Enums::PacketType::TerrainDamage), 1);
  auto* crater = sent.front().MessageAs<net::TerrainDamageData>();
  ASSERT_NE(crater, nullptr);
  EXPECT_EQ(crater->radius, 4);
  EXPECT_EQ(crater->position[1], once);
}

TEST_F(Explosion, ShellFlyingIntoATankExplodesOnItAndGoes) {
  Ground();
  Tank& tank = Spawn("Tanks/Basic Tank", other, {0, GROUND_HEIGHT + 1, 0});
  // The tank is spawned 1 m above the ground and needs time to settle, because the aim is taken
  // from its centre afterwards.
  engine::Engine::TickFor(2);
  auto& computer = engine::GameObject::Create("CPU")->AddComponent<RecordingComputer>();
  engine::Vector3 aim = tank.Center() + engine::Vector3{0, 0.2f, 0};
  Projectile& shell = Shot("Projectiles/Explosive Shell", aim - engine::Vector3{8, 0, 0});
  shell.SetOwner(owner);
  shell.SetCPUOwner(&computer);
  // The shell destroys itself on impact, so afterwards the handle may be asked but the reference
  // must not be used. From 8 m away at 60 m/s the hit comes after about 0.13 s, well inside the
  // second allowed.
  engine::Handle<Projectile> flying(&shell);
  shell.Fire({1, 0, 0}, 60);

  engine::Engine::TickFor(1);
  EXPECT_FALSE(flying) << "the shell removed itself";
  EXPECT_TRUE(engine::GameObject::FindObjectsOfType<Projectile>().empty());
  EXPECT_EQ(owner->DirectHits(), 1);
  EXPECT_LT(tank.currentHealth, 500 - 100) << "the direct hit's speed bonus";
  EXPECT_TRUE(computer.hit);
  EXPECT_FALSE(computer.outOfBounds);
  EXPECT_LT(engine::Vector3::Distance(computer.lastShot, aim), 3);
}

TEST_F(Explosion, DebrisIsThrownOffTheEffectAndGoesOnceAtRest) {
  engine::EngineOptions shown = engine::EngineOptions::Simulated();
  shown.headless = false;
  engine::Engine::Start(shown);
  Ground();
  engine::GameObject* effect = foundation::MyEngine::PlayEffect(engine::Resources::Load("Effects/Explosion"),
                                                                {0, GROUND_HEIGHT, 0}, engine::Vector3::Up());
  ASSERT_NE(effect, nullptr);
  engine::Engine::Tick();
  auto debris = engine::GameObject::FindObjectsOfType<UnparentPart>();
  ASSERT_FALSE(debris.empty());
  // Handles are taken now because the pieces remove themselves; after the ten seconds the plain
  // pointers in debris would no longer be valid.
  std::vector<engine::Handle<UnparentPart>> pieces(debris.begin(), debris.end());
  for (UnparentPart* piece : debris) {
    EXPECT_EQ(piece->transform().Parent(), nullptr);
    EXPECT_GT(piece->Velocity().Magnitude(), 1);
  }
  engine::Engine::TickFor(10);
  for (const auto& piece : pieces) EXPECT_FALSE(piece);
}

TEST_F(Explosion, NoDebrisWhereNobodyLooks) {
  Ground();
  // The effect itself must exist even without a viewer; its loose parts are what is left out.
  ASSERT_NE(foundation::MyEngine::PlayEffect(engine::Resources::Load("Effects/Explosion"), {0, GROUND_HEIGHT, 0},
                                             engine::Vector3::Up()),
            nullptr);
  engine::Engine::Tick();
  EXPECT_TRUE(engine::GameObject::FindObjectsOfType<UnparentPart>().empty());
}

}  // namespace
}  // namespace battlefield
