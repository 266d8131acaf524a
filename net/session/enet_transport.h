#pragma once
// The transport between devices, over UDP with ENet. Channel 0 and channel 2 are reliable
// (ENet fragments what does not fit one datagram), channel 1 is unreliable and sequenced:
// only the newest state update counts. Both ends compress with ENet's range coder, so the
// zero padding of the game's packets costs next to nothing on the wire.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "net/session/transport.h"

namespace net {

class EnetTransport : public Transport {
 public:
  explicit EnetTransport(TransportSettings settings = {});
  ~EnetTransport() override;
  EnetTransport(const EnetTransport&) = delete;
  EnetTransport& operator=(const EnetTransport&) = delete;

  bool Listen(std::uint16_t port = foundation::NetworkConstants::GAME_PORT, int firstConnection = 1) override;
  std::optional<int> Connect(const std::string& address,
                             std::uint16_t port = foundation::NetworkConstants::GAME_PORT) override;
  bool Send(int connection, std::uint8_t channel, std::span<const std::uint8_t> message) override;
  std::optional<TransportEvent> Poll() override;
  void Disconnect(int connection) override;
  void Close() override;

  // What the host has handed to its socket, or taken from it, since it opened: datagrams,
  // and their bytes with ENet's headers but without those of UDP and IP.
  struct Traffic {
    std::uint64_t datagrams = 0;
    std::uint64_t bytes = 0;
  };
  Traffic Sent() const;
  Traffic Received() const;
  // The port the host is bound to; 0 while closed.
  std::uint16_t Port() const;

 private:
  struct Host;
  TransportSettings settings;
  std::unique_ptr<Host> host;
};

}  // namespace net
