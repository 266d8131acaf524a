#include "net/session/autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "net/packet_builder.h"
#include "net/records/game_queue_data.h"
#include "net/records/round_data.h"

namespace net {
namespace {

using DataType = foundation::Enums::DataType;
using ClientState = foundation::Enums::ClientState;
using Kind = foundation::Enums::PacketType;

// How often an unanswered map request is repeated, in match seconds.
constexpr double MAP_REQUEST_SECONDS = 1.0;

}  // namespace

Autopilot::Autopilot(GameClient& client, const engine::Clock& clock, float timeScale, std::uint64_t seed)
    : client(client),
      clock(clock),
      thinkSeconds(THINK_SECONDS / std::max(timeScale, 0.01f)),
      random(seed),
      shopper(client, clock, timeScale) {
  client.SetMatch(this);
}

std::string StandingText(const std::vector<PlayerData>& players) {
  std::string text;
  for (const PlayerData& player : players) {
    if (!text.empty()) text += " | ";
    text += player.playerId + " " + std::to_string(static_cast<long>(std::lround(player.money))) + " " +
            std::to_string(player.roundsWon);
  }
  return text;
}

bool Autopilot::Due(double& at) const {
  if (at < 0 || clock.Now() < at) return false;
  at = -1;
  return true;
}

Autopilot::Outcome Autopilot::Result() const {
  if (over) return Outcome::MatchOver;
  if (!client.KickReason().empty()) return Outcome::Kicked;
  if (client.Gone()) return Outcome::CutOff;
  return Outcome::Playing;
}

void Autopilot::Step() {
  if (!client.Connected()) return;
  if (!readySent && client.ConnectionId() >= 0 && !client.Players().empty()) {
    readySent = true;
    client.SendToServer(PacketBuilder::PlayerReady(PrimitiveData(DataType::Bool, true)));
  }
  // The host among the bots starts once everyone is ready and nobody has come or gone for
  // a second, so that players joining together all get in.
  const auto& players = client.Players();
  if (players.size() != lobbySize) {
    lobbySize = players.size();
    lobbyChangedAt = clock.Now();
  }
  if (client.LobbyHost() && !startSent && players.size() >= 2 && clock.Now() - lobbyChangedAt >= SETTLE_SECONDS &&
      std::all_of(players.begin(), players.end(), [](const PlayerData& p) { return p.ready; })) {
    startSent = true;
    client.SendToServer(PacketBuilder::StartGame());
  }
  if (awaitingMap && clock.Now() >= mapRequestAt) {
    mapRequestAt = clock.Now() + MAP_REQUEST_SECONDS * thinkSeconds / THINK_SECONDS;
    client.SendToServer(PacketBuilder::RequestMapData());
  }
  shopper.Step();
  if (Due(fireAt)) {
    std::uniform_real_distribution<float> power(30.0f, 95.0f);
    pose.connectionId = static_cast<std::uint8_t>(client.ConnectionId());
    client.SendToServer(PacketBuilder::ClientInputData(pose));
    client.SendToServer(PacketBuilder::SendChangePower(PrimitiveData(DataType::Float, power(random))));
    client.SendToServer(PacketBuilder::ClientRequestFire());
  }
}

void Autopilot::MatchStarted() {
  awaitingMap = true;
  mapRequestAt = clock.Now() + thinkSeconds;
}

void Autopilot::PlayTurn(const Packet& packet) {
  const auto* turn = packet.MessageAs<GameQueueDataFull>();
  if (!turn || turn->connectionId != client.ConnectionId() ||
      turn->gameState != foundation::Enums::GameState::PlayerTurn) {
    return;
  }
  // The tank stays where the server has it: the pose sent is the one it reported.
  pose = ClientInputData();
  pose.pos = turn->tank.pos;
  pose.euler = turn->tank.euler;
  pose.gas = turn->tank.gas;
  // The aim as the tank holds it: its range depends on the model, which only the
  // battlefield knows; the shots differ by their power.
  pose.head = turn->tank.head;
  pose.cannon = turn->tank.cannon;
  fireAt = clock.Now() + thinkSeconds;
}

void Autopilot::Receive(const Packet& packet) {
  switch (packet.packetType) {
    case Kind::MapData:
      if (!awaitingMap) return;
      awaitingMap = false;
      client.SetState(ClientState::GameReady);
      return;
    case Kind::GameDataFull: return PlayTurn(packet);
    case Kind::TankFire: client.SendToServer(PacketBuilder::ProjectileDone()); return;
    case Kind::EndRound:
      if (const auto* round = packet.MessageAs<RoundData>()) standing = round->playersData;
      shopper.RoundEnded(standing);
      ++roundsSeen;
      fireAt = -1;
      if (roundsSeen >= client.Rules().MaxRounds()) {
        over = true;
        client.SetState(ClientState::End);
        engine::Log::Info("Final standing: " + StandingText(standing));
        return;
      }
      client.SetState(ClientState::WaitingAtStatistics);
      return;
    case Kind::StartMapAgain: MatchStarted(); return;
    default: return;
  }
}

}  // namespace net
