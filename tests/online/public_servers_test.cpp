/*
 * Drives the server browser through listing, joining and failing. Its rows come from the real
 * account service, straight from the test, or from a fake service with a broken answer. The
 * fixture gives the browser a fake network game, which records the calls made to it, and a
 * callback that counts the rooms opened, so a join can be followed without a game server.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "online/main_menu_public_servers.h"
#include "tests/menu/fake_network_game.h"
#include "tests/online/support/fake_service.h"
#include "tests/online/support/service_fixture.h"

namespace online {
namespace {

class PublicServersTest : public testing::ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    browser = &engine::GameObject::Create("Browser")->AddComponent<MainMenuPublicServers>();
    browser->game = &game;
    browser->connected = [this] { ++rooms; };
  }

  // As a dedicated server does, with the servers' key.
  void Publish(const ServerInfo& server) {
    // The browser's requests go through this same client, so the servers' key is set for this one
    // report and the player's settings are put back after it.
    ApiSettings settings = service->Settings();
    settings.apiKey = testing::SERVER_KEY;
    api().Configure(settings);
    Run(api(), api().UpdateServer(server));
    ASSERT_TRUE(api().UpdateServerInfo() && api().UpdateServerInfo()->success);
    api().Configure(service->Settings());
  }

  // The browser holds a pointer to this; as a member of the fixture it lives until after
  // TearDown().
  menu::FakeNetworkGame game;
  MainMenuPublicServers* browser = nullptr;
  int rooms = 0;
};

TEST_F(PublicServersTest, ListsThePublishedServersWithFullAndStartedOnesClosed) {
  Publish({"open", "Canyon Brawlers", "127.0.0.1", 8888, 3, 8, false, 0, 0});
  Publish({"full", "Sunday Club", "127.0.0.1", 8889, 4, 4, false, 0, 0});
  Publish({"started", "Night Shift", "127.0.0.1", 8890, 2, 6, true, 1798000000, 1});

  browser->Refresh();
  EXPECT_EQ(browser->Status().key, "Messages.LookingServers");
  RunUntil([&] { return !browser->Loading() && browser->PlayersOnline(); });
  ASSERT_EQ(browser->Servers().size(), 3u);
  EXPECT_TRUE(browser->Status().key.empty());
  EXPECT_TRUE(browser->PlayersOnline());
  for (int row = 0; row < 3; ++row) {
    const ServerInfo& server = browser->Servers()[row];
    // Rows are told apart by id, so their order doesn't matter. "full" is closed by its 4 of 4
    // players, "started" by its flag alone, having 2 of 6.
    const bool open = server.ServerId == "open";
    EXPECT_EQ(MainMenuPublicServers::Closed(server), !open) << server.ServerId;
    EXPECT_EQ(browser->JoinUsable(row), open) << server.ServerId;
    browser->Connect(row);
  }
  // Only the open one was joined, at its address; the room opens once the server has taken us.
  ASSERT_EQ(game.calls, std::vector<std::string>{"join 127.0.0.1:8888"});
  EXPECT_EQ(browser->LogLine().key, "Messages.Connecting");
  game.connected = true;
  RunUntil([&] { return rooms > 0; }, 60);
  EXPECT_EQ(rooms, 1);
  EXPECT_FALSE(browser->Joining());

  // Refreshing empties the rows until the service answers again.
  browser->Refresh();
  EXPECT_TRUE(browser->Servers().empty());
}

TEST_F(PublicServersTest, AJoinTheServerNeverTakesTimesOutAndDisconnects) {
  // Puts the row in directly, without asking the service. Nothing in this test sets
  // game.connected, so the join can end only by its time limit.
  browser->Show({{"open", "Canyon Brawlers", "127.0.0.1", 8888, 1, 8, false, 0, 0}});
  browser->Connect(0);
  EXPECT_FALSE(browser->JoinUsable(0));
  RunUntil([&] { return !browser->Joining(); }, 60 * 10);
  EXPECT_EQ(browser->LogLine().key, "Messages.ConnectionTimeout");
  EXPECT_EQ(browser->LogLine().tone, MainMenuPublicServers::Tone::Bad);
  EXPECT_EQ(game.calls.back(), "disconnect");
  EXPECT_TRUE(browser->JoinUsable(0));
  EXPECT_EQ(rooms, 0);
}

TEST_F(PublicServersTest, AMalformedListLeavesTheRowsEmptyWithALogLine) {
  // Uses the key and certificate from the real service's folder, so the certificate in the
  // client's settings still matches.
  testing::FakeService fake(service->DataFolder());
  int asked = 0;
  // The answer is valid JSON, but its ServerName is a number where text belongs, so it fails when
  // read as a server and not when parsed.
  fake.server.Get("/getservers", [&asked](const httplib::Request&, httplib::Response& response) {
    ++asked;
    response.set_content(R"({"ServerList":[{"ServerName":7}]})", "application/json");
  });
  fake.Start();
  // Made before Refresh(), so that the lines logged during the look-up are caught.
  engine::LogCapture log;
  browser->Refresh();
  RunUntil([&] { return !browser->Loading(); });
  EXPECT_TRUE(browser->Servers().empty());
  EXPECT_EQ(browser->Status().key, "Messages.NoServers");
  EXPECT_EQ(browser->Status().tone, MainMenuPublicServers::Tone::Bad);
  // Asked at the opening and again after 5, 10, ... 35 seconds.
  EXPECT_EQ(asked, 8);
  bool logged = false;
  for (const auto& line : log.Lines()) logged |= line.text.find("Server list answered something unreadable") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace online
