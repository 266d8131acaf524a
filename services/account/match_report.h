#pragma once
// How a dedicated server's report of a match reaches an account's totals. The server reports
// after every round, each time with the match's counters so far, so adding each report would
// count the early rounds again and again. The store keeps the last report of the match that is
// under way and adds only what grew since; a report with no more rounds played than the kept
// one starts a new match (the kept one was abandoned). Experience, credits and the match
// counts come only with the closing report, and are added as they are.
#include <cstdint>
#include <optional>

#include "services/account/records.h"

namespace account {

struct MatchFigures {
  std::int64_t roundsPlayed = 0, roundsWon = 0, shots = 0, hits = 0, kills = 0, deaths = 0,
               directHits = 0, damage = 0;
};

struct MatchUpdate {
  MatchFigures added;
  std::int64_t matchesPlayed = 0, matchesWon = 0, exp = 0, credits = 0;
  // What to keep for the next report; nothing once the match has closed.
  std::optional<MatchFigures> progress;
};

// False when any figure is negative.
bool PlausibleReport(const PlayerInfo& report);

MatchUpdate FoldMatchReport(const PlayerInfo& report, const std::optional<MatchFigures>& progress);

}  // namespace account
