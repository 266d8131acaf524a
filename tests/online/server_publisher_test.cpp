// A dedicated server on the public server list: its game server reports through the
// publisher to the real account service, with the servers' key, and the game's browser reads
// the list; after every round the figures of its players verified as logged in reach their
// accounts.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "foundation/game_info.h"
#include "net/packet_builder.h"
#include "net/records/game_rules_data.h"
#include "online/main_menu_public_servers.h"
#include "online/online_info.h"
#include "online/online_utils.h"
#include "online/server_publisher.h"
#include "tests/net/session/lobby_fixture.h"
#include "tests/online/support/service_fixture.h"

namespace online {
namespace {

class ServerPublisherTest : public testing::ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    ApiSettings settings = service->Settings();
    settings.apiKey = testing::SERVER_KEY;
    api().Configure(settings);
    // Started again with the publisher in place, as the server's program does.
    lobby.server.Stop();
    lobby.server.SetReports(&publisher);
    lobby.server.Start(net::testing::Lobby::PORT);
  }
  void TearDown() override {
    foundation::GameInfo::Reset();
    ServiceFixture::TearDown();
  }

  void Settle() {
    RunUntil([&] { return api().InFlight() == 0; });
  }
  // This server as the service lists it; nothing when it is not listed.
  std::optional<ServerInfo> Listed() {
    Settle();
    Run(api(), api().GetServers());
    if (!api().ServerResponse()) return std::nullopt;
    for (const ServerInfo& server : *api().ServerResponse())
      if (server.ServerId == "eu-1") return server;
    return std::nullopt;
  }

  net::testing::Lobby lobby;
  ServerPublisher publisher{{"eu-1", "Evening", "127.0.0.1", net::testing::Lobby::PORT}, lobby.clock};
};

