// The networked games' panels of the menus: hosting, joining by address, the rules panel.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "foundation/game_info.h"
#include "menu/game_rules_ui.h"
#include "menu/main_menu_connect.h"
#include "menu/main_menu_host.h"
#include "tests/menu/fake_network_game.h"
#include "tests/menu/menu_fixture.h"

namespace menu {
namespace {

using OrderType = foundation::GameRules::OrderType;

class NetworkPanels : public MenuFixture {
 protected:
  // Puts each panel on a new object. Earlier panels stay in the scene until the engine shuts down,
  // so a loop over cases does not reuse state from the previous one.
  template <class T>
  T& Add() {
    return engine::GameObject::Create("Panel")->AddComponent<T>();
  }
  // Stands in for the network: a test sets its answers and connection state, and reads the calls
  // the panels made. It is shared by the panels of one test, so answers last until they are
  // changed.
  FakeNetworkGame game;
};

TEST_F(NetworkPanels, HostingOpensTheRoomOrTellsAPublicDeviceFirst) {
  struct Case {
    std::string address, hostAnswer;
    MainMenuHost::Outcome outcome;
  };
  for (const Case& c : {Case{"192.168.0.7", "", MainMenuHost::Outcome::InRoom},
                        Case{"203.0.113.7", "", MainMenuHost::Outcome::Notice},
                        Case{"", "", MainMenuHost::Outcome::Notice},
                        Case{"10.0.0.2", "Messages.CouldNotConnect", MainMenuHost::Outcome::Failed}}) {
    auto& host = Add<MainMenuHost>();
    host.game = &game;
    // The lambda refers to the current case, so it must not be called once the loop has ended.
    host.ownAddress = [&] { return c.address; };
    game.hostAnswer = c.hostAnswer;
    host.Open();
    EXPECT_EQ(host.Host(), c.outcome) << c.address;
    EXPECT_EQ(host.NoticeOpen(), c.outcome == MainMenuHost::Outcome::Notice) << c.address;
    EXPECT_EQ(host.Error(), c.hostAnswer) << c.address;
  }
  // Without a game the panel cannot host, and asking it to anyway reports a failure instead of
  // using the null pointer.
  auto& unplugged = Add<MainMenuHost>();
  EXPECT_FALSE(unplugged.CanHost());
  EXPECT_EQ(unplugged.Host(), MainMenuHost::Outcome::Failed);
}

TEST_F(NetworkPanels, JoiningWaitsTwoSecondsForTheServer) {
  auto& connect = Add<MainMenuConnect>();
  connect.game = &game;
  int rooms = 0;
  // Counts how often the panel reports a connection, so a second report for the same attempt would
  // be noticed.
  connect.connected = [&] { ++rooms; };

  // 300 does not fit into one part of an IPv4 address, so the attempt ends before the game is
  // called.
  connect.address = "192.168.1.300";
  connect.ConnectToHost();
  EXPECT_EQ(connect.StatusKey(), "Messages.InvalidAddress");
  EXPECT_TRUE(game.calls.empty()) << "a malformed address is never tried";

  // The spaces around the address are removed, and the port given here is kept.
  connect.address = " 192.168.1.20:9000 ";
  connect.ConnectToHost();
  EXPECT_EQ(connect.GetStatus(), MainMenuConnect::Status::Connecting);
  EXPECT_FALSE(connect.JoinUsable());
  engine::Engine::TickFor(1.0);
  game.connected = true;
  // Ten polls in two seconds means one every 0.2 seconds, so 0.3 seconds is enough for the next
  // poll to see the connection.
  engine::Engine::TickFor(0.3);
  EXPECT_EQ(rooms, 1);
  EXPECT_EQ(connect.GetStatus(), MainMenuConnect::Status::Prompt);
  EXPECT_EQ(game.calls, std::vector<std::string>{"join 192.168.1.20:9000"});

  // No answer within ten polls: the attempt is given up.
  game.connected = false;
  connect.address = "tanks.example";
  connect.ConnectToHost();
  // At 1.5 seconds the attempt is still open; the further second below takes it to 2.5, past the
  // two-second limit.
  engine::Engine::TickFor(1.5);
  EXPECT_EQ(connect.GetStatus(), MainMenuConnect::Status::Connecting);
  engine::Engine::TickFor(1.0);
  EXPECT_EQ(connect.GetStatus(), MainMenuConnect::Status::Failed);
  EXPECT_EQ(connect.StatusKey(), "Messages.ConnectionTimeout");
  EXPECT_EQ(game.calls.back(), "disconnect");
  EXPECT_TRUE(connect.JoinUsable());
  EXPECT_EQ(rooms, 1);

  // The server takes the link and turns the player away: its reason, not a time-out.
  connect.ConnectToHost();
  // The connection flag is still false here, so the reason alone has to end the attempt, at the
  // next poll and well before the time-out.
  game.leaveReason = "Messages.MaxPlayersReached";
  engine::Engine::TickFor(0.3);
  EXPECT_EQ(connect.GetStatus(), MainMenuConnect::Status::Failed);
  EXPECT_EQ(connect.StatusKey(), "Messages.MaxPlayersReached");
  EXPECT_EQ(rooms, 1);

  // The client refuses at once; leaving the panel mid-attempt gives the attempt up.
  game.joinAnswer = "Messages.CouldNotConnect";
  connect.ConnectToHost();
  EXPECT_EQ(connect.StatusKey(), "Messages.CouldNotConnect");
  game.joinAnswer.clear();
  connect.ConnectToHost();
  connect.Reset();
  // The link comes up after the attempt was given up. No poll may still be running to report it,
  // so the room count stays at 1.
  game.connected = true;
  engine::Engine::TickFor(1.0);
  EXPECT_EQ(rooms, 1);
  EXPECT_EQ(game.calls.back(), "disconnect");
}

class RulesPanel : public NetworkPanels {
 protected:
  void SetUp() override {
    NetworkPanels::SetUp();
    // The rules are process-wide. They are set to their defaults before the panel exists and again
    // in TearDown, so neither this test nor the next starts from changed rules.
    foundation::GameInfo::SetGameRules(foundation::GameRules());
    ui = &Add<GameRulesUI>();
    ui->sendRules = [this](const foundation::GameRules& rules) { sent.push_back(rules); };
  }
  void TearDown() override {
    foundation::GameInfo::SetGameRules(foundation::GameRules());
    NetworkPanels::TearDown();
  }
  GameRulesUI* ui = nullptr;
  // Holds a copy of the rules for each sending, so later changes in the panel do not alter what
  // was recorded.
  std::vector<foundation::GameRules> sent;
};

// Calls the setters directly, as the test has no greyed-out controls to stop it: the panel itself
// must ignore a guest's changes and send nothing on closing.
TEST_F(RulesPanel, AGuestSeesTheRulesGreyAndChangesNothing) {
  ui->Open(false);
  ui->ChangePlayerOrder();
  ui->ChangeWind();
  ui->ChangeTurnTime(70);
  ui->ChangeMaxRounds(3);
  ui->ChangeMaxPlayers(2);
  ui->Back();
  EXPECT_EQ(foundation::GameInfo::GetGameRules(), foundation::GameRules());
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(ui->TextColor(), GameRulesUI::GUEST_TEXT);
  EXPECT_FALSE(ui->WindIntensityUsable());
}

TEST_F(RulesPanel, TheHostSendsTheRulesOnEveryClosingAfterAChange) {
  ui->Open(true);
  ui->Back();
  EXPECT_TRUE(sent.empty()) << "nothing changed";

  ui->Open(true);
  EXPECT_EQ(ui->TextColor(), GameRulesUI::HOST_TEXT);
  ui->ChangePlayerOrder();
  EXPECT_EQ(ui->OrderKey(), "Phrases.WinnersFirst");
  // Rounding to the nearest whole number with halves to even turns 2.5 into 2 and 5.5 into 6.
  ui->ChangeMaxRounds(2.5f);   // halves go to even
  ui->ChangeMaxPlayers(5.5f);
  ui->ChangeTurnTime(200);     // beyond the slider's range
  ui->ChangeWind();
  ui->ChangeWindIntensity(1.7f);  // no wind, no intensity
  ui->Back();
  ASSERT_EQ(sent.size(), 1u);
  // Refers to an element of the vector, so it must not be used after the next closing, which
  // appends and may move the elements.
  const foundation::GameRules& rules = sent[0];
  EXPECT_EQ(rules.PlayerOrder(), OrderType::winnersFirst);
  EXPECT_EQ(rules.MaxRounds(), 2);
  EXPECT_EQ(rules.MaxPlayers(), 6);
  EXPECT_EQ(rules.TurnTime(), 90);
  EXPECT_FALSE(rules.Wind());
  EXPECT_EQ(rules.WindIntensity(), 1.0f);
  EXPECT_EQ(ui->WindKey(), "Phrases.Off");

  // Opening the panel again does not clear the mark that something changed, so this closing sends
  // although nothing was touched since.
  ui->Open(true);
  ui->Back();
  EXPECT_EQ(sent.size(), 2u) << "once changed, every closing sends the rules again";
}

}  // namespace
}  // namespace menu
