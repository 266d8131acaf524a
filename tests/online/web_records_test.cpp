/*
 * Checks the JSON form of the web records. ToJsonText writes the members in a fixed order, and
 * TryParseRecord reads them back or gives an empty result when the text does not fit. The first
 * test goes out and back, the second reads partial and malformed text.
 */
#include <gtest/gtest.h>

#include "online/web_records.h"

namespace online {
namespace {

TEST(WebRecordsTest, PlayerInfoCarriesAllItsMembersInOrder) {
  PlayerInfo player;
  player.Account = "Gunner";
  EXPECT_EQ(ToJsonText(player),
            R"({"Account":"Gunner","Password":"","Email":"","MatchesWon":0,"RoundsWon":0,"MatchesPlayed":0,)"
            R"("RoundsPlayed":0,"Shots":0,"Hits":0,"Kills":0,"Deaths":0,"DirectHits":0,"Damage":0,"Exp":0,)"
            R"("CreationDate":0,"LastLogin":0,"LoggedOn":false,"Tanks":[],"TankModel":1,"Elo":0,"Credits":0,)"
            R"("InvitedBy":""})");
  player.Tanks = {"T34", "SKP-1"};
  // Needs more than 32 bits, so a narrower integer on the way would change the text compared
  // below.
  player.LastLogin = 1'800'000'000'123;
  EXPECT_EQ(ToJsonText(*TryParseRecord<PlayerInfo>(ToJsonText(player))), ToJsonText(player));
}

TEST(WebRecordsTest, ReadingKeepsDefaultsAndRefusesWrongKinds) {
  // Extra does not stop the parse, and the absent MaxPlayers keeps its 0.
  auto server = TryParseRecord<ServerInfoWrapper>(R"({"ServerList":[{"ServerName":"Hills","Port":8888,"Extra":1}]})");
  ASSERT_TRUE(server);
  ASSERT_EQ(server->ServerList.size(), 1u);
  EXPECT_EQ(server->ServerList[0].ServerName, "Hills");
  EXPECT_EQ(server->ServerList[0].Port, 8888);
  EXPECT_EQ(server->ServerList[0].MaxPlayers, 0);
  EXPECT_EQ(TryParseRecord<ServerInfo>(R"({"ServerName":null,"Port":9})")->Port, 9) << "null reads as absent";
  // A number in quotes or a boolean is not converted to a port, and one bad entry refuses the
  // whole list.
  for (const char* malformed : {"", "not json", "[1,2]", R"({"ServerList":{}})", R"({"ServerList":[{"Port":"8888"}]})",
                                R"({"ServerList":[{"Port":true}]})"}) {
    SCOPED_TRACE(malformed);
    EXPECT_FALSE(TryParseRecord<ServerInfoWrapper>(malformed));
  }
  EXPECT_FALSE(TryParseRecord<Response>(R"({"success":"yes"})"));
  EXPECT_FALSE(TryParseRecord<PlayerInfo>(R"({"TankModel":256})")) << "out of its range";
}

}  // namespace
}  // namespace online
