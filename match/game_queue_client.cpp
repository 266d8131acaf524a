/*
 * Mirrors on a remote client the round that the server decides. The start routine asks for the map
 * until LoadMap has built landscape and tanks from it; turn records then name the current tank,
 * its state and the time left. Movement of other devices' tanks is stored with flags in
 * serverTankData, while this device's own tank ignores it and is corrected only by a full turn
 * record. Shots, jets, deaths and results set gameState, from which Update chooses what to follow.
 */
#include "match/game_queue_client.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "battlefield/air/jet.h"
#include "battlefield/hud/player_name_ui.h"
#include "battlefield/hud/update_tank_ui.h"
#include "battlefield/projectiles/projectile.h"
#include "battlefield/terrain/battlefield_terrain.h"
#include "battlefield/tank/tank.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/rigid_body.h"
#include "engine/time.h"
#include "foundation/game_info.h"
#include "foundation/my_engine.h"
#include "foundation/player.h"
#include "net/packet_builder.h"
#include "net/serializer.h"

namespace match {
namespace {

using foundation::GameInfo;
using battlefield::Projectile;
using battlefield::Tank;

// A state from the network can hold any number. The range check relies on EndGame being the last
// state and on none being negative.
bool KnownState(GameQueue::GameState state) {
  const auto value = static_cast<int>(state);
  return value >= 0 && value <= static_cast<int>(GameQueue::GameState::EndGame);
}

// Skips projectiles already being destroyed, so a caller that has just lost one does not get it
// back.
Projectile* AnyProjectile() {
  for (Projectile* projectile : engine::GameObject::FindObjectsOfType<Projectile>())
    if (!projectile->IsDestroying()) return projectile;
  return nullptr;
}

// Moved by the received data alone, or left to the physics simulation.
void SetDrivenByData(Tank& tank, bool byData) {
  // A kinematic body ignores gravity and forces, which would otherwise pull the tank away from the
  // received pose.
  if (engine::RigidBody* body = tank.Body()) body->isKinematic = byData;
}

}  // namespace

// Stores only the session; landscape, wind and tanks have to wait for the server's map record.
void GameQueueClient::SetUpBattlefield() {
  if (!session || !session->IsRemoteClient()) {
    // A host and a local game resolve the round themselves.
    engine::Log::Warning("The client match mirror runs only on a remote client");
    Destroy(this);
    return;
  }
  MutableWorld().session = session;
}

// Asks at once and then every MAP_REQUEST_SECONDS. A refused record leaves receivedMapData false,
// so the asking goes on. The start signal is kept in a flag and is not lost if it comes before
// this wait.
engine::Routine GameQueueClient::WaitForClients() {
  // The request may be lost, or reach a server that has not built the round yet.
  while (!receivedMapData) {
    Session().SendToServer(net::PacketBuilder::RequestMapData());
    co_await engine::Seconds(MAP_REQUEST_SECONDS);
  }
  co_await engine::Until([this] { return receivePacketStartMap; });
}

// True only when the round has been built. A duplicate or malformed record changes nothing, but a
// failure after the record was accepted abandons the round.
bool GameQueueClient::LoadMap(const net::MapPreData& map) {
  if (receivedMapData) {
    engine::Log::Info("Ignored another copy of the round's map");
    return false;
  }
  const std::size_t count = map.playerOrder.size();
  // Vectors travel as flat arrays of three numbers per player, so three players need nine
  // positions and nine direction values. An empty map path is refused too, since a generated
  // landscape would not match the server's.
  if (map.map >= maps.size() || maps[map.map].empty() || count < 2 || map.spawnArr.size() != count * 3 ||
      map.directionArr.size() != count * 3 || !engine::AllFinite(map.wind) || !engine::AllFinite(map.spawnArr) || !engine::AllFinite(map.directionArr)) {
    engine::Log::Warning("Refused a map record that describes no round of landscape " + std::to_string(map.map) +
                         " for " + std::to_string(count) + " players");
    return false;
  }
  // Set before the building starts: answers to repeated requests may still arrive, and a second
  // one must not spawn the tanks again.
  receivedMapData = true;
  engine::Log::Info("Loading client map");
  loadedMap = map.map;
  PlayMapMusic();
  if (!LoadLandscape()) {
    AbandonRound("Landscape " + std::to_string(loadedMap) + " could not be set up");
    return false;
  }
  // Must precede SpawnTanks, which hands this world to each tank.
  MutableWorld().wind = net::Serializer::DeserializedVector3(map.wind);
  Spawns spawns;
  for (const net::PlayerData& player : map.playerOrder)
    spawns.playerOrder.push_back(std::make_shared<foundation::Player>(player));
  spawns.positions = net::Serializer::DeserializedVector3Array(map.spawnArr);
  spawns.directions = net::Serializer::DeserializedVector3Array(map.directionArr);
  if (!SpawnTanks(spawns)) {
    AbandonRound("The tanks could not be set up");
    return false;
  }
  // Comes last because the labels need the tanks to exist.
  if (auto* names = engine::GameObject::FindObjectOfType<battlefield::PlayerNameUI>()) names->CreateLabels();
  return true;
}

void GameQueueClient::TanksOnTheGround() {
  engine::Log::Info("Tanks on the ground");
  // Also ends the landing wait in StartRound, even while tanks are still falling here.
  onGoingGame = true;
}

// Moves the server's time onto the local clock. With 20 of 30 seconds left at local time 50,
// beginTimer becomes 40, and TimeLeft gives 40 + 30 - 50 = 20.
void GameQueueClient::TakeTimeLeft(float timeLeft) { beginTimer = engine::Time::time + timeLeft - MaxTime(); }

// Refreshes state and clock only; a change of tank needs the full record.
void GameQueueClient::UpdateGameData(const net::GameQueueData& data) {
  if (!KnownState(data.gameState) || !std::isfinite(data.timeLeft)) {
    engine::Log::Warning("Refused a turn state that is not one");
    return;
  }
  gameState = data.gameState;
  TakeTimeLeft(data.timeLeft);
}

// Hands the turn to the tank named by the record. All checks come before the first change, so a
// refused record leaves the running turn as it was.
void GameQueueClient::UpdateGameDataFull(const net::GameQueueDataFull& data) {
  const int index = GetTankIdByConnectionId(data.connectionId);
  if (!KnownState(data.gameState) || !std::isfinite(data.timeLeft) || index < 0 || data.tanksAlive < 0 ||
      data.tanksAlive > TankCount()) {
    engine::Log::Warning("Refused a turn record for connection " + std::to_string(data.connectionId) +
                         ", which has no tank here or no such turn");
    return;
  }
  aliveTanks = data.tanksAlive;
  if (Tank* previous = CurrentTank()) {
    // Turn data no longer drives it.
    previous->SetDisabled(true);
    // Runs before the new tank is set up, so when the record names the same tank again, the later
    // call decides how it is driven.
    SetDrivenByData(*previous, false);
  }
  currentTank = index;
  Tank* current = tanks[index].Get();
  SetCurrentTank(current);
  if (!current) return;
  SetDrivenByData(*current, !Own(*current));
  if (auto* hud = engine::GameObject::FindObjectOfType<battlefield::UpdateTankUI>()) hud->SetTank(current);
  gameState = data.gameState;
  current->UpdateTankWithTankData(data.tank);
  // Movement data for the own tank is ignored elsewhere, so this is where a drift from the server
  // is put right.
  if (Own(*current)) TakeServersPose(*current, data.tank);
  TakeTimeLeft(data.timeLeft);
}

// A distance up to OWN_POSE_TOLERANCE is left alone, so that small differences do not make the
// tank jump. Beyond it the server's pose wins.
void GameQueueClient::TakeServersPose(Tank& own, const net::TankBasicData& server) {
  if (!engine::AllFinite(server.pos) || !engine::AllFinite(server.euler)) return;
  const engine::Vector3 position = net::Serializer::DeserializedVector3(server.pos);
  const engine::Vector3 euler = net::Serializer::DeserializedVector3(server.euler);
  if (engine::Vector3::Distance(position, own.transform().Position()) <= OWN_POSE_TOLERANCE) return;
  engine::Log::Info("Own tank put where the server has it, " +
                    std::to_string(engine::Vector3::Distance(position, own.transform().Position())) + " away");
  own.PlaceAt(position, engine::Quaternion::Euler(euler));
}

bool GameQueueClient::Own(const Tank& tank) const {
  return tank.controllingPlayer && tank.controllingPlayer->ConnectionId() == Session().ConnectionId();
}

// The common gate for movement data. It gives null for an unknown tank, and for the own tank,
// which late data from the server would pull back against its local controls.
battlefield::TankProcessedData* GameQueueClient::ReceivedDataOf(Tank* target) {
  if (!target) {
    engine::Log::Warning("Ignored data for a tank this round does not have");
    return nullptr;
  }
  if (Own(*target)) return nullptr;
  // Created only when absent, so values and flags from other kinds of message are kept.
  if (!target->serverTankData) target->serverTankData.emplace();
  return &*target->serverTankData;
}

// Stores the pose for the tank to pick up; a newer one simply overwrites it.
void GameQueueClient::UpdateTankPositionAndRotation(engine::Vector3 position, engine::Vector3 euler, int connectionId) {
  battlefield::TankProcessedData* data = ReceivedDataOf(GetTankByConnectionId(connectionId));
  if (!data) return;
  data->pos = position;
  data->eulerAngles = euler;
  data->updatePosAndRot = true;
}

void GameQueueClient::UpdateTankHeadAndCannon(float head, float cannon, int connectionId) {
  battlefield::TankProcessedData* data = ReceivedDataOf(GetTankByConnectionId(connectionId));
  if (!data) return;
  data->head = head;
  data->cannon = cannon;
  data->updateHeadAndCannon = true;
}

// The message names no connection, so it applies to whichever tank is current here, as does the
// one for gasoline.
void GameQueueClient::UpdateTankPower(float power) {
  battlefield::TankProcessedData* data = ReceivedDataOf(CurrentTank());
  if (!data) return;
  data->power = power;
  data->updatePower = true;
}

void GameQueueClient::UpdateGasoline(float gas) {
  battlefield::TankProcessedData* data = ReceivedDataOf(CurrentTank());
  if (!data) return;
  data->gas = gas;
  data->updateGas = true;
}

bool GameQueueClient::Fire(const net::FireProjectileData& shot) {
  Tank* current = CurrentTank();
  if (!current) return false;
  gameState = GameState::FollowingProjectile;
  // The shell leaves with the power the server fired it with, not one still catching up.
  if (const auto& received = current->serverTankData; received && received->updatePower && !Own(*current))
    current->SetStrength(received->power);
  if (!current->Launch(shot)) {
    engine::Log::Warning("The shot of " + current->gameObject().name + " could not be made from " + shot.res);
    return false;
  }
  if (!current->tutorial) current->EndTurn();
  // Launch reports only success, so the projectile is looked up in the scene. If none is found
  // yet, FollowShot looks again on the next update.
  activeProjectile = AnyProjectile();
  return true;
}

// The jet is made even without a current tank and then has no owner. The state changes only once
// the jet exists, so a failure leaves the camera's state alone.
void GameQueueClient::JetArrived(engine::Vector3 target, engine::Vector3 from) {
  Tank* current = CurrentTank();
  if (!battlefield::Jet::Spawn(target, from, current ? current->controllingPlayer : nullptr, GetWorld())) {
    engine::Log::Warning("The airstrike jet could not be made");
    return;
  }
  gameState = GameState::WatchingJet;
}

bool GameQueueClient::DigCrater(engine::Vector3 position, float radius) {
  battlefield::BattlefieldTerrain* terrain = GetWorld().terrain.Get();
  engine::HeightfieldCollider* ground = terrain ? terrain->Collider() : nullptr;
  // The finite check is needed beside the limits, because NaN would pass both comparisons.
  if (!ground || !std::isfinite(radius) || radius <= 0 || radius > MAX_CRATER_RADIUS ||
      !engine::IsFinite(position)) {
    engine::Log::Warning("Refused a crater of radius " + std::to_string(radius));
    return false;
  }
  foundation::MyEngine::TerrainDamage(*ground, position, radius);
  return true;
}

void GameQueueClient::TankDestroyed(int connectionId) {
  Tank* destroyed = GetTankByConnectionId(connectionId);
  if (!destroyed) engine::Log::Warning("No tank of connection " + std::to_string(connectionId) + " to destroy");
  // Makes a repeated message harmless; otherwise one tank would be subtracted from aliveTanks
  // twice.
  if (!destroyed || destroyed->startedDeathAnimation) return;
  destroyed->Death();
  aliveTanks = std::max(0, aliveTanks - 1);
  gameState = GameState::WatchTankExplode;
}

// Stays with one projectile until it is gone, then takes another if there is one. An airstrike
// projectile that no longer flies is the landed marker, from which FollowAirstrike takes over.
void GameQueueClient::FollowShot() {
  if (gameState == GameState::FollowingProjectile) {
    Projectile* followed = activeProjectile.Get();
    if (!followed || followed->IsDestroying()) activeProjectile = AnyProjectile();
    followed = activeProjectile.Get();
    if (followed && followed->weaponType == Projectile::WeaponType::Airstrike && !followed->Flying()) FollowAirstrike();
  } else if (gameState == GameState::WatchingJet) {
    FollowAirstrike();
  }
}

void GameQueueClient::Update(float) {
  // Counts from 0 to 99 and wraps: 98 becomes 99, 99 becomes 0.
  frame = frame + 1 >= FRAME_CYCLE ? 0 : frame + 1;
  FollowShot();
  // The turn's time is the server's; the tank stops when it runs out here too.
  Tank* current = CurrentTank();
  // Stops the tank only; the next one is named by the server's turn record. The turnOver check
  // keeps EndTurn from being called again every frame.
  if (current && !current->turnOver && engine::Time::time > beginTimer + MaxTime()) current->EndTurn();
}

// Takes the results once: the state set here makes a second copy be refused.
bool GameQueueClient::EndGame(const net::RoundData& round) {
  if (!receivedMapData || gameState == GameState::EndGame) {
    engine::Log::Warning("Ignored a round's results outside a running round");
    return false;
  }
  onGoingGame = false;
  gameState = GameState::EndGame;
  // A negative winner means that nobody won, which leaves no current tank and none alive.
  Tank* winner = round.winner >= 0 ? GetTankByConnectionId(round.winner) : nullptr;
  SetCurrentTank(winner);
  aliveTanks = winner ? 1 : 0;
  // Server and clients keep the match's players in the same order.
  if (round.playersData.size() != GameInfo::players.size()) {
    engine::Log::Warning("The round's results hold " + std::to_string(round.playersData.size()) + " players, the match " +
                         std::to_string(GameInfo::players.size()));
  }
  // Players are matched by position, and the shorter list sets the limit, so a difference in size
  // cannot read past either end.
  for (std::size_t i = 0; i < std::min(round.playersData.size(), GameInfo::players.size()); ++i)
    GameInfo::players[i]->UpdateWithPlayerData(round.playersData[i]);
  std::vector<foundation::Round> received = GameInfo::GetRoundListFromRoundData(round);
  // StartRound has already raised the count, so round 1 belongs to entry 0. Only the first
  // received round is used, and an entry that does not exist is not added.
  const int index = GameInfo::rounds - 1;
  if (!received.empty() && index >= 0 && index < static_cast<int>(GameInfo::roundList.size()))
    GameInfo::roundList[index] = std::move(received.front());
  engine::Log::Info("Ending round " + std::to_string(GameInfo::rounds) + "... Max Rounds " +
                    std::to_string(GameInfo::maxRounds));
  StartRoutine(ShowStatistics());
  return true;
}

}  // namespace match
