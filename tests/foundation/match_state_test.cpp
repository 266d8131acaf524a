/*
 * Checks the match state held in GameInfo's static members: players, their running totals and the
 * list of rounds with an entry for each player present. Setting a total also books the change into
 * the current round's entry, which is created when SetRounds appends a round, so players must be
 * added before it. Records from the network take another path: they fill players or rounds
 * directly. The fixture resets GameInfo around each test, but rules, settings and chat survive
 * that and have to be restored by hand.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log.h"
#include "engine/time.h"
#include "foundation/game_info.h"
#include "net/records/player_data.h"
#include "net/records/round_data.h"

namespace foundation {
namespace {

class MatchStateTest : public ::testing::Test {
 protected:
  void SetUp() override { GameInfo::Reset(); }
  void TearDown() override { GameInfo::Reset(); }

  static std::shared_ptr<Player> AddPlayer(int connectionId) {
    auto player = std::make_shared<Player>();
    player->SetConnectionId(connectionId);
    player->SetPlayerId("Player " + std::to_string(connectionId));
    GameInfo::players.push_back(player);
    return player;
  }
};

TEST_F(MatchStateTest, FreshPlayerDrivesTheT34AsAHumanWithNothing) {
  Player player;
  EXPECT_EQ(player.TankModel(), 1);
  EXPECT_TRUE(player.Human());
  EXPECT_TRUE(player.Inventory().empty());
  EXPECT_EQ(player.Points(), 0);
}

TEST_F(MatchStateTest, PointsFollowTheScoreFormulas) {
  auto player = AddPlayer(0);
  GameInfo::SetRounds(1);
  player->SetKills(3);
  player->AddTotalDamage(250);
  player->SetHits(4);
  player->SetDirectHits(1);
  player->SetRoundsWon(2);
  // 3 kills at 1000, 250 damage at 6, 4 hits at 100, 1 direct hit at 400 and 2 rounds won at
  // 10000.
  EXPECT_EQ(player->Points(), 3000 + 1500 + 400 + 400 + 20000);

  Round::PlayerRound& entry = *GameInfo::GetRound().GetPlayerRound(*player);
  // The round entry holds a won flag instead of a count, so it earns 10000 once where the total
  // earned 20000.
  EXPECT_EQ(entry.Points(), 3000 + 1500 + 400 + 400 + 10000);

  Round::PlayerRound empty;
  EXPECT_EQ(empty.Points(), 0);
  empty.won = true;
  EXPECT_EQ(empty.Points(), 10000);
}

TEST_F(MatchStateTest, TallySettersCountTheDifferenceIntoTheCurrentRound) {
  auto player = AddPlayer(0);
  auto other = AddPlayer(1);
  GameInfo::SetRounds(1);
  player->SetKills(5);
  player->SetShots(7);
  player->SetHits(2);
  player->SetDirectHits(1);
  player->AddTotalDamage(40);

  GameInfo::SetRounds(2);
  player->SetKills(4);  // destroyed its own tank
  player->SetShots(8);
  player->SetHits(4);
  player->SetDirectHits(3);
  player->AddTotalDamage(15);
  player->SetRoundsWon(1);

  const Round::PlayerRound& first = *GameInfo::AllRounds()[0].GetPlayerRound(*player);
  EXPECT_EQ(first.kills, 5);
  EXPECT_EQ(first.damage, 40);
  EXPECT_FALSE(first.won);

  const Round::PlayerRound& second = *GameInfo::GetRound().GetPlayerRound(*player);
  // The total went from 5 to 4 while round 2 was current, so that round is charged -1 and round 1
  // keeps its 5.
  EXPECT_EQ(second.kills, -1);
  EXPECT_EQ(second.shots, 1);
  EXPECT_EQ(second.hit, 2);
  EXPECT_EQ(second.directHit, 2);
  EXPECT_EQ(second.damage, 15);
  EXPECT_TRUE(second.won);
  EXPECT_EQ(player->Kills(), 4);
  EXPECT_EQ(player->TotalDamage(), 55);

  // One shot that destroys two tanks.
  other->SetKills(2);
  // The steps add up: 0 to 2 and 2 to 4 give this round 2 + 2 = 4 kills.
  other->SetKills(4);
  EXPECT_EQ(GameInfo::GetRound().GetPlayerRound(*other)->kills, 4);
  EXPECT_FALSE(GameInfo::GetRound().GetPlayerRound(*other)->won);
}

TEST_F(MatchStateTest, TallyWithoutARoundEntryKeepsTheTotalAndWarns) {
  auto player = AddPlayer(0);
  engine::LogCapture log;
  player->SetKills(1);  // no round yet
  // SetRounds makes entries for the players present at that moment, so the one added next has a
  // total but no tally.
  GameInfo::SetRounds(1);
  auto latecomer = AddPlayer(1);  // joined after the round began
  latecomer->AddTotalDamage(30);
  EXPECT_EQ(player->Kills(), 1);
  EXPECT_EQ(latecomer->TotalDamage(), 30);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No round tally for player Player 1"));
}

TEST_F(MatchStateTest, SettingRoundsAppendsEveryTimeAndGetRoundChecksItsRange) {
  AddPlayer(0);
  EXPECT_THROW(GameInfo::GetRound(), std::out_of_range);
  GameInfo::SetRounds(1);
  // The same number again still appends, giving two rounds, while GetRound picks by number: 1
  // means index 0.
  GameInfo::SetRounds(1);
  EXPECT_EQ(GameInfo::AllRounds().size(), 2u);
  EXPECT_EQ(&GameInfo::GetRound(), &GameInfo::AllRounds()[0]);
  // Two rounds exist, so number 3 would read index 2, past the end.
  GameInfo::rounds = 3;
  EXPECT_THROW(GameInfo::GetRound(), std::out_of_range);
}

TEST_F(MatchStateTest, ResetKeepsRulesSettingsAndChat) {
  AddPlayer(0);
  GameInfo::SetRounds(1);
  GameInfo::gameRules.SetTurnTime(25);
  GameInfo::maxRounds = 3;
  GameInfo::chat.push_back("hello");
  GameInfo::adsShown = 2;
  // Reset takes the new start time from the engine clock, so a value other than 0 is set to make
  // that visible.
  engine::Time::time = 12.5;

  GameInfo::Reset();
  EXPECT_EQ(GameInfo::Rounds(), 0);
  EXPECT_TRUE(GameInfo::Players().empty());
  EXPECT_TRUE(GameInfo::AllRounds().empty());
  EXPECT_EQ(GameInfo::AdsShown(), 0);
  EXPECT_FLOAT_EQ(GameInfo::GameStartTime(), 12.5f);
  EXPECT_EQ(GameInfo::gameRules.TurnTime(), 25);
  EXPECT_EQ(GameInfo::MaxRounds(), 3);
  EXPECT_EQ(GameInfo::Chat().size(), 1u);

  // Put back by hand what Reset leaves alone, or the next test would start with these rules, this
  // limit and this chat.
  GameInfo::gameRules = GameRules();
  GameInfo::maxRounds = 8;
  GameInfo::chat.clear();
  engine::Time::time = 0;
}

TEST_F(MatchStateTest, PlayerFromRecordAndUpdateWithPlayerData) {
  net::PlayerData record;
  record.connectionId = 3;
  record.playerId = "Rex";
  record.playerColor = {1, 0.5f, 0, 1};
  record.tankModel = 2;
  record.kills = 9;
  record.money = 120;
  Player player(record);
  EXPECT_EQ(player.ConnectionId(), 3);
  EXPECT_EQ(player.PlayerId(), "Rex");
  EXPECT_EQ(player.PlayerColor(), (engine::Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(player.TankModel(), 2);
  EXPECT_EQ(player.Kills(), 0) << "the constructor takes only identity and looks";

  auto mirrored = AddPlayer(3);
  mirrored->SetTankModel(0);
  mirrored->SetHuman(false);
  mirrored->SetLastTimeDead(4);
  mirrored->Inventory().emplace_back();
  GameInfo::SetRounds(1);
  // A connection number differing from the player's own shows that the update does not take it
  // over; tank model, human flag, time of death and inventory are kept as well.
  record.connectionId = 7;
  record.shots = 4;
  record.totalDamage = 80;
  record.ready = true;
  record.human = true;
  mirrored->UpdateWithPlayerData(record);

  EXPECT_EQ(mirrored->PlayerId(), "Rex");
  EXPECT_EQ(mirrored->Kills(), 9);
  EXPECT_EQ(mirrored->Shots(), 4);
  EXPECT_EQ(mirrored->TotalDamage(), 80);
  EXPECT_FLOAT_EQ(mirrored->Money(), 120);
  EXPECT_TRUE(mirrored->Ready());
  EXPECT_EQ(mirrored->ConnectionId(), 3);
  EXPECT_EQ(mirrored->TankModel(), 0);
  EXPECT_FALSE(mirrored->Human());
  EXPECT_FLOAT_EQ(mirrored->LastTimeDead(), 4);
  EXPECT_EQ(mirrored->Inventory().size(), 1u);
  const Round::PlayerRound& entry = *GameInfo::GetRound().GetPlayerRound(*mirrored);
  // The totals are copied without being booked as changes; otherwise this round would be credited
  // with all 9 kills.
  EXPECT_EQ(entry.kills, 0);
  EXPECT_EQ(entry.shots, 0);
  EXPECT_EQ(entry.damage, 0);
}

TEST_F(MatchStateTest, RoundListFromRecordLooksPlayersUpByConnection) {
  auto first = AddPlayer(1);
  auto second = AddPlayer(2);
  net::RoundData record;
  net::RoundData::MyRoundData won;
  won.winner = 2;
  // The 999 points differ from what the tallies are worth, so a copied value would show up below.
  // Connection 9 belongs to no player, and its entry is kept with a null playerRef.
  won.playerRound = {{.connectionId = 1, .damage = 30, .directHit = 1, .hit = 2, .kills = 1, .points = 999, .shots = 3},
                     {.connectionId = 2, .damage = 50, .kills = 2, .shots = 4, .won = true},
                     {.connectionId = 9, .damage = 5}};
  net::RoundData::MyRoundData nobody;
  nobody.winner = -1;
  record.roundsData = {won, nobody};

  std::vector<Round> rounds = GameInfo::GetRoundListFromRoundData(record);
  ASSERT_EQ(rounds.size(), 2u);
  EXPECT_EQ(rounds[0].winner, second);
  EXPECT_EQ(rounds[1].winner, nullptr);
  ASSERT_EQ(rounds[0].playerRound.size(), 3u);
  const Round::PlayerRound& entry = rounds[0].playerRound[0];
  EXPECT_EQ(entry.playerRef, first);
  EXPECT_EQ(entry.damage, 30);
  EXPECT_EQ(entry.directHit, 1);
  EXPECT_EQ(entry.hit, 2);
  EXPECT_EQ(entry.kills, 1);
  EXPECT_EQ(entry.shots, 3);
  EXPECT_EQ(entry.Points(), 1000 + 180 + 200 + 400) << "points are computed, never copied";
  EXPECT_TRUE(rounds[0].playerRound[1].won);
  EXPECT_EQ(rounds[0].playerRound[2].playerRef, nullptr);
  EXPECT_EQ(rounds[0].GetPlayerRound(*second), &rounds[0].playerRound[1]);
  EXPECT_EQ(GameInfo::GetPlayerByConnectionId(9), nullptr);
}

}  // namespace
}  // namespace foundation
