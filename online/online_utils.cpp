#include "online/online_utils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace online {
namespace {

// Level L begins at 500 L (L - 1) points.
std::int64_t LevelStart(std::int64_t level) { return 500 * level * (level - 1); }

}  // namespace

int OnlineUtils::GetLevel(int exp) {
  if (exp >= LevelStart(MAX_LEVEL)) return MAX_LEVEL;
  // The root estimates the level; the checks settle any rounding.
  auto level = static_cast<std::int64_t>((1 + std::sqrt(1 + std::max(0, exp) / 125.0)) / 2);
  level = std::max<std::int64_t>(1, level);
  while (level > 1 && LevelStart(level) > exp) --level;
  while (level < MAX_LEVEL && LevelStart(level + 1) <= exp) ++level;
  return static_cast<int>(level);
}

OnlineUtils::LevelInfo OnlineUtils::GetLevelInfo(int exp) {
  if (exp >= LevelStart(MAX_LEVEL + 1)) return {MAX_LEVEL, MAX_LEVEL_BOUND, MAX_LEVEL_BOUND};
  int level = GetLevel(exp);
  return {level, static_cast<int>(LevelStart(level)), static_cast<int>(LevelStart(level + 1))};
}

int OnlineUtils::GetLevelDifference(int oldExp, int newExp) { return GetLevel(newExp) - GetLevel(oldExp); }

int OnlineUtils::GetLevelCreditReward(int oldExp, int newExp) {
  int from = GetLevel(oldExp), to = GetLevel(newExp);
  float sum = 0;
  for (int k = from; k < to; ++k) sum += std::sqrt(static_cast<float>(k)) * 350.0f;
  return static_cast<int>(sum);
}

int OnlineUtils::GetGameXp(int roundsPlayed, int roundsWon, bool wonMatch) {
  return 50 * roundsWon + roundsPlayed * (wonMatch ? 80 : 50);
}

int OnlineUtils::GetGameCredits(int roundsPlayed, int roundsWon, int players, bool wonMatch) {
  // A loser's share cancels the player count; a match of nobody pays as one of one.
  players = std::max(1, players);
  float share = wonMatch ? 1.0f : 1.0f / static_cast<float>(players);
  float credits = 15.0f * static_cast<float>(roundsWon) +
                  10.0f * static_cast<float>(roundsPlayed) * static_cast<float>(players) * share;
  return static_cast<int>(credits);
}

}  // namespace online
