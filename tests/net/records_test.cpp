/*
 * Checks the wire layout of the game's records and the limits their encoders and decoders enforce.
 * Most tests fill a record, pass it through RoundTrip, which returns the decoded copy and hands
 * out the bytes, then compare sizes, chosen byte positions and fields. Sizes are written as a
 * fixed part plus text or nested records, so a changed field width shows up as a wrong total. The
 * remaining tests cover refused input and the merging of inventory items by name.
 */
#include <gtest/gtest.h>

#include "net/records/client_input_data.h"
#include "net/records/display_damage_data.h"
#include "net/records/end_game_data.h"
#include "net/records/fire_projectile_data.h"
#include "net/records/game_queue_data.h"
#include "net/records/game_rules_data.h"
#include "net/records/inventory_data.h"
#include "net/records/map_pre_data.h"
#include "net/records/player_list_data.h"
#include "net/records/round_data.h"
#include "net/records/terrain_damage_data.h"
#include "net/records/utility_data.h"
#include "tests/net/bytes_helpers.h"
#include "tests/net/record_sample.h"

namespace net {
namespace {

using foundation::GameRules;
using testing::Hex;
using testing::RoundTrip;
using testing::SamplePlayer;

std::vector<PlayerData> EightPlayers() {
  std::vector<PlayerData> players;
  for (int i = 0; i < 8; ++i) players.push_back(SamplePlayer(i));
  return players;
}

// Floats are compared exactly because they travel as their own 32 bits, without rounding. The
// fields deaths, directHit, hit, tankModel and remainingMaxArmor are not among those compared.
void ExpectSamePlayer(const PlayerData& actual, const PlayerData& expected) {
  EXPECT_EQ(actual.connectionId, expected.connectionId);
  EXPECT_EQ(actual.playerId, expected.playerId);
  EXPECT_EQ(actual.playerColor, expected.playerColor);
  EXPECT_EQ(actual.shots, expected.shots);
  EXPECT_EQ(actual.totalDamage, expected.totalDamage);
  EXPECT_EQ(actual.kills, expected.kills);
  EXPECT_EQ(actual.remainingArmor, expected.remainingArmor);
  EXPECT_EQ(actual.money, expected.money);
  EXPECT_EQ(actual.roundsWon, expected.roundsWon);
  EXPECT_EQ(actual.lastDead, expected.lastDead);
  EXPECT_EQ(actual.human, expected.human);
  EXPECT_EQ(actual.ready, expected.ready);
}

TEST(GameRulesRecord, WritesMaxPlayersBeforeMaxRounds) {
  // The constructor takes rounds (5) before players (8), while the last two bytes are 08 05. A
  // round trip alone would not notice if writer and reader both swapped them, hence the check on
  // the bytes.
  GameRules rules(GameRules::OrderType::random, true, 1.0f, 40.0f, 5, 8);
  Bytes bytes;
  GameRules decoded = RoundTrip(GameRulesData(rules), &bytes).rules;
  EXPECT_EQ(bytes, Hex("02 01 00 00 80 3F 00 00 20 42 08 05"));
  EXPECT_EQ(decoded, rules);
  EXPECT_EQ(decoded.MaxRounds(), 5);
  EXPECT_EQ(decoded.MaxPlayers(), 8);
}

TEST(PlayerDataRecord, EmptyNameGives48BytesWithAZeroCount) {
  auto bytes = PlayerData().Serialize();
  ASSERT_TRUE(bytes);
  ASSERT_EQ(bytes->size(), 48u);
  // Byte 0 is the connection number, so the name's one-byte count sits at index 1.
  EXPECT_EQ((*bytes)[1], 0);
  EXPECT_EQ((*bytes)[46], 1);  // a new record is human
}

TEST(PlayerDataRecord, RoundTripsNonAsciiNamesAndNegativeTallies) {
  PlayerData player = SamplePlayer(4);
  Bytes bytes;
  PlayerData decoded = RoundTrip(player, &bytes);
  // The size grows by the name's UTF-8 bytes, whereas the count stored before it is in UTF-16
  // units; the two differ as soon as a name leaves ASCII.
  ASSERT_EQ(bytes.size(), 48u + player.playerId.size());
  EXPECT_EQ(bytes[1], 11);  // "Jürgen 戦車 4" is 11 UTF-16 units in 15 bytes
  ExpectSamePlayer(decoded, player);
}

TEST(RoundDataRecord, SharesOneCountBetweenResultsAndPlayers) {
  RoundData::MyRoundData round;
  round.winner = 3;
  for (int i = 0; i < 8; ++i) {
    RoundData::PlayerRoundData result;
    result.connectionId = static_cast<std::uint8_t>(i + 1);
    // Damage differs per player, so results decoded in the wrong order or at the wrong offset show
    // up; the eighth must be -7000.
    result.damage = -1000 * i;
    result.directHit = 1;
    result.hit = -2;
    result.kills = 3;
    result.shots = 4;
    result.won = i == 2;
    round.playerRound.push_back(result);
  }
  RoundData record(-1, {round}, EightPlayers());
  Bytes bytes;
  RoundData decoded = RoundTrip(record, &bytes);
  // Five header bytes, eight results of 18 bytes, then eight players. Multiplying the first
  // player's size works because the sample names differ only in their last digit.
  ASSERT_EQ(bytes.size(), 5u + 8 * 18 + record.playersData[0].EncodedSize() * 8);
  // The record's winner -1 as int16, the round's winner 3 as int16, then the single count 8 that
  // serves both lists.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 5), Hex("FF FF 03 00 08"));
  EXPECT_EQ(decoded.winner, -1);
  ASSERT_EQ(decoded.roundsData.size(), 1u);
  EXPECT_EQ(decoded.roundsData[0].winner, 3);
  ASSERT_EQ(decoded.roundsData[0].playerRound.size(), 8u);
  EXPECT_EQ(decoded.roundsData[0].playerRound[7].damage, -7000);
  EXPECT_TRUE(decoded.roundsData[0].playerRound[2].won);
  ASSERT_EQ(decoded.playersData.size(), 8u);
  ExpectSamePlayer(decoded.playersData[7], record.playersData[7]);
}

TEST(RoundDataRecord, RefusesWhatTheSharedCountCannotCarry) {
  RoundData::MyRoundData round;
  round.playerRound.resize(2);
  // Two results against eight players: one count cannot describe both lists, so encoding fails
  // instead of picking one of the lengths.
  RoundData mismatched(0, {round}, EightPlayers());
  auto bytes = mismatched.Serialize();
  EXPECT_FALSE(bytes);
  EXPECT_NE(bytes.Error().find("shared count"), std::string::npos) << bytes.Error();

  EXPECT_FALSE(RoundData(0, {}, {}).Serialize());  // no round entry to send
}

TEST(MapPreDataRecord, PositionListsFollowThePlayersWithoutCounts) {
  MapPreData map({0.5f, 0.0f, -0.25f}, 2, {SamplePlayer(0), SamplePlayer(1)}, {1, 2, 3, 4, 5, 6},
                 {-1, -2, -3, -4, -5, -6});
  Bytes bytes;
  MapPreData decoded = RoundTrip(map, &bytes);
  std::size_t players = map.playerOrder[0].EncodedSize() + map.playerOrder[1].EncodedSize();
  // The fixed 14 bytes are three position floats, the map and the player count. Each list then
  // holds three floats per player, 2 * 3 * 4 = 24 bytes.
  ASSERT_EQ(bytes.size(), 14u + players + 2 * 24);
  EXPECT_EQ(bytes[12], 2);  // map
  EXPECT_EQ(bytes[13], 2);  // count
  EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), Hex("00 00 C0 C0"));  // the last direction, -6
  EXPECT_EQ(decoded.spawnArr, map.spawnArr);
  EXPECT_EQ(decoded.directionArr, map.directionArr);
  ExpectSamePlayer(decoded.playerOrder[1], map.playerOrder[1]);

