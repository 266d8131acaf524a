// Which players' login tokens reach a server's reports: a dedicated server asks each named
// player once, a client answers only for the account it is named after, and a listen server
// asks nobody.
#include <gtest/gtest.h>

#include "foundation/online_account.h"
#include "tests/net/session/lobby_fixture.h"

namespace net::testing {
namespace {

PrimitiveData Text(const char* text) { return PrimitiveData(foundation::Enums::DataType::String, std::string(text)); }

struct RecordingReports : foundation::ServerReports {
  std::vector<std::string> checks;  // "name token"
  void StatusChanged(const Status&) override {}
  void VerifyAccount(const std::shared_ptr<const foundation::Player>& player, std::string token) override {
    checks.push_back(player->PlayerId() + " " + token);
  }
  void MatchStarted(const std::vector<std::shared_ptr<foundation::Player>>&) override {}
  std::vector<Reward> SavePlayersInfo(bool) override { return {}; }
};

// This process is logged in as Ann.
struct AnnLoggedIn : foundation::OnlineAccount {
  bool IsOnline() const override { return true; }
  std::optional<Session> CurrentSession() const override { return Session{"Ann", "5ec12e7"}; }
  engine::Routine Login(std::string, std::string, bool&) override { co_return; }
  void ReturnedToMenu() override {}
  bool PlayingSolo() const override { return false; }
  bool HasOnlineGains() const override { return false; }
  engine::Routine GiveCredits() override { co_return; }
  engine::Routine ShowOnlineGains() override { co_return; }
};

class AccountTokens : public ::testing::Test {
 protected:
  void SetUp() override { foundation::OnlineAccount::SetCurrent(std::make_shared<AnnLoggedIn>()); }
  void TearDown() override { foundation::OnlineAccount::SetCurrent(nullptr); }
  RecordingReports reports;
};

TEST_F(AccountTokens, ADedicatedServerHasTheTokenOfThePlayerNamedAfterTheAccountChecked) {
  Lobby lobby;
  lobby.server.SetReports(&reports);
  lobby.Join("Ann");
  lobby.Join("Bob");
  EXPECT_EQ(reports.checks, std::vector<std::string>{"Ann 5ec12e7"}) << "Bob is not the account logged in";

  // A renamed player is not asked again, and a second answer is refused.
  lobby.clients[0].client->SendToServer(PacketBuilder::ChangePlayerName(Text("Ann")));
  lobby.clients[0].client->SendToServer(PacketBuilder::AccountToken(Text("guess")));
  lobby.Pump();
  EXPECT_EQ(reports.checks.size(), 1u);
  lobby.Wait(GameServer::VERIFY_SECONDS + 1);
  EXPECT_EQ(lobby.server.ConnectedCount(), 2) << "the naming rule is the same for both";
}

TEST_F(AccountTokens, AListenServerAsksNobody) {
  Lobby lobby(foundation::MatchSession::Role::Host);
  lobby.server.SetReports(&reports);
  lobby.Join("Ann");
  EXPECT_TRUE(reports.checks.empty()) << "a phone host never sees the token";
}

}  // namespace
}  // namespace net::testing
