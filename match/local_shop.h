#pragma once
// The shop between the rounds of a local game. The players shop one after another in
// set-up order on the one device; computer players shop by themselves. After the last
// player the battlefield is loaded for the next round.
#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "match/shop_screen.h"

namespace foundation {
class Player;
}

namespace match {

class LocalShop : public engine::Behaviour, public ShopScreen {
 public:
  // State.
  int currentPlayer = -1;
  std::shared_ptr<foundation::Player> player;
  engine::Handle<battlefield::Item> selectedItem;
  bool open = false;
  bool leaving = false;
  bool nextPlayerUsable = false;

  // Builds the catalogue and the buy list, then serves the first player.
  void Open();
  void SelectItemToBuy(const std::string& resource) override;
  void SelectItemToSell(const std::string& entryName) override;
  void BuyItem() override;
  void SellItem() override;
  const foundation::Player* Shopper() const override { return player.get(); }
  void NextPlayer();
  void LoadBattlefieldScene();

 private:
  void RefreshPlayer();
  engine::Routine ShopForComputer(std::shared_ptr<foundation::Player> shopper);

  bool computerShopping_ = false;
};

}  // namespace match
