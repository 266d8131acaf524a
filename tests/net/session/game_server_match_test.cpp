// The running match as the server sees it: only the player with the turn controls the
// tank, and a client that drops out holds nobody up.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "tests/net/session/lobby_fixture.h"

namespace net::testing {
namespace {

using DataType = foundation::Enums::DataType;
using ClientState = foundation::Enums::ClientState;

// Stands in for the battlefield and writes down what the server asks of it, as text and in order,
// so a test can compare a whole sequence at once. Dropped connections go in a list of their own
// and do not disturb that sequence.
struct RecordingMatch : ServerMatch {
  // The connection number whose turn it is, counted from 1; empty means that nobody has the turn.
  // Tests set it directly.
  std::optional<int> current;
  std::vector<std::string> calls;
  std::vector<int> dropped;

  void MatchStarted() override { calls.push_back("started"); }
  void RoundStarted() override { calls.push_back("round"); }
  void NextRound() override { calls.push_back("next"); }
  void MatchAbandoned() override { calls.push_back("abandoned"); }
  std::optional<int> CurrentConnection() const override { return current; }
  // Records the number claimed in the input, not the link it came over, so a forged claim that got
  // through would show in the list.
  void DriveCurrentTank(const ClientInputData& input) override { calls.push_back("drive " + std::to_string(input.connectionId)); }
  std::optional<ItemData> ChangeWeapon(int direction) override {
    calls.push_back("weapon " + std::to_string(direction));
    return ItemData();
  }
  void SetPower(float power) override { calls.push_back("power " + std::to_string(static_cast<int>(power))); }
  void Fire() override { calls.push_back("fire"); }
  void ConnectionDropped(int number) override { dropped.push_back(number); }
  // The call is noted before the answer is given, so a refused purchase also appears in the list.
  // That is how a test tells a request that was turned down here from one the server never passed
  // on.
  bool Buy(foundation::Player& player, const std::string& item) override {
    calls.push_back("buy " + item + " for " + player.PlayerId());
    return item != "Nuke";  // nobody can afford it
  }
  // Not recorded: a sale shows up just through its confirmation at the client, and anything but a
  // Shell is refused.
  bool Sell(foundation::Player&, const std::string& item) override { return item == "Shell"; }
  bool Repair(foundation::Player&) override { return true; }
};

// What reaches a client's shop.
struct SeenShop : match::ShopReceiver {
  std::vector<std::string> events;
  void Inventory(const InventoryData& inventory) override {
    events.push_back("inventory " + std::to_string(inventory.inventory.size()));
  }
  void ConfirmBuy(const std::string& item) override { events.push_back("bought " + item); }
  void ConfirmSell(const std::string& item) override { events.push_back("sold " + item); }
  void ConfirmRepair() override { events.push_back("repaired"); }
  void PlayersRemaining(int count) override { events.push_back("remaining " + std::to_string(count)); }
  // Rounded to whole seconds with halves going up, so 54.5 seconds left reads as 55.
  void Countdown(float seconds) override { events.push_back("countdown " + std::to_string(std::lround(seconds))); }
  void ShopClosed() override { events.push_back("closed"); }
  void NextRound() override { events.push_back("next round"); }
};

class RunningMatch : public ::testing::Test {
 protected:
  // The match is attached before the start so that it hears of it, and everyone is ready first
  // because the server would refuse the start otherwise. Clearing the calls at the end lets each
  // test compare only what it causes itself.
  void SetUp() override {
    lobby.server.SetMatch(&match);
    for (const char* name : {"Ann", "Bob", "Cid"}) lobby.Join(name);
    lobby.ReadyAll();
    Client(0).SendToServer(PacketBuilder::StartGame());
    lobby.Pump();
    ASSERT_EQ(lobby.server.State(), GameServer::ServerState::Closed);
    match.calls.clear();
  }

  // Indexes count from 0 and connection numbers from 1, so Client(1) is Bob on connection 2.
  // Clients that leave stay in the list and the indexes keep their meaning.
  GameClient& Client(int index) { return *lobby.clients[static_cast<std::size_t>(index)].client; }

  // Everyone has played the round and seen its results.
  void ToTheShop() {
    // The stages form the outer loop because the server moves on when all clients have reached a
    // stage. On the way the match is told to start the round, which leaves "round" in its calls.
    for (ClientState stage : {ClientState::GameReady, ClientState::WaitingAtStatistics}) {
      for (int index : {0, 1, 2}) Report(index, stage);
    }
  }

  void Report(int index, ClientState stage) {
    Client(index).SetState(stage);
    lobby.Pump();
  }

