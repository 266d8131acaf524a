#include "net/session/lobby_pilot.h"

#include <algorithm>

namespace net {

LobbyPilot::Move LobbyPilot::Step(const std::vector<PlayerData>& players, bool roomHost) {
  if (players.empty()) return Move::None;
  if (!readySent) {
    readySent = true;
    return Move::Ready;
  }
  const auto ready = static_cast<std::size_t>(std::count_if(players.begin(), players.end(), [](const PlayerData& p) { return p.ready; }));
  if (players.size() != seenPlayers || ready != seenReady) {
    seenPlayers = players.size();
    seenReady = ready;
    changedAt = clock.Now();
    startSent = false;
  }
  if (!roomHost || startSent || players.size() < least || ready != players.size() || clock.Now() - changedAt < SETTLE_SECONDS) {
    return Move::None;
  }
  startSent = true;
  return Move::Start;
}

}  // namespace net
