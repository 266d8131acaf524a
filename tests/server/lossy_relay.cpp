#include "tests/server/lossy_relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace server::testing {
namespace {

using Clock = std::chrono::steady_clock;
// How long the relay sleeps at most before looking at its stop flag again.
constexpr int POLL_MILLISECONDS = 5;
constexpr std::size_t LARGEST_DATAGRAM = 65536;

sockaddr_in Loopback(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// A UDP socket bound to a free port of 127.0.0.1; -1 when none can be had.
int OpenSocket() {
  const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
  const sockaddr_in address = Loopback(0);
  if (socket >= 0 && bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(socket);
    return -1;
  }
  return socket;
}

std::uint64_t Key(const sockaddr_in& address) {
  return (std::uint64_t{address.sin_addr.s_addr} << 16) | address.sin_port;
}

// A datagram on its way: it leaves through `via` for `to` once due.
struct Held {
  int via;
  sockaddr_in to;
  std::vector<std::uint8_t> bytes;
};

}  // namespace

LossyRelay::LossyRelay(std::uint16_t serverPort, Link link, std::uint64_t seed) : front(OpenSocket()) {
  if (front < 0) throw std::runtime_error("the relay cannot open its UDP socket");
  sockaddr_in bound{};
  socklen_t length = sizeof bound;
  getsockname(front, reinterpret_cast<sockaddr*>(&bound), &length);
  port = ntohs(bound.sin_port);
  worker = std::thread([this, serverPort, link, seed] { Run(serverPort, link, seed); });
}

LossyRelay::~LossyRelay() {
  stopping = true;
  worker.join();
  close(front);
}

void LossyRelay::Run(std::uint16_t serverPort, Link link, std::uint64_t seed) {
  const sockaddr_in server = Loopback(serverPort);
  std::mt19937_64 random(seed);
  std::bernoulli_distribution drop(link.dropChance);
  // Each client's socket towards the server, and the client behind each such socket.
  std::map<std::uint64_t, int> towardsServer;
  std::map<int, sockaddr_in> clientOf;
  std::multimap<Clock::time_point, Held> held;
  std::vector<std::uint8_t> buffer(LARGEST_DATAGRAM);

  auto hold = [&](ssize_t size, int via, const sockaddr_in& to) {
    if (size < 0) return;
    if (drop(random)) {
      ++dropped;
      return;
    }
    held.emplace(Clock::now() + link.delay, Held{via, to, {buffer.begin(), buffer.begin() + size}});
  };

  while (!stopping) {
    std::vector<pollfd> sockets{{front, POLLIN, 0}};
    for (const auto& each : clientOf) sockets.push_back({each.first, POLLIN, 0});
    int wait = POLL_MILLISECONDS;
    if (!held.empty()) {
      const auto due = std::chrono::ceil<std::chrono::milliseconds>(held.begin()->first - Clock::now()).count();
      wait = static_cast<int>(std::clamp<long long>(due, 0, POLL_MILLISECONDS));
    }
    poll(sockets.data(), sockets.size(), wait);

    for (const pollfd& socket : sockets) {
      if (!(socket.revents & POLLIN)) continue;
      if (socket.fd != front) {
        // The server's answer reaches its client from the relay's front socket.
        hold(recv(socket.fd, buffer.data(), buffer.size(), 0), front, clientOf[socket.fd]);
        continue;
      }
      sockaddr_in client{};
      socklen_t length = sizeof client;
      const ssize_t size = recvfrom(front, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&client), &length);
      if (size < 0) continue;
      auto [found, added] = towardsServer.try_emplace(Key(client), -1);
      if (added) {
        found->second = OpenSocket();
        if (found->second >= 0) clientOf[found->second] = client;
      }
      // A client the relay has no socket for is cut off, as by a full router.
      if (found->second >= 0) hold(size, found->second, server);
    }

    const Clock::time_point now = Clock::now();
    while (!held.empty() && held.begin()->first <= now) {
      const Held& datagram = held.begin()->second;
      sendto(datagram.via, datagram.bytes.data(), datagram.bytes.size(), 0,
             reinterpret_cast<const sockaddr*>(&datagram.to), sizeof datagram.to);
      ++passed;
      held.erase(held.begin());
    }
  }
  for (const auto& each : clientOf) close(each.first);
}

}  // namespace server::testing
