#pragma once
// What a networked match's client hands to the player's shop between rounds: the server's
// confirmations of the shop's requests, the players still shopping, the shop's time, and
// the start of the next round. The shop screen and the autopilot's shopper take them.
#include <string>

#include "net/records/inventory_data.h"

namespace match {

class ShopReceiver {
 public:
  virtual ~ShopReceiver() = default;

  // The player's inventory as the server holds it, when shopping begins.
  virtual void Inventory(const net::InventoryData& inventory) = 0;
  // The server booked a purchase, sale or repair that this player asked for.
  virtual void ConfirmBuy(const std::string& itemName) = 0;
  virtual void ConfirmSell(const std::string& itemName) = 0;
  virtual void ConfirmRepair() = 0;
  // How many players are still shopping; 0 once the next round starts.
  virtual void PlayersRemaining(int count) = 0;
  // Seconds left before the shop closes.
  virtual void Countdown(float seconds) = 0;
  // The shop's time is up: nothing more is booked.
  virtual void ShopClosed() = 0;
  // Everyone has finished: the next round's battlefield is coming.
  virtual void NextRound() = 0;
};

}  // namespace match
