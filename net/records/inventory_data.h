#pragma once
// A player's inventory, sent before the shop opens. Entries are keyed by item name:
// decoding merges repeated names into one entry, as adding them one by one would.
//
// Wire layout (1 byte plus the items):
//   count      byte
//   inventory  count x ItemData
#include <vector>

#include "net/record.h"
#include "net/records/item_data.h"

namespace net {

class InventoryData : public Record<InventoryData> {
 public:
  InventoryData() = default;
  // Adds each item in turn, so repeated names merge.
  explicit InventoryData(std::vector<ItemData> items);

  // An entry of the same name grows by one (the added record's amount is not used);
  // otherwise the item is appended.
  void AddToInventory(ItemData item);
  // The entry of the same name shrinks by one and goes at zero; an unknown name changes nothing.
  void RemoveFromInventory(const ItemData& item);

  template <class Archive, class Self>
  static void Fields(Archive& archive, Self& self) {
    if constexpr (Archive::READING) {
      std::vector<ItemData> entries;
      archive.List(entries);
      self.inventory.clear();
      self.AddAll(std::move(entries));
    } else {
      archive.List(self.inventory);
    }
  }

  std::vector<ItemData> inventory;

 private:
  void AddAll(std::vector<ItemData> items);
};

}  // namespace net
