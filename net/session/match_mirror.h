#pragma once
// A remote client's copy of the running match: it takes the server's players and rules
// when the match starts and decodes the round's packets into the scene's client sequencer (match::GameQueueClient) and its tanks. It
// reports the client's stages the battlefield decides: the map applied (GameReady) and the
// last round over (End). Packets that arrive while no battlefield mirrors the round, and
// packets that do not hold what their kind needs, are dropped (the latter logged). The
// device's own screens (the game room, the shop) or the autopilot load each round's
// battlefield.
#include "net/session/client_match.h"
#include "net/session/game_client.h"

namespace match {
class GameQueueClient;
}

namespace net {

class MatchMirror final : public ClientMatch {
 public:
  explicit MatchMirror(GameClient& client) : client(client) {}

  void MatchStarted() override;
  void Receive(const Packet& packet) override;

  // The last round has been played.
  bool Over() const { return over; }

 private:
  void Decode(match::GameQueueClient& mirror, const Packet& packet);
  void EndRound(match::GameQueueClient& mirror, const Packet& packet);

  GameClient& client;
  bool over = false;
};

}  // namespace net