  // Five floats for two players must be refused: with no count of its own, the list would be read
  // as six and take the first direction as its last coordinate.
  map.spawnArr.pop_back();
  EXPECT_FALSE(map.Serialize());
}

TEST(MapPreDataRecord, CarriesEightPlayers) {
  std::vector<float> spawns(24), directions(24);
  // Three floats for each of eight players. Directions are the negated spawns, so swapped lists
  // would not compare equal.
  for (int i = 0; i < 24; ++i) spawns[i] = static_cast<float>(i), directions[i] = -static_cast<float>(i);
  MapPreData map({1, 2, 3}, 3, EightPlayers(), spawns, directions);
  MapPreData decoded = RoundTrip(map);
  ASSERT_EQ(decoded.playerOrder.size(), 8u);
  EXPECT_EQ(decoded.spawnArr, spawns);
  EXPECT_EQ(decoded.playerOrder[5].playerId, map.playerOrder[5].playerId);
}

TEST(PlayerListDataRecord, RoundTripsEightPlayers) {
  PlayerListData list(EightPlayers());
  Bytes bytes;
  PlayerListData decoded = RoundTrip(list, &bytes);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes[0], 8);
  ASSERT_EQ(decoded.players.size(), 8u);
  for (int i = 0; i < 8; ++i) ExpectSamePlayer(decoded.players[i], list.players[i]);
}

