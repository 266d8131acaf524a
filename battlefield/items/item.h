#pragma once
// Everything a player owns for battle: a weapon, armour or a utility, held in the player's
// inventory. An item is a component on an object of its own that outlives scene changes
// while it is in an inventory; the operations below keep inventories in order.
#include <string>
#include <string_view>

#include "engine/component.h"
#include "foundation/enums.h"
#include "foundation/player.h"
#include "net/records/item_data.h"

namespace engine {
class Settings;
}

namespace battlefield {

class Item : public engine::Component {
 public:
  using ItemType = foundation::Enums::ItemType;
  using Inventory = foundation::Player::ItemList;

  static constexpr float DEFAULT_SHOP_LEAN_ANGLE = 45;

  // Identity: two items of the same name are the same kind and stack.
  std::string itemName;
  std::string description;
  float cost = 0;
  // Name of what the item creates when used, under the folder of its type (ReferencePath).
  std::string reference;
  ItemType itemType = ItemType::Weapon;
  // Armour points, for armour.
  int value = 0;
  float shopLeanAngle = DEFAULT_SHOP_LEAN_ANGLE;
  bool unlimited = false;
  // Not offered in the shop.
  bool locked = false;
  int amount = 1;

  int Amount() const { return amount; }
  void SetAmount(int units) { amount = units; }
  // "Projectiles/<reference>", "Armor/<reference>" or "Utility/<reference>".
  std::string ReferencePath() const;
  // Weapons and utilities are chosen in battle; armour is fitted at the start of a round.
  bool Selectable() const { return itemType != ItemType::Armor; }

  // Fields from a template's "Item" component; missing identity fields warn.
  void Configure(const engine::Settings& settings);

  // A new item object from an item resource ("Items/Repair Kit"); it is a scene object until
  // it joins an inventory. Null, with an error line, when the resource does not load or
  // holds no item.
  static Item* Create(std::string_view resourcePath);
  // A new object holding one unit of the same kind.
  Item* Copy() const;

  net::ItemData ToItemData() const;
  // A new item object from a received record, with the record's amount.
  static Item* FromItemData(const net::ItemData& data);

  // Inventory operations. Entries whose object has gone are skipped.
  // An entry of the same name grows by one unit (whatever `item` holds); otherwise `item`
  // joins the inventory and is kept across scene changes. A merged `item` object is left
  // to its owner (a scene object goes with its scene).
  static void AddItem(Item& item, Inventory& inventory);
  // The first entry of the same name loses one unit; when it held 1 or less and is not
  // unlimited it leaves the inventory and its object is removed.
  static void RemoveItem(const Item& item, Inventory& inventory);
  // The number of selectable entries (weapons and utilities).
  static int CountWeapons(const Inventory& inventory);
  // The 1-based selection number of the entry at `itemIndex`: the selectable entries among
  // entries 0 to `itemIndex`.
  static int WeaponNumber(const Inventory& inventory, int itemIndex);
  // The index of the entry with that selection number, or -1.
  static int FindWeaponIndexByNumber(const Inventory& inventory, int weaponNumber);
  // The first entry of that name, or null.
  static Item* Find(const Inventory& inventory, std::string_view name);
};

}  // namespace battlefield
