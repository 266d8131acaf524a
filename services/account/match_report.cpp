/*
 * Turns a match report into the amounts to add to an account, without touching the store: the
 * caller passes in the kept figures and gets back those to keep next.
 */
#include "services/account/match_report.h"

#include <algorithm>
#include <initializer_list>

namespace account {
namespace {

// Filled by position, so the order must follow the fields of MatchFigures, as must `added` below.
MatchFigures FiguresOf(const PlayerInfo& r) {
  return {r.RoundsPlayed, r.RoundsWon, r.Shots, r.Hits, r.Kills, r.Deaths, r.DirectHits, r.Damage};
}

// A counter that fell adds nothing, so totals never shrink.
std::int64_t Growth(std::int64_t now, std::int64_t before) { return std::max<std::int64_t>(0, now - before); }

}  // namespace

bool PlausibleReport(const PlayerInfo& r) {
  for (const int figure : {r.MatchesWon, r.RoundsWon, r.MatchesPlayed, r.RoundsPlayed, r.Shots, r.Hits, r.Kills,
                           r.Deaths, r.DirectHits, r.Damage, r.Exp, r.Credits})
    if (figure < 0) return false;
  return true;
}

// With 3 rounds and 40 shots kept, a report of 4 and 55 adds 1 and 15, while one of 2 and 25 is a
// new match and adds both whole.
MatchUpdate FoldMatchReport(const PlayerInfo& report, const std::optional<MatchFigures>& progress) {
  const MatchFigures now = FiguresOf(report);
  const MatchFigures before =
      progress && now.roundsPlayed > progress->roundsPlayed ? *progress : MatchFigures{};
  MatchUpdate update;
  update.added = {Growth(now.roundsPlayed, before.roundsPlayed), Growth(now.roundsWon, before.roundsWon),
                  Growth(now.shots, before.shots),             Growth(now.hits, before.hits),
                  Growth(now.kills, before.kills),             Growth(now.deaths, before.deaths),
                  Growth(now.directHits, before.directHits),   Growth(now.damage, before.damage)};
  update.matchesPlayed = report.MatchesPlayed;
  update.matchesWon = report.MatchesWon;
  update.exp = report.Exp;
  update.credits = report.Credits;
  if (report.MatchesPlayed == 0) update.progress = now;
  return update;
}

}  // namespace account
