// The service's own rules as tables: what a game against CPU players pays, which names and
// addresses it accepts, and how a JSON record is read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/account/bots_reward.h"
#include "services/account/records.h"
#include "services/account/sign_up_rules.h"

namespace account {
namespace {

// Checks three sets of rules by direct calls, without a running service: the verdict on a reported
// game against CPU players, the accepted names and email addresses, and the JSON form of records.
// The first two run through tables whose rows name themselves when they fail; the third compares
// exact text and expects errors for wrong types. NOW is the time handed to JudgeBotsGame, so a row
// can give its last report as an offset from it.
constexpr std::int64_t NOW = 1'800'000'000;

TEST(BotsReward, PaysPlausibleGamesAndRefusesTheRest) {
  struct Case {
    const char* what;
    APIGameInfo game;
    BotsHistory history;
    // Holds either the credits paid or the message key of a refusal, so one comparison covers both
    // outcomes.
    BotsVerdict verdict;
  };
  // Neighbouring values mark the limits: two rounds in 60 s are exactly 30 s each and pay 10,
  // while 59 s is refused, and a 100 s game cannot fit into the 99 s since the last report. The 21
  // rounds get 10000 s, about 476 s each, so their refusal is not for speed.
  const std::vector<Case> cases{
      {"a lost game", {3, 1, 2, 1, false, 300, 0, 0}, {}, 25},
      {"a won game", {5, 4, 4, 3, true, 600, 1, 0}, {0, NOW - 3000}, 90},
      {"exactly 30 s a round", {2, 0, 2, 1, false, 60, 0, 0}, {}, 10},
      {"too quick", {2, 0, 2, 1, false, 59, 0, 0}, {}, std::string("Messages.InvalidGameReport")},
      {"longer than the time since the last report", {2, 0, 2, 1, false, 100, 0, 0}, {1, NOW - 99},
       std::string("Messages.InvalidGameReport")},
      {"the fifth within an hour", {2, 0, 2, 1, false, 100, 0, 0}, {4, NOW - 900},
       std::string("Messages.TooManyReports")},
      {"more rounds won than played", {2, 3, 2, 1, false, 100, 0, 0}, {}, std::string("Messages.InvalidGameReport")},
      {"no CPU player", {2, 1, 2, 0, false, 100, 0, 0}, {}, std::string("Messages.InvalidGameReport")},
      {"no human player", {2, 1, 2, 2, false, 100, 0, 0}, {}, std::string("Messages.InvalidGameReport")},
      {"too many rounds", {21, 0, 2, 1, false, 10000, 0, 0}, {}, std::string("Messages.InvalidGameReport")},
      {"negative rounds", {-1, 0, 2, 1, false, 100, 0, 0}, {}, std::string("Messages.InvalidGameReport")},
  };
  for (const Case& c : cases) EXPECT_EQ(JudgeBotsGame(c.game, c.history, NOW), c.verdict) << c.what;
}

TEST(SignUpRules, AcceptsTheGamesNamesAndAddresses) {
  struct Case {
    std::string name;
    bool valid;
  };
  // Three characters are enough, but not if all are punctuation, and 32 letters pass where 33
  // fail. The literal with \xAF is split because a hex escape would otherwise take the following
  // "ab" as more digits.
  const std::vector<Case> names{
      {"abc", true},          {"ab", false},           {"ab!", true},        {"a b", false},
      {"!!!", false},         {"戦車隊", true},        {"ｔａｎｋ", true},   {"tab\there", false},
      {"\xC0\xAF" "ab", false}, {"abc\xE3\x80\x80", false}, {std::string(33, 'a'), false},
      {std::string(32, 'a'), true},
  };
  for (const Case& c : names) EXPECT_EQ(ValidAccountName(c.name), c.valid) << c.name;

  const std::vector<Case> emails{{"a@b.c", true}, {"a@bc", false}, {"name@mail.example.org", true}, {"@b.c", false}};
  for (const Case& c : emails) EXPECT_EQ(ValidEmail(c.name), c.valid) << c.name;
  EXPECT_FALSE(ValidEmail(std::string(300, 'a') + "@b.c")) << "long addresses never reach the pattern";
}

TEST(RecordJson, WritesInOrderAndReadsLeniently) {
  const std::string shop = ToJsonText(ShopItemWrapper{{{"BasicMech", ShopItem::ShopAsset::Tank, "Tanks/BasicMech", 1500}}});
  EXPECT_EQ(shop, R"({"ShopItemList":[{"Id":"BasicMech","AssetType":0,"AssetPath":"Tanks/BasicMech","Credits":1500}]})");
  const std::string server = ToJsonText(ServerInfo{"id", "name", "1.2.3.4", 7777, 1, 8, true, 1700000000123, 2});
  EXPECT_EQ(server, R"({"ServerId":"id","ServerName":"name","ServerAddress":"1.2.3.4","Port":7777,"Players":1,)"
                    R"("MaxPlayers":8,"GameStarted":true,"GameStartTime":1700000000123,"Round":2})");

  const auto read = ParseRecord<ServerInfo>(R"({"ServerId":"x","Unknown":[1],"Port":9})");
  EXPECT_EQ(read.ServerId, "x");
  EXPECT_EQ(read.Port, 9);
  EXPECT_EQ(read.MaxPlayers, 0) << "absent members keep their defaults";
  // A default need not be zero: an empty object still gives tank model 1.
  EXPECT_EQ(ParseRecord<PlayerInfo>("{}").TankModel, 1);
  // Numbers out of range are refused, not wrapped: 256 would become 0 in eight bits. Nor is 1
  // taken for true or 1.5 cut to 1.
  EXPECT_THROW(ParseRecord<PlayerInfo>(R"({"TankModel":256})"), RecordError);
  EXPECT_THROW(ParseRecord<PlayerInfo>(R"({"Tanks":["T34",3]})"), RecordError);
  EXPECT_THROW(ParseRecord<APIGameInfo>(R"({"won":1})"), RecordError);
  EXPECT_THROW(ParseRecord<APIGameInfo>(R"({"rounds":1.5})"), RecordError);
}

}  // namespace
}  // namespace account
