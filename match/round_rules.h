#pragma once
// The rules of one round that need no scene: who spawns in which order, how many tanks must
// have landed before the first turn, whose turn comes next, the wind, and the money paid at
// the end of the round.
#include <memory>
#include <vector>

#include "engine/math.h"
#include "foundation/game_rules.h"
#include "foundation/player.h"

namespace match {

class RoundRules {
 public:
  using PlayerList = std::vector<std::shared_ptr<foundation::Player>>;

  static constexpr float LANDING_SHARE = 0.75f;
  static constexpr float MAX_WIND_STRENGTH = 10;
  static constexpr float INTEREST = 1.1f;
  static constexpr float WINNER_BONUS = 2500;
  static constexpr float LOSER_BONUS = 500;

  RoundRules() = delete;

  // The spawn order. The sorts by time of death are stable, so players who died at the
  // same time (everyone in the first round) keep their order in the list.
  static PlayerList SortPlayerOrder(const PlayerList& players, foundation::GameRules::OrderType order);
  // Tanks that must be on the ground before the first turn: three quarters, rounded up.
  static int LandingQuorum(int tankCount);
  // The next living tank after `current`, walking round the list; -1 when at most one tank
  // is counted alive or none is found. `alive[i]` says whether tank i exists and lives.
  static int FindNextTank(const std::vector<bool>& alive, int current, int aliveTanks);
  // An angle in [0, 360] and a strength in [0, 10] from engine::Random, scaled by the rules.
  static engine::Vector3 DrawWind(float windIntensity);
  // End-of-round money: everyone's money grows by a tenth, then the winner gets 2500 and
  // every other player 500. A null winner makes everyone a loser.
  static void PayOut(const PlayerList& players, const foundation::Player* winner);
};

}  // namespace match
