#pragma once
// This machine's game client as the tank controls see it: its public connection number and
// its way to the server, which the host's own client has too (its server runs in the same
// process). The game client fills it in while connected; a local game leaves it empty.
#include "battlefield/projectiles/match_network.h"
#include "net/packet.h"

namespace battlefield {

class ClientLink {
 public:
  // -1 until the server has told a remote client its number; 0 for the host's own client.
  static inline int publicConnectionId = -1;
  // Installed by the game client, the host's own client included.
  static inline MatchNetwork::Send toServer;

  // Sends only while this machine's client is connected (the host included).
  static void Send(const net::Packet& packet);
  static void Reset();
};

}  // namespace battlefield
