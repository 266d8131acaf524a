// The session a host's match scenes use: the host player's own client reports its stages
// to the game server over its in-process link like a remote player, so the steps that wait
// for every client count the host; what the battlefield tells the clients reaches the
// remote ones only.
#include <gtest/gtest.h>

#include "net/packet_builder.h"
#include "net/session/host_session.h"
#include "net/session/in_process_transport.h"

namespace net::testing {
namespace {

using ClientState = foundation::Enums::ClientState;
using DataType = foundation::Enums::DataType;
using Kind = foundation::Enums::PacketType;

struct SeenKinds : ClientMatch {
  std::vector<Kind> kinds;
  void Receive(const Packet& packet) override { kinds.push_back(packet.packetType); }
};

TEST(HostSession, TheHostsOwnClientReportsItsStagesLikeARemoteOne) {
  constexpr std::uint16_t PORT = 8888;
  engine::ManualClock clock;
  auto remoteNetwork = std::make_shared<InProcessNetwork>();
  auto ownNetwork = std::make_shared<InProcessNetwork>();
  InProcessTransport remoteEnd(remoteNetwork), ownServerEnd(ownNetwork), ownClientEnd(ownNetwork), guestEnd(remoteNetwork);
  GameServer server(foundation::MatchSession::Role::Host, remoteEnd, clock, &ownServerEnd);
  ASSERT_TRUE(server.Start(PORT));
  GameClient own(ownClientEnd, "Hostess", foundation::MatchSession::Role::Host);
  GameClient guest(guestEnd, "Guest");
  own.Join("this device", PORT);
  // The host's own player enters first, as hosting has it.
  server.Update();
  guest.Join("127.0.0.1", PORT);
  SeenKinds ownSeen, guestSeen;
  own.SetMatch(&ownSeen);
  guest.SetMatch(&guestSeen);
  HostSession session(server, own);
  const auto pump = [&] {
    for (int round = 0; round < 8; ++round) {
      server.Update();
      own.Update();
      guest.Update();
    }
  };
  pump();
  for (GameClient* client : {&own, &guest}) client->SendToServer(PacketBuilder::PlayerReady(PrimitiveData(DataType::Bool, true)));
  pump();
  session.SendToServer(PacketBuilder::StartGame());
  pump();
  ASSERT_EQ(server.State(), GameServer::ServerState::Closed);

  // The round starts once both have built the battlefield, the host too.
  const Packet built = PacketBuilder::SendClientState(PrimitiveData(DataType::Byte, static_cast<std::uint8_t>(ClientState::GameReady)));
  guest.SendToServer(built);
  pump();
  EXPECT_EQ(guestSeen.kinds, std::vector<Kind>{}) << "the host has not built its battlefield yet";
  session.SendToServer(built);
  pump();
  EXPECT_EQ(guestSeen.kinds, std::vector<Kind>{Kind::StartMap});

  session.SendToClients(PacketBuilder::TanksOnTheGround());
  pump();
  EXPECT_EQ(guestSeen.kinds.back(), Kind::TanksOnGround);
  EXPECT_EQ(ownSeen.kinds, std::vector<Kind>{Kind::StartMap}) << "the host's own battlefield needs no telling";

  session.MatchOver();
  pump();
  EXPECT_EQ(server.State(), GameServer::ServerState::End);
  EXPECT_EQ(own.State(), ClientState::End);
  own.SetMatch(nullptr);
  guest.SetMatch(nullptr);
}

}  // namespace
}  // namespace net::testing
