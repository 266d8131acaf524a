/*
 * Runs one device's shop in a networked match as a view of what the server decides. Selecting an
 * item only changes the screen, while buying, selling, repairing and finishing send packets; the
 * Confirm methods and Inventory then update inventoryData and draw the lists again. Messages may
 * come before Open, so the player count and the finished flag are kept and applied when the shop
 * is shown. Once finished is set, selections and requests are dropped, and NextRound leaves for
 * the battlefield.
 */
#include "match/multiplayer_shop.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "foundation/game_info.h"
#include "foundation/player.h"
#include "foundation/translator.h"
#include "foundation/utility.h"
#include "match/shop_rules.h"
#include "net/packet_builder.h"

namespace match {
namespace {

using battlefield::Item;
using DataType = foundation::Enums::DataType;
using ClientState = foundation::Enums::ClientState;

// The state travels as a single byte, so its enum values have to stay within 0 to 255.
net::Packet StageReport(ClientState stage) {
  return net::PacketBuilder::SendClientState(net::PrimitiveData(DataType::Byte, static_cast<std::uint8_t>(stage)));
}

net::PrimitiveData Name(const std::string& itemName) { return net::PrimitiveData(DataType::String, itemName); }

}  // namespace

void MultiplayerShopInfo::Show(int playersInMatch) {
  // A count that came before the shop was shown wins: with 2 reported and 5 in the match, the
  // label says 2.
  ChangePlayersRemaining(reported.value_or(playersInMatch));
  visible = true;
}

void MultiplayerShopInfo::ChangePlayersRemaining(int count) {
  // Remembered even while the label is hidden, so that Show can use it later.
  reported = count;
  playersRemaining = count > 0 ? std::to_string(count) + " " + foundation::Translator::Text("Phrases.PlayersRemaining")
                               : foundation::Translator::Text("Phrases.StartingGame");
}

MultiplayerShop& MultiplayerShop::Create(foundation::MatchSession& session) {
  engine::GameObject* object = engine::GameObject::Create("MultiplayerShop");
  auto& shop = object->AddComponent<MultiplayerShop>();
  shop.session = &session;
  shop.info = &object->AddComponent<MultiplayerShopInfo>();
  shop.timer = &engine::GameObject::Create("Timer")->AddComponent<foundation::TimerUpdate>();
  return shop;
}

void MultiplayerShop::Open() {
  if (open) return;
  open = true;
  FillBuyList();
  FindPlayer();
  selectedItem.reset();
  CloseWindows();
  RefreshPlayer();
  // ShopClosed or NextRound may already have come while the results were still on screen, and the
  // button must then stay off.
  readyUsable = !finished && !leaving;
  if (MultiplayerShopInfo* label = info.Get()) label->Show(static_cast<int>(foundation::GameInfo::players.size()));
}

// Leaves player null when no connection matches. The other methods test for that, so the shop
// stays empty instead of failing.
void MultiplayerShop::FindPlayer() {
  for (const auto& candidate : foundation::GameInfo::players) {
    if (candidate && candidate->ConnectionId() == session->ConnectionId()) {
      player = candidate;
      return;
    }
  }
  engine::Log::Error("No player with connection " + std::to_string(session->ConnectionId()) + " in the shop");
}

void MultiplayerShop::RefreshPlayer() {
  // Cleared before the player check, so that no old entries remain when there is no player.
  inventoryList.clear();
  if (!player) return;
  ShowShopper(*player);
  // The list comes from the server's inventory message and the confirmations since, not from the
  // player's own inventory as in the local shop.
  for (const net::ItemData& item : inventoryData.inventory) {
    ListHeld(item.itemName, item.itemType, item.amount, item.cost, item.unlimited);
  }
  ListArmor(*player);
}

Item* MultiplayerShop::Offered(const std::string& itemName) {
  // A confirmation can arrive before Open has built the catalogue, so it is loaded here on first
  // need.
  if (!catalogue) catalogue = ShopCatalogue::Load();
  for (const ShopCatalogue::Entry* entry : catalogue->BuyList()) {
    if (entry->item->itemName == itemName) return entry->item.Get();
  }
  return nullptr;
}

void MultiplayerShop::SelectItemToBuy(const std::string& resource) {
  if (!player || !catalogue || finished) return;
  Item* item = catalogue->FindByResource(resource);
  if (!item) {
    engine::Log::Warning("No item " + resource + " in the shop");
    return;
  }
  // A copy, not a pointer into the catalogue: the request and the later price checks read the name
  // and cost from it.
  selectedItem = item->ToItemData();
  ShowForSale(resource, *item, player->Money());
  displayedItem = item;
}

void MultiplayerShop::SelectItemToSell(const std::string& entryName) {
  if (!player || finished) return;
  if (entryName == REMAINING_ARMOR) {
    selectedItem.reset();
    ShowRepair(*player);
    return;
  }
  for (const net::ItemData& item : inventoryData.inventory) {
    if (item.itemName != entryName) continue;
    selectedItem = item;
    ShowHeld(item.itemName, item.itemType, item.cost, item.unlimited);
    displayedItem = Offered(item.itemName);
    return;
  }
}

void MultiplayerShop::BuyItem() {
  if (!player || finished || !buyWindowOpen || !selectedItem || player->Money() < selectedItem->cost) return;
  session->SendToServer(net::PacketBuilder::BuyItem(Name(selectedItem->itemName)));
}

void MultiplayerShop::SellItem() {
  if (!player || finished) return;
  if (RepairSelected()) {
    const int price = ShopRules::RepairPrice(*player);
    // Intact armour gives a price of 0 and sends nothing, and neither does a repair the player
    // cannot pay for.
    if (price > 0 && player->Money() >= static_cast<float>(price)) session->SendToServer(net::PacketBuilder::RepairArmor());
    return;
  }
  if (sellWindowOpen && selectedItem && selectedItem->amount > 0 && !selectedItem->unlimited) {
    session->SendToServer(net::PacketBuilder::SellItem(Name(selectedItem->itemName)));
  }
}

void MultiplayerShop::Ready() {
  if (finished) return;
  // Ends shopping on this side before the report goes out. The finished flag then stops a second
  // press from reporting again.
  ShopClosed();
  session->SendToServer(StageReport(ClientState::FinishedShopping));
}

void MultiplayerShop::LoadBattlefieldScene() {
  if (leaving) return;
  leaving = true;
  readyUsable = false;
  LeaveForBattlefield();
}

void MultiplayerShop::Inventory(const net::InventoryData& inventory) {
  inventoryData = inventory;
  RefreshPlayer();
}

void MultiplayerShop::ConfirmBuy(const std::string& itemName) {
  const Item* item = Offered(itemName);
  if (!item) {
    engine::Log::Warning("Confirmed purchase of " + itemName + ", which the shop does not offer");
    return;
  }
  // On a host the player record is the server's own and has already been charged, so subtracting
  // here would take the price twice.
  if (player && BooksMoney()) player->SetMoney(player->Money() - item->cost);
  inventoryData.AddToInventory(item->ToItemData());
  Play(buySound);
  RefreshPlayer();
  // Other windows are left alone: the confirmation may arrive after the player has opened a
  // different item.
  if (player && buyWindowOpen && selectedItem && selectedItem->itemName == itemName) {
    buyUsable = player->Money() >= item->cost;
  }
}

void MultiplayerShop::ConfirmSell(const std::string& itemName) {
  const Item* item = Offered(itemName);
  if (!item) {
    engine::Log::Warning("Confirmed sale of " + itemName + ", which the shop does not offer");
    return;
  }
  if (player && BooksMoney()) player->SetMoney(player->Money() + ShopRules::SellPrice(*item));
  inventoryData.RemoveFromInventory(item->ToItemData());
  Play(buySound);
  RefreshPlayer();
  if (!sellWindowOpen || windowEntry != itemName) return;
  // The window shows what is left of the item; the last one sold leaves nothing to sell.
  selectedItem.reset();
  // The selection is taken afresh from the updated inventory, so its amount is current. With two
  // held, selling one leaves a selection of one; selling that leaves none and turns the button
  // off.
  for (const net::ItemData& held : inventoryData.inventory) {
    if (held.itemName == itemName) selectedItem = held;
  }
  sellUsable = selectedItem.has_value();
}

void MultiplayerShop::ConfirmRepair() {
  if (!player) return;
  if (BooksMoney()) {
    // The price is worked out before the armour is restored, because RepairPrice is given the same
    // player record that the next line changes.
    player->SetMoney(player->Money() - static_cast<float>(ShopRules::RepairPrice(*player)));
    player->SetRemainingArmor(player->RemainingMaxArmor());
  }
  if (RepairSelected()) priceText = foundation::Utility::Money(0);
  Play(repairSound);
  RefreshPlayer();
}

void MultiplayerShop::PlayersRemaining(int count) {
  if (MultiplayerShopInfo* label = info.Get()) label->ChangePlayersRemaining(count);
}

void MultiplayerShop::Countdown(float seconds) {
  if (foundation::TimerUpdate* label = timer.Get()) label->SetMyTime(seconds);
}

void MultiplayerShop::ShopClosed() {
  finished = true;
  readyUsable = false;
  selectedItem.reset();
  CloseWindows();
}

void MultiplayerShop::NextRound() { LoadBattlefieldScene(); }

}  // namespace match
