#pragma once
// A server end and its clients on one kind of transport (ENet over 127.0.0.1, or in
// process), pumped until an expected event arrives or a deadline passes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/session/enet_transport.h"
#include "net/session/in_process_transport.h"

namespace net::testing {

struct Seen {
  TransportEvent::Type type;
  int connection;
  std::uint8_t channel;
  std::vector<std::uint8_t> data;
};

// One end and everything it has reported so far.
struct End {
  std::unique_ptr<Transport> transport;
  std::vector<Seen> events;

  void Pump() {
    while (auto event = transport->Poll()) {
      events.push_back({event->type, event->connection, event->channel, {event->data.begin(), event->data.end()}});
    }
  }
  int Count(TransportEvent::Type type) const {
    int count = 0;
    for (const Seen& seen : events) count += seen.type == type;
    return count;
  }
};

enum class TransportKind { Enet, InProcess };

inline std::string KindName(const ::testing::TestParamInfo<TransportKind>& info) {
  return info.param == TransportKind::Enet ? "Enet" : "InProcess";
}

class TransportTest : public ::testing::TestWithParam<TransportKind> {
 protected:
  std::unique_ptr<Transport> Make(TransportSettings settings = {}) {
    if (GetParam() == TransportKind::Enet) return std::make_unique<EnetTransport>(settings);
    return std::make_unique<InProcessTransport>(network, settings);
  }

  // The server listens on a free port of the loopback interface (ENet) or on the default
  // port of the in-process network.
  void Listen(int firstConnection = 1, TransportSettings settings = {}) {
    server.transport = Make(settings);
    const std::uint16_t wanted = GetParam() == TransportKind::Enet ? 0 : foundation::NetworkConstants::GAME_PORT;
    ASSERT_TRUE(server.transport->Listen(wanted, firstConnection));
    port = GetParam() == TransportKind::Enet ? static_cast<EnetTransport&>(*server.transport).Port() : wanted;
  }

  // A new client, connecting; its link number is `link`.
  End& AddClient(int* link = nullptr, TransportSettings settings = {}) {
    clients.push_back(std::make_unique<End>());
    End& client = *clients.back();
    client.transport = Make(settings);
    auto number = client.transport->Connect("127.0.0.1", port);
    EXPECT_TRUE(number.has_value());
    if (link && number) *link = *number;
    return client;
  }

  // Pumps every end until `done` holds; false after the deadline.
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (true) {
      server.Pump();
      for (auto& client : clients) client->Pump();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  std::shared_ptr<InProcessNetwork> network = std::make_shared<InProcessNetwork>();
  End server;
  std::vector<std::unique_ptr<End>> clients;
  std::uint16_t port = 0;
};

}  // namespace net::testing
