#pragma once
// What a game client hands on to the match it mirrors: every packet of the running match
// (the battlefield, turns, shots, results, shop). The lobby's packets the client keeps.
#include "net/packet.h"

namespace net {

class ClientMatch {
 public:
  virtual ~ClientMatch() = default;

  // The server started the match with these players (the client's list).
  virtual void MatchStarted() {}
  virtual void Receive(const Packet&) {}
};

}  // namespace net
