#pragma once
// Transports that live in one process: the host's own client reaches its server this way,
// and tests stand whole networks up without sockets. The ends share an InProcessNetwork;
// a server end listens on a port of it and client ends connect to that port. Messages
// arrive whole and in order on every channel; events wait until the receiving end polls.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "net/session/transport.h"

namespace net {

class InProcessTransport;

class InProcessNetwork {
 public:
  // One transport's state, shared with the links that reach it.
  struct End;

 private:
  friend class InProcessTransport;
  std::map<std::uint16_t, std::weak_ptr<End>> listeners;
};

class InProcessTransport : public Transport {
 public:
  explicit InProcessTransport(std::shared_ptr<InProcessNetwork> network, TransportSettings settings = {});
  ~InProcessTransport() override;
  InProcessTransport(const InProcessTransport&) = delete;
  InProcessTransport& operator=(const InProcessTransport&) = delete;

  bool Listen(std::uint16_t port = foundation::NetworkConstants::GAME_PORT, int firstConnection = 1) override;
  std::optional<int> Connect(const std::string& address,
                             std::uint16_t port = foundation::NetworkConstants::GAME_PORT) override;
  bool Send(int connection, std::uint8_t channel, std::span<const std::uint8_t> message) override;
  std::optional<TransportEvent> Poll() override;
  void Disconnect(int connection) override;
  void Close() override;

 private:
  std::shared_ptr<InProcessNetwork> network;
  TransportSettings settings;
  std::shared_ptr<InProcessNetwork::End> end;
  std::vector<std::uint8_t> receiveBuffer;
};

}  // namespace net
