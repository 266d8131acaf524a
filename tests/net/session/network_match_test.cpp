// Hosting and joining as the menus do: a host with its own client and a player joining it
// over UDP on 127.0.0.1 meet in one lobby; the match scenes' session follows each of them,
// and the host leaving ends the game for the guest with a reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "foundation/game_info.h"
#include "foundation/session_switch.h"
#include "net/packet_builder.h"
#include "net/session/network_match.h"

namespace net::testing {
namespace {

using Role = foundation::MatchSession::Role;

// A host and a guest, each with the session switch of its match scenes, the guest joining
// the host over UDP.
class HostAndGuest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(host.Host(), "");
    ASSERT_EQ(guest.Join("127.0.0.1", port), "");
  }

  // Runs both ends until `done` or ten seconds have passed.
  template <class Done>
  void RunUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline && !done()) {
      host.Update();
      guest.Update();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  // A port of its own for each test of each run.
  const std::uint16_t port = static_cast<std::uint16_t>(
      20000 + (getpid() + std::hash<std::string>()(::testing::UnitTest::GetInstance()->current_test_info()->name())) %
                  30000);
  foundation::SessionSwitch hostScenes, guestScenes;
  NetworkMatch host{"Hostess", port, &hostScenes};
  NetworkMatch guest{"Guest", foundation::NetworkConstants::GAME_PORT, &guestScenes};
};

TEST_F(HostAndGuest, AJoiningPlayerMeetsTheHostInItsLobby) {
  // The menu opens the host's room as soon as hosting returns: it must not find it closed.
  EXPECT_NE(host.Room(), nullptr);
  EXPECT_EQ(hostScenes.GetRole(), Role::Host);
  EXPECT_EQ(hostScenes.ConnectionId(), 0);
  EXPECT_EQ(guestScenes.GetRole(), Role::RemoteClient);
  RunUntil([&] {
    return guest.Connected() && guest.Client()->Players().size() == 2 && host.Client()->Players().size() == 2;
  });
  ASSERT_TRUE(host.Connected());
  EXPECT_TRUE(host.Hosting());
  EXPECT_FALSE(guest.Hosting());
  EXPECT_EQ(guest.Address(), "127.0.0.1:" + std::to_string(port));
  ASSERT_EQ(guest.Client()->Players().size(), 2u);
  EXPECT_EQ(host.Client()->ConnectionId(), 0);
  EXPECT_TRUE(host.Client()->LobbyHost());
  EXPECT_EQ(guest.Client()->ConnectionId(), 1);
  EXPECT_EQ(guest.Client()->Players()[0].playerId, "Hostess");
  EXPECT_EQ(guest.Client()->Players()[1].playerId, "Guest");

  guest.Disconnect();
  EXPECT_FALSE(guest.Connected());
  EXPECT_EQ(guestScenes.GetRole(), Role::Local);
  EXPECT_EQ(guest.TakeLeaveReason(), "") << "the guest left of its own accord";
}

TEST_F(HostAndGuest, TheHostLeavingTheLobbyEndsItForEveryoneWithAReason) {
  RunUntil([&] { return guest.Room() && guest.Players().size() == 2; });
  ASSERT_NE(guest.Room(), nullptr);

  host.Disconnect();
  EXPECT_EQ(hostScenes.GetRole(), Role::Local);
  RunUntil([&] { return !guest.Connected(); });
  EXPECT_EQ(guest.Room(), nullptr);
  EXPECT_EQ(guestScenes.GetRole(), Role::Local) << "nothing may use the ended client";
  EXPECT_EQ(guest.TakeLeaveReason(), NetworkMatch::HOST_LEFT);
  EXPECT_EQ(guest.TakeLeaveReason(), "") << "told once";
}

TEST_F(HostAndGuest, AHostLeftAloneInItsRunningMatchIsToldAndLeavesIt) {
  RunUntil([&] { return guest.Room() && host.Players().size() == 2; });
  const Packet ready = PacketBuilder::PlayerReady(PrimitiveData(foundation::Enums::DataType::Bool, true));
  host.SendToServer(ready);
  guest.SendToServer(ready);
  RunUntil([&] { return host.Players().size() == 2 && host.Players()[0].ready && host.Players()[1].ready; });
  host.SendToServer(PacketBuilder::StartGame());
  RunUntil([&] { return host.MatchStarted() && guest.MatchStarted(); });
  ASSERT_TRUE(host.MatchStarted());
  foundation::GameInfo::SetError(std::nullopt);

  guest.Disconnect();
  RunUntil([&] { return !host.Hosting(); });
  EXPECT_FALSE(host.Hosting()) << "the match the server gave up is not played on alone";
  EXPECT_EQ(hostScenes.GetRole(), Role::Local);
  ASSERT_TRUE(foundation::GameInfo::Error().has_value());
  EXPECT_EQ(foundation::GameInfo::Error()->ErrorMessage, NetworkMatch::OTHERS_LEFT);
  foundation::GameInfo::SetError(std::nullopt);
}

}  // namespace
}  // namespace net::testing
