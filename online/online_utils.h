#pragma once
// The experience curve and the rewards of a game, as pure functions. Reaching level L + 1
// from level L takes 1000 x L more points; level 999 is the last.
namespace online {

class OnlineUtils {
 public:
  static constexpr int MAX_LEVEL = 999;
  // Both bounds of the last level, which never ends.
  static constexpr int MAX_LEVEL_BOUND = 9999999;

  struct LevelInfo {
    int level = 1;
    // Total experience at which this level began, and at which the next one begins.
    int levelExp = 0;
    int nextLevelExp = 1000;
    bool operator==(const LevelInfo&) const = default;
  };

  OnlineUtils() = delete;

  static int GetLevel(int exp);
  static LevelInfo GetLevelInfo(int exp);
  static int GetLevelDifference(int oldExp, int newExp);
  // Credits for the levels gained between two totals: sqrt(k) x 350 for each level k left.
  static int GetLevelCreditReward(int oldExp, int newExp);
  static int GetGameXp(int roundsPlayed, int roundsWon, bool wonMatch);
  static int GetGameCredits(int roundsPlayed, int roundsWon, int players, bool wonMatch);
};

}  // namespace online
