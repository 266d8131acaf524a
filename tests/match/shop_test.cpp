/*
 * Covers the shop on one device from the rules up: the catalogue's order, buying, selling and
 * repairing, the choices of computer players, and the whole screen with a human followed by a
 * computer. The lower tests use a hand-made catalogue, so the sums can be followed by hand; one
 * test loads the shipped catalogue to see that it has what the computer players look for. The
 * money and inventory of a Player carry the state from call to call, so the order of the steps
 * within a test matters.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battlefield/items/item.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/scene_manager.h"
#include "foundation/game_info.h"
#include "foundation/scenes.h"
#include "match/computer_shopper.h"
#include "match/local_shop.h"
#include "match/shop_catalogue.h"
#include "match/shop_rules.h"
#include "match_fixture.h"

namespace match {
namespace {

using battlefield::Item;
using foundation::GameInfo;
using foundation::Player;
using ItemType = Item::ItemType;

// The player here is a loose one that is not in GameInfo's list, so the rule tests work on it
// without touching the match.
class Shop : public MatchFixture {
 protected:
  // The item is a component on a game object of its own and the entry just points to it, so a
  // catalogue is usable only while the engine that holds those objects is running.
  static ShopCatalogue::Entry Make(const std::string& name, float cost, ItemType type, int value = 0,
                                   bool unlimited = false) {
    auto& item = engine::GameObject::Create(name)->AddComponent<Item>();
    item.itemName = name;
    item.cost = cost;
    item.itemType = type;
    item.value = value;
    item.unlimited = unlimited;
    return {name, &item};
  }
  // A small catalogue with the prices the computer players' rules are made for.
  static ShopCatalogue Catalogue() {
    return ShopCatalogue({Make("Basic Weapon", 0, ItemType::Weapon, 0, true),
                          Make("Heavy Armor", 800, ItemType::Armor, 500),
                          Make("Repair Kit", 1500, ItemType::Utility),
                          Make("Airstrike", 500, ItemType::Weapon),
                          Make("Light Armor", 200, ItemType::Armor, 100),
                          Make("High Explosive Shell", 400, ItemType::Weapon),
                          Make("Cheap Plate", 200, ItemType::Armor, 100),
                          Make("Explosive Shell", 50, ItemType::Weapon)});
  }
  // Gives the number of pieces, not of entries: two equal shells share one inventory entry with an
  // amount of 2. An item that is not held counts as 0.
  static int Held(const Player& player, const std::string& name) {
    const Item* item = Item::Find(player.Inventory(), name);
    return item ? item->amount : 0;
  }
  Player player;
};

// Groups come first and prices second: weapons at 50, 400 and 500, armour at 200, 200 and 800,
// then the utility, though it costs more than any of them. Light Armor and Cheap Plate cost the
// same and keep the order in which they were given. The unlimited weapon is left out of this list
// but can still be found by its resource.
TEST_F(Shop, CatalogueIsCheapestFirstInGroupsWithoutUnlimitedItems) {
  ShopCatalogue catalogue = Catalogue();
  std::vector<std::string> names;
  for (const auto* entry : catalogue.BuyList()) names.push_back(entry->resource);
  EXPECT_EQ(names, (std::vector<std::string>{"Explosive Shell", "High Explosive Shell", "Airstrike", "Light Armor",
                                             "Cheap Plate", "Heavy Armor", "Repair Kit"}));
}

// The lookup is by name and type together, so an item renamed or moved to another group fails
// here; at play the computer's shopping would simply end.
TEST_F(Shop, ShippedCatalogueOffersWhatTheComputerPlayersBuy) {
  ShopCatalogue catalogue = ShopCatalogue::Load();
  const std::pair<std::string_view, ItemType> needed[] = {{ComputerShopper::REPAIR_KIT, ItemType::Utility},
                                                          {ComputerShopper::HIGH_EXPLOSIVE_SHELL, ItemType::Weapon},
                                                          {ComputerShopper::AIRSTRIKE, ItemType::Weapon},
                                                          {ComputerShopper::EXPLOSIVE_SHELL, ItemType::Weapon}};
  for (auto [name, type] : needed) EXPECT_NE(catalogue.FindByName(name, type), nullptr) << name;
  for (const auto* entry : catalogue.BuyList()) EXPECT_FALSE(entry->item->unlimited) << entry->resource;
  EXPECT_FALSE(catalogue.Armor().empty());
}

TEST_F(Shop, BuyingSellingAndRepairing) {
  ShopCatalogue catalogue = Catalogue();
  const Item& shell = *catalogue.FindByResource("High Explosive Shell");
  player.SetMoney(800);
  EXPECT_TRUE(ShopRules::Buy(player, shell));
  EXPECT_TRUE(ShopRules::Buy(player, shell));
  EXPECT_FLOAT_EQ(player.Money(), 0);  // exactly the price is enough
  EXPECT_FALSE(ShopRules::Buy(player, shell));
  EXPECT_EQ(Held(player, "High Explosive Shell"), 2);

  // A sale pays half the price, 200 for each shell. Selling the last one removes the entry, so
  // another sale finds nothing and is refused.
  EXPECT_TRUE(ShopRules::Sell(player, shell));
  EXPECT_FLOAT_EQ(player.Money(), 200);
  EXPECT_EQ(Held(player, "High Explosive Shell"), 1);
  EXPECT_TRUE(ShopRules::Sell(player, shell));
  EXPECT_FALSE(ShopRules::Sell(player, shell));
  EXPECT_EQ(player.Inventory().size(), 0u);

  // A copy goes into the inventory and the catalogue keeps its own item. The refused sale leaves
  // the 400 from the two shells as it was.
  const Item& basic = *catalogue.FindByResource("Basic Weapon");
  Item::AddItem(*basic.Copy(), player.Inventory());
  EXPECT_FALSE(ShopRules::Sell(player, basic));
  EXPECT_FLOAT_EQ(player.Money(), 400);

  player.SetRemainingMaxArmor(100);
  player.SetRemainingArmor(65);
  // One dollar for each missing point: 100 - 65 = 35, and 400 - 35 = 365. Once the armour is
  // whole, a further repair is refused.
  EXPECT_EQ(ShopRules::RepairPrice(player), 35);
  EXPECT_TRUE(ShopRules::Repair(player));
  EXPECT_FLOAT_EQ(player.Money(), 365);
  EXPECT_EQ(player.RemainingArmor(), 100);
  EXPECT_FALSE(ShopRules::Repair(player));
}

// Decide makes one purchase or repair a call and returns false when the shopper is done, so the
// caller loops. The number passed in stands for the random draw, which lets the choices be fixed
// here.
TEST_F(Shop, ComputerWith700EndsAtFiftyOrLessBuyingOnlyShells) {
  ShopCatalogue catalogue = Catalogue();
  player.SetRemainingMaxArmor(100);  // carries intact armour, so buys none
  player.SetRemainingArmor(100);
  player.SetMoney(700);
  int decisions = 0;
  // The list is longer than needed, so the loop ends because Decide declines and not because the
  // draws run out. That happens on the fifth draw, with 50 left.
  for (int r : {9, 0, 5, 8, 1, 2, 3, 4, 6, 7, 0, 0, 0, 0, 0, 0})
    if (ComputerShopper::Decide(player, catalogue, r)) ++decisions;
    else break;
  EXPECT_LE(player.Money(), 50);
  std::set<std::string> bought;
  for (const auto& entry : player.Inventory()) bought.insert(entry->itemName);
  for (const auto& name : bought)
    EXPECT_TRUE(name == "High Explosive Shell" || name == "Airstrike" || name == "Explosive Shell") << name;
  // 700 - airstrike (r = 9) = 200, then three explosive shells to 50.
  EXPECT_EQ(Held(player, "Airstrike"), 1);
  EXPECT_EQ(Held(player, "Explosive Shell"), 3);
  EXPECT_EQ(decisions, 4);
}

// Repair comes before other purchases: 50 missing points take 1000 to 950, and nothing else is
// bought in that call.
TEST_F(Shop, ComputerRepairsThenBuysTheStrongestArmourItCanAfford) {
  ShopCatalogue catalogue = Catalogue();
  player.SetMoney(1000);
  player.SetRemainingMaxArmor(200);
  player.SetRemainingArmor(150);
  ASSERT_TRUE(ComputerShopper::Decide(player, catalogue, 0));
  EXPECT_EQ(player.RemainingArmor(), 200);
  EXPECT_FLOAT_EQ(player.Money(), 950);

  Player bare;
  // With no armour to repair, 900 is enough for the plate of strength 500 at 800, which is
  // preferred to the cheaper ones of strength 100.
  bare.SetMoney(900);
  ASSERT_TRUE(ComputerShopper::Decide(bare, catalogue, 0));
  EXPECT_EQ(Held(bare, "Heavy Armor"), 1);
  // Of equal strength, the first in the catalogue.
  Player poorer;
  // 250 rules out the plate at 800 and leaves two of equal price and strength.
  poorer.SetMoney(250);
  ASSERT_TRUE(ComputerShopper::Decide(poorer, catalogue, 0));
  EXPECT_EQ(Held(poorer, "Light Armor"), 1);
  EXPECT_EQ(Held(poorer, "Cheap Plate"), 0);
}

TEST_F(Shop, ComputerBuysARepairKitWhenRichAndKeepsTheRestOfItsMoney) {
  ShopCatalogue catalogue = Catalogue();
  player.SetRemainingMaxArmor(100);
  player.SetRemainingArmor(100);
  player.SetMoney(4000);
  EXPECT_TRUE(ComputerShopper::Decide(player, catalogue, 0));
  EXPECT_EQ(Held(player, "Repair Kit"), 1);
  // 4000 - 1500 = 2500 would pay for another kit, but with one in hand the shopper stops.
  EXPECT_FALSE(ComputerShopper::Decide(player, catalogue, 0));
  EXPECT_FLOAT_EQ(player.Money(), 2500);

  // A chosen item missing from the catalogue ends the shopping.
  ShopCatalogue empty;
  // Whole armour and 300 in money lead past repair and armour to the choice of a shell. The lookup
  // in the empty catalogue finds nothing, and Decide must then return false and not use a null
  // entry.
  Player shopper;
  shopper.SetRemainingMaxArmor(100);
  shopper.SetRemainingArmor(100);
  shopper.SetMoney(300);
  EXPECT_FALSE(ComputerShopper::Decide(shopper, empty, 0));
}

// Runs the real screen on a holder object without loading the shop's scene. Open starts with the
// first player in GameInfo, so the players must be added and given their money before OpenShop is
// called.
class LocalShopFlow : public Shop {
 protected:
  LocalShop& OpenShop() {
    engine::GameObject* holder = engine::GameObject::Create("Shop");
    // Kept through the change to the battlefield that the last shopper asks for, so what the
    // shop did can still be looked at.
    engine::GameObject::DontDestroyOnLoad(holder);
    auto& shop = holder->AddComponent<LocalShop>();
    shop.Open();
    return shop;
  }
};

// The human comes first and the computer last, so one pass covers the hand-over, the locked
// controls and the change of scene after the last shopper.
TEST_F(LocalShopFlow, HumansPassTheDeviceAndComputersShopByThemselves) {
  AddPlayers(1, true);
  AddPlayers(1, false);
  // AddPlayers counts from zero on each call, so the second player would also be called "P0"
  // without this.
  GameInfo::players[1]->SetPlayerId("CPU");
  GameInfo::players[1]->SetMoney(700);
  GameInfo::players[0]->SetMoney(100);
  GameInfo::players[0]->SetRemainingMaxArmor(80);
  GameInfo::players[0]->SetRemainingArmor(45);
  LocalShop& shop = OpenShop();
  ASSERT_EQ(shop.player, GameInfo::players[0]);
  EXPECT_TRUE(shop.nextPlayerUsable);
  ASSERT_FALSE(shop.inventoryList.empty());
  EXPECT_EQ(shop.inventoryList.back().name, LocalShop::REMAINING_ARMOR);
  EXPECT_EQ(shop.inventoryList.back().label, "Items.RemainingArmor.Name 45/80");

  // The armour row turns selling into repairing: 80 - 45 = 35 is now a price to pay, which takes
  // 100 down to 65.
  shop.SelectItemToSell(LocalShop::REMAINING_ARMOR);
  EXPECT_EQ(shop.sellLabel, "Shop.Fix");
  EXPECT_EQ(shop.priceText, "$ 35.00");
  shop.SellItem();
  EXPECT_FLOAT_EQ(GameInfo::players[0]->Money(), 65);
  EXPECT_EQ(shop.priceText, "$ 0.00");

  shop.SelectItemToBuy("Explosive Shell");
  EXPECT_TRUE(shop.buyWindowOpen);
  EXPECT_TRUE(shop.buyUsable);
  shop.BuyItem();
  EXPECT_FLOAT_EQ(GameInfo::players[0]->Money(), 15);
  // 65 - 50 = 15 no longer covers another shell, so the button has to go dead straight after the
  // purchase.
  EXPECT_FALSE(shop.buyUsable);

  shop.NextPlayer();
  ASSERT_EQ(shop.player, GameInfo::players[1]);
  EXPECT_FALSE(shop.nextPlayerUsable);
  shop.NextPlayer();  // the button does nothing while a computer shops
  EXPECT_EQ(shop.player, GameInfo::players[1]);
  shop.SelectItemToBuy("Airstrike");  // nor do the human's controls
  EXPECT_FALSE(shop.buyWindowOpen);

  // The computer shops as simulated time passes, and five seconds are enough for it to finish. As
  // it is the last player, the shop then moves on to the battlefield by itself, with no further
  // button pressed.
  engine::Engine::TickFor(5);
  EXPECT_LE(GameInfo::players[1]->Money(), 50);
  EXPECT_TRUE(shop.leaving);
  EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), foundation::Scenes::BATTLEFIELD);
}

}  // namespace
}  // namespace match
