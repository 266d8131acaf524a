#pragma once
// One round of the match: each player's share of the tallies and the winner.
#include <memory>
#include <vector>

namespace foundation {

class Player;

class Round {
 public:
  struct PlayerRound {
    // Shared with GameInfo's list so a statistics row stays valid if its player leaves.
    std::shared_ptr<Player> playerRef;
    int damage = 0;
    int kills = 0;
    int shots = 0;
    int hit = 0;
    int directHit = 0;
    bool won = false;

    int Points() const;
  };

  std::vector<PlayerRound> playerRound;
  std::shared_ptr<Player> winner;

  Round() = default;
  // An empty tally for each player, in list order.
  explicit Round(const std::vector<std::shared_ptr<Player>>& players);

  // The entry of that very player object, or nullptr.
  PlayerRound* GetPlayerRound(const Player& player);
};

}  // namespace foundation
