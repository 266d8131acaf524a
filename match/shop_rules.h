#pragma once
// The shop's prices: an item is bought for its cost and sold back for half of it, and
// carried-over armour is repaired at one unit of money per missing point.
#include "battlefield/items/item.h"
#include "foundation/player.h"

namespace match {

class ShopRules {
 public:
  static constexpr float SELL_SHARE = 0.5f;

  ShopRules() = delete;

  // A copy of the item joins the inventory when the money covers the cost.
  static bool Buy(foundation::Player& player, const battlefield::Item& item);
  // One unit of an item the player holds; never an item that does not run out.
  static bool Sell(foundation::Player& player, const battlefield::Item& item);
  static float SellPrice(const battlefield::Item& item) { return item.cost * SELL_SHARE; }
  static int RepairPrice(const foundation::Player& player);
  // Fills the carried armour up when the money covers the repair.
  static bool Repair(foundation::Player& player);
};

}  // namespace match