TEST(TankRecords, FullDataFollowsTheBasicFields) {
  TankFullData tank = testing::SampleTank();
  Bytes bytes;
  TankFullData decoded = RoundTrip(tank, &bytes);
  ASSERT_EQ(bytes.size(), 61u + tank.selectedWeapon.size());
  // Copying into the base type slices off the derived fields, so Serialize writes the basic part
  // alone. Those 43 bytes must open the full record unchanged.
  TankBasicData basicPart = tank;
  Bytes basic = *basicPart.Serialize();
  EXPECT_EQ(basic.size(), 43u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 43), basic);
  EXPECT_EQ(decoded.pos, tank.pos);
  EXPECT_EQ(decoded.euler, tank.euler);
  EXPECT_FALSE(decoded.disabled);
  EXPECT_TRUE(decoded.turnOver);
  EXPECT_EQ(decoded.selectedWeapon, tank.selectedWeapon);
  EXPECT_EQ(decoded.weaponAmmo, -1);
  EXPECT_EQ(decoded.currentArmor, -20);
  EXPECT_EQ(decoded.controllingPlayerConnectionId, 7);
  EXPECT_EQ(decoded.gasoline, 100.0f);
  EXPECT_EQ(decoded.currentHealth, -5);

  // A new tank starts disabled, with -1 for its controlling player and a health of 1.
  TankFullData fresh;
  EXPECT_TRUE(fresh.disabled);
  EXPECT_EQ(fresh.controllingPlayerConnectionId, -1);
  EXPECT_EQ(fresh.currentHealth, 1);
}

TEST(GameQueueRecords, CarryTheTurnAndItsTank) {
  GameQueueData state(GameQueueData::GameState::EndGame, 4, -0.5f);
  Bytes bytes;
  GameQueueData decodedState = RoundTrip(state, &bytes);
  // One byte each for the state (6) and the number 4, then -0.5 as a float.
  EXPECT_EQ(bytes, Hex("06 04 00 00 00 BF"));
  EXPECT_EQ(decodedState.gameState, GameQueueData::GameState::EndGame);

  GameQueueDataFull full(GameQueueDataFull::GameState::FollowingProjectile, 2, -3, 31.5f, testing::SampleTank());
  GameQueueDataFull decoded = RoundTrip(full, &bytes);
  // The buffer still held the previous record, so this size also shows that RoundTrip replaces its
  // contents. The 8 bytes are state, turn number, an int16 and a float.
  ASSERT_EQ(bytes.size(), 8u + full.tank.EncodedSize());
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), Hex("02 02 FD FF"));
  EXPECT_EQ(decoded.tanksAlive, -3);
  EXPECT_EQ(decoded.timeLeft, 31.5f);
  EXPECT_EQ(decoded.tank.selectedWeapon, full.tank.selectedWeapon);
  EXPECT_EQ(decoded.tank.currentHealth, -5);
}