TEST_F(ServerPublisherTest, AServerIsListedAsItChangesAndShownClosedWhenFullOrStarted) {
  std::optional<ServerInfo> listed = Listed();
  ASSERT_TRUE(listed) << "the lobby's opening is reported";
  EXPECT_EQ(listed->ServerName, "Evening");
  EXPECT_EQ(listed->ServerAddress, "127.0.0.1");
  EXPECT_EQ(listed->Port, 8888);
  EXPECT_EQ(listed->Players, 0);
  EXPECT_EQ(listed->MaxPlayers, 8);
  EXPECT_FALSE(MainMenuPublicServers::Closed(*listed));

  lobby.Join("Ann");
  lobby.Join("Bob");
  listed = Listed();
  ASSERT_TRUE(listed);
  EXPECT_EQ(listed->Players, 2);
  EXPECT_FALSE(MainMenuPublicServers::Closed(*listed));

  // The host makes it a room for two: full, so closed.
  foundation::GameRules rules = net::GameServer::StandardRules();
  rules.SetMaxPlayers(2);
  lobby.clients[0].client->SendToServer(net::PacketBuilder::GameRules(rules));
  lobby.Pump();
  listed = Listed();
  ASSERT_TRUE(listed);
  EXPECT_EQ(listed->MaxPlayers, 2);
  EXPECT_TRUE(MainMenuPublicServers::Closed(*listed));

  lobby.ReadyAll();
  lobby.clients[0].client->SendToServer(net::PacketBuilder::StartGame());
  lobby.Pump();
  listed = Listed();
  ASSERT_TRUE(listed);
  EXPECT_TRUE(listed->GameStarted);
  EXPECT_GT(listed->GameStartTime, 1'700'000'000);
}

TEST_F(ServerPublisherTest, TheLastReportIsRepeatedEveryMinuteAndOnlyThen) {
  Settle();
  lobby.Pump();
  publisher.Update();
  EXPECT_EQ(api().InFlight(), 0) << "nothing changed: nothing sent";
  lobby.clock.Advance(ServerPublisher::HEARTBEAT_SECONDS - 1);
  publisher.Update();
  EXPECT_EQ(api().InFlight(), 0);
  lobby.clock.Advance(1);
  publisher.Update();
  EXPECT_EQ(api().InFlight(), 1) << "the heartbeat";
  Settle();
  ASSERT_TRUE(api().UpdateServerInfo());
  EXPECT_TRUE(api().UpdateServerInfo()->success);
}

// Ann's client is logged in as Ann and shows her token when the server asks; Bob's account
// exists, but his client cannot prove it is his, so he plays as a guest, like Guest.
TEST_F(ServerPublisherTest, OnlyTheVerifiedPlayersFiguresReachTheirAccountsAndOnlyTheyAreRewarded) {
  Run(api(), api().NewAccount("Bob", "secret", "bob@example.org"));
  ASSERT_TRUE(api().NewAccountResponse() && api().NewAccountResponse()->success);
  LogIn("Ann");
  lobby.Join("Ann");
  lobby.Join("Bob");
  lobby.Join("Guest");
  const auto& seats = lobby.server.Connections();
  RunUntil([&] { return publisher.Verified(*seats[0].player) && api().InFlight() == 0; });
  EXPECT_TRUE(publisher.Verified(*seats[0].player));
  EXPECT_FALSE(publisher.Verified(*seats[1].player));
  EXPECT_FALSE(publisher.Verified(*seats[2].player));
  lobby.ReadyAll();
  lobby.clients[0].client->SendToServer(net::PacketBuilder::StartGame());
  lobby.Pump();
  RunUntil([&] { return !publisher.PlayersInfo().empty() && api().InFlight() == 0; });
  ASSERT_EQ(publisher.PlayersInfo().size(), 1u) << "Ann's account alone is looked up";

  using foundation::GameInfo;
  GameInfo::maxRounds = 3;
  GameInfo::rounds = 3;
  foundation::Player& ann = *GameInfo::players[0];
  ann.SetRoundsWon(2);
  ann.SetKills(3);
  ann.SetShots(7);
  GameInfo::players[1]->SetRoundsWon(1);
  GameInfo::players[1]->SetDeaths(3);
  lobby.server.SaveOnlineRecords(true);
  lobby.Pump();
  Settle();

  Run(api(), api().GetProfile("Ann"));
  ASSERT_TRUE(api().ProfileResponse());
  const PlayerInfo& profile = *api().ProfileResponse();
  EXPECT_EQ(profile.Kills, 3);
  EXPECT_EQ(profile.Shots, 7);
  EXPECT_EQ(profile.RoundsWon, 2);
  EXPECT_EQ(profile.RoundsPlayed, 3);
  EXPECT_EQ(profile.MatchesPlayed, 1);
  EXPECT_EQ(profile.MatchesWon, 1);
  EXPECT_EQ(profile.Exp, OnlineUtils::GetGameXp(3, 2, true));
  EXPECT_EQ(profile.Credits, OnlineUtils::GetGameCredits(3, 2, 3, true));
  Run(api(), api().GetProfile("Bob"));
  ASSERT_TRUE(api().ProfileResponse());
  EXPECT_EQ(api().ProfileResponse()->Deaths, 0) << "a guest's figures reach no account";
  EXPECT_EQ(api().ProfileResponse()->MatchesPlayed, 0);

  // The clients share this process's account, so the rewards kept for the end of the match
  // are Ann's: Bob's client was sent none. The rewards panel counts them up.
  auto account = foundation::OnlineAccount::Current();
  ASSERT_TRUE(account->HasOnlineGains());
  OnlineInfo& player = *OnlineInfo::Instance();
  player.PlayerInfo.Credits = 100;
  Run(api(), account->ShowOnlineGains());
  EXPECT_EQ(player.PlayerInfo.Credits, 100 + OnlineUtils::GetGameCredits(3, 2, 3, true));
  EXPECT_EQ(player.PlayerInfo.Exp, OnlineUtils::GetGameXp(3, 2, true));
  EXPECT_FALSE(account->HasOnlineGains()) << "shown once";
}

// The program itself, with its deployment settings in a file.
TEST_F(ServerPublisherTest, TheDedicatedServerProgramPublishesItselfFromItsSettingsFile) {
  const std::filesystem::path settings = service->DataFolder() / "server-settings.json";
  std::ofstream(settings) << nlohmann::json{{"AWS_API_WEBSITE", service->Settings().website},
                                            {"SERVER_KEY", testing::SERVER_KEY},
                                            {"API_CERTIFICATE", service->Certificate()}}
                                 .dump();
  const std::string port = std::to_string(20000 + getpid() % 30000);
  const pid_t server = fork();
  if (server == 0) {
    execl(ZARKOL_SERVER_BINARY, ZARKOL_SERVER_BINARY, ("-port=" + port).c_str(), "-id=program",
          "-name=Program Hills", ("-settings=" + settings.string()).c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  std::optional<ServerInfo> found;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!found && std::chrono::steady_clock::now() < deadline) {
    Run(api(), api().GetServers());
    if (api().ServerResponse())
      for (const ServerInfo& listed : *api().ServerResponse())
        if (listed.ServerId == "program") found = listed;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(server, SIGTERM);
  int status = 0;
  waitpid(server, &status, 0);
  ASSERT_TRUE(found) << "never listed";
  EXPECT_EQ(found->ServerName, "Program Hills");
  EXPECT_EQ(std::to_string(found->Port), port);
  EXPECT_EQ(found->ServerAddress, "127.0.0.1") << "none announced: the address it called from";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace online
