#pragma once
// The shop between the rounds of a networked match: every player shops at once on their own
// device. The server owns the money and inventories, so buying, selling and repairing only
// send a request; the screen changes when the server confirms it. The ready button tells
// the server this player is done; the screen shows how many are still shopping and the
// shop's time, and leaves for the battlefield when the server starts the next round.
#include <memory>
#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "foundation/match_session.h"
#include "foundation/null_session.h"
#include "foundation/timer_update.h"
#include "match/shop_receiver.h"
#include "match/shop_screen.h"
#include "net/records/inventory_data.h"
#include "net/records/item_data.h"

namespace match {

// The players-remaining label of the networked shop.
class MultiplayerShopInfo : public engine::Behaviour {
 public:
  std::string playersRemaining;
  bool visible = false;

  // When the shop is shown: the server's count if it has sent one (the others may have
  // finished while this player read the results), else everyone in the match.
  void Show(int playersInMatch);
  // A count above 0 players still shopping, else the next round is starting.
  void ChangePlayersRemaining(int count);

 private:
  std::optional<int> reported;
};

class MultiplayerShop : public engine::Behaviour, public ShopScreen, public ShopReceiver {
 public:
  // The shop of the between-round scene, with its players-remaining label and its
  // countdown label "Timer".
  static MultiplayerShop& Create(foundation::MatchSession& session);

  // Set by the scene's builder: the way to the server, this device's connection number.
  foundation::MatchSession* session = &foundation::NullSession::Local();
  engine::Handle<MultiplayerShopInfo> info;
  // The countdown label "Timer".
  engine::Handle<foundation::TimerUpdate> timer;

  // State.
  std::shared_ptr<foundation::Player> player;
  net::InventoryData inventoryData;
  std::optional<net::ItemData> selectedItem;
  bool open = false;
  bool leaving = false;
  bool readyUsable = false;
  // Done: the ready button was pressed or the shop's time is up. Nothing more is chosen or
  // asked for.
  bool finished = false;

  // Builds the catalogue and the buy list, then shows this device's player.
  void Open();
  void SelectItemToBuy(const std::string& resource) override;
  void SelectItemToSell(const std::string& entryName) override;
  void BuyItem() override;
  void SellItem() override;
  const foundation::Player* Shopper() const override { return player.get(); }
  // The finish button: this player is done shopping.
  void Ready();
  void LoadBattlefieldScene();

  // ShopReceiver: the server's messages.
  void Inventory(const net::InventoryData& inventory) override;
  void ConfirmBuy(const std::string& itemName) override;
  void ConfirmSell(const std::string& itemName) override;
  void ConfirmRepair() override;
  void PlayersRemaining(int count) override;
  void Countdown(float seconds) override;
  void ShopClosed() override;
  void NextRound() override;

 private:
  // This device's player among the match's players.
  void FindPlayer();
  void RefreshPlayer();
  battlefield::Item* Offered(const std::string& itemName);
  // A host's own client shares the server's player records, which the server has already
  // booked; a remote client books the confirmed change in its own copy.
  bool BooksMoney() const { return session->IsRemoteClient(); }
};

}  // namespace match
