#include "match/local_shop.h"

#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene_manager.h"
#include "foundation/game_info.h"
#include "foundation/player.h"
#include "foundation/scene_changer.h"
#include "foundation/scenes.h"
#include "foundation/translator.h"
#include "foundation/utility.h"
#include "match/computer_shopper.h"
#include "match/shop_rules.h"

namespace match {
namespace {

using battlefield::Item;
using foundation::Translator;

std::string ItemText(const Item& item, const char* part) {
  return Translator::Text("Items." + item.itemName + "." + part);
}

}  // namespace

void LocalShop::Open() {
  if (open) return;
  open = true;
  catalogue = ShopCatalogue::Load();
  buyList.clear();
  for (const ShopCatalogue::Entry* entry : catalogue->BuyList())
    buyList.push_back(ListEntry{entry->resource, ItemText(*entry->item, "Name")});
  NextPlayer();
}

void LocalShop::NextPlayer() {
  // A computer player moves on by itself, when its shopping is done.
  if (leaving || computerShopping_) return;
  const auto& players = foundation::GameInfo::players;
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
  computerShopping_ = false;
  NextPlayer();
}

void LocalShop::SelectItemToBuy(const std::string& resource) {
  if (!player || !player->Human() || !catalogue) return;
  Item* item = catalogue->FindByResource(resource);
  if (!item) {
    engine::Log::Warning("No item " + resource + " in the shop");
    return;
  }
  selectedItem = item;
  sellWindowOpen = false;
  buyWindowOpen = true;
  windowTitle = ItemText(*item, "Name");
  windowDescription = ItemText(*item, "Description");
  priceText = foundation::Utility::Money(item->cost);
  buyUsable = player->Money() >= item->cost;
  displayedItem = item;
}

void LocalShop::SelectItemToSell(const std::string& entryName) {
  if (!player || !player->Human()) return;
  if (entryName == REMAINING_ARMOR) {
    selectedItem = nullptr;
    buyWindowOpen = false;
    sellWindowOpen = true;
    windowTitle = Translator::Text("Items.RemainingArmor.Name");
    windowDescription = Translator::Text("Items.RemainingArmor.Description");
    priceText = foundation::Utility::Money(static_cast<float>(ShopRules::RepairPrice(*player)));
    sellLabel = Translator::Text("Shop.Fix");
    sellUsable = true;
    displayedItem = nullptr;
    return;
  }
  Item* item = Item::Find(player->Inventory(), entryName);
  if (!item) return;
  selectedItem = item;
  buyWindowOpen = false;
  sellWindowOpen = true;
  windowTitle = ItemText(*item, "Name");
  windowDescription = ItemText(*item, "Description");
  priceText = foundation::Utility::Money(ShopRules::SellPrice(*item));
  sellLabel = Translator::Text("Shop.Sell");
  sellUsable = !item->unlimited;
  displayedItem = item;
}

void LocalShop::BuyItem() {
  Item* item = selectedItem.Get();
  if (!player || !item || !ShopRules::Buy(*player, *item)) return;
  Play(buySound);
  RefreshPlayer();
  buyUsable = player->Money() >= item->cost;
}

bool LocalShop::RepairSelected() const { return sellWindowOpen && sellLabel == Translator::Text("Shop.Fix"); }

void LocalShop::SellItem() {
  if (!player) return;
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
  if (auto* changer = engine::GameObject::FindObjectOfType<foundation::SceneChanger>()) {
    changer->ChangeScene(foundation::Scenes::BATTLEFIELD);
  } else {
    engine::SceneManager::LoadScene(foundation::Scenes::BATTLEFIELD);
  }
}

void LocalShop::RefreshPlayer() {
  if (!player) return;
  playerName = player->PlayerId();
  moneyText = foundation::Utility::Money(player->Money());
  RebuildInventoryList();
}

void LocalShop::RebuildInventoryList() {
  inventoryList.clear();
  for (const auto& entry : player->Inventory()) {
    if (!entry) continue;
    std::string name = ItemText(*entry, "Name");
    inventoryList.push_back(
        ListEntry{entry->itemName, entry->unlimited ? name : std::to_string(entry->amount) + "x " + name});
  }
  if (player->RemainingArmor() > 0) {
    inventoryList.push_back(ListEntry{REMAINING_ARMOR, Translator::Text("Items.RemainingArmor.Name") + " " +
                                                           std::to_string(player->RemainingArmor()) + "/" +
                                                           std::to_string(player->RemainingMaxArmor())});
  }
}

void LocalShop::CloseWindows() {
  buyWindowOpen = false;
  sellWindowOpen = false;
  displayedItem = nullptr;
}

void LocalShop::Play(engine::Handle<engine::AudioSource>& sound) {
  if (engine::AudioSource* source = sound.Get()) source->Play();
}

}  // namespace match
