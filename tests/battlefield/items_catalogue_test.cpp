// The shipped catalogue: every item loads cleanly, refers to something that exists, and is
// priced so that the computer players' shopping rules work out.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "battlefield/air/jet.h"
#include "battlefield/air/parachute.h"
#include "battlefield/items/item.h"
#include "battlefield/items/ordnance_components.h"
#include "battlefield/projectiles/projectile.h"
#include "battlefield/utilities/pickup_item.h"
#include "battlefield/utilities/utility_item.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "foundation/constants.h"

namespace battlefield {
namespace {

// Each test gets a freshly started simulated engine. The ordnance components are registered before
// a test body runs, because instantiating a template builds its components by their registered
// type names.
class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Start(engine::EngineOptions::Simulated());
    RegisterOrdnanceComponents();
  }
  void TearDown() override { engine::Engine::Shutdown(); }
};

// True only if each captured line is at Info level, so a single warning or error from a template
// makes the catalogue fail. An empty log counts as quiet.
bool Quiet(const engine::LogCapture& log) {
  for (const auto& line : log.Lines())
    if (line.level != engine::LogLevel::Info) return false;
  return true;
}

TEST_F(Catalogue, EveryItemLoadsAndRefersToWhatItUses) {
  engine::LogCapture log;
  // Filled by the loading loop and used by the price and armour checks further down, which look
  // items up by name.
  std::map<std::string, const Item*> items;
  for (const engine::Template* resource : engine::Resources::LoadAll(foundation::Constants::ITEMS)) {
    SCOPED_TRACE(resource->path);
    Item* item = Item::Create(resource->path);
    ASSERT_NE(item, nullptr);
    // The second member of emplace's result is false when the name is already in the map, so two
    // templates with the same itemName fail here.
    EXPECT_TRUE(items.emplace(item->itemName, item).second) << "names are the items' identity";
    engine::GameObject* used = engine::Resources::Instantiate(item->ReferencePath());
    ASSERT_NE(used, nullptr) << item->ReferencePath();
    // The reference must resolve for any item, and the type decides what else is checked. Armour
    // has its strength on the item itself, while weapons and utilities need a matching component
    // on the referenced object.
    switch (item->itemType) {
      case Item::ItemType::Weapon: {
        auto* projectile = used->GetComponent<Projectile>();
        ASSERT_NE(projectile, nullptr);
        // An airstrike's projectile is exempt from the damage, radius and hit effect checks.
        if (projectile->weaponType != Projectile::WeaponType::Airstrike) {
          EXPECT_GT(projectile->damage, 0);
          EXPECT_GT(projectile->hitRadius, 0);
          EXPECT_NE(engine::Resources::Load(projectile->hitEffect), nullptr);
        }
        break;
      }
      case Item::ItemType::Armor: EXPECT_GT(item->value, 0); break;
      case Item::ItemType::Utility: EXPECT_NE(used->GetComponent<UtilityItem>(), nullptr); break;
    }
  }
  // Checked after the loop, so one look covers loading, item creation and instantiation for the
  // whole catalogue.
  EXPECT_TRUE(Quiet(log)) << (log.Lines().empty() ? "" : log.Lines().front().text);

  const Item* basic = Item::Create(foundation::Constants::BASIC_PROJECTILE);
  ASSERT_NE(basic, nullptr);
  EXPECT_TRUE(basic->unlimited);
  // Compares two flags, so it fails both when the basic item is limited and when another item is
  // unlimited.
  for (const auto& [name, item] : items) EXPECT_EQ(item->unlimited, item->itemName == basic->itemName) << name;

  // The computer players buy these by name within these limits.
  const std::map<std::string, float> limits = {
      {"Repair Kit", 2000}, {"High Explosive Shell", 500}, {"Airstrike", 500}, {"Explosive Shell", 50}};
  for (const auto& [name, limit] : limits) {
    // Stops the test before at() would throw on a missing name.
    ASSERT_TRUE(items.contains(name)) << name;
    // The limit is inclusive: a Repair Kit at 2000 passes, one at 2001 fails, and a price of 0
    // fails the next check.
    EXPECT_LE(items.at(name)->cost, limit) << name;
    EXPECT_GT(items.at(name)->cost, 0) << name;
  }
  // A set counts equal strengths once, so values of 10, 10 and 20 would give a size of 2 and fail
  // the check for three.
  std::set<int> armour;
  bool piercing = false;
  for (const auto& [name, item] : items) {
    if (item->itemType == Item::ItemType::Armor) armour.insert(item->value);
    // The Projectile pointer is used without a null check, relying on the first loop's ASSERT_NE
    // having ended the test for a weapon that lacks one.
    if (item->itemType == Item::ItemType::Weapon)
      piercing |= engine::Resources::Instantiate(item->ReferencePath())->GetComponent<Projectile>()->weaponType ==
                  Projectile::WeaponType::AP;
  }
  EXPECT_GE(armour.size(), 3u) << "armour of several strengths";
  EXPECT_TRUE(piercing);
}

TEST_F(Catalogue, JetParachutesAndCrateLoadCleanly) {
  engine::LogCapture log;
  engine::GameObject* jet = engine::Resources::Instantiate(foundation::Constants::JET);
  ASSERT_NE(jet, nullptr);
  ASSERT_NE(jet->GetComponent<Jet>(), nullptr);
  EXPECT_FALSE(jet->GetComponent<Jet>()->weapons.empty());
  // Weapons and drop sounds are two lists of equal length, so adding a weapon to the jet's
  // template means adding a sound too.
  EXPECT_EQ(jet->GetComponent<Jet>()->dropSound.size(), jet->GetComponent<Jet>()->weapons.size());
  auto* parachute = engine::Resources::Instantiate(foundation::Constants::ROUND_PARACHUTE)->GetComponent<Parachute>();
  ASSERT_NE(parachute, nullptr);
  EXPECT_EQ(parachute->parachuteType, Parachute::ParachuteType::Round);
  engine::GameObject* crate = engine::Resources::Instantiate(foundation::Constants::DROP_CRATE);
  ASSERT_NE(crate, nullptr);
  EXPECT_NE(crate->GetComponent<PickupItem>(), nullptr);
  EXPECT_NE(crate->GetComponentInChildren<Parachute>(), nullptr);
  EXPECT_TRUE(Quiet(log)) << (log.Lines().empty() ? "" : log.Lines().front().text);
}

}  // namespace
}  // namespace battlefield
