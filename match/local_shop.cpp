/*
 * Serves the players of a local game one after another and leaves when the list runs out. Open
 * builds the buy list and calls NextPlayer, which advances currentPlayer, refreshes the screen
 * and, for a computer player, starts a routine that shops with pauses and then calls NextPlayer
 * itself. A human's choices are kept in selectedItem, which BuyItem and SellItem act on through
 * ShopRules before the lists are drawn up again.
 */
#include "match/local_shop.h"

#include "engine/log.h"
#include "engine/random.h"
#include "foundation/game_info.h"
#include "foundation/player.h"
#include "foundation/utility.h"
#include "match/computer_shopper.h"
#include "match/shop_rules.h"

namespace match {

using battlefield::Item;

void LocalShop::Open() {
  if (open) return;
  open = true;
  FillBuyList();
  NextPlayer();
}

void LocalShop::NextPlayer() {
  // A computer player moves on by itself, when its shopping is done.
  if (leaving || computerShopping_) return;
  const auto& players = foundation::GameInfo::players;
  // currentPlayer starts at -1, so the first call serves index 0. With three players, the call
  // made at index 2 finds 3 >= 3 and leaves for the battlefield.
  if (currentPlayer + 1 >= static_cast<int>(players.size())) {
    LoadBattlefieldScene();
    return;
  }
  ++currentPlayer;
  player = players[currentPlayer];
  selectedItem = nullptr;
  CloseWindows();
  RefreshPlayer();
  nextPlayerUsable = player->Human();
  if (!player->Human()) {
    computerShopping_ = true;
    StartRoutine(ShopForComputer(player));
  }
}

engine::Routine LocalShop::ShopForComputer(std::shared_ptr<foundation::Player> shopper) {
  do {
    co_await engine::Seconds(ComputerShopper::DECISION_SECONDS);
    RefreshPlayer();
  } while (catalogue && ComputerShopper::Decide(*shopper, *catalogue, engine::Random::Range(0, 10)));
  RefreshPlayer();
  // Cleared before the call below, because NextPlayer returns at once while it is set and the shop
  // would stay on this player.
  computerShopping_ = false;
  NextPlayer();
}

void LocalShop::SelectItemToBuy(const std::string& resource) {
  // Choices made while a computer player is being served are ignored.
  if (!player || !player->Human() || !catalogue) return;
  Item* item = catalogue->FindByResource(resource);
  if (!item) {
    engine::Log::Warning("No item " + resource + " in the shop");
    return;
  }
  selectedItem = item;
  ShowForSale(resource, *item, player->Money());
  displayedItem = item;
}

void LocalShop::SelectItemToSell(const std::string& entryName) {
  if (!player || !player->Human()) return;
  if (entryName == REMAINING_ARMOR) {
    selectedItem = nullptr;
    ShowRepair(*player);
    return;
  }
  Item* item = Item::Find(player->Inventory(), entryName);
  if (!item) return;
  selectedItem = item;
  ShowHeld(item->itemName, item->itemType, item->cost, item->unlimited);
  displayedItem = item;
}

void LocalShop::BuyItem() {
  Item* item = selectedItem.Get();
  if (!player || !item || !ShopRules::Buy(*player, *item)) return;
  Play(buySound);
  RefreshPlayer();
  buyUsable = player->Money() >= item->cost;
}

void LocalShop::SellItem() {
  if (!player) return;
  // Armour is repaired through the sell button. Its row clears selectedItem, so this case has to
  // come before the null check on the item, which would end the call.
  if (RepairSelected()) {
    if (!ShopRules::Repair(*player)) return;
    priceText = foundation::Utility::Money(0);
    Play(repairSound);
    RefreshPlayer();
    return;
  }
  Item* item = selectedItem.Get();
  if (!item || item->amount <= 0 || !ShopRules::Sell(*player, *item)) return;
  Play(buySound);
  RefreshPlayer();
  // The last unit went with its object; nothing is left to sell.
  if (!Item::Find(player->Inventory(), item->itemName)) {
    selectedItem = nullptr;
    sellUsable = false;
  }
}

void LocalShop::LoadBattlefieldScene() {
  if (leaving) return;
  leaving = true;
  nextPlayerUsable = false;
  LeaveForBattlefield();
}

void LocalShop::RefreshPlayer() {
  if (!player) return;
  ShowShopper(*player);
  inventoryList.clear();
  for (const auto& entry : player->Inventory()) {
    if (entry) ListHeld(entry->itemName, entry->itemType, entry->amount, entry->cost, entry->unlimited);
  }
  ListArmor(*player);
}

}  // namespace match
