// Without a shop of its own the client hands the shop's packets to the between-round scene's
// shop screen, found when they arrive.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "match/multiplayer_shop.h"
#include "tests/net/session/lobby_fixture.h"

namespace net::testing {
namespace {

TEST(ClientShop, TheScenesShopScreenTakesTheShopsPackets) {
  engine::Engine::Start(engine::EngineOptions::Simulated());
  {
    Lobby lobby;
    GameClient& client = lobby.Join("Ann");
    const auto remaining = [&](std::uint8_t count) {
      lobby.server.SendToAll(
          PacketBuilder::UpdatePlayersFinishedShopping(PrimitiveData(foundation::Enums::DataType::Byte, count)));
      lobby.Pump();
    };
    remaining(3);  // no shop in the scene yet: nothing to show it
    match::MultiplayerShop& shop = match::MultiplayerShop::Create(client);
    remaining(2);
    EXPECT_EQ(shop.info->playersRemaining, "2 Phrases.PlayersRemaining");
    lobby.server.SendToAll(PacketBuilder::StartMapAgain());
    lobby.Pump();
    EXPECT_EQ(shop.info->playersRemaining, "Phrases.StartingGame");
    EXPECT_TRUE(shop.leaving);
  }
  engine::Engine::Shutdown();
}

}  // namespace
}  // namespace net::testing
