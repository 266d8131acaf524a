/*
 * Tries to buy one tank three times as a logged-in player: without credits, after a payment, and
 * once it is owned. The refusal text and the player's credits and tanks in OnlineInfo are compared
 * along the way.
 */
#include <gtest/gtest.h>

#include "online/online_info.h"
#include "online/tank_purchase.h"
#include "tests/online/support/service_fixture.h"

namespace online {
namespace {

class TankPurchaseTest : public testing::ServiceFixture {};

TEST_F(TankPurchaseTest, TheServicesBalanceAndTheTankReachThePlayerOnlyWhenItSells) {
  LogIn("Buyer");
  OnlineInfo& info = *OnlineInfo::Instance();
  std::string refusal;
  Run(api(), BuyTank("BasicMech", refusal));
  EXPECT_EQ(refusal, "Messages.NotEnoughCredits");
  EXPECT_EQ(info.PlayerInfo.Credits, 0);
  EXPECT_EQ(info.PlayerInfo.Tanks, std::vector<std::string>{OnlineInfo::FIRST_TANK});

  // Credits as a dedicated server pays them, with the servers' key.
  ApiSettings servers = service->Settings();
  servers.apiKey = testing::SERVER_KEY;
  api().Configure(servers);
  Run(api(), api().UpdatePlayerCredits("Buyer", 2000));
  // Back to the player's own settings, so that the purchase below is not made with the servers'
  // key.
  api().Configure(service->Settings());

  Run(api(), BuyTank("BasicMech", refusal));
  EXPECT_EQ(refusal, "");
  EXPECT_EQ(info.PlayerInfo.Credits, 500);
  EXPECT_EQ(info.PlayerInfo.Tanks, (std::vector<std::string>{OnlineInfo::FIRST_TANK, "BasicMech"}));
  Run(api(), BuyTank("BasicMech", refusal));
  // The first sale took 2000 - 500 = 1500, so the 500 left would not pay again either: ownership
  // is reported ahead of missing credits.
  EXPECT_EQ(refusal, "Messages.AlreadyOwned");
  EXPECT_EQ(info.PlayerInfo.Credits, 500);
}

}  // namespace
}  // namespace online
