/*
 * Works out spawn order, landing quorum, turn order, wind and prize money from the arguments and
 * the engine's random source, with no state of its own. PayOut alone changes what it is given,
 * writing the new sums into the shared players; the others just return a result.
 */
#include "match/round_rules.h"

#include <algorithm>
#include <cmath>

#include "engine/random.h"

namespace match {

RoundRules::PlayerList RoundRules::SortPlayerOrder(const PlayerList& players, foundation::GameRules::OrderType order) {
  using OrderType = foundation::GameRules::OrderType;
  PlayerList sorted = players;
  switch (order) {
    case OrderType::losersFirst:
      std::stable_sort(sorted.begin(), sorted.end(),
                       [](const auto& a, const auto& b) { return a->LastTimeDead() > b->LastTimeDead(); });
      break;
    case OrderType::winnersFirst:
      std::stable_sort(sorted.begin(), sorted.end(),
                       [](const auto& a, const auto& b) { return a->LastTimeDead() < b->LastTimeDead(); });
      break;
    case OrderType::random: {
      PlayerList pool = players;
      sorted.clear();
      // Each pick leaves the pool, so the loop ends with every player listed exactly once.
      while (!pool.empty()) {
        int pick = engine::Random::Range(0, static_cast<int>(pool.size()));
        sorted.push_back(pool[pick]);
        pool.erase(pool.begin() + pick);
      }
      break;
    }
  }
  return sorted;
}

int RoundRules::LandingQuorum(int tankCount) {
  return static_cast<int>(std::ceil(LANDING_SHARE * static_cast<float>(tankCount)));
}

int RoundRules::FindNextTank(const std::vector<bool>& alive, int current, int aliveTanks) {
  if (aliveTanks <= 1 || alive.empty()) return -1;
  const int count = static_cast<int>(alive.size());
  int index = current;
  // With alive {yes, no, yes} and current 2, the index wraps to 0, which is returned. A current of
  // -1 starts at tank 0; lower values give negative remainders, hence the test before indexing.
  for (int step = 0; step < count + 2; ++step) {
    index = (index + 1) % count;
    if (index >= 0 && alive[index]) return index;
  }
  return -1;
}

engine::Vector3 RoundRules::DrawWind(float windIntensity) {
  float angle = engine::Random::Range(0.0f, 360.0f) * engine::DEG_TO_RAD;
  float strength = engine::Random::Range(0.0f, MAX_WIND_STRENGTH);
  return engine::Vector3{std::sin(angle), 0, std::cos(angle)} * (strength * windIntensity);
}

void RoundRules::PayOut(const PlayerList& players, const foundation::Player* winner) {
  for (const auto& player : players) {
    // Interest comes before the bonus: 1000 becomes 3600 for the winner, 1600 for the others.
    float money = player->Money() * INTEREST;
    money += player.get() == winner ? WINNER_BONUS : LOSER_BONUS;
    player->SetMoney(money);
  }
}

}  // namespace match
