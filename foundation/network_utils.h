#pragma once
// Addresses of networked games: this device's own, whether one lies in a private network,
// and the "host[:port]" a player types to join a game.
#include <cstdint>
#include <string>
#include <string_view>

#include "net/result.h"

namespace foundation {

struct Endpoint {
  std::string host;
  std::uint16_t port = 0;
  bool operator==(const Endpoint&) const = default;
};

class NetworkUtils {
 public:
  NetworkUtils() = delete;

  // The first IPv4 address the device's host name resolves to, or else that of its first
  // network interface, dotted and never a loopback address; empty when there is none.
  static std::string GetIP();
  // 10.x.x.x, 192.168.x.x or 172.16.x.x to 172.31.x.x.
  static bool IsPrivateIP(std::string_view address);
  // "192.168.1.20", "192.168.1.20:9000" or "tanks.example:9000" (spaces around are dropped);
  // the port is the game's when none is given. The failure is a translation key.
  static net::Result<Endpoint> ParseEndpoint(std::string_view text);
};

}  // namespace foundation
