#pragma once
// What a shop screen shows and what its controls call, shared by the local shop (players
// take turns on one device) and the networked one (each player on their own device); the
// shop panel draws either. The derived shops decide what a control does; the texts of the
// lists and the item window are made here, the same for both.
#include <optional>
#include <string>
#include <vector>

#include "battlefield/items/item.h"
#include "engine/audio_source.h"
#include "engine/object.h"
#include "foundation/player.h"
#include "match/shop_catalogue.h"

namespace match {

class ShopScreen {
 public:
  using ItemType = battlefield::Item::ItemType;

  // The inventory list's entry for the armour carried over from the last round.
  static constexpr const char* REMAINING_ARMOR = "RemainingArmor";
  // A list row is this share of the screen height.
  static constexpr float ROW_HEIGHT = 0.08f;

  struct ListEntry {
    // The catalogue resource (buy list), or the item name or REMAINING_ARMOR (inventory).
    std::string name;
    std::string label;
    ItemType type = ItemType::Weapon;
    // The buy list's price, or what the inventory's item sells back for.
    float price = 0;
    bool unlimited = false;
  };

  virtual ~ShopScreen() = default;

  virtual void SelectItemToBuy(const std::string& resource) = 0;
  virtual void SelectItemToSell(const std::string& entryName) = 0;
  virtual void BuyItem() = 0;
  virtual void SellItem() = 0;
  // The player shopping on this screen, or null.
  virtual const foundation::Player* Shopper() const = 0;

  // Scene settings; either may be missing.
  engine::Handle<engine::AudioSource> buySound;
  engine::Handle<engine::AudioSource> repairSound;

  std::optional<ShopCatalogue> catalogue;

  // What the view shows.
  std::vector<ListEntry> buyList;
  std::vector<ListEntry> inventoryList;
  std::string playerName;
  std::string moneyText;
  bool buyWindowOpen = false;
  bool sellWindowOpen = false;
  // The entry whose item the open window shows (a buy list or an inventory entry's name).
  std::string windowEntry;
  ItemType windowType = ItemType::Weapon;
  std::string windowTitle;
  std::string windowDescription;
  std::string priceText;
  bool buyUsable = false;
  std::string sellLabel;
  bool sellUsable = false;
  // The item whose model the view turns beside the windows.
  engine::Handle<battlefield::Item> displayedItem;

  // The repair window is open: the sell button repairs.
  bool RepairSelected() const;

 protected:
  // Loads the catalogue and lists what it offers.
  void FillBuyList();
  // The buy window for a catalogue entry.
  void ShowForSale(const std::string& resource, const battlefield::Item& item, float money);
  // The sell window for an item the player holds.
  void ShowHeld(const std::string& itemName, ItemType type, float cost, bool unlimited);
  // The sell window as the repair of the carried armour.
  void ShowRepair(const foundation::Player& player);
  void CloseWindows();
  // Rows of the inventory list: one per item held, then the carried armour if any.
  void ListHeld(const std::string& itemName, ItemType type, int amount, float cost, bool unlimited);
  void ListArmor(const foundation::Player& player);
  // The shopper's name and money.
  void ShowShopper(const foundation::Player& player);
  static void Play(engine::Handle<engine::AudioSource>& sound);
  // Fades out to the battlefield, where the next round starts.
  static void LeaveForBattlefield();
};

}  // namespace match
