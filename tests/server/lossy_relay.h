#pragma once
// A poor link for tests: a UDP relay on 127.0.0.1 between clients and a server that drops
// each datagram, either way, with a chance and holds every other one for a delay before
// passing it on. Each client's address gets a socket of its own towards the server, so that
// the server sees every client as a peer of its own. The draws come from a seeded
// generator, so a run can be repeated. It runs on a thread of its own until destroyed.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace server::testing {

class LossyRelay {
 public:
  struct Link {
    double dropChance = 0.05;
    std::chrono::milliseconds delay{50};
  };
  struct Tally {
    std::uint64_t passed = 0;
    std::uint64_t dropped = 0;
  };

  // Relays to the server on 127.0.0.1:`serverPort`; the clients send to Port().
  LossyRelay(std::uint16_t serverPort, Link link, std::uint64_t seed);
  ~LossyRelay();
  LossyRelay(const LossyRelay&) = delete;
  LossyRelay& operator=(const LossyRelay&) = delete;

  std::uint16_t Port() const { return port; }
  // The datagrams so far, both ways together.
  Tally Count() const { return {passed.load(), dropped.load()}; }

 private:
  void Run(std::uint16_t serverPort, Link link, std::uint64_t seed);

  int front = -1;
  std::uint16_t port = 0;
  std::atomic<bool> stopping{false};
  std::atomic<std::uint64_t> passed{0};
  std::atomic<std::uint64_t> dropped{0};
  std::thread worker;
};

}  // namespace server::testing
