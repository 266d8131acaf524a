// The running match as the server sees it: only the player with the turn controls the
// tank, and a client that drops out holds nobody up.
#include <gtest/gtest.h>

#include "foundation/chat.h"
#include "tests/net/session/lobby_fixture.h"

namespace net::testing {
namespace {

using DataType = foundation::Enums::DataType;
using ClientState = foundation::Enums::ClientState;

struct RecordingMatch : ServerMatch {
  std::optional<int> current;
  std::vector<std::string> calls;
  std::vector<int> dropped;

  void MatchStarted() override { calls.push_back("started"); }
  void RoundStarted() override { calls.push_back("round"); }
  void NextRound() override { calls.push_back("next"); }
  void MatchAbandoned() override { calls.push_back("abandoned"); }
  std::optional<int> CurrentConnection() const override { return current; }
  void DriveCurrentTank(const ClientInputData& input) override { calls.push_back("drive " + std::to_string(input.connectionId)); }
  std::optional<ItemData> ChangeWeapon(int direction) override {
    calls.push_back("weapon " + std::to_string(direction));
    return ItemData();
  }
  void SetPower(float power) override { calls.push_back("power " + std::to_string(static_cast<int>(power))); }
  void Fire() override { calls.push_back("fire"); }
  void ConnectionDropped(int number) override { dropped.push_back(number); }
  bool Buy(foundation::Player& player, const std::string& item) override {
    calls.push_back("buy " + item + " for " + player.PlayerId());
    return item != "Nuke";  // nobody can afford it
  }
  bool Sell(foundation::Player&, const std::string& item) override { return item == "Shell"; }
  bool Repair(foundation::Player&) override { return true; }
};

// The kinds of the match's packets that reach a client.
struct SeenKinds : ClientMatch {
  std::vector<foundation::Enums::PacketType> kinds;
  void Receive(const Packet& packet) override { kinds.push_back(packet.packetType); }
};

class RunningMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    lobby.server.SetMatch(&match);
    for (const char* name : {"Ann", "Bob", "Cid"}) lobby.Join(name);
    lobby.ReadyAll();
    Client(0).SendToServer(PacketBuilder::StartGame());
    lobby.Pump();
    ASSERT_EQ(lobby.server.State(), GameServer::ServerState::Closed);
    match.calls.clear();
  }

  GameClient& Client(int index) { return *lobby.clients[static_cast<std::size_t>(index)].client; }

  void Report(int index, ClientState stage) {
    Client(index).SetState(stage);
    lobby.Pump();
  }

  void Control(int index, std::uint8_t claimed) {
    ClientInputData input;
    input.connectionId = claimed;
    Client(index).SendToServer(PacketBuilder::ClientInputData(input));
    Client(index).SendToServer(PacketBuilder::SendChangePower(PrimitiveData(DataType::Float, 70.0f)));
    Client(index).SendToServer(PacketBuilder::SendChangeWeapon(PrimitiveData(DataType::Int, std::int32_t{1})));
    Client(index).SendToServer(PacketBuilder::ClientRequestFire());
    lobby.Pump();
  }

  Lobby lobby;
  RecordingMatch match;
};

TEST_F(RunningMatch, OnlyThePlayerWithTheTurnControlsTheTank) {
  match.current = 2;
  Control(0, 1);
  Control(2, 3);
  Control(1, 1);  // Bob has the turn but speaks for Ann: the input is refused
  EXPECT_EQ(match.calls, (std::vector<std::string>{"power 70", "weapon 1", "fire"}));
  match.calls.clear();
  Control(1, 2);
  EXPECT_EQ(match.calls, (std::vector<std::string>{"drive 2", "power 70", "weapon 1", "fire"}));
  match.current.reset();
  match.calls.clear();
  Control(1, 2);
  EXPECT_TRUE(match.calls.empty());
}

