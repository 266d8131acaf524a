#pragma once
// What the CPU opponent weighs when it picks a weapon: the blast radius, damage and kind of
// the projectile an inventory item fires, read from the projectile's template.
#include <optional>

#include "match/cpu/cpu_aim.h"

namespace battlefield {
class Item;
}

namespace match {

class WeaponStats {
 public:
  WeaponStats() = delete;

  // Empty (logged) when the item's projectile template does not load or has no projectile.
  static std::optional<CPUAim::WeaponOption> Of(const battlefield::Item& item);
};

}  // namespace match
