/*
 * Merges items into an inventory list by name and takes them out again. Items added singly are
 * found by a linear search, while whole lists, from the constructor or from decoding, go through
 * AddAll and its name index.
 */
#include "net/records/inventory_data.h"

#include <algorithm>
#include <unordered_map>

namespace net {

InventoryData::InventoryData(std::vector<ItemData> items) { AddAll(std::move(items)); }

void InventoryData::AddToInventory(ItemData item) {
  auto entry = std::find_if(inventory.begin(), inventory.end(),
                            [&](const ItemData& held) { return held.itemName == item.itemName; });
  if (entry != inventory.end()) {
    ++entry->amount;
  } else {
    inventory.push_back(std::move(item));
  }
}

void InventoryData::RemoveFromInventory(const ItemData& item) {
  auto entry = std::find_if(inventory.begin(), inventory.end(),
                            [&](const ItemData& held) { return held.itemName == item.itemName; });
  if (entry == inventory.end()) return;
  // Erasing closes the gap, so the remaining entries keep their order.
  if (--entry->amount <= 0) inventory.erase(entry);
}

void InventoryData::AddAll(std::vector<ItemData> items) {
  // Indexed by name so that a long received list merges in one pass.
  std::unordered_map<std::string, std::size_t> byName;
  for (std::size_t i = 0; i < inventory.size(); ++i) byName.emplace(inventory[i].itemName, i);
  for (ItemData& item : items) {
    // The size is the index a new item is about to get. With an empty inventory, A (amount 5), B,
    // A leaves A at 6, then B.
    auto [entry, added] = byName.emplace(item.itemName, inventory.size());
    if (added) {
      inventory.push_back(std::move(item));
    } else {
      ++inventory[entry->second].amount;
    }
  }
}

}  // namespace net
