#pragma once
// What a dedicated server tells the account service: its state for the public server list,
// and its players' figures after every round. The online subsystem fills this in for the
// dedicated server's program; a server without one publishes nothing and verifies nobody.
#include <memory>
#include <string>
#include <vector>

#include "foundation/player.h"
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
  // The client of `player` handed over its login token to show that it owns the account the
  // player is named after. Until the service has confirmed it, and again once the player
  // takes another name, the player is a guest. The token is used for this check only.
  virtual void VerifyAccount(const std::shared_ptr<const Player>& player, std::string token) = 0;
  // A match starts with these players.
  virtual void MatchStarted(const std::vector<std::shared_ptr<Player>>& players) = 0;
  // A round of the match in GameInfo has ended (the last one when `endGame`): the verified
  // players' figures are reported; the rewards returned go to those players.
  virtual std::vector<Reward> SavePlayersInfo(bool endGame) = 0;
};

}  // namespace foundation