TEST(SmallRecords, RoundTripWithTheirTabledSizes) {
  ClientInputData input;
  input.aimH = -1;
  input.aimV = 0.5f;
  input.mH = 1;
  input.mV = -0.25f;
  input.pos = {1, -2, 3};
  input.euler = {359.5f, 0, 180};
  input.head = -90;
  input.cannon = 45;
  input.velocity = 3.5f;
  input.gas = 0.75f;
  input.connectionId = 6;
  Bytes bytes;
  ClientInputData decodedInput = RoundTrip(input, &bytes);
  // Fourteen floats and one byte: 14 * 4 + 1 = 57. The connection number comes last here.
  ASSERT_EQ(bytes.size(), 57u);
  EXPECT_EQ(bytes.back(), 6);
  EXPECT_EQ(decodedInput.euler, input.euler);
  EXPECT_EQ(decodedInput.mV, -0.25f);

  DisplayDamageData damage({1, 2, 3}, {1, 0, 0, 1}, -70000);
  DisplayDamageData decodedDamage = RoundTrip(damage, &bytes);
  EXPECT_EQ(bytes.size(), 30u);
  // -70000 does not fit in an int16 and keeps only its low 16 bits, giving -4464. The field takes
  // 2 of the record's 30 bytes, after 12 for position and 16 for colour.
  EXPECT_EQ(decodedDamage.damage, static_cast<std::int16_t>(-70000));  // narrowed to 16 bits

  TerrainDamageData crater({-5, 0, 5}, 2.5f);
  TerrainDamageData decodedCrater = RoundTrip(crater, &bytes);
  EXPECT_EQ(bytes.size(), 16u);
  EXPECT_EQ(decodedCrater.position, crater.position);
  EXPECT_EQ(decodedCrater.radius, 2.5f);

  EndGameData rewards(-5, 1000, 123456789);
  EndGameData decodedRewards = RoundTrip(rewards, &bytes);
  EXPECT_EQ(bytes, Hex("FB FF FF FF E8 03 00 00 15 CD 5B 07"));
  EXPECT_EQ(decodedRewards.currentExp, 123456789);

  FireProjectileData shot({0, 1, 2}, {-0.5f, 0.5f, 1}, "Items/Explosive Shell");
  FireProjectileData decodedShot = RoundTrip(shot, &bytes);
  // Two vectors take 24 bytes and the text's count takes one.
  EXPECT_EQ(bytes.size(), 25u + shot.res.size());
  EXPECT_EQ(decodedShot.res, shot.res);
  EXPECT_EQ(decodedShot.projDir, shot.projDir);
}

TEST(SmallRecords, UtilityDataWritesPositionColourValueThenTexts) {
  UtilityData utility("", 250, {1, 2, 3}, {0, 1, 0, 1}, "+250 \xE2\x99\xA5");
  Bytes bytes;
  UtilityData decoded = RoundTrip(utility, &bytes);
  ASSERT_EQ(bytes.size(), 32u + utility.text.size());
  // Position and colour fill the first 28 bytes. The text "+250 ♥" counts as 6 units although it
  // takes 8 bytes.
  EXPECT_EQ(Bytes(bytes.begin() + 28, bytes.begin() + 32), Hex("FA 00 00 06"));  // value, empty sfx, text count
  EXPECT_EQ(decoded.sfx, "");
  EXPECT_EQ(decoded.text, utility.text);
  EXPECT_EQ(decoded.value, 250);
  EXPECT_EQ(decoded.color, utility.color);
}

