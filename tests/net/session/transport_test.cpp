// What the game server and client rely on, from either transport: numbered connections,
// three channels that deliver whole messages, and disconnect events on both ends.
#include <gtest/gtest.h>

#include <numeric>

#include "engine/log.h"
#include "net/session/connection_numbers.h"
#include "tests/net/session/transport_fixture.h"

namespace net {
namespace {

using testing::End;
using testing::Seen;
using testing::TransportKind;
using Type = TransportEvent::Type;
using Constants = foundation::NetworkConstants;

// Bytes count up from `first` and wrap after 255, so Message(4, 254) is 254, 255, 0, 1. Different
// starts keep messages of equal size apart.
std::vector<std::uint8_t> Message(std::size_t size, std::uint8_t first) {
  std::vector<std::uint8_t> bytes(size);
  std::iota(bytes.begin(), bytes.end(), first);
  return bytes;
}

class Transports : public testing::TransportTest {};

TEST_P(Transports, NumbersClientsFromTheFirstNumberAndNeverGivesOneTwice) {
  Listen(1);
  int firstLink = 0;
  // The reference outlives later AddClient calls because `clients` holds pointers: growing the
  // vector moves those, not the ends themselves.
  End& first = AddClient(&firstLink);
  AddClient();
  ASSERT_TRUE(PumpUntil([&] { return server.Count(Type::Connected) == 2; }));
  EXPECT_EQ(server.events[0].connection, 1);
  EXPECT_EQ(server.events[1].connection, 2);
  ASSERT_TRUE(PumpUntil([&] { return first.Count(Type::Connected) == 1; }));
  EXPECT_EQ(first.events[0].connection, firstLink);

  // The third client may only join once the server has reported this disconnect. By then number 1
  // has no owner, so getting 3 shows that a number is not reused even when it is free.
  first.transport->Disconnect(firstLink);
  ASSERT_TRUE(PumpUntil([&] { return server.Count(Type::Disconnected) == 1; }));
  AddClient();
  ASSERT_TRUE(PumpUntil([&] { return server.Count(Type::Connected) == 3; }));
  EXPECT_EQ(server.events.back().connection, 3);
}

// Numbers travel as one byte: past 255 a newcomer is turned away rather than given a
// number someone already had. (Over ENet its link comes up for a moment first.)
TEST_P(Transports, TurnsClientsAwayOnceEveryByteNumberIsGiven) {
  // Numbering starts at the last number, so a single client uses up the whole range and the next
  // one already finds none left.
  Listen(ConnectionNumbers::LAST);
  End& last = AddClient();
  ASSERT_TRUE(PumpUntil([&] { return last.Count(Type::Connected) == 1; }));
  engine::LogCapture log;
  End& refused = AddClient();
  ASSERT_TRUE(PumpUntil([&] { return refused.Count(Type::Disconnected) == 1; }));
  // The refused client never becomes a connection on the server's side: the count stays at the one
  // connect from before, although the client itself saw its link end.
  EXPECT_EQ(server.Count(Type::Connected), 1);
  EXPECT_EQ(server.events[0].connection, ConnectionNumbers::LAST);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "refused"));
}

// A listen server links its own client in process as connection 0.
TEST_P(Transports, ANumberingFromZeroGivesTheFirstClientZero) {
  Listen(0);
  AddClient();
  ASSERT_TRUE(PumpUntil([&] { return server.Count(Type::Connected) == 1; }));
  EXPECT_EQ(server.events[0].connection, 0);
}

