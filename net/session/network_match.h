#pragma once
// The networked game the menus host and join: hosting runs the game server on this device
// with this player's own client linked to it in process; joining connects this device's
// client to a server by address. Update runs whichever ends exist once per frame.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/time.h"
#include "foundation/network_constants.h"
#include "foundation/network_game.h"
#include "net/session/enet_transport.h"
#include "net/session/game_client.h"
#include "net/session/game_server.h"
#include "net/session/in_process_transport.h"
#include "net/session/sequencer_match.h"

namespace net {

class NetworkMatch final : public foundation::NetworkGame {
 public:
  explicit NetworkMatch(std::string playerName, std::uint16_t hostPort = foundation::NetworkConstants::GAME_PORT);
  ~NetworkMatch() override;

  std::string Host() override;
  std::string Join(const std::string& host, std::uint16_t port) override;
  bool Connected() const override { return client && client->Connected(); }
  void Disconnect() override;

  void Update();
  // The ends that run; null when none.
  GameServer* Server() { return server.get(); }
  GameClient* Client() { return client.get(); }

 private:
  std::string playerName;
  std::uint16_t hostPort;
  engine::SystemClock clock;
  SequencerMatch sequencer{false};
  std::shared_ptr<InProcessNetwork> ownLink = std::make_shared<InProcessNetwork>();
  std::unique_ptr<Transport> serverTransport, ownServerEnd, clientTransport;
  std::unique_ptr<GameServer> server;
  std::unique_ptr<GameClient> client;
};

}  // namespace net
