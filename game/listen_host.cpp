#include "game/listen_host.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/scene_manager.h"
#include "foundation/scenes.h"
#include "net/packet_builder.h"

namespace game {

ListenHost::ListenHost(net::NetworkMatch& network, const engine::Clock& clock, int rounds)
    : network(network), clock(clock), rounds(rounds) {}

void ListenHost::Step() {
  net::GameServer* server = network.Server();
  if (!server) {
    // The game ended (the results left for the menu, or the server could not stay up).
    done = true;
    return;
  }
  if (server->State() == net::GameServer::ServerState::End) {
    if (!matchOver) {
      matchOver = true;
      endedAt = clock.Now();
    }
    done = clock.Now() - endedAt >= END_SECONDS;
    return;
  }
  foundation::GameRoom* room = network.Room();
  if (!room) return;
  using DataType = foundation::Enums::DataType;
  if (!rulesSent && rounds > 0) {
    rulesSent = true;
    foundation::GameRules rules = server->Rules();
    rules.SetMaxRounds(static_cast<std::uint8_t>(rounds));
    room->SendToServer(net::PacketBuilder::GameRules(rules));
  }
  const auto& players = room->Players();
  if (!readySent && !players.empty()) {
    readySent = true;
    room->SendToServer(net::PacketBuilder::PlayerReady(net::PrimitiveData(DataType::Bool, true)));
  }
  if (players.size() != lobbySize) {
    lobbySize = players.size();
    lobbyChangedAt = clock.Now();
    // A start the server refused (someone was not ready yet) is tried again.
    startSent = false;
  }
  if (!startSent && server->State() == net::GameServer::ServerState::Open && players.size() >= 1 + OTHER_PLAYERS && clock.Now() - lobbyChangedAt >= SETTLE_SECONDS &&
      std::all_of(players.begin(), players.end(), [](const net::PlayerData& player) { return player.ready; })) {
    startSent = true;
    engine::Log::Info("Every player is ready: the host starts the match");
    room->SendToServer(net::PacketBuilder::StartGame());
  }
  if (!battlefieldLoaded && room->MatchStarted()) {
    battlefieldLoaded = true;
    engine::SceneManager::LoadScene(foundation::Scenes::BATTLEFIELD);
  }
}

}  // namespace game
