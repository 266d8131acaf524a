#pragma once
// The match's records as the host sends them to its clients.
#include "foundation/player.h"
#include "foundation/round.h"
#include "net/records/player_data.h"
#include "net/records/round_data.h"

namespace match {

class MatchRecords {
 public:
  MatchRecords() = delete;

  static net::PlayerData ToPlayerData(const foundation::Player& player);
  // The round at `roundIndex` of GameInfo with every player's tallies; -1 as the winner's
  // connection for a round without one.
  static net::RoundData ToRoundData(int roundIndex);
};

}  // namespace match
