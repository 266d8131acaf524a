#pragma once
// A game server and its clients in one process, linked in process, on a clock the test
// moves: the lobby and the match's requests without sockets or waiting.
#include <memory>
#include <string>
#include <vector>

#include "engine/time.h"
#include "net/packet_builder.h"
#include "net/session/game_client.h"
#include "net/session/game_server.h"
#include "net/session/in_process_transport.h"

namespace net::testing {

class Lobby {
 public:
  static constexpr std::uint16_t PORT = 8888;

  explicit Lobby(foundation::MatchSession::Role role = foundation::MatchSession::Role::Dedicated,
                 std::string version = "1.2.4")
      // One link more than the lobby holds, so that a newcomer too many hears why.
      : serverTransport(network, TransportSettings{foundation::NetworkConstants::MAX_CONNECTIONS + 1}),
        server(role, serverTransport, clock, nullptr, std::move(version)) {
    server.Start(PORT);
  }

  struct Client {
    std::unique_ptr<InProcessTransport> transport;
    std::unique_ptr<GameClient> client;
  };

  // Joins a client that names itself `name` and runs `version`; returns its index.
  GameClient& Join(const std::string& name, const std::string& version = "1.2.4") {
    Client joined{std::make_unique<InProcessTransport>(network), nullptr};
    joined.client = std::make_unique<GameClient>(*joined.transport, name, foundation::MatchSession::Role::RemoteClient,
                                                 version);
    joined.client->Join("127.0.0.1", PORT);
    clients.push_back(std::move(joined));
    Pump();
    return *clients.back().client;
  }

  // Lets every end handle what is waiting, until nothing moves.
  void Pump() {
    for (int round = 0; round < 8; ++round) {
      server.Update();
      for (Client& client : clients) client.client->Update();
    }
  }

  void Wait(double seconds) {
    clock.Advance(seconds);
    Pump();
  }

  void ReadyAll() {
    for (Client& client : clients) {
      if (!client.client->Gone()) client.client->SendToServer(PacketBuilder::PlayerReady(PrimitiveData(foundation::Enums::DataType::Bool, true)));
    }
    Pump();
  }

  std::shared_ptr<InProcessNetwork> network = std::make_shared<InProcessNetwork>();
  engine::ManualClock clock;
  InProcessTransport serverTransport;
  GameServer server;
  std::vector<Client> clients;
};

}  // namespace net::testing
