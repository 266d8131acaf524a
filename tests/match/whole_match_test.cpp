// A whole local match of four computer players over three rounds, from the set-up through
// the shops to the final ranking and back to the menu, checked against the rules of a round.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "battlefield/items/item.h"
#include "battlefield/tank/tank.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "foundation/game_info.h"
#include "foundation/scenes.h"
#include "match/final_results.h"
#include "match/game_queue.h"
#include "match/round_rules.h"
#include "match/statistics.h"
#include "match_fixture.h"

namespace match {
namespace {

using foundation::GameInfo;
using foundation::Player;
using foundation::Scenes;
using GameState = GameQueue::GameState;

constexpr int PLAYERS = 4;
constexpr int ROUNDS = 3;
constexpr double SIMULATED_LIMIT = 3 * 3600;

struct Snapshot {
  float money = 0;
  int deaths = 0;
  int roundsWon = 0;
};

std::map<const Player*, Snapshot> Take() {
  std::map<const Player*, Snapshot> snapshot;
  for (const auto& player : GameInfo::players)
    snapshot[player.get()] = {player->Money(), player->Deaths(), player->RoundsWon()};
  return snapshot;
}

class WholeMatch : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    Scenes::ClearBuilders();
    MatchScenes::Install(session);
    Scenes::Register();
    GameInfo::maxRounds = ROUNDS;
    GameInfo::gameRules.SetPlayerOrder(foundation::GameRules::OrderType::losersFirst);
    AddPlayers(PLAYERS);
    for (const auto& player : GameInfo::players) {
      battlefield::Item* weapon = battlefield::Item::Create("Items/BasicProjectile");
      ASSERT_NE(weapon, nullptr);
      battlefield::Item::AddItem(*weapon, player->Inventory());
    }
  }

  // The player who moves first: with losers first, the one who died earliest in the last
  // round (the last in set-up order among equals), or the last player in the first round.
  static const Player* ExpectedFirstMover() {
    const Player* first = nullptr;
    for (const auto& player : GameInfo::players)
      if (!first || player->LastTimeDead() <= first->LastTimeDead()) first = player.get();
    return first;
  }

  // `quietTurns`: the sequencer's count of turns in a row in which nobody was hurt, as the
  // round ended.
  void CheckRound(const std::map<const Player*, Snapshot>& before, int quietTurns) {
    const foundation::Round& round = GameInfo::GetRound();
    int deaths = 0, wins = 0, kills = 0;
    for (const auto& player : GameInfo::players) {
      deaths += player->Deaths() - before.at(player.get()).deaths;
      wins += player->RoundsWon() - before.at(player.get()).roundsWon;
    }
    for (const auto& entry : round.playerRound) kills += entry.kills;
    SCOPED_TRACE("round " + std::to_string(GameInfo::rounds));
    if (round.winner) {
      EXPECT_EQ(deaths, PLAYERS - 1);
    } else if (deaths < PLAYERS) {
      // A draw with tanks still standing: only a stalemate ends a round so.
      const int survivors = PLAYERS - deaths;
      EXPECT_GE(survivors, 2);
      EXPECT_GE(quietTurns, GameQueue::STALEMATE_TURNS_PER_TANK * survivors);
    }
    EXPECT_EQ(wins, round.winner ? 1 : 0);
    EXPECT_LE(kills, deaths);
    for (const auto& entry : round.playerRound) {
      const Player& player = *entry.playerRef;
      const bool won = round.winner.get() == &player;
      EXPECT_EQ(entry.won, won);
      const float bonus = won ? RoundRules::WINNER_BONUS : RoundRules::LOSER_BONUS;
      const float start = before.at(&player).money;
      // Damage to one's own tank counts in the tally but earns nothing.
      const float least = start * RoundRules::INTEREST + bonus;
      const float most = (start + entry.damage * 0.5f + 500.0f * deaths) * RoundRules::INTEREST + bonus;
      EXPECT_GE(player.Money(), least - 0.01f) << player.PlayerId();
      EXPECT_LE(player.Money(), most + 0.01f) << player.PlayerId();
    }
  }
};

