#pragma once
// The round's sequencer on a remote client: the server decides the landscape, the wind,
// the spawns, whose turn it is, the kills and the end of the round; this mirror keeps the
// same state as the host's sequencer, so that the camera, the battle display and the tanks
// read it alike, but fills it from the server's records. Only the shots are simulated here,
// from the server's fire records. The network client decodes the packets and calls the
// operations below.
#include "battlefield/tank/tank_processed_data.h"
#include "match/game_queue.h"
#include "net/records/fire_projectile_data.h"
#include "net/records/game_queue_data.h"
#include "net/records/round_data.h"

namespace match {

class GameQueueClient final : public GameQueue {
 public:
  // How often the map is asked for until it comes, in match seconds.
  static constexpr double MAP_REQUEST_SECONDS = 1;
  // Wider than any weapon's crater.
  static constexpr float MAX_CRATER_RADIUS = 100;
  // How far this device's own tank may lie from where the server has it when its turn
  // begins; farther, it is put where the server has it. The two simulate it apart between
  // its turns (blasts, landing, righting), and the server takes its driving only from there.
  static constexpr float OWN_POSE_TOLERANCE = 0.5f;

  // The round's map record has been applied.
  bool receivedMapData = false;

  void SetUpBattlefield() override;
  engine::Routine WaitForClients() override;
  void Update(float deltaTime) override;

  // The round's set-up, applied once: false (logged) for a later copy or a record that does
  // not describe a round of this match, which change nothing.
  bool LoadMap(const net::MapPreData& map);
  void TanksOnTheGround();
  void UpdateGameData(const net::GameQueueData& data);
  void UpdateGameDataFull(const net::GameQueueDataFull& data);
  // The pose or aim of the tank with that connection number, which moves towards it on its
  // own. This device's own tank is driven here and ignores them.
  void UpdateTankPositionAndRotation(engine::Vector3 position, engine::Vector3 euler, int connectionId);
  void UpdateTankHeadAndCannon(float head, float cannon, int connectionId);
  // The current tank's power and fuel, unless it is this device's own.
  void UpdateTankPower(float power);
  void UpdateGasoline(float gas);
  // The server's shot of the current tank, simulated here; false (logged) when the shell
  // could not be made.
  bool Fire(const net::FireProjectileData& shot);
  // The server's airstrike jet, flying from `from` over `target`.
  void JetArrived(engine::Vector3 target, engine::Vector3 from);
  // A crater the server dug; false (logged) for one no weapon digs.
  bool DigCrater(engine::Vector3 position, float radius);
  // The tank of that connection was destroyed on the server.
  void TankDestroyed(int connectionId);
  // The round's results; false (logged) outside a running round, which they leave alone.
  bool EndGame(const net::RoundData& round);

 private:
  // Whether `tank` belongs to this device's player.
  bool Own(const battlefield::Tank& tank) const;
  // Puts this device's own tank where the server has it, when the two lie apart.
  void TakeServersPose(battlefield::Tank& own, const net::TankBasicData& server);
  // The time the server reported left in the turn, as the timer's start.
  void TakeTimeLeft(float timeLeft);
  void FollowShot();
  // The received-data record of `target`, unless it is this device's own tank.
  battlefield::TankProcessedData* ReceivedDataOf(battlefield::Tank* target);
};

}  // namespace match
