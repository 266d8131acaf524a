/*
 * Builds the shop's stock from the item resources and answers lookups in it. Load turns the
 * resources into items and hands them to the constructor, which drops empty entries and sorts the
 * rest once; the group lists, BuyList and both finds then walk that one sorted vector. The lists
 * hold pointers into it, so they are good only while the catalogue lives and its entries stay put.
 */
#include "match/shop_catalogue.h"

#include <algorithm>

#include "engine/resources.h"
#include "foundation/constants.h"

namespace match {
namespace {

using battlefield::Item;
using ItemType = Item::ItemType;

// The lock counts for weapons alone: armour or a utility marked locked is still offered.
bool Offered(const Item& item, ItemType type) { return item.itemType == type && !(type == ItemType::Weapon && item.locked); }

}  // namespace

ShopCatalogue::ShopCatalogue(std::vector<Entry> entries) {
  for (auto& entry : entries)
    if (entry.item) entries_.push_back(std::move(entry));
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const Entry& a, const Entry& b) { return a.item->cost < b.item->cost; });
}

ShopCatalogue ShopCatalogue::Load() {
  const std::string_view folder = foundation::Constants::ITEMS;
  std::vector<Entry> entries;
  for (const engine::Template* resource : engine::Resources::LoadAll(folder)) {
    Item* item = Item::Create(resource->path);
    if (!item) continue;
    // With the folder "Items/", a path "Items/Shell" is stored as "Shell", the form FindByResource
    // compares with.
    std::string name = resource->path.starts_with(folder) ? resource->path.substr(folder.size()) : resource->path;
    entries.push_back(Entry{std::move(name), item});
  }
  return ShopCatalogue(std::move(entries));
}

std::vector<const ShopCatalogue::Entry*> ShopCatalogue::Weapons() const {
  std::vector<const Entry*> list;
  for (const auto& entry : entries_)
    if (entry.item && Offered(*entry.item, ItemType::Weapon)) list.push_back(&entry);
  return list;
}

std::vector<const ShopCatalogue::Entry*> ShopCatalogue::Armor() const {
  std::vector<const Entry*> list;
  for (const auto& entry : entries_)
    if (entry.item && Offered(*entry.item, ItemType::Armor)) list.push_back(&entry);
  return list;
}

std::vector<const ShopCatalogue::Entry*> ShopCatalogue::Utilities() const {
  std::vector<const Entry*> list;
  for (const auto& entry : entries_)
    if (entry.item && Offered(*entry.item, ItemType::Utility)) list.push_back(&entry);
  return list;
}

std::vector<const ShopCatalogue::Entry*> ShopCatalogue::BuyList() const {
  std::vector<const Entry*> list;
  // Each group keeps its own cost order, so the dearest weapon still comes before the cheapest
  // armour.
  for (const auto& group : {Weapons(), Armor(), Utilities()})
    for (const Entry* entry : group)
      if (!entry->item->unlimited) list.push_back(entry);
  return list;
}

// Unlike FindByName this does not ask Offered, so a locked weapon is found too.
Item* ShopCatalogue::FindByResource(std::string_view resource) const {
  for (const auto& entry : entries_)
    if (entry.resource == resource) return entry.item.Get();
  return nullptr;
}

Item* ShopCatalogue::FindByName(std::string_view itemName, ItemType type) const {
  for (const auto& entry : entries_)
    if (entry.item && entry.item->itemName == itemName && Offered(*entry.item, type)) return entry.item.Get();
  return nullptr;
}

}  // namespace match
