// Any stream of packets from several clients leaves a running game server standing: every
// request is checked against its sender, refused ones change nothing, and no input makes a
// sanitizer report or a crash. The input is a list of requests: a sender (which of up to
// eight connected clients), a packet kind, a length and that many bytes of record; a
// sender byte of 255 lets three seconds pass instead, so the lobby's timers run too.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/log.h"
#include "engine/time.h"
#include "net/packet.h"
#include "net/session/game_server.h"
#include "net/session/in_process_transport.h"

namespace {

// A match in which the first client's tank always has the turn.
struct FirstPlayersTurn : net::ServerMatch {
  std::optional<int> CurrentConnection() const override { return 1; }
};

constexpr int CLIENTS = 8;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto network = std::make_shared<net::InProcessNetwork>();
  engine::ManualClock clock;
  net::InProcessTransport serverEnd(network, net::TransportSettings{CLIENTS + 1});
  net::GameServer server(foundation::MatchSession::Role::Dedicated, serverEnd, clock);
  FirstPlayersTurn match;
  server.SetMatch(&match);
  if (!server.Start(8888)) return 0;
  std::vector<std::unique_ptr<net::InProcessTransport>> clients;
  for (int i = 0; i < CLIENTS; ++i) {
    clients.push_back(std::make_unique<net::InProcessTransport>(network));
    clients.back()->Connect("fuzz", 8888);
  }
  server.Update();

  std::size_t at = 0;
  while (at + 3 <= size) {
    const std::uint8_t sender = data[at];
    const std::uint8_t kind = data[at + 1];
    const std::size_t length = std::min<std::size_t>(data[at + 2], size - at - 3);
    const std::uint8_t* record = data + at + 3;
    at += 3 + length;
    if (sender == 255) {
      clock.Advance(3.0);
    } else {
      std::vector<std::uint8_t> bytes(net::Packet::STANDARD_SIZE, 0);
      bytes[0] = kind;
      bytes[3] = net::Packet::STANDARD_SIZE & 0xff;
      bytes[4] = net::Packet::STANDARD_SIZE >> 8;
      std::copy(record, record + length, bytes.begin() + net::Packet::HEADER_SIZE);
      clients[sender % CLIENTS]->Send(1, foundation::NetworkConstants::CHANNEL_RELIABLE, bytes);
    }
    server.Update();
    for (auto& client : clients) {
      while (client->Poll()) {
      }
    }
  }
  return 0;
}
