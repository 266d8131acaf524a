#pragma once
// How the autopilot shops between rounds, through the very requests a player's shop sends:
// it repairs its carried armour when hurt, buys the strongest armour it can afford when it
// carries none, then a few weapons that leave it money for later rounds; one request at a
// time, each waiting for the server's confirmation; then it reports itself done. A request
// left unconfirmed for a while (refused) ends its shopping too.
#include <optional>
#include <string>
#include <vector>

#include "engine/time.h"
#include "match/shop_receiver.h"
#include "net/records/item_data.h"
#include "net/records/player_data.h"

namespace net {

class GameClient;

class AutopilotShopper final : public match::ShopReceiver {
 public:
  // Weapons bought per visit, and the share of its money one may cost at most.
  static constexpr int WEAPONS_PER_VISIT = 3;
  static constexpr float WEAPON_SHARE = 0.5f;
  // How long it waits for a confirmation, in match seconds.
  static constexpr double CONFIRM_SECONDS = 2.0;

  // Becomes the client's shop. `offers` is what the shop sells; empty, the shop's catalogue
  // is loaded when shopping begins. `timeScale` speeds the match's seconds up.
  AutopilotShopper(GameClient& client, const engine::Clock& clock, float timeScale = 1,
                   std::vector<ItemData> offers = {});
  ~AutopilotShopper() override;
  AutopilotShopper(const AutopilotShopper&) = delete;
  AutopilotShopper& operator=(const AutopilotShopper&) = delete;

  // The round's results: its own record among them gives the money and armour it shops with.
  void RoundEnded(const std::vector<PlayerData>& players);
  // Once per loop: gives up on a request the server did not confirm.
  void Step();
  // It has reported itself done this visit.
  bool Finished() const { return finished; }
  // What it bought, sold or repaired, in order, as the server confirmed it.
  const std::vector<std::string>& Booked() const { return booked; }

  void Inventory(const InventoryData& inventory) override;
  void ConfirmBuy(const std::string& itemName) override;
  void ConfirmSell(const std::string& itemName) override;
  void ConfirmRepair() override;
  void PlayersRemaining(int) override {}
  void Countdown(float) override {}
  void ShopClosed() override;
  void NextRound() override;

 private:
  // Sends the next request, or reports itself done.
  void Next();
  void Ask(const std::string& itemName);
  void Finish();
  const ItemData* Offer(const std::string& itemName) const;

  GameClient& client;
  const engine::Clock& clock;
  double confirmSeconds;
  std::vector<ItemData> offers;
  float money = 0;
  int armor = 0;
  int maxArmor = 0;
  std::vector<ItemData> held;
  int weaponsBought = 0;
  bool shopping = false;
  bool finished = false;
  // The match second by which the request sent must be confirmed; none while none waits.
  std::optional<double> waitingUntil;
  std::vector<std::string> booked;
};

}  // namespace net
