/*
 * Decides whether a reported game against CPU players is plausible and within the hourly limit,
 * and computes its credits from the report alone, without touching the database.
 */
#include "services/account/bots_reward.h"

namespace account {

// For 10 rounds with 6 won and the game won: 50 + 60 + 50 = 160 credits.
int BotsGameCredits(const APIGameInfo& game) {
  return 5 * game.rounds + 10 * game.roundsWon + (game.won ? 5 * game.rounds : 0);
}

BotsVerdict JudgeBotsGame(const APIGameInfo& game, const BotsHistory& history, std::int64_t now,
                          const BotsRules& rules) {
  const bool wellFormed = game.rounds >= 1 && game.rounds <= rules.maximumRounds && game.roundsWon >= 0 &&
                          game.roundsWon <= game.rounds && game.players >= 2 &&
                          game.players <= rules.maximumPlayers && game.bots >= 1 && game.bots < game.players;
  if (!wellFormed) return std::string("Messages.InvalidGameReport");
  if (history.reportsInLastHour >= rules.reportsPerHour) return std::string("Messages.TooManyReports");
  // Widened before multiplying, so the product cannot overflow an int.
  const std::int64_t shortest = std::int64_t{rules.minimumSecondsPerRound} * game.rounds;
  const bool tooShort = game.gameTime < shortest;
  // A game cannot have begun before the last rewarded report: with that at 1000 and now at 1300, a
  // game time of 400 exceeds the 300 available and is refused.
  const bool overlapsPrevious = history.lastReport && game.gameTime > now - *history.lastReport;
  if (tooShort || overlapsPrevious) return std::string("Messages.InvalidGameReport");
  return BotsGameCredits(game);
}

}  // namespace account
