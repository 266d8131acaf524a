#include "net/session/match_mirror.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battlefield/tank/tank.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math.h"
#include "foundation/game_info.h"
#include "foundation/my_engine.h"
#include "foundation/player.h"
#include "match/game_queue_client.h"
#include "net/primitive_data.h"
#include "net/records/display_damage_data.h"
#include "net/records/game_queue_data.h"
#include "net/records/item_data.h"
#include "net/records/round_data.h"
#include "net/records/terrain_damage_data.h"
#include "net/records/utility_data.h"
#include "net/serializer.h"

namespace net {
namespace {

using Kind = foundation::Enums::PacketType;
using ClientState = foundation::Enums::ClientState;
using foundation::GameInfo;

// The packet's record as the kind needs it; null, logged, when it holds something else.
template <class T>
const T* Need(const Packet& packet) {
  const T* record = packet.MessageAs<T>();
  if (!record) {
    engine::Log::Error("Dropped packet of kind " + std::to_string(static_cast<int>(packet.packetType)) +
                       ": invalid cast of its record");
  }
  return record;
}

// The packet's value as `count` finite floats; none, logged, otherwise.
std::optional<std::vector<float>> Floats(const Packet& packet, const PrimitiveData& value, std::size_t count) {
  const auto* floats = value.Get<std::vector<float>>();
  if (!floats || floats->size() != count || !engine::AllFinite(*floats)) {
    engine::Log::Error("Dropped packet of kind " + std::to_string(static_cast<int>(packet.packetType)) + ": not " +
                       std::to_string(count) + " numbers");
    return std::nullopt;
  }
  return *floats;
}

std::optional<float> Number(const Packet& packet) {
  const auto* value = Need<PrimitiveData>(packet);
  std::optional<float> number = value ? value->ToFloat() : std::nullopt;
  if (value && (!number || !std::isfinite(*number))) {
    engine::Log::Error("Dropped packet of kind " + std::to_string(static_cast<int>(packet.packetType)) +
                       ": not a number");
    return std::nullopt;
  }
  return number;
}

engine::Vector3 At(const std::vector<float>& values, std::size_t first) {
  return {values[first], values[first + 1], values[first + 2]};
}

}  // namespace

void MatchMirror::MatchStarted() {
  over = false;
  GameInfo::Reset();
  GameInfo::gameRules = client.Rules();
  GameInfo::maxRounds = client.Rules().MaxRounds();
  // In the server's order, which the round's results keep.
  for (const PlayerData& player : client.Players()) GameInfo::players.push_back(std::make_shared<foundation::Player>(player));
}

void MatchMirror::Receive(const Packet& packet) {
  // The round's packets mean nothing until its battlefield is up.
  if (auto* mirror = engine::GameObject::FindObjectOfType<match::GameQueueClient>()) Decode(*mirror, packet);
}

void MatchMirror::Decode(match::GameQueueClient& mirror, const Packet& packet) {
  switch (packet.packetType) {
    case Kind::MapData:
      if (const auto* map = Need<MapPreData>(packet); map && mirror.LoadMap(*map)) client.SetState(ClientState::GameReady);
      return;
    case Kind::StartMap: mirror.StartRoundClient(); return;
    case Kind::TanksOnGround: mirror.TanksOnTheGround(); return;
    case Kind::GameData:
      if (const auto* data = Need<GameQueueData>(packet)) mirror.UpdateGameData(*data);
      return;
    case Kind::GameDataFull:
      if (const auto* data = Need<GameQueueDataFull>(packet)) mirror.UpdateGameDataFull(*data);
      return;
    case Kind::TankPositionAndRotation:
      if (const auto* pose = Need<PrimitiveDataWithConnectionId>(packet)) {
        if (auto values = Floats(packet, pose->data, 6))
          mirror.UpdateTankPositionAndRotation(At(*values, 0), At(*values, 3), pose->connectionId);
      }
      return;
    case Kind::TankHeadAndCannon:
      if (const auto* aim = Need<PrimitiveDataWithConnectionId>(packet)) {
        if (auto values = Floats(packet, aim->data, 2))
          mirror.UpdateTankHeadAndCannon((*values)[0], (*values)[1], aim->connectionId);
      }
      return;
    case Kind::ChangePower:
      if (std::optional<float> power = Number(packet)) mirror.UpdateTankPower(*power);
      return;
    case Kind::UpdateGasoline:
      if (std::optional<float> gas = Number(packet)) mirror.UpdateGasoline(*gas);
      return;
    case Kind::ItemData:
      if (const auto* weapon = Need<ItemData>(packet); weapon && mirror.CurrentTank()) {
        battlefield::Tank& current = *mirror.CurrentTank();
        current.selectedWeaponName = weapon->itemName;
        current.ammoAmount = weapon->amount;
        current.ammoUnlimited = weapon->unlimited;
      }
      return;
    case Kind::TankFire:
      if (const auto* shot = Need<FireProjectileData>(packet)) mirror.Fire(*shot);
      return;
    case Kind::JetPosition:
      if (const auto* value = Need<PrimitiveData>(packet)) {
        if (auto values = Floats(packet, *value, 6)) mirror.JetArrived(At(*values, 0), At(*values, 3));
      }
      return;
    case Kind::TerrainDamage:
      if (const auto* crater = Need<TerrainDamageData>(packet))
        mirror.DigCrater(Serializer::DeserializedVector3(crater->position), crater->radius);
      return;
    case Kind::TankDead:
      if (const auto* value = Need<PrimitiveData>(packet)) {
        if (std::optional<std::int32_t> number = value->ToInt()) {
          engine::Log::Info("Destroying tank from connectionId " + std::to_string(*number));
          mirror.TankDestroyed(*number);
        }
      }
      return;
    case Kind::DisplayDamage:
      if (const auto* damage = Need<DisplayDamageData>(packet)) {
        foundation::MyEngine::PopupDamage(std::to_string(damage->damage), Serializer::DeserializedVector3(damage->position),
                                          Serializer::DeserializedColor(damage->color));
      }
      return;
    case Kind::UseUtility:
      if (const auto* utility = Need<UtilityData>(packet)) {
        foundation::MyEngine::PopupDamage(utility->text, Serializer::DeserializedVector3(utility->position),
                                          Serializer::DeserializedColor(utility->color));
      }
      return;
    case Kind::EndRound: EndRound(mirror, packet); return;
    default: return;
  }
}

void MatchMirror::EndRound(match::GameQueueClient& mirror, const Packet& packet) {
  const auto* round = Need<RoundData>(packet);
  if (!round || !mirror.EndGame(*round)) return;
  if (GameInfo::rounds < GameInfo::maxRounds) return;
  over = true;
  client.SetState(ClientState::End);
}

}  // namespace net