TEST_F(RunningMatch, ShotIsDoneWhenEveryClientStillThereReports) {
  match.current = 1;
  Client(0).SendToServer(PacketBuilder::ClientRequestFire());
  lobby.Pump();
  EXPECT_FALSE(lobby.server.AllClientsReportedShot());
  for (int index : {0, 0, 1}) Client(index).SendToServer(PacketBuilder::ProjectileDone());
  lobby.Pump();
  EXPECT_FALSE(lobby.server.AllClientsReportedShot());  // Ann reporting twice counts once
  Client(2).Leave();
  lobby.Pump();
  EXPECT_TRUE(lobby.server.AllClientsReportedShot());
}

TEST_F(RunningMatch, DroppedClientBlocksNoStepAndTheLastButOneEndsTheMatch) {
  Report(0, ClientState::GameReady);
  Report(1, ClientState::GameReady);
  EXPECT_TRUE(match.calls.empty());
  Client(2).Leave();
  lobby.Pump();
  EXPECT_EQ(match.dropped, std::vector<int>{3});
  EXPECT_EQ(match.calls, std::vector<std::string>{"round"});

  Report(0, ClientState::WaitingAtStatistics);
  Report(1, ClientState::WaitingAtStatistics);
  Report(0, ClientState::FinishedShopping);
  EXPECT_EQ(match.calls, std::vector<std::string>{"round"});
  Report(1, ClientState::FinishedShopping);
  EXPECT_EQ(match.calls, (std::vector<std::string>{"round", "next"}));
  // The dropped player stays in the match's list, not connected.
  EXPECT_EQ(lobby.server.GetPlayers().size(), 3u);

  Client(1).Leave();
  lobby.Pump();
  EXPECT_EQ(match.calls.back(), "abandoned");
  EXPECT_EQ(lobby.server.State(), GameServer::ServerState::End);
}

TEST_F(RunningMatch, TheShopBooksOnlyWhileOpenAndConfirmsOnlyToTheBuyer) {
  using Kind = foundation::Enums::PacketType;
  SeenKinds ann, bob;
  Client(0).SetMatch(&ann);
  Client(1).SetMatch(&bob);
  const auto buy = [&](const char* item) {
    Client(0).SendToServer(PacketBuilder::BuyItem(PrimitiveData(DataType::String, std::string(item))));
    lobby.Pump();
  };
  buy("Shell");
  EXPECT_TRUE(match.calls.empty()) << "no shop during the round";
  for (ClientState stage : {ClientState::GameReady, ClientState::WaitingAtStatistics}) {
    for (int index : {0, 1, 2}) Report(index, stage);
  }
  ann.kinds.clear();
  bob.kinds.clear();
  match.calls.clear();
  buy("Shell");
  buy("Nuke");
  Client(0).SendToServer(PacketBuilder::SellItem(PrimitiveData(DataType::String, std::string("Mine"))));
  Client(0).SendToServer(PacketBuilder::RepairArmor());
  lobby.Pump();
  EXPECT_EQ(match.calls, (std::vector<std::string>{"buy Shell for Ann", "buy Nuke for Ann"}));
  EXPECT_EQ(ann.kinds, (std::vector<Kind>{Kind::BuyItem, Kind::RepairArmor}));
  EXPECT_TRUE(bob.kinds.empty());
  Client(0).SetMatch(nullptr);
  Client(1).SetMatch(nullptr);
}

TEST_F(RunningMatch, ChatLinesCarryTheSendersName) {
  foundation::ChatHistory::Clear();
  Client(1).SendToServer(PacketBuilder::SendMessage(PrimitiveData(DataType::String, std::string("hello"))));
  lobby.Pump();
  // Every client of this process keeps the line in the one history a device has.
  ASSERT_EQ(foundation::ChatHistory::OldestFirst(), std::vector<std::string>(3, "Bob: hello"));
  EXPECT_EQ(foundation::ChatHistory::Unread(), 3);
}

}  // namespace
}  // namespace net::testing
