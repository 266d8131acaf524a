// The relay the poor-link match runs through: it drops about its share of the datagrams
// each way, holds the rest for its delay each way, and gives each client a peer of its own
// at the server.
#include "tests/server/lossy_relay.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <set>
#include <thread>

namespace server::testing {
namespace {

using Clock = std::chrono::steady_clock;

struct Socket {
  Socket() : fd(socket(AF_INET, SOCK_DGRAM, 0)) {
    sockaddr_in address = To(0);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  }
  ~Socket() { close(fd); }
  static sockaddr_in To(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
  }
  std::uint16_t Port() const {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
  }
  void SendTo(std::uint16_t port, std::uint8_t byte) const {
    const sockaddr_in address = To(port);
    sendto(fd, &byte, 1, 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  }
  // The sender's port of a datagram waiting, none when there is none.
  std::optional<std::uint16_t> Receive() const {
    std::uint8_t byte = 0;
    sockaddr_in from{};
    socklen_t length = sizeof from;
    if (recvfrom(fd, &byte, 1, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &length) < 0) return std::nullopt;
    return ntohs(from.sin_port);
  }
  int fd;
};

TEST(LossyRelay, DropsItsShareHoldsTheRestAndGivesEachClientItsOwnPeer) {
  constexpr int SENT = 1000;
  Socket server;
  LossyRelay relay(server.Port(), {0.05, std::chrono::milliseconds(50)}, 7);
  Socket first, second;
  std::set<std::uint16_t> peers, relayPorts;
  int reached = 0, back = 0;
  // The first arrivals, at the server and back at a client, after the first was sent.
  std::optional<Clock::duration> there, again;
  const Clock::time_point start = Clock::now();
  // The server echoes every datagram.
  auto arrived = [&](const Socket& at) {
    while (auto from = at.Receive()) {
      std::optional<Clock::duration>& first = &at == &server ? there : again;
      if (!first) first = Clock::now() - start;
      if (&at == &server) {
        ++reached;
        peers.insert(*from);
        server.SendTo(*from, 2);
      } else {
        ++back;
        relayPorts.insert(*from);
      }
    }
  };
  for (int i = 0; i < SENT; ++i) {
    (i % 2 ? second : first).SendTo(relay.Port(), 1);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    for (const Socket* socket : {&server, &first, &second}) arrived(*socket);
  }
  for (Clock::time_point end = Clock::now() + std::chrono::milliseconds(400); Clock::now() < end;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (const Socket* socket : {&server, &first, &second}) arrived(*socket);
  }

  ASSERT_TRUE(there && again);
  EXPECT_GE(*there, std::chrono::milliseconds(50));
  EXPECT_GE(*again, std::chrono::milliseconds(100));
  EXPECT_EQ(peers.size(), 2u);
  EXPECT_EQ(relayPorts, std::set<std::uint16_t>{relay.Port()});
  EXPECT_NEAR(reached, SENT * 0.95, SENT * 0.03);
  EXPECT_NEAR(back, reached * 0.95, SENT * 0.03);
  EXPECT_EQ(relay.Count().passed, static_cast<std::uint64_t>(reached + back));
  EXPECT_EQ(relay.Count().passed + relay.Count().dropped, static_cast<std::uint64_t>(SENT + reached));
}

}  // namespace
}  // namespace server::testing
