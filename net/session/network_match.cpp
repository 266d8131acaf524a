#include "net/session/network_match.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "foundation/chat.h"
#include "foundation/game_info.h"
#include "foundation/match_exit.h"
#include "foundation/network_utils.h"
#include "foundation/scene_changer.h"
#include "foundation/scenes.h"

namespace net {
namespace {

constexpr const char* EXIT_HANDLER = "Networked game";

const std::vector<PlayerData>& NoPlayers() {
  static const std::vector<PlayerData> none;
  return none;
}

bool RemotePlayers(const GameServer& server) {
  const auto& connections = server.Connections();
  return std::any_of(connections.begin(), connections.end(), [](const Connection& c) { return c.number != 0; });
}

void ReturnToMainMenu() {
  if (auto* changer = engine::GameObject::FindObjectOfType<foundation::SceneChanger>()) {
    changer->Go(foundation::Scenes::MAIN_MENU);
  } else {
    foundation::SceneChanger::ResetAssets();
    engine::SceneManager::LoadScene(foundation::Scenes::MAIN_MENU);
  }
}

}  // namespace

NetworkMatch::NetworkMatch(std::string playerName, std::uint16_t hostPort, foundation::SessionSwitch* sessions)
    : playerName(std::move(playerName)), hostPort(hostPort), sessions(sessions) {
  // Leaving a match (the options' leave, the end of the results) ends the networked game.
  if (sessions) foundation::MatchExit::AddHandler(EXIT_HANDLER, [this] { Disconnect(); });
}

NetworkMatch::~NetworkMatch() {
  if (sessions) foundation::MatchExit::RemoveHandler(EXIT_HANDLER);
  Disconnect();
  FinishClosing();
}

std::string NetworkMatch::Host() {
  Disconnect();
  // The port is taken again.
  FinishClosing();
  leaveReason.clear();
  TransportSettings settings;
  // One link more than a lobby holds, so that a newcomer too many is told why it is refused.
  settings.maxConnections = foundation::NetworkConstants::MAX_CONNECTIONS + 1;
  serverTransport = std::make_unique<EnetTransport>(settings);
  ownServerEnd = std::make_unique<InProcessTransport>(ownLink);
  server = std::make_unique<GameServer>(foundation::MatchSession::Role::Host, *serverTransport, clock, ownServerEnd.get());
  server->SetMatch(&sequencer);
  if (!server->Start(hostPort)) {
    Disconnect();
    return "Could not open port " + std::to_string(hostPort) + " for the game";
  }
  clientTransport = std::make_unique<InProcessTransport>(ownLink);
  client = std::make_unique<GameClient>(*clientTransport, PlayerName(), foundation::MatchSession::Role::Host);
  hostSession = std::make_unique<HostSession>(*server, *client);
  const std::string ownAddress = foundation::NetworkUtils::GetIP();
  address = (ownAddress.empty() ? std::string("127.0.0.1") : ownAddress) + ":" + std::to_string(hostPort);
  foundation::ChatHistory::Clear();
  std::string refused = client->Join("this device", hostPort);
  if (!refused.empty()) {
    Disconnect();
    return refused;
  }
  // The host's own player enters first, before anyone from outside: it is the lobby's host.
  // Its room is there at once for the menu that opens it on return.
  server->Update();
  client->Update();
  server->Update();
  if (sessions) sessions->Use(*hostSession);
  return {};
}

std::string NetworkMatch::Join(const std::string& host, std::uint16_t port) {
  Disconnect();
  leaveReason.clear();
  clientTransport = std::make_unique<EnetTransport>();
  client = std::make_unique<GameClient>(*clientTransport, PlayerName());
  // The server decides the match; this device mirrors it on its own battlefield.
  mirror = std::make_unique<MatchMirror>(*client);
  client->SetMatch(mirror.get());
  address = host + ":" + std::to_string(port);
  foundation::ChatHistory::Clear();
  std::string refused = client->Join(host, port);
  if (!refused.empty()) {
    Disconnect();
    return refused;
  }
  if (sessions) sessions->Use(*client);
  return {};
}

void NetworkMatch::Disconnect() {
  // Nothing may go on using the ends about to go.
  if (sessions) sessions->UseLocal();
  hostSession.reset();
  client.reset();
  mirror.reset();
  clientTransport.reset();
  if (server && server->On() && server->State() != GameServer::ServerState::End && RemotePlayers(*server)) {
    // The players still here are told why their game ends; the server stays until they
    // have gone, or a moment longer than a removed player may linger.
    FinishClosing();
    for (const Connection& connection : server->Connections()) {
      if (connection.number != 0) server->Kick(HOST_LEFT, connection.number);
    }
    closing = {std::move(serverTransport), std::move(ownServerEnd), std::move(server), clock.Now()};
  }
  server.reset();
  ownServerEnd.reset();
  serverTransport.reset();
  address.clear();
  entered = false;
}

void NetworkMatch::FinishClosing() {
  // The server first: it closes its transports on going.
  closing.server.reset();
  closing.ownServerEnd.reset();
  closing.serverTransport.reset();
}

void NetworkMatch::UpdateClosing() {
  if (!closing.server) return;
  closing.server->Update();
  if (!RemotePlayers(*closing.server) || clock.Now() - closing.since > GameServer::LEAVE_SECONDS + 1) FinishClosing();
}

std::string NetworkMatch::PlayerName() const {
  std::string now = playerNameNow ? playerNameNow() : std::string();
  return now.empty() ? playerName : now;
}

std::string NetworkMatch::TakeLeaveReason() { return std::exchange(leaveReason, std::string()); }

const std::vector<PlayerData>& NetworkMatch::Players() const { return client ? client->Players() : NoPlayers(); }

const foundation::GameRules& NetworkMatch::Rules() const {
  static const foundation::GameRules standard = GameServer::StandardRules();
  return client ? client->Rules() : standard;
}

void NetworkMatch::SendToServer(const Packet& packet) {
  if (client) client->SendToServer(packet);
}

void NetworkMatch::Update() {
  UpdateClosing();
  if (server) server->Update();
  if (client) client->Update();
  if (server) server->Update();
  if (Connected()) entered = true;
  if (client && client->Gone()) {
    LeftByServer();
  } else if (server && server->State() == GameServer::ServerState::End && client && client->Started() &&
             client->State() != GameClient::ClientState::End) {
    // The server gave the match up before its end: nobody is left to play against.
    engine::Log::Info("Left the game: " + std::string(OTHERS_LEFT));
    LeaveMatch(OTHERS_LEFT);
  }
}

void NetworkMatch::LeftByServer() {
  const bool inMatch = client->Started() && client->State() != GameClient::ClientState::End;
  // Being removed or refused means the server took the link first, if only for a moment;
  // an attempt that never got in at all is the Join panel's to report.
  const bool wasIn = entered || !client->KickReason().empty();
  leaveReason = client->KickReason().empty() ? LINK_LOST : client->KickReason();
  engine::Log::Info("Left the game: " + leaveReason);
  Disconnect();
  if (!wasIn) leaveReason.clear();
  if (!inMatch || !wasIn) return;
  LeaveMatch(std::exchange(leaveReason, std::string()));
}

void NetworkMatch::LeaveMatch(const std::string& reason) {
  Disconnect();
  foundation::GameInfo::SetError(foundation::GameInfo::ErrorInfo(reason));
  ReturnToMainMenu();
}

}  // namespace net
