// What the host tells its clients about the round, and the current player's input it
// receives from them.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "battlefield/tank/tank.h"
#include "engine/collider.h"
#include "engine/log.h"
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
// How far a report of a tank's own pose may be from the last one taken: the model's speed
// times the allowance for the time between (on full throttle a tank makes three and a half
// times its speed, more down a slope), and the slack on top (a tipped tank is set upright
// one higher in a single frame). Falling is not limited.
constexpr float REPORT_SLACK = 2;
constexpr float SPEED_ALLOWANCE = 8;

std::uint8_t ConnectionOf(const battlefield::Tank& tank) {
  return static_cast<std::uint8_t>(tank.controllingPlayer ? tank.controllingPlayer->ConnectionId() : 0);
}

net::PrimitiveDataWithConnectionId WithConnection(DataType type, std::vector<float> values, const battlefield::Tank& tank) {
  return net::PrimitiveDataWithConnectionId(net::PrimitiveData(type, std::move(values)), ConnectionOf(tank));
}

// Why a client's report of its own tank cannot be where the tank is after `seconds` of
// driving from where the server has it; empty when it can.
std::string PoseRefusal(const battlefield::Tank& tank, const engine::Vector3& position, const engine::Vector3& angles,
                        double seconds, const engine::BoxCollider* field) {
  if (!engine::IsFinite(position) || !engine::IsFinite(angles)) return "a pose that is no number";
  if (field && !field->GetBounds().Contains(position)) return "a pose off the field";
  const engine::Vector3 from = tank.transform().Position();
  const engine::Vector3 moved = position - from;
  const float along = std::hypot(moved.x, moved.z) + std::max(moved.y, 0.0f);
  const double reach = REPORT_SLACK + SPEED_ALLOWANCE * tank.velocity * std::max(seconds, 0.0);
  if (along > reach) return "a pose " + std::to_string(along) + " away, farther than the tank drives";
  return {};
}

// A reported angle within the range, or the tank's own when the report is no number.
float Within(float reported, float current, float lowest, float highest) {
  return std::isfinite(reported) ? std::clamp(reported, lowest, highest) : current;
}

// The turret's reported angle; a turret the tank's own transform carries turns freely.
float Turret(const battlefield::Tank& tank, float reported) {
  if (tank.headControlledByAnimator) return Within(reported, tank.headAngle, -1, 1);
  return std::isfinite(reported) ? reported : tank.HeadAngle();
}

// The cannon's reported elevation within the model's range (angles above 180 count from
// below, as the tank keeps them).
float Cannon(const battlefield::Tank& tank, float reported) {
  if (tank.cannonControlledByAnimator) return Within(reported, tank.yCannon, 0, 1);
  return Within(reported > 180 ? reported - 360 : reported, tank.yCannon, tank.minAngle, tank.maxAngle);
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
  const double now = engine::Time::time;
  if (const std::string refusal = PoseRefusal(*current, position, angles, now - std::max(beginTimer, movementReportedAt),
                                              world_.bounds.Get());
      !refusal.empty()) {
    engine::Log::Warning("Refused from connection " + std::to_string(input.connectionId) + ": " + refusal);
    return;
  }
  movementReportedAt = now;
  const float head = Turret(*current, input.head);
  const float cannon = Cannon(*current, input.cannon);
  engine::Transform& body = current->transform();
  if (engine::Vector3::Distance(position, body.Position()) > POSITION_CHANGE ||
      engine::AngleBetween(body.EulerAngles(), angles) > ROTATION_CHANGE_DEGREES)
    current->serverUpdatePosition = true;
  const bool turretChanged = current->headControlledByAnimator ? head != current->headAngle
                                                               : std::abs(current->HeadAngle() - head) > AIM_CHANGE;
  const bool cannonChanged = current->cannonControlledByAnimator ? cannon != current->yCannon
                                                                 : std::abs(current->yCannon - cannon) > AIM_CHANGE;
  if (turretChanged || cannonChanged) current->serverUpdateHeadCannon = true;
  body.SetPosition(position);
  body.SetEulerAngles(angles);
  if (current->headControlledByAnimator || !current->head) {
    current->headAngle = head;
  } else {
    engine::Vector3 turret = current->head->LocalEulerAngles();
    current->head->SetLocalEulerAngles({turret.x, head, turret.z});
  }
  current->yCannon = cannon;
  // Gasoline only burns, and no tank drives faster than its model lets it.
  current->SetVelocity(Within(std::abs(input.velocity), current->vel, 0, SPEED_ALLOWANCE * current->velocity));
  current->gas = Within(input.gas, current->gas, 0, current->gas);
}

}  // namespace match
