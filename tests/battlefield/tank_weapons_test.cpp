// Choosing from the inventory and firing: selection numbers, shells and their owners,
// consumption, utilities, the end of the turn, and the relayed shot of a network client.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "battlefield/items/item.h"
#include "battlefield/projectiles/projectile.h"
#include "battlefield/tank/computer_player.h"
#include "battlefield/tank/tank.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "tank_fixture.h"

namespace battlefield {
namespace {

namespace fs = std::filesystem;

// The shipped tanks plus a test shell and a test gasoline can, so the shots do not depend
// on the item catalogue.
class TankWeapons : public TankFixture {
 protected:
  // The tests run on a private copy of the assets. Only the four folders a tank needs are copied,
  // and the shell and the can are written beside them.
  void SetUp() override {
    TankFixture::SetUp();
    original_ = engine::Resources::AssetsFolder();
    // The process id keeps test programs that run at the same time out of each other's folders.
    folder_ = fs::temp_directory_path() / ("tank_weapons_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left behind.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    for (const char* part : {"Tanks", "Wrecks", "Effects", "UI"})
      fs::copy(original_ / part, folder_ / part, fs::copy_options::recursive);
    Write("Projectiles/Test Shell",
          R"({"components": [{"type": "Projectile", "damage": 10, "hitRadius": 2, "trails": false},
                             {"type": "RigidBody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.1}]})");
    Write("Utility/Test Can", R"({"components": [{"type": "UtilityItem", "utilityType": "Gasoline", "value": 321}]})");
    // Switched only when the folder is complete, since the copies above still read from the
    // original.
    engine::Resources::SetAssetsFolder(folder_);
  }
  // The engine stops first, while its assets still exist. Then the old folder is restored, or
  // later tests in this process would look for assets in a deleted one.
  void TearDown() override {
    TankFixture::TearDown();
    engine::Resources::SetAssetsFolder(original_);
    fs::remove_all(folder_);
  }

  // Takes a resource path without its extension and creates the folders it needs. The stream is a
  // temporary, so the file is written and closed when the statement ends.
  void Write(const std::string& path, const std::string& text) {
    fs::path file = folder_ / (path + ".json");
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  // Puts an item in the player's inventory. The list holds only a pointer; the item itself lives
  // on its scene object. The result is returned so that a test can change its value or reference
  // before the tank starts.
  static Item& Give(foundation::Player& player, const std::string& name, Item::ItemType type, int amount,
                    bool unlimited = false) {
    auto& item = engine::GameObject::Create(name)->AddComponent<Item>();
    item.itemName = name;
    item.itemType = type;
    // Everything but a utility, armour included, refers to the test shell.
    item.reference = type == Item::ItemType::Utility ? "Test Can" : "Test Shell";
    item.amount = amount;
    item.unlimited = unlimited;
    player.Inventory().push_back(&item);
    return item;
  }

  static std::vector<Projectile*> Shells() { return engine::GameObject::FindObjectsOfType<Projectile>(); }

  fs::path original_;
  fs::path folder_;
};

TEST_F(TankWeapons, SelectionSkipsArmourAndWrapsBothWays) {
  Give(*owner, "A", Item::ItemType::Weapon, 1);
  Give(*owner, "Plate", Item::ItemType::Armor, 1);
  Give(*owner, "B", Item::ItemType::Utility, 1);
  Give(*owner, "C", Item::ItemType::Weapon, 1);
  Tank& tank = Spawn(owner);
  // The plate was fitted at the start: [A, B, C] remain.
  ASSERT_EQ(owner->Inventory().size(), 3u);
  // Added after the tank has started, so this plate is not fitted and stays in the list at index
  // 3, where the selection has to step over it.
  Give(*owner, "Second Plate", Item::ItemType::Armor, 1);
  Give(*owner, "D", Item::ItemType::Weapon, 1);  // [A, B, C, plate, D]

  // From 0 the selection goes to 1 and 2, passes the plate at 3, reaches 4 and wraps to 0.
  const int forward[] = {1, 2, 4, 0, 1};
  for (int expected : forward) {
    tank.NextWeapon();
    EXPECT_EQ(tank.selectedWeapon, expected);
  }
  // Going back from 1 it reaches 0, wraps to 4 and passes the plate again on its way to 2.
  const int backward[] = {0, 4, 2, 1, 0};
  for (int expected : backward) {
    tank.PreviousWeapon();
    EXPECT_EQ(tank.selectedWeapon, expected);
  }
  EXPECT_EQ(tank.GetWeapon()->itemName, "A");
}

// The first plate in the list is taken, not the strongest: 75 is fitted although 300 is there, and
// one of the two light plates is used up.
TEST_F(TankWeapons, ArmourIsFittedFromTheFirstPlate) {
  Give(*owner, "Light", Item::ItemType::Armor, 2).value = 75;
  Give(*owner, "Heavy", Item::ItemType::Armor, 1).value = 300;
  owner->SetRemainingArmor(40);
  owner->SetRemainingMaxArmor(80);
  Tank& tank = Spawn(owner);
  EXPECT_EQ(tank.armor, 75);
  EXPECT_EQ(tank.currentArmor, 75);
  EXPECT_EQ(Item::Find(owner->Inventory(), "Light")->amount, 1);
  EXPECT_EQ(owner->RemainingArmor(), 40) << "carried armour waits while there are plates";
}

// One shot uses one unit, counts once in the player's shots and ends the turn, which also disables
// the tank.
TEST_F(TankWeapons, FiringLaunchesAShellOwnedByThePlayerAndEndsTheTurn) {
  Give(*owner, "Shell", Item::ItemType::Weapon, 5);
  Tank& tank = Spawn(owner);
  tank.BeginTurn();
  tank.SetStrength(40);
  tank.Fire();

  auto shells = Shells();
  ASSERT_EQ(shells.size(), 1u);
  EXPECT_EQ(shells[0]->Owner(), owner);
  EXPECT_TRUE(shells[0]->Flying());
  engine::Vector3 expected = tank.ProjectileDirection().Normalized();
  engine::Vector3 actual = shells[0]->transform().Forward();
  // Both directions have length one, so a dot product of 1 means the shell flies exactly where the
  // cannon points.
  EXPECT_NEAR(engine::Vector3::Dot(expected, actual), 1, 1e-4f);
  EXPECT_NEAR(engine::Vector3::Distance(shells[0]->transform().Position(), tank.projectileStart->Position()), 0, 1e-3f);
  EXPECT_EQ(owner->Shots(), 1);
  EXPECT_EQ(owner->Inventory()[0]->amount, 4);
  EXPECT_TRUE(tank.turnOver);
  EXPECT_TRUE(tank.disabled);

  tank.Fire();
  EXPECT_EQ(Shells().size(), 1u) << "a disabled tank does not fire";
}

// What the CPU opponent hears from its tank.
class RecordingComputer : public ComputerPlayer {
 public:
  void SetStep(int value) override { step = value; }
  void SetLastShot(engine::Vector3) override {}
  void SetLastShotOutOfBounds(bool) override {}
  void SetLastShotDestroyedMovingUpwards(bool) override {}
  void SetHitLastShot(bool) override {}
  // Starts away from zero, so that the reset at the end of the turn can be seen.
  int step = 3;
};

TEST_F(TankWeapons, ComputerPlayerOwnsItsShotsAndStartsEachTurnAfresh) {
  Give(*owner, "Shell", Item::ItemType::Weapon, 1, true);
  // Built by hand and not with Spawn, because Spawn runs a tick and the computer player has to be
  // on the object before the tank starts.
  engine::GameObject* object = engine::Resources::Instantiate("Tanks/SKP-1");
  Tank& tank = *object->GetComponent<Tank>();
  auto& computer = object->AddComponent<RecordingComputer>();
  tank.controllingPlayer = owner;
  engine::Engine::Tick();
  tank.BeginTurn();
  tank.Fire();
  ASSERT_EQ(Shells().size(), 1u);
  EXPECT_EQ(Shells()[0]->CPUOwner(), &computer);
  EXPECT_EQ(computer.step, 0) << "firing ended the turn";
}

// Firing the last Rare removes its entry, so index 1 would point past the end of the list; the
// selection has to go back to 0.
TEST_F(TankWeapons, LastUnitReturnsTheSelectionToTheFirstEntry) {
  Give(*owner, "Basic", Item::ItemType::Weapon, 1, true);
  Give(*owner, "Rare", Item::ItemType::Weapon, 1);
  Tank& tank = Spawn(owner);
  tank.NextWeapon();
  ASSERT_EQ(tank.selectedWeapon, 1);
  tank.BeginTurn();
  tank.Fire();
  EXPECT_EQ(tank.selectedWeapon, 0);
  EXPECT_EQ(Item::Find(owner->Inventory(), "Rare"), nullptr);
}

// The can sets the gasoline to its value and does not add to it: 10 becomes 321, not 331. It uses
// up one can but counts as no shot, launches no shell and leaves the turn running.
TEST_F(TankWeapons, UtilityAppliesToTheTankWithoutEndingTheTurn) {
  Give(*owner, "Shell", Item::ItemType::Weapon, 1, true);
  Give(*owner, "Can", Item::ItemType::Utility, 2);
  Tank& tank = Spawn(owner);
  tank.BeginTurn();
  tank.gas = 10;
  tank.NextWeapon();
  tank.Fire();
  EXPECT_FLOAT_EQ(tank.gas, 321);
  EXPECT_FALSE(tank.turnOver);
  EXPECT_EQ(owner->Shots(), 0);
  EXPECT_TRUE(Shells().empty());
  EXPECT_EQ(Item::Find(owner->Inventory(), "Can")->amount, 1);
}

// A tutorial tank launches its shell as usual, but the turn stays open so that the player can go
// on.
TEST_F(TankWeapons, TutorialTankKeepsItsTurnAfterFiring) {
  Give(*owner, "Shell", Item::ItemType::Weapon, 1, true);
  Tank& tank = Spawn(owner);
  tank.tutorial = true;
  tank.BeginTurn();
  tank.Fire();
  EXPECT_EQ(Shells().size(), 1u);
  EXPECT_FALSE(tank.turnOver);
}

// Nothing may be paid for a shot that cannot be built: the amount, the shot count and the turn all
// stay as they were, and the error names the path.
TEST_F(TankWeapons, AnItemWithoutATemplateChangesNothing) {
  Item& broken = Give(*owner, "Broken", Item::ItemType::Weapon, 2);
  broken.reference = "No Such Shell";
  Tank& tank = Spawn(owner);
  tank.BeginTurn();
  engine::LogCapture log;
  tank.Fire();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Projectiles/No Such Shell"));
  EXPECT_EQ(broken.amount, 2);
  EXPECT_EQ(owner->Shots(), 0);
  EXPECT_FALSE(tank.turnOver);
}

// Plays both ends of one shot: a dedicated server fires and sends a record, then a client builds
// the same shell from it.
TEST_F(TankWeapons, ServerFiringTellsTheClientsAndTheClientReplaysIt) {
  Give(*owner, "Shell", Item::ItemType::Weapon, 3);
  session.role = foundation::MatchSession::Role::Dedicated;
  Tank& tank = Spawn(owner);
  tank.BeginTurn();
  tank.SetStrength(30);
  tank.Fire();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].packetType, foundation::Enums::PacketType::TankFire);
  auto* shot = sent[0].MessageAs<net::FireProjectileData>();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->res, "Projectiles/Test Shell");

  // On a client: the same shot from the received record, leaving the inventory alone.
  const net::FireProjectileData record = *shot;
  session.role = foundation::MatchSession::Role::RemoteClient;
  // The server's shell is removed first, so the count below covers only what the client launches.
  for (Projectile* shell : Shells()) engine::Object::Destroy(&shell->gameObject());
  engine::Engine::Tick();
  Tank& mirrored = Spawn(other);
  mirrored.BeginTurn();
  mirrored.SetStrength(30);
  EXPECT_TRUE(mirrored.Launch(record));
  auto shells = Shells();
  ASSERT_EQ(shells.size(), 1u);
  EXPECT_EQ(shells[0]->Owner(), other);
  // Replaying a shot is not firing one, so the client leaves the player's shot count alone.
  EXPECT_EQ(other->Shots(), 0);

  // The same record with a path that climbs out of the assets: Launch must return false, log an
  // error and leave the one earlier shell as the only one.
  net::FireProjectileData unsafe = record;
  unsafe.res = "../../etc/passwd";
  engine::LogCapture log;
  EXPECT_FALSE(mirrored.Launch(unsafe));
  EXPECT_EQ(Shells().size(), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unsafe resource path"));
}

}  // namespace
}  // namespace battlefield
