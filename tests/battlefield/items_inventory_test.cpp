// The item record, the inventory operations and the conversion to and from the network
// record.
#include <gtest/gtest.h>

#include <string>

#include "battlefield/items/item.h"
#include "battlefield/items/ordnance_components.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "foundation/game_info.h"
#include "foundation/match_exit.h"

namespace battlefield {
namespace {

using ItemType = Item::ItemType;

class Inventory : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Start(engine::EngineOptions::Simulated());
    RegisterOrdnanceComponents();
  }
  // GameInfo is static and outlives the engine. Without the reset, a player pushed into its list
  // by one test would still be there in the next.
  void TearDown() override {
    engine::Engine::Shutdown();
    foundation::GameInfo::Reset();
  }

  // Puts the item on a game object of its own, with the same name for both. The item belongs to no
  // inventory until a test adds it.
  static Item& Make(const std::string& name, ItemType type, int amount = 1, bool unlimited = false) {
    Item& item = engine::GameObject::Create(name)->AddComponent<Item>();
    item.itemName = name;
    item.itemType = type;
    item.amount = amount;
    item.unlimited = unlimited;
    return item;
  }

  // An entry whose object has been destroyed keeps its slot, so the positions of later entries do
  // not shift. The selection functions have to step over it.
  Item::Inventory inventory;
};

TEST_F(Inventory, SelectionNumbersSkipArmourAndGoneEntries) {
  Item& gone = Make("Gone", ItemType::Weapon);
  // The slots become 0 A, 1 Plate, 2 Gone, 3 B and 4 C, and the tables below rely on this order.
  for (Item* item : {&Make("A", ItemType::Weapon), &Make("Plate", ItemType::Armor), &gone,
                     &Make("B", ItemType::Utility), &Make("C", ItemType::Weapon)})
    inventory.emplace_back(item);
  engine::Object::Destroy(&gone.gameObject());
  // Destruction takes effect with the tick, so the entry is empty by the time the counts are read.
  engine::Engine::Tick();

  // Utilities count as selectable here: A, B and C make three, while the armour and the gone entry
  // are left out.
  EXPECT_EQ(Item::CountWeapons(inventory), 3);
  const struct {
    int index, number;
  } numbers[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 3}, {9, 3}};
  // The number is the count of selectable entries up to and including the index. Slot 2 gives 1,
  // as only A counts by then, slot 4 gives 3, and index 9, past the end, also gives 3.
  for (auto [index, number] : numbers) EXPECT_EQ(Item::WeaponNumber(inventory, index), number) << index;
  const struct {
    int number, index;
  } indexes[] = {{1, 0}, {2, 3}, {3, 4}, {4, -1}, {0, -1}, {-1, -1}};
  // The reverse lookup lands only on selectable slots: number 2 skips Plate and Gone and gives
  // slot 3. Numbers below 1 or above the count give -1.
  for (auto [number, index] : indexes) EXPECT_EQ(Item::FindWeaponIndexByNumber(inventory, number), index) << number;
}

TEST_F(Inventory, AddingStacksByNameOneUnitAtATime) {
  Item& first = Make("Explosive Shell", ItemType::Weapon);
  Item::AddItem(first, inventory);
  ASSERT_EQ(inventory.size(), 1u);
  // An item in an inventory is kept across scene loads, which is why leaving a match has to remove
  // it explicitly.
  EXPECT_TRUE(first.gameObject().KeptOnLoad());

  Item& more = Make("Explosive Shell", ItemType::Weapon, 5);
  Item::AddItem(more, inventory);
  EXPECT_EQ(inventory.size(), 1u);
  // The added item has an amount of 5, yet the stack grows from 1 to 2: adding counts one unit
  // whatever the amount says. The second object is not taken in, so it is not marked to be kept.
  EXPECT_EQ(first.amount, 2);
  EXPECT_FALSE(more.gameObject().KeptOnLoad());

  Item::AddItem(Make("Repair Kit", ItemType::Utility), inventory);
  ASSERT_EQ(inventory.size(), 2u);
  EXPECT_EQ(inventory[1]->itemName, "Repair Kit");
}

