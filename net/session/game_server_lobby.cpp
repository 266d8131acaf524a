// The lobby's requests: names, tank models, colours, readiness, rules, removal and start.
#include <algorithm>

#include "engine/log.h"
#include "foundation/constants.h"
#include "foundation/game_info.h"
#include "foundation/utility.h"
#include "net/packet_builder.h"
#include "net/records/game_rules_data.h"
#include "net/session/client_version.h"
#include "net/session/game_server.h"

namespace net {
namespace {

using DataType = foundation::Enums::DataType;

void Refuse(const Connection& sender, const std::string& what) {
  engine::Log::Warning("Refused from connection " + std::to_string(sender.number) + ": " + what);
}

bool SaneRules(const foundation::GameRules& rules) {
  const auto order = static_cast<int>(rules.PlayerOrder());
  return order >= 0 && order <= static_cast<int>(foundation::GameRules::OrderType::random) &&
         rules.MaxPlayers() >= 2 && rules.MaxPlayers() <= foundation::NetworkConstants::MAX_CONNECTIONS &&
         rules.MaxRounds() >= 1 && rules.TurnTime() > 0 && rules.TurnTime() <= 600 &&
         rules.WindIntensity() >= 0 && rules.WindIntensity() <= 10;
}

}  // namespace

void GameServer::SendPlayersList(bool toAll) {
  const Packet list = PacketBuilder::PlayersList(PlayerListData(GetPlayers()));
  if (toAll) {
    SendToAll(list);
  } else {
    SendToRemote(list);
  }
}

void GameServer::HandleKick(Connection& sender, const Packet& packet) {
  const auto* value = packet.MessageAs<PrimitiveData>();
  const std::optional<std::uint8_t> target = value ? value->ToByte() : std::nullopt;
  if (!sender.host) return Refuse(sender, "a kick from a player who is not the host");
  Connection* kicked = target ? Find(*target) : nullptr;
  if (!kicked || kicked == &sender) return Refuse(sender, "a kick of no other player");
  if (kicked->validPlayer) bannedNames.push_back(kicked->player->PlayerId());
  Kick("Messages.KickedByHost", kicked->number);
}

void GameServer::HandleVersion(Connection& sender, const Packet& packet) {
  const auto* value = packet.MessageAs<PrimitiveData>();
  const std::string clientVersion = value ? value->ToText() : std::string();
  if (ClientVersion::Accepted(clientVersion, version)) return;
  Kick("Messages.DifferentVersion{" + clientVersion + "}{" + version + "}", sender.number);
}

void GameServer::HandleName(Connection& sender, const std::string& name) {
  if (state != ServerState::Open) return Refuse(sender, "a new name after the start");
  if (name.empty() || name.size() > 64) return Refuse(sender, "an empty or overlong name");
  sender.player->SetPlayerId(name);
  if (std::find(bannedNames.begin(), bannedNames.end(), name) != bannedNames.end()) {
    Kick("Messages.KickedByHost", sender.number);
    return;
  }
  sender.validPlayer = true;
  SendPlayersList(true);
  AskAccountToken(sender);
}

void GameServer::HandleModel(Connection& sender, int model) {
  if (state != ServerState::Open) return Refuse(sender, "a tank model after the start");
  if (model < 0 || model >= static_cast<int>(foundation::Constants::tankModels.size())) {
    return Refuse(sender, "tank model " + std::to_string(model));
  }
  sender.player->SetTankModel(model);
}

void GameServer::HandleColor(Connection& sender) {
  if (state != ServerState::Open) return Refuse(sender, "a colour after the start");
  std::vector<engine::Color> used;
  for (const Connection& connection : connections) used.push_back(connection.player->PlayerColor());
  sender.player->SetPlayerColor(foundation::Utility::NextAvailableColor(used, sender.player->PlayerColor()));
  SendPlayersList(true);
}

void GameServer::HandlePlayerData(Connection& sender, const Packet& packet) {
  const auto* data = packet.MessageAs<PlayerData>();
  if (!data) return Refuse(sender, "a player record of the wrong kind");
  if (state != ServerState::Open) return Refuse(sender, "a player record after the start");
  if (data->connectionId != sender.number) return Refuse(sender, "a player record naming another connection");
  engine::Log::Info("PlayerID=" + data->playerId + "|TankModel=" + std::to_string(data->tankModel));
  if (data->tankModel >= foundation::Constants::tankModels.size()) {
    return Refuse(sender, "tank model " + std::to_string(data->tankModel));
  }
  sender.player->SetTankModel(data->tankModel);
  HandleName(sender, data->playerId);
}

void GameServer::HandleReady(Connection& sender, const Packet& packet) {
  const auto* value = packet.MessageAs<PrimitiveData>();
  const std::optional<bool> ready = value ? value->ToBool() : std::nullopt;
  if (!ready) return Refuse(sender, "a readiness that is no truth value");
  if (state != ServerState::Open) return Refuse(sender, "readiness after the start");
  engine::Log::Info("Connection " + std::to_string(sender.number) + " is ready");
  sender.player->SetReady(*ready);
  SendPlayersList(true);
}

void GameServer::HandleRules(Connection& sender, const Packet& packet) {
  const auto* data = packet.MessageAs<GameRulesData>();
  if (!sender.host) return Refuse(sender, "rules from a player who is not the host");
  if (state != ServerState::Open) return Refuse(sender, "rules after the start");
  if (!data || !SaneRules(data->rules)) return Refuse(sender, "rules out of range");
  rules = data->rules;
  // The sender too: every client's copy is the server's, which the match starts with.
  SendToAll(PacketBuilder::GameRules(rules));
  Publish();
}

void GameServer::HandleStart(Connection& sender) {
  if (!sender.host) return Refuse(sender, "a start from a player who is not the host");
  if (state != ServerState::Open) return Refuse(sender, "a start of a running match");
  std::vector<Connection*> players;
  for (Connection& connection : connections) {
    if (!connection.leaving) players.push_back(&connection);
  }
  const bool everyoneReady = std::all_of(players.begin(), players.end(), [](const Connection* c) {
    return c->validPlayer && c->player->Ready();
  });
  if (players.size() < 2 || !everyoneReady) return Refuse(sender, "a start before two named players are ready");

  engine::Log::Info("Server Started Game");
  state = ServerState::Closed;
  foundation::GameInfo::Reset();
  foundation::GameInfo::SetGameRules(rules);
  foundation::GameInfo::SetMaxRounds(rules.MaxRounds());
  for (Connection* connection : players) {
    connection->playing = true;
    foundation::GameInfo::players.push_back(connection->player);
  }
  SendPlayersList(true);
  SendToAll(PacketBuilder::StartGame());
  if (reports) reports->MatchStarted(foundation::GameInfo::players);
  Publish();
  match->MatchStarted();
}

}  // namespace net
