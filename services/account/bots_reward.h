#pragma once
// What a game against CPU players pays. The game reports such games itself, so the report is
// checked before it pays anything: a few games an hour at most, a game time that the rounds
// could really take, and no game longer than the time since the previous report.
#include <cstdint>

#include "services/account/account_store.h"
#include "services/account/records.h"

namespace account {

struct BotsRules {
  int reportsPerHour = 4;
  int minimumSecondsPerRound = 30;
  int maximumRounds = 20;
  int maximumPlayers = 16;
};

// 5 credits a round played, 10 a round won, and 5 more a round for winning the match.
int BotsGameCredits(const APIGameInfo& game);

BotsVerdict JudgeBotsGame(const APIGameInfo& game, const BotsHistory& history, std::int64_t now,
                          const BotsRules& rules = {});

}  // namespace account
