/*
 * Passes each packet to the installed callback only when this machine's role matches; with the
 * wrong role or no callback, it is dropped silently.
 */
#include "battlefield/projectiles/match_network.h"

namespace battlefield {

void MatchNetwork::SendToClients(const net::Packet& packet) {
  if (ServesMatch() && toClients) toClients(packet);
}

void MatchNetwork::SendToServer(const net::Packet& packet) {
  if (ControlledByServer() && toServer) toServer(packet);
}

void MatchNetwork::Reset() {
  connectedAsClient = false;
  runningServer = false;
  toClients = nullptr;
  toServer = nullptr;
}

}  // namespace battlefield
