/*
 * Scores each player's round and finds entries by the player object's address, so a copy of a
 * player matches none.
 */
#include "foundation/round.h"

namespace foundation {

int Round::PlayerRound::Points() const {
  // 1 kill, 50 damage and the win give 1000 + 300 + 10000 = 11300.
  return kills * 1000 + damage * 6 + hit * 100 + directHit * 400 + (won ? 10000 : 0);
}

Round::Round(const std::vector<std::shared_ptr<Player>>& players) {
  playerRound.reserve(players.size());
  for (const auto& player : players) playerRound.push_back(PlayerRound{.playerRef = player});
}

Round::PlayerRound* Round::GetPlayerRound(const Player& player) {
  for (auto& entry : playerRound) {
    if (entry.playerRef.get() == &player) return &entry;
  }
  return nullptr;
}

}  // namespace foundation
