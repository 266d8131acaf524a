#pragma once
// One participant of the match, human or computer, with the match tallies. The tally
// setters also count the difference into the player's entry of the current round.
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "foundation/enums.h"

namespace battlefield {
class Item;
}
namespace net {
class PlayerData;
}

namespace foundation {

class Player {
 public:
  // Items are components of scene objects that the engine owns and keeps across scene
  // loads; a handle reads null once its object is gone instead of dangling.
  using ItemList = std::vector<engine::Handle<battlefield::Item>>;

  Player() = default;
  // A player as the server announced it: name, colour, connection and tank model.
  explicit Player(const net::PlayerData& playerData);

  // Takes over the server's tallies, money, armour and ready flag; keeps the tank model,
  // the human flag, the time of death, the connection and the inventory. The round
  // tallies are not touched.
  void UpdateWithPlayerData(const net::PlayerData& playerData);

  int ConnectionId() const { return connectionId; }
  void SetConnectionId(int value) { connectionId = value; }
  const std::string& PlayerId() const { return playerId; }
  void SetPlayerId(std::string value) { playerId = std::move(value); }
  engine::Color PlayerColor() const { return playerColor; }
  void SetPlayerColor(engine::Color value) { playerColor = value; }

  // These four count the change into the current round as well.
  int Shots() const { return shots; }
  void SetShots(int value);
  int Kills() const { return kills; }
  void SetKills(int value);
  int Hits() const { return hit; }
  void SetHits(int value);
  int DirectHits() const { return directHit; }
  void SetDirectHits(int value);
  int TotalDamage() const { return totalDamage; }
  void AddTotalDamage(int amount);
  int RoundsWon() const { return roundsWon; }
  // Also marks this player the winner of the current round.
  void SetRoundsWon(int value);

  int Deaths() const { return deaths; }
  void SetDeaths(int value) { deaths = value; }
  float Money() const { return money; }
  void SetMoney(float value) { money = value; }
  ItemList& Inventory() { return inventory; }
  const ItemList& Inventory() const { return inventory; }
  void SetInventory(ItemList value) { inventory = std::move(value); }
  // Index into Constants::tankModels.
  int TankModel() const { return tankModel; }
  void SetTankModel(int value) { tankModel = value; }
  int RemainingArmor() const { return remainingArmor; }
  void SetRemainingArmor(int value) { remainingArmor = value; }
  int RemainingMaxArmor() const { return remainingMaxArmor; }
  void SetRemainingMaxArmor(int value) { remainingMaxArmor = value; }
  float LastTimeDead() const { return lastDead; }
  void SetLastTimeDead(float value) { lastDead = value; }
  bool Human() const { return human; }
  void SetHuman(bool value) { human = value; }
  // How a computer player plays; a human's is ignored.
  Enums::CPULevel CPULevel() const { return cpuLevel; }
  void SetCPULevel(Enums::CPULevel value) { cpuLevel = value; }
  bool Ready() const { return ready; }
  void SetReady(bool value) { ready = value; }

  int Points() const;

 private:
  int connectionId = 0;
  std::string playerId;
  engine::Color playerColor{0, 0, 0, 0};
  int shots = 0;
  int totalDamage = 0;
  int kills = 0;
  int deaths = 0;
  int directHit = 0;
  int hit = 0;
  float money = 0;
  int roundsWon = 0;
  ItemList inventory;
  int tankModel = 1;
  int remainingArmor = 0;
  int remainingMaxArmor = 0;
  float lastDead = 0;
  bool human = true;
  Enums::CPULevel cpuLevel = Enums::CPULevel::Normal;
  bool ready = false;
};

}  // namespace foundation
