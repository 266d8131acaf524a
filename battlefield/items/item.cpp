/*
 * Carries an item between template settings, a component on an object of its own and a network
 * record, and edits the inventories that hold such components. Create, Copy and FromItemData each
 * make a free-standing object; AddItem then either stores that object or merely raises the count
 * of one already held. Inventories are lists of handles whose objects may have gone, so each entry
 * is tested before it is read. The name alone decides whether two items stack.
 */
#include "battlefield/items/item.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "battlefield/items/enum_setting.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/settings.h"
#include "foundation/utility.h"

namespace battlefield {
namespace {

// The order must match the numbers of ItemType, because EnumSetting turns a position into a value:
// "Armor" at position 1 becomes ItemType 1. The size is also the limit FromItemData applies, so a
// new kind has to be added here before templates or records can use it.
constexpr std::array<std::string_view, 3> ITEM_TYPE_NAMES = {"Weapon", "Armor", "Utility"};

Item* Held(const engine::Handle<Item>& entry) { return entry.Get(); }

}  // namespace

std::string Item::ReferencePath() const { return foundation::Utility::ItemResourcePath(reference, itemType); }

// Each field's present value is passed as its own fallback, so an absent setting leaves the field
// as it was.
void Item::Configure(const engine::Settings& settings) {
  itemName = settings.Require<std::string>("itemName", itemName);
  description = settings.Get<std::string>("description", description);
  cost = settings.Require<float>("cost", cost);
  reference = settings.Require<std::string>("reference", reference);
  itemType = EnumSetting(settings, "itemType", itemType, ITEM_TYPE_NAMES, true);
  value = settings.Get<int>("value", value);
  shopLeanAngle = settings.Get<float>("shopLeanAngle", shopLeanAngle);
  unlimited = settings.Get<bool>("unlimited", unlimited);
  locked = settings.Get<bool>("locked", locked);
  amount = settings.Get<int>("amount", amount);
}

Item* Item::Create(std::string_view resourcePath) {
  engine::GameObject* object = engine::Resources::Instantiate(resourcePath);
  if (!object) return nullptr;
  Item* item = object->GetComponent<Item>();
  if (!item) {
    engine::Log::Error("Resource " + std::string(resourcePath) + " holds no item");
    // The object was instantiated just for this call and the caller gets null, so nobody else
    // could remove it.
    engine::Object::Destroy(object);
  }
  return item;
}

Item* Item::Copy() const {
  engine::GameObject* object = engine::GameObject::Create(gameObject().name);
  Item& copy = object->AddComponent<Item>();
  copy.itemName = itemName;
  copy.description = description;
  copy.cost = cost;
  copy.reference = reference;
  copy.itemType = itemType;
  copy.value = value;
  copy.shopLeanAngle = shopLeanAngle;
  copy.unlimited = unlimited;
  copy.locked = locked;
  // One unit even when the source is a stack: copying an entry of 5 gives 1. The fields are copied
  // one by one, so a new field needs its own line above.
  copy.amount = 1;
  return &copy;
}

net::ItemData Item::ToItemData() const {
  net::ItemData data;
  data.itemName = itemName;
  data.description = description;
  data.cost = cost;
  data.reference = reference;
  data.itemType = itemType;
  // The record holds 16 bits, so the amount is limited rather than wrapped: 40000 is sent as
  // 32767.
  data.amount = static_cast<std::int16_t>(std::clamp(amount, -32768, 32767));
  data.unlimited = unlimited;
  // The angle travels as a whole number in one byte: 45.6 becomes 46, -10 becomes 0 and 300
  // becomes 255.
  data.shopLeanAngle = static_cast<std::uint8_t>(std::clamp(std::lround(shopLeanAngle), 0L, 255L));
  return data;
}

Item* Item::FromItemData(const net::ItemData& data) {
  engine::GameObject* object = engine::GameObject::Create(data.itemName);
  Item& item = object->AddComponent<Item>();
  item.itemName = data.itemName;
  item.description = data.description;
  item.cost = data.cost;
  item.reference = data.reference;
  // The type byte comes from the network; an unknown kind must not pick a resource folder.
  auto type = static_cast<int>(data.itemType);
  if (type >= 0 && type < static_cast<int>(ITEM_TYPE_NAMES.size())) {
    item.itemType = data.itemType;
  } else {
    engine::Log::Warning("Item " + data.itemName + " received with unknown type " + std::to_string(type) +
                         "; taken as a weapon");
    item.itemType = ItemType::Weapon;
  }
  item.amount = data.amount;
  item.unlimited = data.unlimited;
  item.shopLeanAngle = data.shopLeanAngle;
  return &item;
}

void Item::AddItem(Item& item, Inventory& inventory) {
  if (Item* held = Find(inventory, item.itemName)) {
    ++held->amount;
    return;
  }
  // A new entry keeps the amount it came with, unlike a merge, which adds just one.
  inventory.emplace_back(&item);
  engine::GameObject::DontDestroyOnLoad(&item.gameObject());
}

void Item::RemoveItem(const Item& item, Inventory& inventory) {
  auto entry = std::find_if(inventory.begin(), inventory.end(), [&](const engine::Handle<Item>& held) {
    return Held(held) && held->itemName == item.itemName;
  });
  if (entry == inventory.end()) return;
  Item* held = entry->Get();
  // The count before the loss decides: 2 leaves an entry of 1, while 1 takes the entry out. An
  // unlimited entry stays although its count still falls.
  int before = held->amount--;
  if (before <= 1 && !held->unlimited) {
    // The item pointer was read earlier because erasing makes the iterator unusable.
    inventory.erase(entry);
    engine::Object::Destroy(&held->gameObject());
  }
}

int Item::CountWeapons(const Inventory& inventory) {
  return static_cast<int>(std::count_if(inventory.begin(), inventory.end(), [](const engine::Handle<Item>& entry) {
    return Held(entry) && entry->Selectable();
  }));
}

int Item::WeaponNumber(const Inventory& inventory, int itemIndex) {
  int number = 0;
  // The size is converted before subtracting, so an empty inventory gives -1 and the loop does not
  // run. An index past the end counts the whole list.
  int last = std::min(itemIndex, static_cast<int>(inventory.size()) - 1);
  for (int i = 0; i <= last; ++i)
    if (Held(inventory[i]) && inventory[i]->Selectable()) ++number;
  return number;
}

// Reverses WeaponNumber for selectable entries. With a weapon, armour and a utility in that order,
// number 2 gives index 2, since the armour is passed over. Counting starts at 1, so number 0 finds
// nothing.
int Item::FindWeaponIndexByNumber(const Inventory& inventory, int weaponNumber) {
  int number = 0;
  for (int i = 0; i < static_cast<int>(inventory.size()); ++i) {
    if (!Held(inventory[i]) || !inventory[i]->Selectable()) continue;
    if (++number == weaponNumber) return i;
  }
  return -1;
}

Item* Item::Find(const Inventory& inventory, std::string_view name) {
  for (const engine::Handle<Item>& entry : inventory)
    if (Item* held = entry.Get(); held && held->itemName == name) return held;
  return nullptr;
}

}  // namespace battlefield
