// The autopilot's shopping against a game server in process: what it asks for, that it waits
// for each confirmation, and that it reports itself done.
#include "net/session/autopilot_shopper.h"

#include <gtest/gtest.h>

#include <map>

#include "match/match_records.h"
#include "tests/net/session/lobby_fixture.h"

namespace net::testing {
namespace {

using ClientState = foundation::Enums::ClientState;
using ItemType = foundation::Enums::ItemType;

ItemData Offer(const std::string& name, float cost, ItemType type) {
  ItemData item;
  item.itemName = name;
  item.cost = cost;
  item.itemType = type;
  item.amount = 1;
  return item;
}

// A server's shop with a few prices, booked on the players' records; it refuses the bomb.
struct PricedMatch : ServerMatch {
  std::map<std::string, float> prices{{"Shell", 50}, {"Piercer", 250}, {"Big Shell", 400}, {"Plate", 200}};
  bool Buy(foundation::Player& player, const std::string& item) override {
    auto price = prices.find(item);
    if (price == prices.end() || player.Money() < price->second) return false;
    player.SetMoney(player.Money() - price->second);
    return true;
  }
  bool Repair(foundation::Player& player) override {
    player.SetMoney(player.Money() - static_cast<float>(player.RemainingMaxArmor() - player.RemainingArmor()));
    player.SetRemainingArmor(player.RemainingMaxArmor());
    return true;
  }
};

class Shopping : public ::testing::Test {
 protected:
  void SetUp() override {
    lobby.server.SetMatch(&match);
    for (const char* name : {"Bot", "Bob"}) lobby.Join(name);
    lobby.ReadyAll();
    Client(0).SendToServer(PacketBuilder::StartGame());
    lobby.Pump();
  }

  GameClient& Client(int index) { return *lobby.clients[static_cast<std::size_t>(index)].client; }
  foundation::Player& Bot() { return *lobby.server.GetConnection(1)->player; }

  // A round is played and ends with the bot at this money and armour; everyone moves on to
  // the shop.
  void EndRound(AutopilotShopper& shopper, float money, int armor, int maxArmor) {
    for (int index : {0, 1}) Client(index).SetState(ClientState::GameReady);
    lobby.Pump();
    Bot().SetMoney(money);
    Bot().SetRemainingArmor(armor);
    Bot().SetRemainingMaxArmor(maxArmor);
    shopper.RoundEnded({match::MatchRecords::ToPlayerData(Bot())});
    for (int index : {0, 1}) Client(index).SetState(ClientState::WaitingAtStatistics);
    lobby.Pump();
  }

  Lobby lobby;
  PricedMatch match;
  const std::vector<ItemData> offers{Offer("Shell", 50, ItemType::Weapon), Offer("Piercer", 250, ItemType::Weapon),
                                     Offer("Big Shell", 400, ItemType::Weapon), Offer("Plate", 200, ItemType::Armor),
                                     Offer("Bomb", 100, ItemType::Weapon)};
};

TEST_F(Shopping, RepairsThenBuysWeaponsThatLeaveMoneyAndSaysItIsDone) {
  const std::vector<ItemData> shelves(offers.begin(), offers.end() - 1);
  AutopilotShopper shopper(Client(0), lobby.clock, 1, shelves);
  EndRound(shopper, 1000, 40, 100);
  EXPECT_EQ(shopper.Booked(), (std::vector<std::string>{"repaired", "bought Big Shell", "bought Piercer", "bought Shell"}));
  EXPECT_TRUE(shopper.Finished());
  EXPECT_FLOAT_EQ(Bot().Money(), 240);
  EXPECT_EQ(lobby.server.GetConnection(1)->clientState, ClientState::FinishedShopping);

  // Without armour it first buys the strongest it can afford.
  Client(1).SetState(ClientState::FinishedShopping);
  lobby.Pump();
  EndRound(shopper, 300, 0, 0);
  EXPECT_EQ(shopper.Booked().at(4), "bought Plate");
  EXPECT_FLOAT_EQ(Bot().Money(), 50);
}

TEST_F(Shopping, ARefusedRequestEndsItsShoppingAfterAWhile) {
  const std::vector<ItemData> bombOnly{offers.back()};
  AutopilotShopper shopper(Client(0), lobby.clock, 1, bombOnly);
  EndRound(shopper, 1000, 100, 100);
  EXPECT_FALSE(shopper.Finished()) << "it waits for the server";
  lobby.Wait(AutopilotShopper::CONFIRM_SECONDS);
  shopper.Step();
  lobby.Pump();
  EXPECT_TRUE(shopper.Finished());
  EXPECT_TRUE(shopper.Booked().empty());
  EXPECT_EQ(lobby.server.GetConnection(1)->clientState, ClientState::FinishedShopping);
}

}  // namespace
}  // namespace net::testing
