/*
 * Spends a player's money through ShopRules, at most one repair or purchase per call to Decide.
 * The branches are tried in order, and the first that applies settles the result even if its
 * purchase fails.
 */
#include "match/computer_shopper.h"

#include <algorithm>

#include "match/shop_rules.h"

namespace match {
namespace {

using battlefield::Item;
using ItemType = Item::ItemType;

bool HoldsArmor(const foundation::Player& player) {
  return std::any_of(player.Inventory().begin(), player.Inventory().end(),
                     [](const auto& entry) { return entry && entry->itemType == ItemType::Armor; });
}

bool BuyNamed(foundation::Player& player, const ShopCatalogue& catalogue, std::string_view name, ItemType type) {
  const Item* item = catalogue.FindByName(name, type);
  return item && ShopRules::Buy(player, *item);
}

// The strongest armour the money covers, the cheapest of equal strength; null when none.
const Item* StrongestAffordableArmor(const foundation::Player& player, const ShopCatalogue& catalogue) {
  const Item* best = nullptr;
  for (const auto* entry : catalogue.Armor()) {
    const Item& armor = *entry->item;
    // The strict comparison keeps the earlier of two equals, so getting the cheapest relies on the
    // catalogue listing cheaper armour first.
    if (armor.cost <= player.Money() && (!best || armor.value > best->value)) best = &armor;
  }
  return best;
}

}  // namespace

bool ComputerShopper::Decide(foundation::Player& player, const ShopCatalogue& catalogue, int r) {
  if (player.RemainingArmor() < player.RemainingMaxArmor() &&
      player.Money() >= static_cast<float>(ShopRules::RepairPrice(player))) {
    return ShopRules::Repair(player);
  }
  if (player.RemainingMaxArmor() == 0 && !HoldsArmor(player)) {
    // When no armour is affordable, the decision moves on to the money bands below.
    if (const Item* armor = StrongestAffordableArmor(player, catalogue)) return ShopRules::Buy(player, *armor);
  }
  const float money = player.Money();
  // A player who already holds a kit matches no later band at this much money and stops shopping.
  if (money >= REPAIR_KIT_MONEY && !Item::Find(player.Inventory(), REPAIR_KIT))
    return BuyNamed(player, catalogue, REPAIR_KIT, ItemType::Utility);
  if (money > WEAPON_MONEY_LOW && money <= WEAPON_MONEY_HIGH) {
    // Draws 0 to 6 give the shell, 7 to 9 the airstrike.
    return BuyNamed(player, catalogue, r < HIGH_EXPLOSIVE_CHANCE ? HIGH_EXPLOSIVE_SHELL : AIRSTRIKE,
                    ItemType::Weapon);
  }
  if (money > SHELL_MONEY_LOW && money <= WEAPON_MONEY_LOW)
    return BuyNamed(player, catalogue, EXPLOSIVE_SHELL, ItemType::Weapon);
  return false;
}

}  // namespace match
