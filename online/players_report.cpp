/*
 * Turns the players of a game into reports of what each one gained, for those who are verified and
 * have an account record. The winner is picked first, from the whole list, so an unverified player
 * can hold the win and leave the reports without one. Experience, credits and the inviter's bonus
 * arise only when the match ends.
 */
#include "online/players_report.h"

#include <algorithm>

#include "engine/log.h"
#include "online/online_utils.h"

namespace online {

std::vector<PlayerReport> ReportPlayers(bool endGame, const std::vector<std::shared_ptr<foundation::Player>>& players,
                                        const std::function<bool(const foundation::Player&)>& verified,
                                        const std::vector<PlayerInfo>& accounts, int maxRounds, int rounds) {
  // The most points wins the match; among equals the one earlier in the list.
  const foundation::Player* winner = nullptr;
  // Points of 30, 50 and 50 make the second player the winner, as an equal score does not replace
  // an earlier one.
  for (const auto& player : players)
    if (player && (!winner || player->Points() > winner->Points())) winner = player.get();

  std::vector<PlayerReport> reports;
  for (const auto& player : players) {
    if (!player || !verified(*player)) continue;
    engine::Log::Info("Saving player " + player->PlayerId() + "...");
    const auto account = std::find_if(accounts.begin(), accounts.end(),
                                      [&](const PlayerInfo& info) { return info.Account == player->PlayerId(); });
    if (account == accounts.end()) continue;
    const bool won = player.get() == winner;
    PlayerReport& report = reports.emplace_back();
    report.connection = player->ConnectionId();
    int exp = 0, credits = 0;
    if (endGame) {
      // With 5 maximum rounds, a winner of 3 rounds gets 50 x 3 + 5 x 80 = 550.
      exp = OnlineUtils::GetGameXp(maxRounds, player->RoundsWon(), won);
      // True only for the game that carries the account over 999 points: 800 + 550 passes, and
      // from 1350 on it cannot happen again.
      if (!account->InvitedBy.empty() && account->Exp < 1000 && account->Exp + exp > 999) {
        engine::Log::Info("Sending " + std::to_string(INVITER_BONUS) + " credits to " + account->InvitedBy +
                          " for inviting " + account->Account);
        report.inviter = account->InvitedBy;
      }
      // Going from 800 to 1350 leaves level 1, worth 350. Winning 3 of 5 rounds played among 4
      // players adds 15 x 3 + 10 x 5 x 4 = 245, so 595 in all.
      credits = OnlineUtils::GetLevelCreditReward(account->Exp, account->Exp + exp) +
                OnlineUtils::GetGameCredits(rounds, player->RoundsWon(), static_cast<int>(players.size()), won);
      engine::Log::Info(std::to_string(exp) + " XP and " + std::to_string(credits) + " credits to " +
                        account->Account);
      report.reward = net::EndGameData(credits, account->Exp, account->Exp + exp);
    }
    // These are this game's amounts, not new totals; before the match ends, credits, experience
    // and match counts are 0.
    PlayerInfo& figures = report.figures;
    figures.Account = account->Account;
    figures.Damage = player->TotalDamage();
    figures.Deaths = player->Deaths();
    figures.Kills = player->Kills();
    figures.Hits = player->Hits();
    figures.Shots = player->Shots();
    figures.DirectHits = player->DirectHits();
    figures.RoundsPlayed = rounds;
    figures.RoundsWon = player->RoundsWon();
    figures.MatchesPlayed = endGame ? 1 : 0;
    figures.MatchesWon = endGame && won ? 1 : 0;
    figures.Credits = credits;
    figures.Exp = exp;
  }
  return reports;
}

}  // namespace online