TEST_F(Inventory, RemovingTheLastUnitRemovesOnlyLimitedItems) {
  Item& basic = Make("Basic Weapon", ItemType::Weapon, 1, true);
  Item& shell = Make("Explosive Shell", ItemType::Weapon, 2);
  Item::AddItem(basic, inventory);
  Item::AddItem(shell, inventory);
  // The object is destroyed further down, after which the plain reference must not be used. The
  // handle can still be asked whether the item exists.
  engine::Handle<Item> shellHandle(&shell);

  Item::RemoveItem(shell, inventory);
  EXPECT_EQ(shell.amount, 1);
  // The amount goes from 2 to 1 and then to 0, and reaching 0 takes out the entry as well as its
  // object.
  Item::RemoveItem(shell, inventory);
  ASSERT_EQ(inventory.size(), 1u);
  engine::Engine::Tick();
  EXPECT_FALSE(shellHandle) << "the removed entry's object goes";

  // The unlimited item starts at 1 and is counted down past zero, but its entry stays. Code that
  // reads the amount of an unlimited item must therefore expect zero and negative values.
  for (int expected : {0, -1}) {
    Item::RemoveItem(basic, inventory);
    EXPECT_EQ(basic.amount, expected);
  }
  EXPECT_EQ(inventory.size(), 1u);
  // A kind not held changes nothing.
  Item::RemoveItem(Make("Airstrike", ItemType::Weapon), inventory);
  EXPECT_EQ(inventory.size(), 1u);
}

TEST_F(Inventory, NetworkRecordRoundTripsAndUnknownKindsAreWeapons) {
  Item& item = Make("Heavy Armor", ItemType::Armor, 3, false);
  item.description = "Plates";
  item.cost = 800;
  item.reference = "Heavy Armor";
  item.shopLeanAngle = 30.4f;
  net::ItemData data = item.ToItemData();
  // The lean angle travels as a whole number, so 30.4 arrives as 30 and the round trip is not
  // exact for this field.
  EXPECT_EQ(data.shopLeanAngle, 30);

  Item* copy = Item::FromItemData(data);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->itemName, "Heavy Armor");
  EXPECT_EQ(copy->description, "Plates");
  EXPECT_EQ(copy->cost, 800);
  EXPECT_EQ(copy->itemType, ItemType::Armor);
  EXPECT_EQ(copy->amount, 3);
  // The path is put together from a folder chosen by the item type and the reference, so the type
  // has to survive the trip for the path to be right.
  EXPECT_EQ(copy->ReferencePath(), "Armor/Heavy Armor");

  // The cast makes a type value outside the known kinds, as a record from the network could hold.
  // It falls back to the weapon folder and logs a warning with the item's name.
  data.itemType = static_cast<ItemType>(7);
  engine::LogCapture log;
  EXPECT_EQ(Item::FromItemData(data)->ReferencePath(), "Projectiles/Heavy Armor");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Heavy Armor"));
}

TEST_F(Inventory, BrokenTemplatesWarnAndUnknownPathsGiveNothing) {
  engine::LogCapture log;
  // Leaves out the name, cost and reference and gives a type that does not exist, so four warnings
  // are expected. The amount and lean angle are missing too and take their defaults of 1 and 45.
  nlohmann::json fields = {{"type", "Item"}, {"itemType", "Sword"}};
  auto* item = dynamic_cast<Item*>(engine::ComponentRegistry::Create(
      "Item", *engine::GameObject::Create("Broken"), engine::Settings(fields, "Items/Broken")));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->itemType, ItemType::Weapon);
  EXPECT_EQ(item->amount, 1);
  EXPECT_EQ(item->shopLeanAngle, 45);
  for (const char* field : {"itemName", "cost", "reference", "Sword"})
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, field)) << field;
  // Each line must name the template's path, since a warning about a field is of little use
  // without knowing which template it came from.
  for (const auto& line : log.Lines()) EXPECT_NE(line.text.find("Items/Broken"), std::string::npos) << line.text;

  log.Clear();
  EXPECT_EQ(Item::Create("Items/No Such Item"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No Such Item"));
  // Here the resource itself exists, but Create still returns null because the instantiated object
  // carries no Item.
  EXPECT_EQ(Item::Create("Effects/Explosion"), nullptr) << "a resource without an item";
}

TEST_F(Inventory, LeavingTheMatchRemovesTheItemObjects) {
  auto player = std::make_shared<foundation::Player>();
  foundation::GameInfo::players.push_back(player);
  Item::AddItem(Make("Airstrike", ItemType::Weapon), player->Inventory());
  engine::Handle<Item> held = player->Inventory().front();

  // The item was marked to be kept on load when it was added, so a scene change alone would not
  // remove it. The exit must both empty the inventory and destroy the object, which is gone after
  // the tick.
  foundation::MatchExit::Run();
  engine::Engine::Tick();
  EXPECT_TRUE(player->Inventory().empty());
  EXPECT_FALSE(held);
}

}  // namespace
}  // namespace battlefield
