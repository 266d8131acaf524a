#pragma once
// One shop item or inventory entry. Built from an Item by the item itself.
//
// Wire layout (13 bytes plus the UTF-8 bytes of its three texts):
//   itemName       text                  the item's name, its key
//   description    text (int16 count)
//   cost           float
//   reference      text                  name of the item's model object
//   itemType       byte                  an ItemType value
//   amount         int16
//   unlimited      bool
//   shopLeanAngle  byte                  display tilt in the shop, whole degrees
#include <cstdint>
#include <string>

#include "foundation/enums.h"
#include "net/record.h"

namespace net {

class ItemData : public Record<ItemData> {
 public:
  using ItemType = foundation::Enums::ItemType;

  template <class Archive, class Self>
  static void Fields(Archive& archive, Self& self) {
    archive.Text(self.itemName);
    archive.Text(self.description, TextCount::Int16);
    archive.Float(self.cost);
    archive.Text(self.reference);
    archive.Byte(self.itemType);
    archive.Int16(self.amount);
    archive.Bool(self.unlimited);
    archive.Byte(self.shopLeanAngle);
  }

  std::string itemName;
  std::string description;
  float cost = 0;
  std::string reference;
  ItemType itemType = ItemType::Weapon;
  std::int16_t amount = 0;
  bool unlimited = false;
  std::uint8_t shopLeanAngle = 0;
};

}  // namespace net
