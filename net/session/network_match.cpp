#include "net/session/network_match.h"

namespace net {

NetworkMatch::NetworkMatch(std::string playerName, std::uint16_t hostPort)
    : playerName(std::move(playerName)), hostPort(hostPort) {}

NetworkMatch::~NetworkMatch() { Disconnect(); }

std::string NetworkMatch::Host() {
  Disconnect();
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
  client = std::make_unique<GameClient>(*clientTransport, playerName, foundation::MatchSession::Role::Host);
  return client->Join("this device", hostPort);
}

std::string NetworkMatch::Join(const std::string& host, std::uint16_t port) {
  Disconnect();
  clientTransport = std::make_unique<EnetTransport>();
  client = std::make_unique<GameClient>(*clientTransport, playerName);
  return client->Join(host, port);
}

void NetworkMatch::Disconnect() {
  client.reset();
  clientTransport.reset();
  server.reset();
  ownServerEnd.reset();
  serverTransport.reset();
}

void NetworkMatch::Update() {
  if (server) server->Update();
  if (client) client->Update();
  if (server) server->Update();
}

}  // namespace net
