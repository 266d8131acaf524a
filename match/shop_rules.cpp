/*
 * Carries out the shop's trades on a player's money, inventory and carried armour. Buy, Sell and
 * Repair make their checks first and return false with nothing changed when a trade cannot go
 * through.
 */
#include "match/shop_rules.h"

#include <algorithm>

#include "engine/game_object.h"

namespace match {

using battlefield::Item;

bool ShopRules::Buy(foundation::Player& player, const Item& item) {
  if (player.Money() < item.cost) return false;
  Item* copy = item.Copy();
  if (!copy) return false;
  player.SetMoney(player.Money() - item.cost);
  // Must be asked before AddItem, since afterwards the name would be found either way.
  const bool stacks = Item::Find(player.Inventory(), item.itemName) != nullptr;
  Item::AddItem(*copy, player.Inventory());
  // A unit stacked onto one already held leaves the copy unused.
  if (stacks) engine::Object::Destroy(&copy->gameObject());
  return true;
}

bool ShopRules::Sell(foundation::Player& player, const Item& item) {
  Item* held = Item::Find(player.Inventory(), item.itemName);
  if (!held || held->unlimited || held->amount <= 0) return false;
  // The price is read from the held item while it is still in the inventory.
  player.SetMoney(player.Money() + SellPrice(*held));
  Item::RemoveItem(*held, player.Inventory());
  return true;
}

int ShopRules::RepairPrice(const foundation::Player& player) {
  return std::max(0, player.RemainingMaxArmor() - player.RemainingArmor());
}

bool ShopRules::Repair(foundation::Player& player) {
  const int price = RepairPrice(player);
  // Full armour is refused too, so true means that something was repaired.
  if (price <= 0 || player.Money() < static_cast<float>(price)) return false;
  player.SetMoney(player.Money() - static_cast<float>(price));
  player.SetRemainingArmor(player.RemainingMaxArmor());
  return true;
}

}  // namespace match
