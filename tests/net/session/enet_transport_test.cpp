// What only the UDP transport meets: peers that vanish without a word, and datagrams that
// no client of ours would send.
#include <enet/enet.h>
#include <gtest/gtest.h>

#include "engine/log.h"
#include "tests/net/session/transport_fixture.h"

namespace net {
namespace {

using testing::End;
using testing::TransportKind;
using Type = TransportEvent::Type;
using Constants = foundation::NetworkConstants;

class EnetTransportTest : public testing::TransportTest {};

TEST_P(EnetTransportTest, APeerThatStopsAnsweringTimesOut) {
  TransportSettings quick;
  quick.pingInterval = 50;
  quick.timeout = 400;
  Listen(1, quick);
  End& client = AddClient(nullptr, quick);
  ASSERT_TRUE(PumpUntil([&] { return server.Count(Type::Connected) == 1 && client.Count(Type::Connected) == 1; }));

  // The client's device goes quiet: nobody polls its host any more.
  auto quiet = std::move(clients.back());
  clients.pop_back();
  ASSERT_TRUE(PumpUntil([&] { return server.Count(Type::Disconnected) == 1; }, std::chrono::seconds(5)));
  EXPECT_EQ(server.events.back().connection, 1);
}

// A peer speaking raw ENet: an unreliable message on the reliable channel and an empty one
// are logged and dropped, one longer than the largest packet never arrives (ENet refuses
// it), and the peer's proper message still does.
TEST_P(EnetTransportTest, DropsDatagramsNoClientSends) {
  Listen();
  ENetHost* raw = enet_host_create(nullptr, 1, Constants::CHANNEL_COUNT, 0, 0);
  ASSERT_NE(raw, nullptr);
  enet_host_compress_with_range_coder(raw);  // the server answers compressed
  ENetAddress address{};
  enet_address_set_host(&address, "127.0.0.1");
  address.port = port;
  ENetPeer* peer = enet_host_connect(raw, &address, Constants::CHANNEL_COUNT, 0);
  ASSERT_NE(peer, nullptr);
  ENetEvent event;
  ASSERT_TRUE(PumpUntil([&] {
    enet_host_service(raw, &event, 0);
    return peer->state == ENET_PEER_STATE_CONNECTED && server.Count(Type::Connected) == 1;
  }));

  engine::LogCapture log;
  const std::vector<std::uint8_t> tooLong(Constants::MAX_PACKET_SIZE + 1, 7);
  const std::vector<std::uint8_t> proper(1024, 9);
  enet_peer_send(peer, Constants::CHANNEL_RELIABLE, enet_packet_create(proper.data(), proper.size(), 0));
  // ENet's range coder reads through a null empty packet, so the empty one points somewhere.
  static const std::uint8_t nothing = 0;
  enet_peer_send(peer, Constants::CHANNEL_RELIABLE,
                 enet_packet_create(&nothing, 0, ENET_PACKET_FLAG_RELIABLE | ENET_PACKET_FLAG_NO_ALLOCATE));
  enet_peer_send(peer, Constants::CHANNEL_RELIABLE,
                 enet_packet_create(proper.data(), proper.size(), ENET_PACKET_FLAG_RELIABLE));
  enet_peer_send(peer, Constants::CHANNEL_RELIABLEFRAGMENTED,
                 enet_packet_create(tooLong.data(), tooLong.size(), ENET_PACKET_FLAG_RELIABLE));
  ASSERT_TRUE(PumpUntil([&] {
    enet_host_service(raw, &event, 0);
    return server.Count(Type::Data) >= 1;
  }));
  PumpUntil([&] {
    enet_host_service(raw, &event, 0);
    return false;
  }, std::chrono::milliseconds(200));

  EXPECT_EQ(server.Count(Type::Data), 1);
  EXPECT_EQ(server.events.back().data, proper);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "empty"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "unreliable on a reliable channel"));
  enet_peer_reset(peer);
  enet_host_destroy(raw);
}

INSTANTIATE_TEST_SUITE_P(Udp, EnetTransportTest, ::testing::Values(TransportKind::Enet), testing::KindName);

}  // namespace
}  // namespace net