TEST_F(WholeMatch, FourComputerPlayersPlayThreeRoundsToTheFinalRanking) {
  engine::SceneManager::LoadScene(Scenes::BATTLEFIELD);
  std::map<const Player*, Snapshot> roundStart;
  engine::Handle<GameQueue> queue;
  // The tank of the last turn seen, by index and turn number; -1 before the round's first.
  int lastTurn = -1;
  int lastTurnNumber = 0;
  int turns = 0;
  int scene = -1;
  int quietTurns = 0;
  // Tanks still standing when a round ended in a stalemate.
  int survivorsOfDraws = 0;
  bool shopOpened = false;
  const double end = engine::Time::time + SIMULATED_LIMIT;

  while (engine::Time::time < end) {
    engine::Engine::Tick();
    const int now = engine::SceneManager::ActiveSceneIndex();
    if (now != scene) {
      if (scene == Scenes::BATTLEFIELD && (now == Scenes::SHOP || now == Scenes::RESULTS)) {
        CheckRound(roundStart, quietTurns);
        if (!GameInfo::GetRound().winner) {
          for (const auto& player : GameInfo::players)
            if (player->Deaths() == roundStart.at(player.get()).deaths) ++survivorsOfDraws;
        }
      }
      scene = now;
      shopOpened = false;
      queue = nullptr;
      lastTurn = -1;
      if (scene == Scenes::BATTLEFIELD) roundStart = Take();
    }
    if (scene == Scenes::BATTLEFIELD) {
      if (!queue) queue = engine::GameObject::FindObjectOfType<GameQueue>();
      ASSERT_TRUE(queue);
      quietTurns = queue->quietTurns;
      battlefield::Tank* current = queue->CurrentTank();
      if (queue->gameState != GameState::PlayerTurn || !current) continue;
      if (queue->currentTank == lastTurn && current->turnNo == lastTurnNumber) continue;
      // A new turn: the first one of the round goes by the order rule once the tanks have
      // landed; every later one to the next living tank.
      const auto& tanks = queue->Tanks();
      if (lastTurn < 0) {
        const int landed = static_cast<int>(
            std::count_if(tanks.begin(), tanks.end(), [](const auto& tank) { return tank && tank->OnGround(); }));
        EXPECT_GE(landed, RoundRules::LandingQuorum(PLAYERS));
        EXPECT_EQ(queue->currentTank, 0);
        EXPECT_EQ(current->controllingPlayer.get(), ExpectedFirstMover()) << "round " << GameInfo::rounds;
      } else {
        for (int i = (lastTurn + 1) % PLAYERS; i != queue->currentTank; i = (i + 1) % PLAYERS)
          EXPECT_TRUE(!tanks[i] || tanks[i]->Dead()) << "tank " << i << " was skipped";
      }
      lastTurn = queue->currentTank;
      lastTurnNumber = current->turnNo;
      ++turns;
    } else if (scene == Scenes::SHOP && !shopOpened) {
      auto* rank = engine::GameObject::FindObjectOfType<RankStatistics>();
      ASSERT_NE(rank, nullptr);
      rank->ShowShop();
      shopOpened = true;
    } else if (scene == Scenes::RESULTS) {
      break;
    }
  }
  ASSERT_EQ(scene, Scenes::RESULTS) << "the match did not end within " << SIMULATED_LIMIT << " s";
  EXPECT_EQ(GameInfo::rounds, ROUNDS);
  EXPECT_EQ(GameInfo::roundList.size(), static_cast<std::size_t>(ROUNDS));
  EXPECT_GT(turns, ROUNDS * (PLAYERS - 1));

  // The final ranking: by match points, its head the match's winner, wins adding up.
  engine::Engine::Tick();
  auto* rank = engine::GameObject::FindObjectOfType<RankStatistics>();
  auto* results = engine::GameObject::FindObjectOfType<FinalResults>();
  ASSERT_NE(rank, nullptr);
  ASSERT_NE(results, nullptr);
  ASSERT_EQ(rank->rows.size(), static_cast<std::size_t>(PLAYERS));
  for (std::size_t i = 1; i < rank->rows.size(); ++i) EXPECT_GE(rank->rows[i - 1].points, rank->rows[i].points);
  const auto best = std::max_element(GameInfo::players.begin(), GameInfo::players.end(),
                                     [](const auto& a, const auto& b) { return a->Points() < b->Points(); });
  EXPECT_EQ(results->winner, (*best)->PlayerId());
  int wins = 0, roundsWithWinner = 0, deaths = 0;
  for (const auto& row : rank->rows) wins += row.wins;
  for (const auto& round : GameInfo::roundList) roundsWithWinner += round.winner ? 1 : 0;
  for (const auto& player : GameInfo::players) deaths += player->Deaths();
  EXPECT_EQ(wins, roundsWithWinner);
  EXPECT_EQ(deaths, ROUNDS * PLAYERS - roundsWithWinner - survivorsOfDraws);
  EXPECT_GT(deaths, 0) << "the computer players destroyed no tank at all";

  results->ReturnToMenu();
  engine::Engine::TickFor(3);
  EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), Scenes::MAIN_MENU);
}

}  // namespace
}  // namespace match
