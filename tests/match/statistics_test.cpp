/*
 * Checks the panels shown after a round: percentage text, best performers, the ranked tables and
 * the way on to a shop. The fixture tests write results straight into the players of GameInfo,
 * then create a panel, call Show and read its public fields, so the results have to be in place
 * before the panel is shown. Round count and players are static state, which the fixture sets
 * afresh for each test.
 */
#include "match/statistics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/game_object.h"
#include "foundation/game_info.h"
#include "match/local_shop.h"
#include "match/multiplayer_shop.h"
#include "match/statistics_text.h"
#include "match_fixture.h"

namespace match {
namespace {

using foundation::GameInfo;

TEST(StatisticsText, AccuracyRoundsHalvesToEvenAndDashesWithoutShots) {
  const struct {
    int hits, shots;
    const char* expected;
  } cases[] = {
      {3, 8, "38%"},  // 37.5
      {5, 8, "62%"},  // 62.5
      {1, 3, "33%"},
      {2, 3, "67%"},
      {0, 4, "0%"},
      {4, 4, "100%"},
      {0, 0, "-"},
  };
  for (const auto& each : cases) EXPECT_EQ(StatisticsText::Accuracy(each.hits, each.shots), each.expected);
  // An exact half goes to the even neighbour: 63.5 becomes 64, while 0.5 becomes 0, where rounding
  // halves up would give 1.
  EXPECT_EQ(StatisticsText::RoundToEven(63.5), 64);
  EXPECT_EQ(StatisticsText::RoundToEven(0.5), 0);
}

class RoundResults : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    AddPlayers(3);
    GameInfo::maxRounds = 5;
    GameInfo::SetRounds(1);
  }
  // Puts the panel on a new object each time, so a second call in one test shows a fresh panel and
  // not the earlier one.
  template <class Panel>
  Panel& ShowPanel() {
    auto& panel = engine::GameObject::Create("Panel")->AddComponent<Panel>();
    panel.Show();
    return panel;
  }
};

TEST_F(RoundResults, ARoundWithoutHitsOrKillsNamesNobody) {
  // Two shots without a hit are an accuracy of zero, and a best value of zero names nobody.
  GameInfo::players[0]->SetShots(2);
  auto& statistics = ShowPanel<Statistics>();
  EXPECT_EQ(statistics.winner, "-");
  EXPECT_EQ(statistics.mostAccurate, "-");
  EXPECT_EQ(statistics.mostKills, "-");
  EXPECT_EQ(statistics.mostDamage, "-");
  EXPECT_EQ(statistics.mostDirectHits, "-");
  EXPECT_EQ(statistics.roundCounter, "Shop.Round 1/5");
}

TEST_F(RoundResults, BestPerformersAreTheFirstOfEquals) {
  auto& a = GameInfo::players[0];
  auto& b = GameInfo::players[1];
  auto& c = GameInfo::players[2];
  // P0 and P1 tie at 5 of 8, or 62.5%, ahead of P2 with 1 of 2; the tie goes to P0, who joined
  // first.
  a->SetShots(8);
  a->SetHits(5);
  b->SetShots(8);
  b->SetHits(5);
  c->SetShots(2);
  c->SetHits(1);
  b->SetKills(2);
  c->SetKills(2);
  c->AddTotalDamage(120);
  a->SetDirectHits(1);
  c->SetRoundsWon(1);
  GameInfo::GetRound().winner = c;
  auto& statistics = ShowPanel<Statistics>();
  EXPECT_EQ(statistics.winner, "P2");
  EXPECT_EQ(statistics.mostAccurate, "P0 (62%)");
  EXPECT_EQ(statistics.mostKills, "P1 (2)");
  EXPECT_EQ(statistics.mostDamage, "P2 (120)");
  EXPECT_EQ(statistics.mostDirectHits, "P0 (1)");
}

TEST_F(RoundResults, TablesRankByPointsKeepingTheJoiningOrderOnTies) {
  auto& players = GameInfo::players;
  // P1 and P2 tie at 1000 points. The shots of P2 change only its accuracy text from "-" to "0%"
  // and must not break the tie.
  players[1]->SetKills(1);  // 1000 points
  players[2]->SetKills(1);
  players[2]->SetShots(3);
  players[0]->AddTotalDamage(10);  // 60 points
  // Each row's chip must keep its player's colour through the sorting.
  const engine::Color colors[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i) players[i]->SetPlayerColor(colors[i]);

  std::vector<StatisticsRow> round = ShowPanel<RoundStatistics>().rows;
  ASSERT_EQ(round.size(), 3u);
  EXPECT_EQ(round[0].name, "P1");
  EXPECT_EQ(round[1].name, "P2");
  EXPECT_EQ(round[2].name, "P0");
  EXPECT_EQ(round[0].number, 1);
  EXPECT_EQ(round[2].number, 3);
  EXPECT_EQ(round[0].accuracy, "-");
  EXPECT_EQ(round[1].accuracy, "0%");
  EXPECT_EQ(round[2].points, 60);
  EXPECT_EQ(round[0].color, colors[1]);
  EXPECT_EQ(round[2].color, colors[0]);

  // The match ranking counts the round bonus of 10000 per round won.
  GameInfo::SetRounds(2);
  // The 60 points come from round 1, so 10060 in round 2 shows that the ranking adds up the whole
  // match and lifts P0 over the two players with 1000.
  players[0]->SetRoundsWon(1);
  std::vector<StatisticsRow> rank = ShowPanel<RankStatistics>().rows;
  EXPECT_EQ(rank[0].name, "P0");
  EXPECT_EQ(rank[0].points, 10060);
  EXPECT_EQ(rank[0].wins, 1);
  EXPECT_EQ(rank[0].color, colors[0]);
  EXPECT_EQ(rank[1].color, colors[1]);
  EXPECT_EQ(rank[1].name, "P1");
  EXPECT_EQ(rank[2].name, "P2");
}

TEST_F(RoundResults, TheWayOnToTheShopIsThePlayersOwnInANetworkedMatch) {
  auto& rank = ShowPanel<RankStatistics>();
  // Both shops are connected, so the test can tell which of them the role picks.
  rank.localShop = &engine::GameObject::Create("Shop")->AddComponent<LocalShop>();
  rank.multiplayerShop = &engine::GameObject::Create("MultiplayerShop")->AddComponent<MultiplayerShop>();
  rank.session = &session;
  session.role = foundation::MatchSession::Role::RemoteClient;
  EXPECT_FALSE(rank.ShopOpen());
  rank.ShowShop();
  EXPECT_TRUE(rank.multiplayerShop->open);
  EXPECT_FALSE(rank.localShop->open);
  // The ranking makes way for the player's own shop, not only for the local one.
  EXPECT_TRUE(rank.ShopOpen());

  // The role is read again at each ShowShop, so the same panel now opens the other shop.
  session.role = foundation::MatchSession::Role::Local;
  rank.ShowShop();
  EXPECT_TRUE(rank.localShop->open);
}

}  // namespace
}  // namespace match
