// What the host tells its clients about the round, and the current player's input it
// receives from them.
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "battlefield/tank/tank.h"
#include "engine/time.h"
#include "foundation/game_info.h"
#include "foundation/player.h"
#include "match/game_queue.h"
#include "match/match_records.h"
#include "net/packet_builder.h"
#include "net/serializer.h"

namespace match {
namespace {

using DataType = foundation::Enums::DataType;

constexpr float POSITION_CHANGE = 0.001f;
constexpr float ROTATION_CHANGE_DEGREES = 0.5f;
constexpr float AIM_CHANGE = 0.1f;

std::uint8_t ConnectionOf(const battlefield::Tank& tank) {
  return static_cast<std::uint8_t>(tank.controllingPlayer ? tank.controllingPlayer->ConnectionId() : 0);
}

net::PrimitiveDataWithConnectionId WithConnection(DataType type, std::vector<float> values, const battlefield::Tank& tank) {
  return net::PrimitiveDataWithConnectionId(net::PrimitiveData(type, std::move(values)), ConnectionOf(tank));
}

}  // namespace

void GameQueue::StoreMapData(const Spawns& spawns) {
  std::vector<net::PlayerData> order;
  for (const auto& player : spawns.playerOrder) order.push_back(MatchRecords::ToPlayerData(*player));
  serializedMapData = net::MapPreData(net::Serializer::SerializedVector3(world_.wind), static_cast<std::uint8_t>(loadedMap),
                                      std::move(order), net::Serializer::SerializedVector3Array(spawns.positions),
                                      net::Serializer::SerializedVector3Array(spawns.directions));
}

void GameQueue::SendTurnState() {
  const battlefield::Tank* current = tank.Get();
  if (!current) return;
  Session().SendToClients(net::PacketBuilder::GameDataFull(net::GameQueueDataFull(
      gameState, ConnectionOf(*current), static_cast<std::int16_t>(aliveTanks), TimeLeft(), current->ToTankFullData())));
}

void GameQueue::SendRoundResult() {
  Session().SendToClients(net::PacketBuilder::EndRound(MatchRecords::ToRoundData(foundation::GameInfo::rounds - 1)));
}

void GameQueue::UpdateClients() {
  battlefield::Tank* current = tank.Get();
  if (!current) return;
  if (current->serverUpdatePosition) {
    const std::array pose{current->transform().Position(), current->transform().EulerAngles()};
    Session().SendToClients(net::PacketBuilder::TankPositionAndRotation(
        WithConnection(DataType::Vector3x2, net::Serializer::SerializedVector3Array(pose), *current)));
    Session().SendToClients(net::PacketBuilder::UpdateGasoline(net::PrimitiveData(DataType::Float, current->gas)));
    current->serverUpdatePosition = false;
  }
  if (current->serverUpdateHeadCannon) {
    Session().SendToClients(net::PacketBuilder::TankHeadAndCannon(
        WithConnection(DataType::Vector2, {current->HeadAngle(), current->yCannon}, *current)));
    current->serverUpdateHeadCannon = false;
  }
  if (current->serverUpdatePower) {
    Session().SendToClients(net::PacketBuilder::SendChangePower(net::PrimitiveData(DataType::Float, current->Strength())));
    current->serverUpdatePower = false;
  }
  if (engine::Time::time > gameDataUpdate) {
    Session().SendToClients(
        net::PacketBuilder::GameData(net::GameQueueData(gameState, ConnectionOf(*current), TimeLeft())));
    gameDataUpdate = engine::Time::time + STATE_MESSAGE_SECONDS;
  }
}

void GameQueue::UpdateTankMovement(const net::ClientInputData& input) {
  battlefield::Tank* current = tank.Get();
  if (!current || !current->controllingPlayer || input.connectionId != current->controllingPlayer->ConnectionId())
    return;
  const engine::Vector3 position = net::Serializer::DeserializedVector3(input.pos);
  const engine::Vector3 angles = net::Serializer::DeserializedVector3(input.euler);
  engine::Transform& body = current->transform();
  if (engine::Vector3::Distance(position, body.Position()) > POSITION_CHANGE ||
      engine::AngleBetween(body.EulerAngles(), angles) > ROTATION_CHANGE_DEGREES)
    current->serverUpdatePosition = true;
  const bool turretChanged = current->headControlledByAnimator
                                 ? input.head != current->headAngle
                                 : std::abs(current->HeadAngle() - input.head) > AIM_CHANGE;
  const bool cannonChanged = current->cannonControlledByAnimator ? input.cannon != current->yCannon
                                                                 : std::abs(current->yCannon - input.cannon) > AIM_CHANGE;
  if (turretChanged || cannonChanged) current->serverUpdateHeadCannon = true;
  body.SetPosition(position);
  body.SetEulerAngles(angles);
  if (current->headControlledByAnimator || !current->head) {
    current->headAngle = input.head;
  } else {
    engine::Vector3 turret = current->head->LocalEulerAngles();
    current->head->SetLocalEulerAngles({turret.x, input.head, turret.z});
  }
  current->yCannon = input.cannon;
  current->SetVelocity(std::abs(input.velocity));
  current->gas = input.gas;
}

}  // namespace match
