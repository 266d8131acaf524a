#pragma once
// What a game client hands on to the match it mirrors: the packets of the running match
// (the battlefield, turns, shots, results). The lobby's packets the client keeps; the
// shop's go to the shop (match::ShopReceiver).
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
