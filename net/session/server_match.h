#pragma once
// What the game server asks of the match it runs, and tells it. The battlefield's
// sequencer fills it on a host or a dedicated server; the lobby alone runs with the idle
// match, which ends no turn and has no current player.
#include <memory>
#include <optional>
#include <string>

#include "foundation/player.h"
#include "net/records/client_input_data.h"
#include "net/records/inventory_data.h"
#include "net/records/item_data.h"
#include "net/records/map_pre_data.h"

namespace net {

class ServerMatch {
 public:
  virtual ~ServerMatch() = default;

  // The host started the match; the match's players are set: build the first round.
  virtual void MatchStarted() {}
  // Every client has built the round's battlefield: the round begins.
  virtual void RoundStarted() {}
  // Everyone has shopped: build the next round's battlefield.
  virtual void NextRound() {}
  // Fewer than two players are left: the match ends before its last round.
  virtual void MatchAbandoned() {}

  // The round's battlefield as the clients build it; none before the first is made.
  virtual std::shared_ptr<MapPreData> Map() const { return nullptr; }

  // The connection whose tank has the turn; none while no tank has it.
  virtual std::optional<int> CurrentConnection() const { return std::nullopt; }
  virtual void DriveCurrentTank(const ClientInputData&) {}
  // The current tank's weapon after the change (above 0 next, below 0 previous).
  virtual std::optional<ItemData> ChangeWeapon(int) { return std::nullopt; }
  virtual void SetPower(float) {}
  virtual void Fire() {}
  // A client left mid-match: its tank stays on the field and its turns pass at once.
  virtual void ConnectionDropped(int) {}
  // The networked shop between rounds, booked here whoever asks: true when the money
  // covers it (a purchase), the player holds one (a sale) or the repair is paid.
  virtual bool Buy(foundation::Player&, const std::string&) { return false; }
  virtual bool Sell(foundation::Player&, const std::string&) { return false; }
  virtual bool Repair(foundation::Player&) { return false; }
  // The player's inventory as its shop shows it when shopping begins.
  virtual InventoryData Inventory(const foundation::Player&) const { return {}; }

  // Once per frame of the server.
  virtual void Update() {}
};

}  // namespace net