  // Sends one of each control request as the given client. Only the driving input carries a
  // connection number, which may be claimed falsely; for the other three the server has to go by
  // the link they arrive on.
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
  // Ann and Cid both speak truthfully for themselves here, so their requests are dropped purely
  // because the turn is Bob's.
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
  // Three reports arrive and three clients are playing, so a plain count would call the shot done
  // although Cid has not reported.
  for (int index : {0, 0, 1}) Client(index).SendToServer(PacketBuilder::ProjectileDone());
  lobby.Pump();
  EXPECT_FALSE(lobby.server.AllClientsReportedShot());  // Ann reporting twice counts once
  // Leaving takes Cid out of those waited for, and the reports already in then complete the step
  // without a new one.
  Client(2).Leave();
  lobby.Pump();
  EXPECT_TRUE(lobby.server.AllClientsReportedShot());
}

TEST_F(RunningMatch, DroppedClientBlocksNoStepAndTheLastButOneEndsTheMatch) {
  Report(0, ClientState::GameReady);
  Report(1, ClientState::GameReady);
  EXPECT_TRUE(match.calls.empty());
  // No further report is sent: the departure itself has to make the server look again at whether
  // everyone left is ready.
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

  // With Bob gone Ann is the only one connected, too few to play on.
  Client(1).Leave();
  lobby.Pump();
  EXPECT_EQ(match.calls.back(), "abandoned");
  EXPECT_EQ(lobby.server.State(), GameServer::ServerState::End);
}

TEST_F(RunningMatch, TheShopBooksOnlyWhileOpenAndConfirmsOnlyToTheBuyer) {
  SeenShop ann, bob;
  Client(0).SetShop(&ann);
  Client(1).SetShop(&bob);
  // Every request is Ann's, and each is pumped through with its answer before the next is sent.
  const auto ask = [&](Packet packet) {
    Client(0).SendToServer(packet);
    lobby.Pump();
  };
  const auto named = [](const char* item) { return PrimitiveData(DataType::String, std::string(item)); };
  ask(PacketBuilder::BuyItem(named("Shell")));
  EXPECT_TRUE(match.calls.empty()) << "no shop during the round";
  ToTheShop();
  // Opening the shop brought an inventory and a countdown to both clients and a round start to the
  // match; they are cleared so that the lists below hold just the answers.
  ann.events.clear();
  bob.events.clear();
  match.calls.clear();
  ask(PacketBuilder::BuyItem(named("Shell")));
  ask(PacketBuilder::BuyItem(named("Nuke")));
  ask(PacketBuilder::SellItem(named("Mine")));
  // A number where the item's name belongs is stopped before the match sees it, which is why only
  // two purchases are in the calls.
  ask(PacketBuilder::BuyItem(PrimitiveData(DataType::Int, std::int32_t{7})));
  ask(PacketBuilder::RepairArmor());
  EXPECT_EQ(match.calls, (std::vector<std::string>{"buy Shell for Ann", "buy Nuke for Ann"}));
  EXPECT_EQ(ann.events, (std::vector<std::string>{"bought Shell", "repaired"}));
  EXPECT_TRUE(bob.events.empty());
  // Done is done: what a finished player asks for is refused.
  Report(0, ClientState::FinishedShopping);
  ann.events.clear();
  ask(PacketBuilder::BuyItem(named("Shell")));
  EXPECT_TRUE(ann.events.empty());
}

TEST_F(RunningMatch, TheShopCountsWhoIsLeftAndItsTimeStartsTheNextRound) {
  std::array<SeenShop, 3> shops;
  // The shops are attached before the round ends, or they would miss the inventory and first
  // countdown sent on opening.
  for (int index : {0, 1, 2}) Client(index).SetShop(&shops[static_cast<std::size_t>(index)]);
  ToTheShop();
  for (const SeenShop& shop : shops) {
    EXPECT_EQ(shop.events, (std::vector<std::string>{"inventory 0", "countdown 60"}));
  }
  Report(0, ClientState::FinishedShopping);
  EXPECT_EQ(shops[1].events.back(), "remaining 2");
  lobby.Wait(5.5);
  EXPECT_EQ(shops[2].events.back(), "countdown 55");
  // A full shop time on top of the 5.5 seconds already spent passes the end whatever remained.
  lobby.Wait(GameServer::SHOP_SECONDS);
  // Bob and Cid were still shopping: the time ends it for everyone.
  for (const SeenShop& shop : shops) {
    // Only the tail is compared, since updates of the count and the clock come before it. Ann gets
    // the same ending although she finished long ago.
    const std::vector<std::string> last(shop.events.end() - 3, shop.events.end());
    EXPECT_EQ(last, (std::vector<std::string>{"closed", "remaining 0", "next round"}));
  }
  EXPECT_EQ(match.calls, (std::vector<std::string>{"round", "next"}));
  // Their reports of being done come after the shop closed and start nothing more.
  Report(1, ClientState::FinishedShopping);
  EXPECT_EQ(match.calls, (std::vector<std::string>{"round", "next"}));
  // The next round begins as the first did, once all three have reported their battlefield ready.
  for (int index : {0, 1, 2}) Report(index, ClientState::GameReady);
  EXPECT_EQ(match.calls.back(), "round");
}

TEST_F(RunningMatch, ChatLinesCarryTheSendersName) {
  // The packet holds the bare text, so the name in front has to come from what is known about the
  // sender's connection.
  Client(1).SendToServer(PacketBuilder::SendMessage(PrimitiveData(DataType::String, std::string("hello"))));
  lobby.Pump();
  ASSERT_FALSE(Client(2).Chat().empty());
  EXPECT_EQ(Client(2).Chat().front(), "Bob: hello");
}

}  // namespace
}  // namespace net::testing
