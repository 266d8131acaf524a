/*
 * Checks the rules that settle a round: who spawns when, how many landed tanks are enough, whose
 * turn is next, what is paid out and how the wind is drawn. The functions are called directly on
 * small hand-made inputs, without the match fixture or a started engine. Player orders are turned
 * into strings of one-letter names for comparison. The tests that draw random numbers seed the
 * shared generator first, so their outcome can be repeated.
 */
#include "match/round_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/random.h"

namespace match {
namespace {

using foundation::GameRules;
using foundation::Player;
using OrderType = GameRules::OrderType;

// Player i is named by a letter from 'A' on and starts with 100 money, the amount on which the
// payout test's interest is worked out.
RoundRules::PlayerList Players(const std::vector<float>& deaths) {
  RoundRules::PlayerList players;
  for (std::size_t i = 0; i < deaths.size(); ++i) {
    auto player = std::make_shared<Player>();
    player->SetPlayerId(std::string(1, static_cast<char>('A' + i)));
    player->SetLastTimeDead(deaths[i]);
    player->SetMoney(100);
    players.push_back(player);
  }
  return players;
}

std::string Names(const RoundRules::PlayerList& players) {
  std::string names;
  for (const auto& player : players) names += player->PlayerId();
  return names;
}

// A larger time means the player lasted longer. With {30, 10, 20, 50} the rising order is B 10, C
// 20, A 30, D 50. In the last case B and D tie at 10 and A and C at 5, so each pair must stay in
// set-up order, which takes a stable sort.
TEST(SpawnOrder, SortsByTimeOfDeathKeepingTheSetUpOrderOnTies) {
  struct Case {
    std::vector<float> deaths;
    OrderType order;
    std::string expected;
  };
  const Case cases[] = {
      // The first round: nobody has died, both sorts keep the set-up order.
      {{0, 0, 0, 0}, OrderType::losersFirst, "ABCD"},
      {{0, 0, 0, 0}, OrderType::winnersFirst, "ABCD"},
      // B died first, D won last (largest time): losers first spawn the latest death first.
      {{30, 10, 20, 50}, OrderType::losersFirst, "DACB"},
      {{30, 10, 20, 50}, OrderType::winnersFirst, "BCAD"},
      {{5, 10, 5, 10}, OrderType::losersFirst, "BDAC"},
  };
  for (const Case& each : cases)
    EXPECT_EQ(Names(RoundRules::SortPlayerOrder(Players(each.deaths), each.order)), each.expected) << each.expected;
}

// Sorting the letters back to "ABCDE" shows that no player was lost or doubled. Five players have
// 120 possible orders, so more than five different ones in 20 draws is a modest demand.
TEST(SpawnOrder, RandomOrderIsAPermutationThatVaries) {
  engine::Random::Seed(7);
  const RoundRules::PlayerList players = Players({0, 0, 0, 0, 0});
  std::vector<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    std::string order = Names(RoundRules::SortPlayerOrder(players, OrderType::random));
    std::string sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, "ABCDE");
    if (std::find(seen.begin(), seen.end(), order) == seen.end()) seen.push_back(order);
  }
  EXPECT_GT(seen.size(), 5u);
}

// Two tanks give 1.5 and so 2, five give 3.75 and so 4; eight give exactly 6 and are not rounded
// further.
TEST(LandingQuorum, IsThreeQuartersRoundedUp) {
  const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 4}, {8, 6}};
  for (auto [tanks, quorum] : cases) EXPECT_EQ(RoundRules::LandingQuorum(tanks), quorum) << tanks;
}

// The search begins after the current tank and wraps past the end: from 3 in {false, true, false,
// true} it passes 0 and stops at 1. The count of living tanks is a separate input and can veto the
// search: with a count of 1 the result is -1 although both flags are true. It is also -1 when no
// flag is set.
TEST(NextTank, WalksRoundSkippingTheDestroyed) {
  struct Case {
    std::vector<bool> alive;
    int current;
    int aliveTanks;
    int expected;
  };
  const Case cases[] = {
      {{true, true, true}, 0, 3, 1},
      {{true, true, true}, 2, 3, 0},
      {{true, false, true}, 0, 2, 2},
      {{false, true, false, true}, 3, 2, 1},
      // The current tank itself comes round again when it is the only one alive by flags.
      {{true, false, false}, 0, 2, 0},
      {{true, true}, 0, 1, -1},
      {{false, false}, 0, 2, -1},
  };
  for (const Case& each : cases)
    EXPECT_EQ(RoundRules::FindNextTank(each.alive, each.current, each.aliveTanks), each.expected)
        << "current " << each.current;
}

// Interest is a tenth of the money held: 100 + 10 + 2500 = 2610 for the winner, 100 + 10 + 500 =
// 610 for the others. The winner is matched by pointer, and null means that everyone is paid as a
// loser.
TEST(RoundMoney, WinnerGetsInterestAnd2500OthersInterestAnd500) {
  RoundRules::PlayerList players = Players({0, 0, 0, 0});
  RoundRules::PayOut(players, players[0].get());
  EXPECT_FLOAT_EQ(players[0]->Money(), 2610);
  for (int i = 1; i < 4; ++i) EXPECT_FLOAT_EQ(players[i]->Money(), 610);

  RoundRules::PlayerList noWinner = Players({0, 0});
  RoundRules::PayOut(noWinner, nullptr);
  for (const auto& player : noWinner) EXPECT_FLOAT_EQ(player->Money(), 610);
}

// An intensity of 0.5 allows a strength of up to 5, with a little slack for rounding. The
// strongest of 200 draws must pass 4, so a wind that is merely weak would not pass.
TEST(Wind, IsHorizontalAndBoundedByTheIntensity) {
  engine::Random::Seed(3);
  float strongest = 0;
  for (int i = 0; i < 200; ++i) {
    engine::Vector3 wind = RoundRules::DrawWind(0.5f);
    EXPECT_EQ(wind.y, 0);
    EXPECT_LE(wind.Magnitude(), 5.0f + 1e-4f);
    strongest = std::max(strongest, wind.Magnitude());
  }
  EXPECT_GT(strongest, 4.0f);
  EXPECT_EQ(RoundRules::DrawWind(0).Magnitude(), 0);
}

}  // namespace
}  // namespace match
