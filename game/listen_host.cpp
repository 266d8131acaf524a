/*
 * Drives the hosting side of a match as a small state machine, advanced by one Step per frame.
 * While the server runs, it sends the rules, then the lobby's ready and start moves, as packets
 * through the room; once the match has started it loads the battlefield. The flags make the
 * one-time steps happen once.
 */
#include "game/listen_host.h"

#include "engine/log.h"
#include "engine/scene_manager.h"
#include "foundation/scenes.h"
#include "net/packet_builder.h"

namespace game {

ListenHost::ListenHost(net::NetworkMatch& network, const engine::Clock& clock, int rounds)
    : network(network), clock(clock), rounds(rounds), lobby(clock, 1 + OTHER_PLAYERS) {}

void ListenHost::Step() {
  net::GameServer* server = network.Server();
  if (!server) {
    // The game ended (the results left for the menu, or the server could not stay up).
    done = true;
    return;
  }
  if (server->State() == net::GameServer::ServerState::End) {
    // Only the first frame in End sets the time: ended at 100.0, it is done from 103.0 on.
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
    // Starts from the server's current rules so that only the rounds change.
    foundation::GameRules rules = server->Rules();
    rules.SetMaxRounds(static_cast<std::uint8_t>(rounds));
    room->SendToServer(net::PacketBuilder::GameRules(rules));
  }
  switch (lobby.Step(room->Players(), server->State() == net::GameServer::ServerState::Open)) {
    case net::LobbyPilot::Move::None: break;
    case net::LobbyPilot::Move::Ready:
      room->SendToServer(net::PacketBuilder::PlayerReady(net::PrimitiveData(DataType::Bool, true)));
      break;
    case net::LobbyPilot::Move::Start:
      engine::Log::Info("Every player is ready: the host starts the match");
      room->SendToServer(net::PacketBuilder::StartGame());
      break;
  }
  if (!battlefieldLoaded && room->MatchStarted()) {
    battlefieldLoaded = true;
    engine::SceneManager::LoadScene(foundation::Scenes::BATTLEFIELD);
  }
}

}  // namespace game