TEST_P(Transports, EveryChannelDeliversWholeMessagesUpToTheLargestPacket) {
  Listen();
  int link = 0;
  End& client = AddClient(&link);
  // Both ends must have reported the link before anything is sent: the client sends on it at once,
  // and the server's number for it is read from its first event.
  ASSERT_TRUE(PumpUntil([&] { return server.Count(Type::Connected) == 1 && client.Count(Type::Connected) == 1; }));
  const int connection = server.events[0].connection;

  // The large one is longer than any datagram: nothing of it may be cut.
  const auto reliable = Message(1024, 1);
  // As long as `reliable` but starting at 2, so a mix-up of the two channels shows in the
  // contents.
  const auto update = Message(1024, 2);
  const auto large = Message(Constants::MAX_PACKET_SIZE, 3);
  ASSERT_TRUE(client.transport->Send(link, Constants::CHANNEL_RELIABLE, reliable));
  ASSERT_TRUE(client.transport->Send(link, Constants::CHANNEL_STATEUPDATE, update));
  ASSERT_TRUE(client.transport->Send(link, Constants::CHANNEL_RELIABLEFRAGMENTED, large));
  ASSERT_TRUE(server.transport->Send(connection, Constants::CHANNEL_RELIABLE, update));
  // Exactly three data events are expected for three sends. If the large message arrived in
  // pieces, the count or the comparison of contents below would fail.
  ASSERT_TRUE(PumpUntil([&] { return server.Count(Type::Data) == 3 && client.Count(Type::Data) == 1; }));

  std::vector<Seen> received;
  for (const Seen& seen : server.events) {
    if (seen.type == Type::Data) received.push_back(seen);
  }
  // Order is kept within a channel at most, not between channels, so arrival order says nothing
  // here. Sorting by channel gives each message a fixed index.
  std::sort(received.begin(), received.end(), [](const Seen& a, const Seen& b) { return a.channel < b.channel; });
  EXPECT_EQ(received[0].data, reliable);
  EXPECT_EQ(received[1].data, update);
  EXPECT_EQ(received[2].data, large);
  // Index and channel number agree only while the reliable, state update and fragmented channels
  // are numbered 0, 1 and 2. Renumbering them breaks this loop and the three comparisons above.
  for (std::size_t channel = 0; channel < received.size(); ++channel) {
    EXPECT_EQ(received[channel].channel, channel);
    EXPECT_EQ(received[channel].connection, connection);
  }
  EXPECT_EQ(client.events.back().data, update);
  // Each end names the link by its own number: the client sees the one Connect returned, the
  // server the one it assigned.
  EXPECT_EQ(client.events.back().connection, link);
}

TEST_P(Transports, RefusesToSendWhatNoChannelCarries) {
  Listen();
  int link = 0;
  End& client = AddClient(&link);
  ASSERT_TRUE(PumpUntil([&] { return client.Count(Type::Connected) == 1; }));
  engine::LogCapture log;
  // Four refusals, each with one thing wrong: an empty message, one byte over the largest packet,
  // a channel one past the last, and a link number that Connect did not return.
  EXPECT_FALSE(client.transport->Send(link, Constants::CHANNEL_RELIABLE, {}));
  EXPECT_FALSE(client.transport->Send(link, Constants::CHANNEL_RELIABLEFRAGMENTED,
                                      Message(Constants::MAX_PACKET_SIZE + 1, 0)));
  EXPECT_FALSE(client.transport->Send(link, Constants::CHANNEL_COUNT, Message(8, 0)));
  EXPECT_FALSE(client.transport->Send(link + 1, Constants::CHANNEL_RELIABLE, Message(8, 0)));
  // One log line per refusal, so a refused send is neither silent nor reported twice.
  EXPECT_EQ(log.Lines().size(), 4u);
  // The condition never holds, so this pumps for the full 50 ms and its false result is ignored.
  // It gives a message that was sent despite the refusal time to arrive before the count is
  // checked.
  PumpUntil([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_EQ(server.Count(Type::Data), 0);
}

TEST_P(Transports, DisconnectingEndsTheLinkOnBothEnds) {
  Listen();
  End& client = AddClient();
  ASSERT_TRUE(PumpUntil([&] { return server.Count(Type::Connected) == 1 && client.Count(Type::Connected) == 1; }));
  const int connection = server.events[0].connection;

  // The end that asks for the disconnect gets a Disconnected event too, so both ends can clean up
  // in their event handling.
  server.transport->Disconnect(connection);
  ASSERT_TRUE(
      PumpUntil([&] { return server.Count(Type::Disconnected) == 1 && client.Count(Type::Disconnected) == 1; }));
  EXPECT_EQ(server.events.back().connection, connection);
  engine::LogCapture log;
  // The number is dead once its disconnect has been reported, and sending to it fails instead of
  // reaching another client.
  EXPECT_FALSE(server.transport->Send(connection, Constants::CHANNEL_RELIABLE, Message(8, 0)));
}

TEST_P(Transports, ClosingTheServerTellsItsClients) {
  Listen();
  End& client = AddClient();
  ASSERT_TRUE(PumpUntil([&] { return client.Count(Type::Connected) == 1; }));
  // PumpUntil goes on polling the server after this, so Poll must still work on a closed transport
  // and return no further events.
  server.transport->Close();
  ASSERT_TRUE(PumpUntil([&] { return client.Count(Type::Disconnected) == 1; }));
  EXPECT_TRUE(server.events.size() <= 1u);  // at most the connect, nothing after the close
}

// Runs every test above once per transport. A new kind must be listed here and also handled in
// Make and KindName, which treat everything other than Enet as in process.
INSTANTIATE_TEST_SUITE_P(Kinds, Transports, ::testing::Values(TransportKind::Enet, TransportKind::InProcess),
                         testing::KindName);

}  // namespace
}  // namespace net
