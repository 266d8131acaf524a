/*
 * Passes packets to the server, dropping them silently when unconnected or without a sender.
 */
#include "battlefield/controls/client_link.h"

namespace battlefield {

void ClientLink::Send(const net::Packet& packet) {
  if (MatchNetwork::connectedAsClient && toServer) toServer(packet);
}

void ClientLink::Reset() {
  publicConnectionId = -1;
  toServer = nullptr;
}

}  // namespace battlefield
