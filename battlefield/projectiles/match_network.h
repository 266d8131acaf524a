#pragma once
// This machine's part in a networked match, and its way to the other machines. The game
// server and client fill it in while a networked match runs; a local game leaves it as it
// is, and then nothing is sent.
#include <functional>

#include "net/packet.h"

namespace battlefield {

class MatchNetwork {
 public:
  using Send = std::function<void(const net::Packet& packet)>;

  // Set by the game client while it is connected to a game server.
  static inline bool connectedAsClient = false;
  // Set by the game server while it runs on this machine (a host or a dedicated server).
  static inline bool runningServer = false;
  // Installed by the game server: to every client except this machine's own.
  static inline Send toClients;
  // Installed by the game client: to the server.
  static inline Send toServer;

  // A client that mirrors what a server on another machine resolves.
  static bool ControlledByServer() { return connectedAsClient && !runningServer; }
  // This machine resolves a networked match and tells the clients.
  static bool ServesMatch() { return runningServer; }
  // This machine resolves the match: a local game, or the host.
  static bool IsLocalhost() { return !connectedAsClient || runningServer; }

  // Only while serving; otherwise nothing is sent.
  static void SendToClients(const net::Packet& packet);
  // Only while connected as a client of another machine's server.
  static void SendToServer(const net::Packet& packet);
  static void Reset();
};

}  // namespace battlefield
