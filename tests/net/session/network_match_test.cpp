// Hosting and joining as the menus do: a host with its own client and a player joining it
// over UDP on 127.0.0.1 meet in one lobby.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "net/session/network_match.h"

namespace net::testing {
namespace {

TEST(NetworkMatch, AJoiningPlayerMeetsTheHostInItsLobby) {
  const auto port = static_cast<std::uint16_t>(20000 + (getpid() + 104729) % 30000);
  NetworkMatch host("Hostess", port);
  NetworkMatch guest("Guest");
  ASSERT_EQ(host.Host(), "");
  ASSERT_EQ(guest.Join("127.0.0.1", port), "");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline &&
         !(guest.Connected() && guest.Client()->Players().size() == 2 && host.Client()->Players().size() == 2)) {
    host.Update();
    guest.Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(host.Connected());
  ASSERT_EQ(guest.Client()->Players().size(), 2u);
  EXPECT_EQ(host.Client()->ConnectionId(), 0);
  EXPECT_TRUE(host.Client()->LobbyHost());
  EXPECT_EQ(guest.Client()->ConnectionId(), 1);
  EXPECT_EQ(guest.Client()->Players()[0].playerId, "Hostess");
  EXPECT_EQ(guest.Client()->Players()[1].playerId, "Guest");

  guest.Disconnect();
  EXPECT_FALSE(guest.Connected());
}

}  // namespace
}  // namespace net::testing
