/*
 * Checks how the players of a match and their accounts are turned into one report per account.
 * Players() and Accounts() are built from the same seats, so their names match except for the
 * guest, who has no account. The tests then vary whether the match is over, how many rounds were
 * played and which players count as verified.
 */
#include <gtest/gtest.h>

#include "online/players_report.h"

namespace online {
namespace {

// Four players of a three-round match; Cid plays as a guest, without an account.
struct Seat {
  const char* name;
  int roundsWon;
  int exp;  // the account's experience when the match began
  const char* invitedBy;
};
// Ann's 340 points take her from 900 to 1240, past the 1000 of level 2; Bob's 200 take him from
// 1000 to 1200, within it. Both have an inviter, so an empty inviter in Bob's report comes from
// his level and not from a missing name.
const Seat SEATS[] = {{"Ann", 2, 900, "Zed"}, {"Bob", 1, 1000, "Zed"}, {"Cid", 0, 0, ""}, {"Dan", 0, 0, ""}};

// Makes new players on each call, so a test can rename one without touching another test's.
std::vector<std::shared_ptr<foundation::Player>> Players() {
  std::vector<std::shared_ptr<foundation::Player>> players;
  int connection = 1;
  for (const Seat& seat : SEATS) {
    auto& player = players.emplace_back(std::make_shared<foundation::Player>());
    player->SetPlayerId(seat.name);
    // Numbered from 1 in seat order, so Dan keeps connection 4 although Cid before him gets no
    // report.
    player->SetConnectionId(connection++);
    player->SetRoundsWon(seat.roundsWon);
    // Equal to the rounds won, which gives the earlier-round test a figure to compare with.
    player->SetKills(seat.roundsWon);
  }
  return players;
}

std::vector<PlayerInfo> Accounts() {
  std::vector<PlayerInfo> accounts;
  for (const Seat& seat : SEATS) {
    if (std::string(seat.name) == "Cid") continue;
    PlayerInfo& account = accounts.emplace_back();
    account.Account = seat.name;
    account.Exp = seat.exp;
    account.InvitedBy = seat.invitedBy;
  }
  return accounts;
}

// Accepts every player as verified, so what keeps Cid out of the reports is the missing account
// alone.
bool Everyone(const foundation::Player&) { return true; }

TEST(PlayersReportTest, TheLastRoundPaysExperienceCreditsAndLevelsToTheAccountsOnly) {
  struct Expected {
    const char* name;
    int connection, exp, credits;
    bool won;
    const char* inviter;
  };
  // The winner: 50 x 2 + 80 x 3 experience, 15 x 2 + 10 x 3 x 4 credits, and 350 for reaching
  // level 2, which also pays Ann's inviter. Bob was past 1000 already: no bonus again.
  const Expected expected[] = {{"Ann", 1, 340, 150 + 350, true, "Zed"},
                               {"Bob", 2, 50 + 150, 15 + 30, false, ""},
                               {"Dan", 4, 150, 30, false, ""}};
  const std::vector<PlayerReport> reports = ReportPlayers(true, Players(), Everyone, Accounts(), 3, 3);
  // Stops the test on a different count, as the loop below indexes both lists together.
  ASSERT_EQ(reports.size(), std::size(expected));
  for (std::size_t i = 0; i < reports.size(); ++i) {
    const PlayerReport& report = reports[i];
    const Expected& e = expected[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(report.figures.Account, e.name);
    EXPECT_EQ(report.connection, e.connection);
    EXPECT_EQ(report.figures.Exp, e.exp);
    EXPECT_EQ(report.figures.Credits, e.credits);
    EXPECT_EQ(report.figures.MatchesPlayed, 1);
    EXPECT_EQ(report.figures.MatchesWon, e.won ? 1 : 0);
    EXPECT_EQ(report.figures.RoundsPlayed, 3);
    EXPECT_EQ(report.inviter, e.inviter);
    ASSERT_TRUE(report.reward);
    EXPECT_EQ(report.reward->credits, e.credits);
    EXPECT_EQ(report.reward->currentExp - report.reward->formerExp, e.exp);
  }
}

TEST(PlayersReportTest, AnEarlierRoundCarriesOnlyTheMatchsFiguresSoFar) {
  for (const PlayerReport& report : ReportPlayers(false, Players(), Everyone, Accounts(), 3, 2)) {
    SCOPED_TRACE(report.figures.Account);
    EXPECT_EQ(report.figures.Exp, 0);
    EXPECT_EQ(report.figures.Credits, 0);
    EXPECT_EQ(report.figures.MatchesPlayed, 0);
    EXPECT_EQ(report.figures.MatchesWon, 0);
    EXPECT_EQ(report.figures.RoundsPlayed, 2);
    EXPECT_EQ(report.figures.Kills, report.figures.RoundsWon);
    EXPECT_FALSE(report.reward);
    EXPECT_TRUE(report.inviter.empty());
  }
}

// A guest who names itself after an account is not that account, even in the same match.
TEST(PlayersReportTest, OnlyVerifiedPlayersAreReportedWhateverTheirNames) {
  auto players = Players();
  players[1]->SetPlayerId("Ann");
  // Two players are now called Ann, so the check goes by address. It holds only while
  // ReportPlayers passes on the very object in the list and not a copy. Connection 2 and one round
  // won, not two, then show whose figures were taken.
  const foundation::Player* owner = players[1].get();
  const auto reports = ReportPlayers(true, players, [&](const foundation::Player& p) { return &p == owner; },
                                     Accounts(), 3, 3);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].connection, 2);
  EXPECT_EQ(reports[0].figures.Account, "Ann");
  EXPECT_EQ(reports[0].figures.RoundsWon, 1) << "the verified player's own figures";
}

}  // namespace
}  // namespace online
