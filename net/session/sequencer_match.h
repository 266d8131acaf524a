#pragma once
// The game server's match on the battlefield: the round's sequencer (the scene's
// match::GameQueue) answers whose turn it is and takes the current player's controls; a
// dedicated server loads the battlefield for each round itself.
#include <set>

#include "match/shop_catalogue.h"
#include "net/session/server_match.h"

namespace match {
class GameQueue;
}
namespace battlefield {
class Item;
}

namespace net {

class SequencerMatch final : public ServerMatch {
 public:
  explicit SequencerMatch(bool dedicated) : dedicated(dedicated) {}

  void MatchStarted() override;
  void RoundStarted() override;
  void NextRound() override;
  std::shared_ptr<MapPreData> Map() const override;
  std::optional<int> CurrentConnection() const override;
  void DriveCurrentTank(const ClientInputData& input) override;
  std::optional<ItemData> ChangeWeapon(int direction) override;
  void SetPower(float power) override;
  void Fire() override;
  void ConnectionDropped(int number) override;
  bool Buy(foundation::Player& player, const std::string& itemName) override;
  bool Sell(foundation::Player& player, const std::string& itemName) override;
  bool Repair(foundation::Player& player) override;
  InventoryData Inventory(const foundation::Player& player) const override;
  void Update() override;

 private:
  bool dedicated;
  // The offered item of that name, from the catalogue of the current shop.
  const battlefield::Item* Offered(const std::string& itemName);

  // The shop's items, loaded into the between-round scene on its first request.
  std::optional<match::ShopCatalogue> catalogue;
  // The connections that left the running match.
  std::set<int> dropped;
};

}  // namespace net
