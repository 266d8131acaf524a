/*
 * Shops as a small state machine with at most one request open. RoundEnded loads money and armour,
 * Inventory opens the visit, and Next picks one request. Each accepted confirmation updates the
 * local books and calls Next again, until nothing is left to buy or Step finds the deadline
 * passed. An engaged waitingUntil marks the open request: it holds Next back and lets
 * confirmations in.
 */
#include "net/session/autopilot_shopper.h"

#include <algorithm>

#include "battlefield/items/ordnance_components.h"
#include "engine/log.h"
#include "match/shop_catalogue.h"
#include "net/packet_builder.h"
#include "net/session/game_client.h"

namespace net {
namespace {

using ItemType = foundation::Enums::ItemType;

// The dearest offer of that kind costing at most `budget`, or null.
const ItemData* Dearest(const std::vector<ItemData>& offers, ItemType type, float budget) {
  // With a budget of 500 and costs of 300, 500 and 700, the 500 one wins; among equal costs the
  // first stays. The pointer leads into `offers`, so it holds only while that list is unchanged.
  const ItemData* best = nullptr;
  for (const ItemData& offer : offers) {
    if (offer.itemType == type && !offer.unlimited && offer.cost <= budget && (!best || offer.cost > best->cost)) {
      best = &offer;
    }
  }
  return best;
}

}  // namespace

// The wait shrinks as match time speeds up: at a time scale of 4 it is 2.0 / 4 = 0.5 seconds. The
// floor of 0.01 keeps a zero or negative scale from breaking the division.
AutopilotShopper::AutopilotShopper(GameClient& client, const engine::Clock& clock, float timeScale,
                                   std::vector<ItemData> offers)
    : client(client),
      clock(clock),
      confirmSeconds(CONFIRM_SECONDS / std::max(timeScale, 0.01f)),
      offers(std::move(offers)) {
  client.SetShop(this);
}

// Unregisters, so the client keeps no pointer to a destroyed shop.
AutopilotShopper::~AutopilotShopper() { client.SetShop(nullptr); }

void AutopilotShopper::RoundEnded(const std::vector<PlayerData>& players) {
  for (const PlayerData& player : players) {
    // If no record carries this client's number, the earlier money and armour stay.
    if (player.connectionId != client.ConnectionId()) continue;
    money = player.money;
    armor = player.remainingArmor;
    maxArmor = player.remainingMaxArmor;
  }
  shopping = false;
  finished = false;
  weaponsBought = 0;
  waitingUntil.reset();
}

void AutopilotShopper::Inventory(const InventoryData& inventory) {
  held = inventory.inventory;
  // Loaded on the first visit only, since the list is then no longer empty. The components are
  // registered before the catalogue is read.
  if (offers.empty()) {
    // The autopilot may run without a battlefield, which would have made the items known.
    battlefield::RegisterOrdnanceComponents();
    const match::ShopCatalogue catalogue = match::ShopCatalogue::Load();
    for (const match::ShopCatalogue::Entry* entry : catalogue.BuyList()) offers.push_back(entry->item->ToItemData());
  }
  shopping = true;
  Next();
}

void AutopilotShopper::Next() {
  // An inventory that arrives while a request is open, or after the visit is finished, therefore
  // sends nothing.
  if (!shopping || finished || waitingUntil) return;
  // Repair costs one unit of money per missing point and is all or nothing: with 60 of 100 armour
  // it needs 40. With less money it is skipped and the weapons come next.
  const int missing = maxArmor - armor;
  if (missing > 0 && money >= static_cast<float>(missing)) {
    waitingUntil = clock.Now() + confirmSeconds;
    client.SendToServer(PacketBuilder::RepairArmor());
    return;
  }
  // Armour bought on this visit counts through `held`, where ConfirmBuy puts it, so a second one
  // is not bought.
  const bool armored = maxArmor > 0 || std::any_of(held.begin(), held.end(), [](const ItemData& item) {
    return item.itemType == ItemType::Armor;
  });
  if (const ItemData* armour = armored ? nullptr : Dearest(offers, ItemType::Armor, money)) return Ask(armour->itemName);
  if (weaponsBought < WEAPONS_PER_VISIT) {
    // The share is taken of what is left each time: from 1000 the limits are at most 500, 250 and
    // 125 if each is spent in full, leaving 125.
    if (const ItemData* weapon = Dearest(offers, ItemType::Weapon, money * WEAPON_SHARE)) return Ask(weapon->itemName);
  }
  Finish();
}

void AutopilotShopper::Ask(const std::string& itemName) {
  // Set before sending, because a confirmation is ignored while no deadline is set.
  waitingUntil = clock.Now() + confirmSeconds;
  client.SendToServer(PacketBuilder::BuyItem(PrimitiveData(foundation::Enums::DataType::String, itemName)));
}

void AutopilotShopper::Finish() {
  finished = true;
  shopping = false;
  waitingUntil.reset();
  client.SetState(foundation::Enums::ClientState::FinishedShopping);
}

const ItemData* AutopilotShopper::Offer(const std::string& itemName) const {
  auto found = std::find_if(offers.begin(), offers.end(), [&](const ItemData& offer) { return offer.itemName == itemName; });
  return found == offers.end() ? nullptr : &*found;
}

void AutopilotShopper::ConfirmBuy(const std::string& itemName) {
  const ItemData* offer = Offer(itemName);
  // An item not on offer leaves the request open, to be ended by Step.
  if (!waitingUntil || !offer) return;
  waitingUntil.reset();
  money -= offer->cost;
  if (offer->itemType == ItemType::Weapon) ++weaponsBought;
  held.push_back(*offer);
  booked.push_back("bought " + itemName);
  engine::Log::Info("Autopilot bought " + itemName);
  Next();
}

void AutopilotShopper::ConfirmSell(const std::string& itemName) {
  if (!waitingUntil) return;
  waitingUntil.reset();
  booked.push_back("sold " + itemName);
  Next();
}

void AutopilotShopper::ConfirmRepair() {
  if (!waitingUntil) return;
  waitingUntil.reset();
  // The same sum Next checked against the money, so this cannot push it below zero.
  money -= static_cast<float>(maxArmor - armor);
  armor = maxArmor;
  booked.push_back("repaired");
  engine::Log::Info("Autopilot repaired its armour");
  Next();
}

void AutopilotShopper::Step() {
  // Giving up clears the deadline, so a confirmation arriving later is ignored.
  if (!waitingUntil || clock.Now() < *waitingUntil) return;
  engine::Log::Warning("The server did not confirm the autopilot's request; it stops shopping");
  Finish();
}

void AutopilotShopper::ShopClosed() {
  // The client has reported the end already.
  finished = true;
  shopping = false;
  waitingUntil.reset();
}

// Leaves `finished` as it is; RoundEnded clears it for the next visit.
void AutopilotShopper::NextRound() {
  shopping = false;
  waitingUntil.reset();
}

}  // namespace net
