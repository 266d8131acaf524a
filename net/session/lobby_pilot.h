#pragma once
// How a player with no one at the device goes through the game room: it declares itself
// ready once it is in, and, as the room's host, starts once enough players are in, all of
// them ready, and nobody has come, gone or changed readiness for a moment, so that players
// joining together all get in. A start the server refused is tried again after the room's
// next change.
#include <cstddef>
#include <vector>

#include "engine/time.h"
#include "net/records/player_data.h"

namespace net {

class LobbyPilot {
 public:
  enum class Move { None, Ready, Start };

  // How long the room must stay as it is before the start, in real seconds.
  static constexpr double SETTLE_SECONDS = 1.0;

  // `least`: the players the start waits for, this one included.
  LobbyPilot(const engine::Clock& clock, std::size_t least) : clock(clock), least(least) {}

  // Once per frame with the room's players: what to send now.
  Move Step(const std::vector<PlayerData>& players, bool roomHost);

 private:
  const engine::Clock& clock;
  std::size_t least;
  bool readySent = false;
  bool startSent = false;
  std::size_t seenPlayers = 0;
  std::size_t seenReady = 0;
  double changedAt = 0;
};

}  // namespace net