TEST(ItemRecords, ItemDataHasAnInt16DescriptionCount) {
  ItemData item = testing::SampleItem("Airstrike");
  item.amount = -2;
  Bytes bytes;
  ItemData decoded = RoundTrip(item, &bytes);
  ASSERT_EQ(bytes.size(), 13u + item.itemName.size() + item.description.size() + item.reference.size());
  // The name uses one count byte and nine letters, so the description's count starts at index 10.
  // The dash is one unit but three bytes, so 24 units stand for 26 bytes.
  EXPECT_EQ(Bytes(bytes.begin() + 10, bytes.begin() + 12), Hex("18 00"));  // 24 units after "Airstrike"
  EXPECT_EQ(decoded.description, item.description);
  EXPECT_EQ(decoded.reference, item.reference);
  EXPECT_EQ(decoded.itemType, ItemData::ItemType::Armor);
  EXPECT_EQ(decoded.amount, -2);
  EXPECT_EQ(decoded.shopLeanAngle, 200);
}

TEST(ItemRecords, DecodingAnInventoryMergesRepeatedNames) {
  InventoryData sent;
  // Items are pushed straight into the list, bypassing the merging constructor, so that four
  // separate entries are really sent.
  for (const char* name : {"Airstrike", "Repair Kit", "Airstrike", "Airstrike"}) sent.inventory.push_back(testing::SampleItem(name));
  auto decoded = InventoryData::Deserialize(*sent.Serialize());
  ASSERT_TRUE(decoded) << decoded.Error();
  // Merged entries keep the order in which each name first appeared, and their amounts add up: 1 +
  // 1 + 1 = 3 for "Airstrike".
  ASSERT_EQ(decoded->inventory.size(), 2u);
  EXPECT_EQ(decoded->inventory[0].itemName, "Airstrike");
  EXPECT_EQ(decoded->inventory[0].amount, 3);
  EXPECT_EQ(decoded->inventory[1].amount, 1);
}

TEST(ItemRecords, AddAndRemoveKeyOnTheItemName) {
  InventoryData inventory({testing::SampleItem("Shell"), testing::SampleItem("Shell"), testing::SampleItem("Kit")});
  ASSERT_EQ(inventory.inventory.size(), 2u);
  EXPECT_EQ(inventory.inventory[0].amount, 2);

  // Removal takes one off the amount and drops the entry when none is left. Shell goes from 2 to 1
  // and stays, Kit goes from 1 and disappears, and an unknown name changes nothing.
  inventory.RemoveFromInventory(testing::SampleItem("Shell"));
  EXPECT_EQ(inventory.inventory[0].amount, 1);
  inventory.RemoveFromInventory(testing::SampleItem("Kit"));
  ASSERT_EQ(inventory.inventory.size(), 1u);
  inventory.RemoveFromInventory(testing::SampleItem("Missing"));
  ASSERT_EQ(inventory.inventory.size(), 1u);
  inventory.RemoveFromInventory(testing::SampleItem("Shell"));
  EXPECT_TRUE(inventory.inventory.empty());
}

TEST(ListRecords, RefuseMoreThan255Entries) {
  // One more than a one-byte count can hold; cut to a byte, 256 would be sent as 0.
  PlayerListData list(std::vector<PlayerData>(256));
  auto bytes = list.Serialize();
  EXPECT_FALSE(bytes);
  EXPECT_NE(bytes.Error().find("255"), std::string::npos) << bytes.Error();
}

TEST(ListRecords, HostileCountsEndInAnErrorNotAnAllocation) {
  // 255 players claimed, 3 bytes given.
  auto list = PlayerListData::Deserialize(Hex("FF 01 00"));
  // Decoding stops with an error where the bytes run out, whatever the count claims.
  EXPECT_FALSE(list);
  EXPECT_NE(list.Error().find("end of data"), std::string::npos) << list.Error();

  // Twelve position bytes, map 1 and a count of 255, with no player data behind it.
  auto map = MapPreData::Deserialize(Hex("00 00 00 00 00 00 00 00 00 00 00 00 01 FF"));
  EXPECT_FALSE(map);
}

}  // namespace
}  // namespace net
