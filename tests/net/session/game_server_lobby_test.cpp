// The lobby's rules: who may enter and stay, who is host, who may kick, change rules and
// start; each case a story told to a dedicated server and its clients.
#include <gtest/gtest.h>

#include <functional>

#include "net/records/game_rules_data.h"
#include "tests/net/session/lobby_fixture.h"

namespace net::testing {
namespace {

using DataType = foundation::Enums::DataType;

// The value must fit in eight bits, because the cast would wrap a larger one: 257 would arrive as
// 1.
PrimitiveData Byte(int value) { return PrimitiveData(DataType::Byte, static_cast<std::uint8_t>(value)); }

// One row of the table below. The name becomes part of the test's own name, so it has to be unique
// and made of letters, digits or underscores.
struct LobbyCase {
  const char* name;
  std::function<void(Lobby&)> story;
};

// GoogleTest finds this by argument lookup; without it a failing case would be described by the
// raw bytes of the struct.
void PrintTo(const LobbyCase& lobbyCase, std::ostream* out) { *out << lobbyCase.name; }

class LobbyCases : public ::testing::TestWithParam<LobbyCase> {};

// Each case gets a new lobby, so barred names, changed rules and connection numbers from one story
// do not reach the next.
TEST_P(LobbyCases, Holds) {
  Lobby lobby;
  GetParam().story(lobby);
}

const LobbyCase CASES[] = {
    {"NinthConnectionIsTurnedAway",
     [](Lobby& lobby) {
       // Each Join pumps before it returns, so the server numbers the players in the order they
       // came: P1 is connection 1 and P8 is connection 8, as checked below.
       for (int i = 1; i <= 8; ++i) lobby.Join("P" + std::to_string(i));
       GameClient& ninth = lobby.Join("P9");
       EXPECT_EQ(ninth.KickReason(), "Messages.MaxPlayersReached");
       lobby.Pump();
       EXPECT_TRUE(ninth.Gone());
       EXPECT_EQ(lobby.server.GetPlayers().size(), 8u);
       EXPECT_EQ(lobby.clients[0].client->ConnectionId(), 1);
       EXPECT_EQ(lobby.clients[7].client->ConnectionId(), 8);
     }},
    {"OlderVersionIsTurnedAwayNewerStays",
     [](Lobby& lobby) {
       GameClient& older = lobby.Join("Old", "1.2.3");
       // Version parts compare as numbers: 10 is more than 2, so 1.10.0 is newer than the server's
       // 1.2.4. Compared as text it would come out older and be turned away.
       GameClient& newer = lobby.Join("New", "1.10.0");
       EXPECT_EQ(older.KickReason(), "Messages.DifferentVersion{1.2.3}{1.2.4}");
       EXPECT_TRUE(older.Gone());
       EXPECT_EQ(newer.KickReason(), "");
       // A version that is not made of numbers is treated like an older one, and the message
       // quotes it back as it was sent.
       GameClient& garbled = lobby.Join("Odd", "1..x");
       EXPECT_EQ(garbled.KickReason(), "Messages.DifferentVersion{1..x}{1.2.4}");
     }},
    {"ClientThatNeverNamesItselfIsRemoved",
     [](Lobby& lobby) {
       lobby.Join("Named");
       // A bare link without a GameClient on it, so nothing sends a name. The lobby's Pump does
       // not poll it either; its events queue up until the loop below reads them.
       InProcessTransport silent(lobby.network);
       ASSERT_TRUE(silent.Connect("127.0.0.1", Lobby::PORT));
       // Half a second before the limit the nameless connection still counts as a player. The next
       // wait ends half a second past the limit, and the one after gives the removal its time to
       // finish.
       lobby.Wait(GameServer::VERIFY_SECONDS - 0.5);
       EXPECT_EQ(lobby.server.GetPlayers().size(), 2u);
       lobby.Wait(1.0);
       lobby.Wait(GameServer::LEAVE_SECONDS);
       std::string reason;
       // Other events lie in the queue around the kick, so all are read and just the kick's text
       // is kept.
       while (auto event = silent.Poll()) {
         if (event->type != TransportEvent::Type::Data) continue;
         Result<Packet> packet = Packet::Deserialize(event->data);
         if (packet && packet->packetType == foundation::Enums::PacketType::Kick) {
           reason = packet->MessageAs<PrimitiveData>()->ToText();
         }
       }
       EXPECT_EQ(reason, "Messages.UnverifiedPlayer");
       ASSERT_EQ(lobby.server.GetPlayers().size(), 1u);
       EXPECT_EQ(lobby.server.GetPlayers()[0].playerId, "Named");
     }},
    {"KickedNameIsBarredUntilTheLobbyEmpties",
     [](Lobby& lobby) {
       GameClient& host = lobby.Join("Host");
       lobby.Join("Pest");
       // Players are kicked by connection number, and Pest came in second.
       host.SendToServer(PacketBuilder::KickPlayerFromLobby(Byte(2)));
       lobby.Pump();
       EXPECT_EQ(lobby.clients[1].client->KickReason(), "Messages.KickedByHost");
       // This is a new connection with a new number, so the refusal has to come from the name.
       GameClient& back = lobby.Join("Pest");
       EXPECT_EQ(back.KickReason(), "Messages.KickedByHost");
       EXPECT_EQ(lobby.server.BannedNames(), std::vector<std::string>{"Pest"});
       for (auto& client : lobby.clients) client.client->Leave();
       lobby.Pump();
       EXPECT_TRUE(lobby.server.BannedNames().empty());
     }},
    {"OnlyTheHostKicksChangesRulesAndStarts",
     [](Lobby& lobby) {
       GameClient& host = lobby.Join("Host");
       GameClient& guest = lobby.Join("Guest");
       EXPECT_TRUE(host.LobbyHost());
       EXPECT_FALSE(guest.LobbyHost());
       guest.SendToServer(PacketBuilder::KickPlayerFromLobby(Byte(1)));
       foundation::GameRules rules = GameServer::StandardRules();
       rules.SetMaxRounds(3);
       guest.SendToServer(PacketBuilder::GameRules(rules));
       // Everyone is ready before the guest asks, which leaves the sender not being host as the
       // reason for the refusal. The same request from the host succeeds further down.
       lobby.ReadyAll();
       guest.SendToServer(PacketBuilder::StartGame());
       lobby.Pump();
       EXPECT_EQ(host.KickReason(), "");
       EXPECT_EQ(lobby.server.Rules().MaxRounds(), 5);
       EXPECT_EQ(lobby.server.State(), GameServer::ServerState::Open);
       host.SendToServer(PacketBuilder::GameRules(rules));
       host.SendToServer(PacketBuilder::StartGame());
       lobby.Pump();
       EXPECT_EQ(guest.Rules().MaxRounds(), 3);
       // The host's own copy too, though it sent them as a bare packet: its match mirror starts with it.
       EXPECT_EQ(host.Rules().MaxRounds(), 3);
       EXPECT_TRUE(guest.Started());
       GameClient& late = lobby.Join("Late");
       EXPECT_EQ(late.KickReason(), "Messages.MatchStarted");
     }},
    {"StartNeedsTwoReadyPlayers",
     [](Lobby& lobby) {
       GameClient& host = lobby.Join("Host");
       lobby.ReadyAll();
       host.SendToServer(PacketBuilder::StartGame());
       lobby.Pump();
       EXPECT_EQ(lobby.server.State(), GameServer::ServerState::Open);
       // Now there are two players but the newcomer is not ready, so the second refusal tests the
       // other half of the rule.
       lobby.Join("Slow");
       host.SendToServer(PacketBuilder::StartGame());
       lobby.Pump();
       EXPECT_EQ(lobby.server.State(), GameServer::ServerState::Open);
     }},
    {"HostLeavingHandsTheLobbyOn",
     [](Lobby& lobby) {
       GameClient& host = lobby.Join("Host");
       GameClient& second = lobby.Join("Second");
       lobby.Join("Third");
       host.Leave();
       lobby.Pump();
       EXPECT_TRUE(second.LobbyHost());
       // A client that left keeps its place in the fixture's list, so index 2 is still Third,
       // while the server's player list closes up and begins with Second.
       EXPECT_FALSE(lobby.clients[2].client->LobbyHost());
       ASSERT_EQ(second.Players().size(), 2u);
       EXPECT_EQ(second.Players()[0].playerId, "Second");
     }},
    {"BadLobbyValuesAreRefused",
     [](Lobby& lobby) {
       GameClient& host = lobby.Join("Host");
       lobby.Join("Guest");
       host.SendToServer(PacketBuilder::ChangePlayerModel(Byte(200)));
       foundation::GameRules rules = GameServer::StandardRules();
       rules.SetMaxPlayers(40);
       host.SendToServer(PacketBuilder::GameRules(rules));
       PlayerData other;
       // Connection 2 is the guest, so here the host sends a record in another player's name.
       other.connectionId = 2;
       other.playerId = "Impostor";
       host.SendToServer(PacketBuilder::SendPlayerData(other));
       host.SendToServer(PacketBuilder::ChangePlayerName(PrimitiveData(DataType::String, std::string())));
       lobby.Pump();
       // The host's connection is still there to be looked up: bad values are dropped without
       // costing the sender its place.
       EXPECT_EQ(lobby.server.GetConnection(1)->player->TankModel(), 1);
       EXPECT_EQ(lobby.server.Rules().MaxPlayers(), 8);
       EXPECT_EQ(lobby.server.GetPlayers()[0].playerId, "Host");
       EXPECT_EQ(lobby.server.GetPlayers()[1].playerId, "Guest");
     }},
};

// The generator puts the case's name into the test's name in place of its index, so a single story
// can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Lobby, LobbyCases, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<LobbyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace net::testing
