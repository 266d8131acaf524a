#pragma once
// The link between the game server and its clients, in the shape of a multiplayer peer:
// a host listens for clients or connects to a server, its connections have numbers, each
// connection has three channels (foundation::NetworkConstants), and the owner polls the
// host's events once per frame. EnetTransport carries it between devices; an
// InProcessTransport links the host's own client to its server, and serves the tests.
//
// Connection numbers follow the match's rules: a listening host numbers its clients from
// the first number it was opened with (1 for remote clients; 0 for the host's own client)
// and gives no number twice while it stays open. Once the numbers that fit a byte are
// given, it turns newcomers away: their link ends.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "foundation/network_constants.h"

namespace net {

struct TransportSettings {
  int maxConnections = foundation::NetworkConstants::MAX_CONNECTIONS;
  int pingInterval = foundation::NetworkConstants::PING_INTERVAL;  // milliseconds
  int timeout = foundation::NetworkConstants::NETWORK_TIMEOUT;     // milliseconds
  bool compress = true;  // ENet's range coder, on both ends
};

struct TransportEvent {
  enum class Type { Connected, Disconnected, Data };

  Type type = Type::Data;
  int connection = 0;
  std::uint8_t channel = 0;
  // The message of a Data event. It lies in the transport's receive buffer, which holds the
  // largest packet: valid until the next Poll.
  std::span<const std::uint8_t> data;
};

class Transport {
 public:
  virtual ~Transport() = default;

  // Opens a host that accepts clients on `port`, numbered from `firstConnection`.
  // False (logged) when the port cannot be had or the host is already open.
  virtual bool Listen(std::uint16_t port = foundation::NetworkConstants::GAME_PORT, int firstConnection = 1) = 0;
  // Opens a host and starts connecting to a server. Gives the number of the link to the
  // server; a Connected event follows when the server answers, a Disconnected one when it
  // does not. None (logged) when the host cannot be opened or the address is not known.
  virtual std::optional<int> Connect(const std::string& address,
                                     std::uint16_t port = foundation::NetworkConstants::GAME_PORT) = 0;
  // Sends one message on a channel of a connection. False (logged) when the connection is
  // not open, the channel does not exist, or the message is empty or longer than
  // MAX_PACKET_SIZE; nothing is sent then.
  virtual bool Send(int connection, std::uint8_t channel, std::span<const std::uint8_t> message) = 0;
  // The host's next event, none when nothing is pending. Datagrams that are empty, too long,
  // from no known connection or on a channel they do not belong to are logged and dropped.
  virtual std::optional<TransportEvent> Poll() = 0;
  // Ends a connection; its Disconnected event follows on this host and on the other end.
  virtual void Disconnect(int connection) = 0;
  // Closes the host: every connection ends at once (the other ends are told); no events
  // follow on this host.
  virtual void Close() = 0;
};

}  // namespace net
