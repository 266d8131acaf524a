#pragma once
// What the shop offers: every item resource under "Items/", cheapest first (equal costs keep
// the resources' order), split into weapons that are not locked, armour and utilities.
#include <string>
#include <string_view>
#include <vector>

#include "battlefield/items/item.h"
#include "engine/object.h"

namespace match {

class ShopCatalogue {
 public:
  struct Entry {
    // The resource's name under "Items/"; the shop's list entries carry it.
    std::string resource;
    engine::Handle<battlefield::Item> item;
  };

  ShopCatalogue() = default;
  // Sorts the entries by cost; entries without an item are dropped.
  explicit ShopCatalogue(std::vector<Entry> entries);
  // Every item under "Items/", each an object of the current scene. Resources that do not
  // hold an item are logged and left out.
  static ShopCatalogue Load();

  std::vector<const Entry*> Weapons() const;
  std::vector<const Entry*> Armor() const;
  std::vector<const Entry*> Utilities() const;
  // Weapons, then armour, then utilities, without the items that never run out.
  std::vector<const Entry*> BuyList() const;

  battlefield::Item* FindByResource(std::string_view resource) const;
  // The first offered item of that name and kind, or null.
  battlefield::Item* FindByName(std::string_view itemName, battlefield::Item::ItemType type) const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace match
