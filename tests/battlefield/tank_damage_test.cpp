// Damage against armour then health, the money and tallies it earns, the power limit it
// leaves, healing, death with its wreck, and leaving the battlefield.
#include <gtest/gtest.h>

#include <string>

#include "battlefield/tank/tank.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/text3d.h"
#include "tank_fixture.h"

namespace battlefield {
namespace {

// White marks a number where at least part of the hit reached health; yellow marks a hit that
// armour took completely.
constexpr engine::Color WHITE{1, 1, 1, 1};
constexpr engine::Color YELLOW{1, 0.92156863f, 0.015686275f, 1};

// The newest floating number in the scene.
const engine::Text3D* LastPopup() {
  const auto& all = engine::Text3D::All();
  // An empty scene gives null, so callers assert on the result before they read from it.
  return all.empty() ? nullptr : all.back();
}

using TankDamage = TankFixture;

// One row: armour and health before the hit, the hit itself, then what must be left and by how
// much the shooter's damage total grows.
struct ArmorCase {
  int armor, health, damage;
  bool ignoreArmor;
  int armorLeft, healthLeft, totalDamage;
  engine::Color popup;
};

// In the first row 100 damage meets 30 armour, so 70 goes through and health falls from 200 to
// 130, while the shooter is credited with all 100. In the last row there are only 30 armour and 50
// health to take, so 80 is credited.
TEST_F(TankDamage, ArmorTakesDamageFirst) {
  const ArmorCase cases[] = {
      {30, 200, 100, false, 0, 130, 100, WHITE},    // armour broken through
      {150, 200, 100, false, 50, 200, 100, YELLOW},  // armour holds
      {100, 200, 100, false, 0, 200, 100, YELLOW},   // armour exactly used up
      {0, 200, 100, false, 0, 100, 100, WHITE},      // no armour
      {150, 200, 100, true, 150, 100, 100, WHITE},   // armour-piercing
      {30, 50, 100, false, 0, 0, 80, WHITE},        // overkill counts only what was there
  };
  Tank& tank = Spawn(owner);
  for (const ArmorCase& c : cases) {
    SCOPED_TRACE("armour " + std::to_string(c.armor) + " damage " + std::to_string(c.damage));
    tank.health = 500;
    tank.currentHealth = c.health;
    tank.armor = tank.currentArmor = c.armor;
    // Reset with the rest of the state, so that no row inherits a death from the one before it and
    // the rows can be reordered.
    tank.startedDeathAnimation = false;
    // The player's total runs on from row to row, so only its growth is compared.
    int damageBefore = other->TotalDamage();
    tank.TakeDamage(c.damage, other.get(), c.ignoreArmor);
    EXPECT_EQ(tank.currentArmor, c.armorLeft);
    EXPECT_EQ(tank.currentHealth, c.healthLeft);
    EXPECT_EQ(other->TotalDamage() - damageBefore, c.totalDamage);
    ASSERT_NE(LastPopup(), nullptr);
    // The number shown is the full hit even on overkill: 100 appears while 80 is credited.
    EXPECT_EQ(LastPopup()->text, std::to_string(c.damage));
    EXPECT_EQ(LastPopup()->color, c.popup);
  }
}

// Damage pays only for health that was there: 300 against 10 health counts as 10 and earns 5, and
// the kill adds 500.
TEST_F(TankDamage, KillByAnotherPlayerPaysForDamageAndKill) {
  Tank& tank = Spawn(owner);
  tank.currentHealth = 10;
  tank.TakeDamage(300, other.get(), false);
  EXPECT_FLOAT_EQ(other->Money(), 5 + 500);
  EXPECT_EQ(other->TotalDamage(), 10);
  EXPECT_EQ(other->Hits(), 1);
  EXPECT_EQ(other->Kills(), 0);  // the sequencer counts kills
  EXPECT_TRUE(tank.Dead());
  EXPECT_EQ(owner->Deaths(), 1);
}

// Hitting yourself earns no money and no hit. Killing yourself still pays the 500, but nothing for
// the damage, and takes one kill away.
TEST_F(TankDamage, OwnShotEarnsOnlyTheKillAndCostsAKill) {
  Tank& tank = Spawn(owner);
  // Starting from two lets the penalty show as a drop to one.
  owner->SetKills(2);
  tank.TakeDamage(50, owner.get(), false);
  EXPECT_FLOAT_EQ(owner->Money(), 0);
  EXPECT_EQ(owner->Hits(), 0);

  tank.currentHealth = 10;
  tank.TakeDamage(300, owner.get(), false);
  EXPECT_FLOAT_EQ(owner->Money(), 500);
  EXPECT_EQ(owner->Kills(), 1);
  EXPECT_EQ(foundation::GameInfo::GetRound().GetPlayerRound(*owner)->kills, 1) << "the round's count drops too";
}

TEST_F(TankDamage, DeadTankIgnoresFurtherDamageAndDeath) {
  Tank& tank = Spawn(owner);
  tank.currentHealth = 10;
  tank.TakeDamage(20, other.get(), false);
  float money = other->Money();
  tank.TakeDamage(20, other.get(), false);
  // Calling Death directly on a dead tank must do nothing either, so the death count stays at one.
  tank.Death();
  EXPECT_FLOAT_EQ(other->Money(), money);
  EXPECT_EQ(other->Hits(), 1);
  EXPECT_EQ(owner->Deaths(), 1);
  // Nothing for no damage at all.
  Tank& second = Spawn(other);
  second.TakeDamage(0, owner.get(), false);
  EXPECT_EQ(second.currentHealth, second.health);
  EXPECT_EQ(owner->Hits(), 0);
}

TEST_F(TankDamage, PowerLimitFallsWithHealth) {
  Tank& tank = Spawn(owner);
  // The turn has to begin first, because a disabled tank ignores SetStrength.
  tank.BeginTurn();
  EXPECT_FLOAT_EQ(tank.MaxStrength(), 100);
  tank.SetStrength(150);
  EXPECT_FLOAT_EQ(tank.Strength(), 100);

  // 90 lies between the old limit of 100 and the new one of 62.5, so the hit has to pull down the
  // chosen power as well as the limit.
  tank.SetStrength(90);
  tank.TakeDamage(250, other.get(), false);
  EXPECT_FLOAT_EQ(tank.MaxStrength(), 62.5f);
  EXPECT_FLOAT_EQ(tank.Strength(), 62.5f);

  tank.SetStrength(-5);
  EXPECT_FLOAT_EQ(tank.Strength(), 0);
  tank.EndTurn();
  tank.SetStrength(40);
  EXPECT_FLOAT_EQ(tank.Strength(), 0) << "a disabled tank ignores power changes";
}

// With 30 health missing, a heal of 100 restores 30 and shows 30. A damage number, by contrast,
// shows the whole hit.
TEST_F(TankDamage, HealingStopsAtFullHealthAndShowsWhatItRestored) {
  Tank& tank = Spawn(owner);
  tank.currentHealth = tank.health - 30;
  tank.Heal(100);
  EXPECT_EQ(tank.currentHealth, tank.health);
  ASSERT_NE(LastPopup(), nullptr);
  EXPECT_EQ(LastPopup()->text, "30");
  EXPECT_EQ(LastPopup()->color, (engine::Color{0, 1, 0.25f, 1}));
}

// Carried armour moves from the player to the tank when the tank starts: 40 of 80 arrives on the
// tank and the player's store goes to zero.
TEST_F(TankDamage, DeathClearsCarriedArmourAndLeavesAWreck) {
  owner->SetRemainingArmor(40);
  owner->SetRemainingMaxArmor(80);
  Tank& tank = Spawn(owner);
  EXPECT_EQ(tank.currentArmor, 40);
  EXPECT_EQ(tank.armor, 80);
  EXPECT_EQ(owner->RemainingArmor(), 0);

  // The store was emptied at the start, so it is filled again to give Death something to clear.
  owner->SetRemainingArmor(25);
  engine::Engine::TickFor(0.5);
  tank.Death();
  EXPECT_EQ(owner->RemainingArmor(), 0);
  EXPECT_FLOAT_EQ(owner->LastTimeDead(), static_cast<float>(engine::Time::time));
  // The handle turns false once the tank is destroyed, so it can still be asked when the reference
  // no longer can.
  engine::Handle<Tank> handle(&tank);
  engine::Engine::TickFor(tank.timeReplaceDeadTank * 0.5);
  EXPECT_TRUE(handle) << "the wreck comes after timeReplaceDeadTank";
  // The delay is read from the tank before the ticks that remove it. Together with the half above,
  // one and a half delays have then passed.
  engine::Engine::TickFor(tank.timeReplaceDeadTank);
  EXPECT_FALSE(handle);
  EXPECT_NE(engine::GameObject::Find("Basic Tank Wreck"), nullptr);
}

// The exit callback is called by hand, without physics. Both volumes are trigger boxes and differ
// only in the name of their object, so being a trigger is not enough to count as the edge of the
// battlefield.
TEST_F(TankDamage, LeavingTheBattlefieldKillsAndEndsTheTurn) {
  Tank& tank = Spawn(owner);
  engine::GameObject* bounds = engine::GameObject::Create("Bounds");
  auto& volume = bounds->AddComponent<engine::BoxCollider>();
  volume.isTrigger = true;
  engine::GameObject* elsewhere = engine::GameObject::Create("Water");
  auto& water = elsewhere->AddComponent<engine::BoxCollider>();
  water.isTrigger = true;

  tank.BeginTurn();
  tank.OnTriggerExit(water);
  EXPECT_FALSE(tank.Dead());
  tank.OnTriggerExit(volume);
  EXPECT_TRUE(tank.Dead());
  EXPECT_TRUE(tank.turnOver);
  EXPECT_TRUE(tank.disabled);
  EXPECT_EQ(owner->Deaths(), 1);
}

}  // namespace
}  // namespace battlefield
