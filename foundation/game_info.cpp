/*
 * Keeps the round counter and the list of rounds in step, and turns a server record into rounds.
 * SetRounds appends one Round per call whatever value it gets, so after Reset it has to be called
 * with 1, 2, 3 and so on for GetRound to find the matching entry.
 */
#include "foundation/game_info.h"

#include <stdexcept>

#include "engine/time.h"
#include "net/records/round_data.h"

namespace foundation {

void GameInfo::Reset() {
  rounds = 0;
  players.clear();
  roundList.clear();
  gameStartTime = engine::Time::time;
  adsShown = 0;
}

void GameInfo::SetRounds(int value) {
  rounds = value;
  roundList.emplace_back(players);
}

Round& GameInfo::GetRound() {
  // Zero has to be refused here, as the index below is one less: round 2 is entry 1.
  if (rounds < 1 || static_cast<std::size_t>(rounds) > roundList.size()) {
    throw std::out_of_range("GameInfo::GetRound: no round " + std::to_string(rounds));
  }
  return roundList[rounds - 1];
}

std::shared_ptr<Player> GameInfo::GetPlayerByConnectionId(int connectionId) {
  for (const auto& player : players) {
    if (player->ConnectionId() == connectionId) return player;
  }
  return nullptr;
}

// The list is only returned; roundList changes when a caller passes the result to SetAllRounds.
std::vector<Round> GameInfo::GetRoundListFromRoundData(const net::RoundData& roundData) {
  std::vector<Round> list;
  list.reserve(roundData.roundsData.size());
  for (const auto& roundEntry : roundData.roundsData) {
    Round& round = list.emplace_back();
    round.winner = GetPlayerByConnectionId(roundEntry.winner);
    for (const auto& playerEntry : roundEntry.playerRound) {
      round.playerRound.push_back(Round::PlayerRound{
          .playerRef = GetPlayerByConnectionId(playerEntry.connectionId),
          .damage = playerEntry.damage,
          .kills = playerEntry.kills,
          .shots = playerEntry.shots,
          .hit = playerEntry.hit,
          .directHit = playerEntry.directHit,
          .won = playerEntry.won,
      });
    }
  }
  return list;
}

}  // namespace foundation
