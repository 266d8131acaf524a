#pragma once
// What a dedicated server tells the account service: its state for the public server list,
// and its players' figures after every round. The online subsystem fills this in for the
// dedicated server's program; a server without one publishes nothing.
#include <string>
#include <vector>

#include "net/records/end_game_data.h"

namespace foundation {

class ServerReports {
 public:
  struct Status {
    // Players on the server and its room, by the current rules.
    int players = 0;
    int maxPlayers = 0;
    bool gameStarted = false;
    bool operator==(const Status&) const = default;
  };
  // The rewards of one player, for its own connection.
  struct Reward {
    int connection = 0;
    net::EndGameData data;
  };

  virtual ~ServerReports() = default;

  // After every change of players, rules or state.
  virtual void StatusChanged(const Status& status) = 0;
  // A match starts with the players of these names (account names, for players logged in).
  virtual void MatchStarted(const std::vector<std::string>& playerIds) = 0;
  // A round of the match in GameInfo has ended (the last one when `endGame`): the players'
  // figures are reported; the rewards returned go to the players.
  virtual std::vector<Reward> SavePlayersInfo(bool endGame) = 0;
};

}  // namespace foundation
