#pragma once
// The shop between the rounds of a local game. The players shop one after another in
// set-up order on the one device; computer players shop by themselves. After the last
// player the battlefield is loaded for the next round. The fields below are what the shop's
// view shows; the operations are what its controls call.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio_source.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "match/shop_catalogue.h"

namespace foundation {
class Player;
}

namespace match {

class LocalShop : public engine::Behaviour {
 public:
  // The inventory list's entry for the armour carried over from the last round.
  static constexpr const char* REMAINING_ARMOR = "RemainingArmor";
  // A list row is this share of the screen height.
  static constexpr float ROW_HEIGHT = 0.08f;

  struct ListEntry {
    // The catalogue resource (buy list), or the item name or REMAINING_ARMOR (inventory).
    std::string name;
    std::string label;
  };

  // Scene settings; either may be missing.
  engine::Handle<engine::AudioSource> buySound;
  engine::Handle<engine::AudioSource> repairSound;

  // State.
  std::optional<ShopCatalogue> catalogue;
  int currentPlayer = -1;
  std::shared_ptr<foundation::Player> player;
  engine::Handle<battlefield::Item> selectedItem;
  bool open = false;
  bool leaving = false;

  // What the view shows.
  std::vector<ListEntry> buyList;
  std::vector<ListEntry> inventoryList;
  std::string playerName;
  std::string moneyText;
  bool buyWindowOpen = false;
  bool sellWindowOpen = false;
  std::string windowTitle;
  std::string windowDescription;
  std::string priceText;
  bool buyUsable = false;
  std::string sellLabel;
  bool sellUsable = false;
  bool nextPlayerUsable = false;
  // The item whose model the view turns beside the windows.
  engine::Handle<battlefield::Item> displayedItem;

  // Builds the catalogue and the buy list, then serves the first player.
  void Open();
  void SelectItemToBuy(const std::string& resource);
  void SelectItemToSell(const std::string& entryName);
  void BuyItem();
  void SellItem();
  void NextPlayer();
  void LoadBattlefieldScene();

 private:
  void RefreshPlayer();
  void RebuildInventoryList();
  void CloseWindows();
  void Play(engine::Handle<engine::AudioSource>& sound);
  bool RepairSelected() const;
  engine::Routine ShopForComputer(std::shared_ptr<foundation::Player> shopper);
  engine::Routine Leave();

  bool computerShopping_ = false;
};

}  // namespace match
