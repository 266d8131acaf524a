#pragma once
// How a computer player shops: one decision at a time, repairing carried armour first, then
// buying armour when it has none, a repair kit when rich, and shells while it has between
// 50 and 1000 money.
#include <string_view>

#include "foundation/player.h"
#include "match/shop_catalogue.h"

namespace match {

class ComputerShopper {
 public:
  static constexpr float DECISION_SECONDS = 0.25f;
  static constexpr float REPAIR_KIT_MONEY = 2000;
  static constexpr float WEAPON_MONEY_HIGH = 1000;
  static constexpr float WEAPON_MONEY_LOW = 500;
  static constexpr float SHELL_MONEY_LOW = 50;
  // Of ten draws, this many pick the high-explosive shell over the airstrike.
  static constexpr int HIGH_EXPLOSIVE_CHANCE = 7;
  static constexpr std::string_view REPAIR_KIT = "Repair Kit";
  static constexpr std::string_view HIGH_EXPLOSIVE_SHELL = "High Explosive Shell";
  static constexpr std::string_view AIRSTRIKE = "Airstrike";
  static constexpr std::string_view EXPLOSIVE_SHELL = "Explosive Shell";

  ComputerShopper() = delete;

  // One decision with the draw `r` (0 to 9). False when the player is done shopping,
  // including when the chosen item is not offered or the money does not cover it.
  static bool Decide(foundation::Player& player, const ShopCatalogue& catalogue, int r);
};

}  // namespace match
