/*
 * Holds the experience curve and the rewards to tables of worked values. The functions are static
 * and need neither engine nor service. The cases sit on both sides of each limit, where an error
 * of one point would show.
 */
#include <gtest/gtest.h>

#include "online/online_utils.h"

namespace online {
namespace {

using LevelInfo = OnlineUtils::LevelInfo;

TEST(OnlineUtilsTest, LevelsFollowTheExperienceCurve) {
  struct Case {
    int exp;
    LevelInfo info;
  };
  // Level n begins at 500 x n x (n - 1): 3000 for level 3, 10000 for level 5. From 499'500'000 on
  // the level stays 999 and both bounds become 9'999'999; negative experience counts as level 1.
  for (const Case& c : {Case{0, {1, 0, 1000}}, Case{999, {1, 0, 1000}}, Case{1000, {2, 1000, 3000}},
                        Case{1500, {2, 1000, 3000}}, Case{2999, {2, 1000, 3000}}, Case{3000, {3, 3000, 6000}},
                        Case{6000, {4, 6000, 10000}}, Case{14999, {5, 10000, 15000}},
                        Case{498'500'999, {998, 497'503'000, 498'501'000}},
                        Case{499'499'999, {999, 498'501'000, 499'500'000}},
                        Case{499'500'000, {999, 9'999'999, 9'999'999}}, Case{2'000'000'000, {999, 9'999'999, 9'999'999}},
                        Case{-50, {1, 0, 1000}}}) {
    SCOPED_TRACE(c.exp);
    EXPECT_EQ(OnlineUtils::GetLevelInfo(c.exp), c.info);
    EXPECT_EQ(OnlineUtils::GetLevel(c.exp), c.info.level);
  }
}

TEST(OnlineUtilsTest, RewardsForLevelsAndGames) {
  struct Case {
    int oldExp, newExp, credits, levels;
  };
  // 900 to 3500 reaches levels 2 and 3, which pay 350 + 494 = 844. Lost experience gives a
  // negative difference but takes no credits.
  for (const Case& c : {Case{900, 3500, 844, 2}, Case{2999, 3000, 494, 1}, Case{0, 10000, 2151, 4}, Case{0, 999, 0, 0},
                        Case{1200, 2900, 0, 0}, Case{3500, 900, 0, -2}}) {
    SCOPED_TRACE(std::to_string(c.oldExp) + " to " + std::to_string(c.newExp));
    EXPECT_EQ(OnlineUtils::GetLevelCreditReward(c.oldExp, c.newExp), c.credits);
    EXPECT_EQ(OnlineUtils::GetLevelDifference(c.oldExp, c.newExp), c.levels);
  }
  // Three rounds among four players: the winner took two rounds, a loser one.
  EXPECT_EQ(OnlineUtils::GetGameXp(3, 2, true), 340);
  EXPECT_EQ(OnlineUtils::GetGameCredits(3, 2, 4, true), 150);
  EXPECT_EQ(OnlineUtils::GetGameXp(3, 1, false), 200);
  EXPECT_EQ(OnlineUtils::GetGameCredits(3, 1, 4, false), 45);
  // A loser without a round won gets 10 x 5, as only the winner's share grows with the number of
  // players.
  for (int players = 1; players <= 8; ++players) EXPECT_EQ(OnlineUtils::GetGameCredits(5, 0, players, false), 50);
}

}  // namespace
}  // namespace online
