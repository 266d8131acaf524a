/*
 * Turns the round list and the player totals in GameInfo into the texts and table rows of the
 * results panels. Each Show takes a snapshot, so later changes to GameInfo reach a panel only when
 * Show runs again. The two round panels find their round through CurrentRound and must cope with
 * null from it, while the ranking reads the players directly. The ranking also leads on to the
 * shop, chosen by the kind of session.
 */
#include "match/statistics.h"

#include <algorithm>
#include <functional>

#include "engine/cursor.h"
#include "engine/log.h"
#include "foundation/game_info.h"
#include "foundation/player.h"
#include "match/local_shop.h"
#include "match/multiplayer_shop.h"
#include "match/statistics_text.h"

namespace match {
namespace {

using foundation::Round;

// GameInfo::rounds counts from 1, so round 3 is roundList[2]. Null when the count is below 1 or
// beyond the list. The test for below 1 comes first, so the cast to an unsigned type never sees a
// negative number. The pointer leads into the list itself and is not kept after a Show.
const Round* CurrentRound() {
  const int index = foundation::GameInfo::rounds;
  if (index < 1 || static_cast<std::size_t>(index) > foundation::GameInfo::roundList.size()) return nullptr;
  return &foundation::GameInfo::roundList[index - 1];
}

// An entry without a player still gets its place in the table, under a dash and with the default
// colour.
std::string NameOf(const Round::PlayerRound& entry) { return entry.playerRef ? entry.playerRef->PlayerId() : "-"; }
engine::Color ColorOf(const Round::PlayerRound& entry) {
  return entry.playerRef ? entry.playerRef->PlayerColor() : engine::Color{};
}

// The first entry with the highest value above 0, as "name (value)"; "-" when none.
std::string Best(const Round& round, const std::function<int(const Round::PlayerRound&)>& value) {
  const Round::PlayerRound* best = nullptr;
  int bestValue = 0;
  for (const auto& entry : round.playerRound) {
    // Strictly greater, so with 2, 5, 5 the second entry stays the best.
    if (value(entry) > bestValue) {
      best = &entry;
      bestValue = value(entry);
    }
  }
  return best ? NameOf(*best) + " (" + std::to_string(bestValue) + ")" : "-";
}

// Compares the unrounded ratios and rounds only for display: 2 hits of 3 beat 13 of 20, though
// both are close to 66%. A round in which nobody hit gives "-", since a ratio of 0 never exceeds
// the starting value.
std::string MostAccurate(const Round& round) {
  const Round::PlayerRound* best = nullptr;
  double bestRatio = 0;
  for (const auto& entry : round.playerRound) {
    // Without shots the division below would give infinity or NaN.
    if (entry.shots <= 0) continue;
    double ratio = static_cast<double>(entry.hit) / entry.shots;
    if (ratio > bestRatio) {
      best = &entry;
      bestRatio = ratio;
    }
  }
  if (!best) return "-";
  return NameOf(*best) + " (" + std::to_string(StatisticsText::RoundToEven(bestRatio * 100)) + "%)";
}

}  // namespace

void Statistics::Show() {
  engine::Cursor::Show();
  roundCounter = StatisticsText::RoundCounter();
  const Round* round = CurrentRound();
  if (!round) {
    engine::Log::Warning("No round to show statistics of");
    // Every text is replaced, so nothing from an earlier round stays on the panel.
    winner = mostAccurate = mostKills = mostDamage = mostDirectHits = "-";
    return;
  }
  winner = round->winner ? round->winner->PlayerId() : "-";
  mostAccurate = MostAccurate(*round);
  mostKills = Best(*round, [](const Round::PlayerRound& entry) { return entry.kills; });
  mostDamage = Best(*round, [](const Round::PlayerRound& entry) { return entry.damage; });
  mostDirectHits = Best(*round, [](const Round::PlayerRound& entry) { return entry.directHit; });
}

std::vector<StatisticsRow> RoundStatistics::Rows(const Round& round) {
  std::vector<const Round::PlayerRound*> order;
  for (const auto& entry : round.playerRound) order.push_back(&entry);
  // Sorts pointers, leaving the round's own entries in place. The comparison has to stay strict:
  // >= would break the ordering that std::stable_sort requires.
  std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) { return a->Points() > b->Points(); });
  std::vector<StatisticsRow> table;
  for (const auto* entry : order) {
    // The size is read before the row is added, so numbering starts at 1. Equal points still get
    // different numbers: 40, 40, 10 become rows 1, 2, 3.
    table.push_back(StatisticsRow{.number = static_cast<int>(table.size()) + 1,
                                  .name = NameOf(*entry),
                                  .kills = entry->kills,
                                  .damage = entry->damage,
                                  .accuracy = StatisticsText::Accuracy(entry->hit, entry->shots),
                                  .points = entry->Points(),
                                  .color = ColorOf(*entry)});
  }
  return table;
}

void RoundStatistics::Show() {
  roundCounter = StatisticsText::RoundCounter();
  const Round* round = CurrentRound();
  rows = round ? Rows(*round) : std::vector<StatisticsRow>{};
}

std::vector<StatisticsRow> RankStatistics::Rows() {
  // A copy, so that sorting does not reorder GameInfo::players.
  auto players = foundation::GameInfo::players;
  std::stable_sort(players.begin(), players.end(), [](const auto& a, const auto& b) { return a->Points() > b->Points(); });
  std::vector<StatisticsRow> table;
  for (const auto& player : players) {
    table.push_back(StatisticsRow{.number = static_cast<int>(table.size()) + 1,
                                  .name = player->PlayerId(),
                                  .kills = player->Kills(),
                                  .damage = player->TotalDamage(),
                                  .accuracy = StatisticsText::Accuracy(player->Hits(), player->Shots()),
                                  .points = player->Points(),
                                  .wins = player->RoundsWon(),
                                  .color = player->PlayerColor()});
  }
  return table;
}

void RankStatistics::Show() {
  if (showRoundCounter) roundCounter = StatisticsText::RoundCounter();
  rows = Rows();
}

void RankStatistics::ShowShop() {
  // A networked session without its shop falls through to the error and does not open the local
  // shop instead.
  if (session->IsNetworked()) {
    if (MultiplayerShop* shop = multiplayerShop.Get()) return shop->Open();
  } else if (LocalShop* shop = localShop.Get()) {
    return shop->Open();
  }
  engine::Log::Error("No shop to open");
}

bool RankStatistics::ShopOpen() const {
  const LocalShop* local = localShop.Get();
  const MultiplayerShop* networked = multiplayerShop.Get();
  return (local && local->open) || (networked && networked->open);
}

}  // namespace match
