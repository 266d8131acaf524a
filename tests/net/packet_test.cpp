/*
 * Checks the packets of the network protocol, from the factory that builds one, through its bytes,
 * to the decoded record. A packet starts with a five-byte header holding the kind, the connection,
 * the channel and a little-endian size; the record follows, and zeros fill the rest up to 1024
 * bytes. The table of factories feeds the tests that go over all of them, while hand-written bytes
 * pin the layout and the refusals. Longer records get a packet of their own size on the fragmented
 * channel, and whatever does not fit or does not decode is refused with a logged reason.
 */
#include "net/packet.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/log.h"
#include "net/packet_builder.h"
#include "tests/net/bytes_helpers.h"
#include "tests/net/record_sample.h"

namespace net {
namespace {

using Constants = foundation::NetworkConstants;
using testing::Hex;
using Kind = Packet::PacketType;
using DataType = PrimitiveData::DataType;

PrimitiveData Byte(std::uint8_t value) { return {DataType::Byte, value}; }
PrimitiveData Text(std::string value) { return {DataType::String, std::move(value)}; }

// Resizing fills with zeros, just as a packet is padded after its record. The default is the usual
// packet size; a smaller or larger one makes packets whose length disagrees with the header or
// exceeds the limit.
Bytes Padded(const char* start, std::size_t size = 1024) {
  Bytes bytes = Hex(start);
  bytes.resize(size);
  return bytes;
}

// The packet is stored by value, so a test can change its connection without affecting the tables
// built for other tests.
struct Factory {
  const char* name;
  Packet packet;
  Kind kind;
};

// One row per factory, each with a record of the kind it sends.
std::vector<Factory> EveryFactory() {
  RoundData::MyRoundData round;
  // One entry, so that the inner list of the round has something to encode and decode.
  round.playerRound.resize(1);
  // Six floats make up the two vectors, and the connection id 2 travels with them.
  PrimitiveDataWithConnectionId pose({DataType::Vector3x2, std::vector<float>{1, 2, 3, 4, 5, 6}}, 2);
  return {
      {"Kick", PacketBuilder::Kick(Text("Messages.Kicked")), Kind::Kick},
      {"KickPlayerFromLobby", PacketBuilder::KickPlayerFromLobby(Byte(3)), Kind::Kick},
      {"SendClientConnectionId", PacketBuilder::SendClientConnectionId(), Kind::ServerConnectionId},
      {"SendClientConnectionId answer", PacketBuilder::SendClientConnectionId(Byte(4)), Kind::ServerConnectionId},
      {"PlayerIsHost", PacketBuilder::PlayerIsHost({DataType::Bool, true}), Kind::PlayerHostStatus},
      {"GetPlayers", PacketBuilder::GetPlayers(), Kind::GetPlayers},
      {"PlayersList", PacketBuilder::PlayersList(PlayerListData({testing::SamplePlayer(0)})), Kind::PlayersList},
      {"Version", PacketBuilder::Version(), Kind::VersionCheck},
      {"ChangePlayerName", PacketBuilder::ChangePlayerName(Text("Zo\xC3\xAB")), Kind::ChangePlayerName},
      {"ChangePlayerModel", PacketBuilder::ChangePlayerModel(Byte(2)), Kind::ChangePlayerModel},
      {"ChangePlayerColor", PacketBuilder::ChangePlayerColor(), Kind::ChangePlayerColor},
      {"SendPlayerData", PacketBuilder::SendPlayerData(testing::SamplePlayer(1)), Kind::SendPlayerData},
      {"PlayerReady", PacketBuilder::PlayerReady({DataType::Bool, true}), Kind::PlayerReady},
      {"GameRules", PacketBuilder::GameRules(foundation::GameRules()), Kind::GameRules},
      {"StartGame", PacketBuilder::StartGame(), Kind::StartGame},
      {"RequestMapData", PacketBuilder::RequestMapData(), Kind::RequestMapData},
      {"MapData", PacketBuilder::MapData(MapPreData({1, 0, 1}, 1, {testing::SamplePlayer(0)}, {1, 2, 3}, {0, 0, 1})),
       Kind::MapData},
      {"SendClientState", PacketBuilder::SendClientState(Byte(2)), Kind::ClientState},
      {"StartMap", PacketBuilder::StartMap(), Kind::StartMap},
      {"TanksOnTheGround", PacketBuilder::TanksOnTheGround(), Kind::TanksOnGround},
      {"ClientInputData", PacketBuilder::ClientInputData(ClientInputData()), Kind::ClientInputData},
      {"SendMobileMode", PacketBuilder::SendMobileMode(Byte(1)), Kind::MobileMode},
      {"SendChangeWeapon", PacketBuilder::SendChangeWeapon({DataType::Int, -1}), Kind::ChangeWeapon},
      {"ChangeWeaponData", PacketBuilder::ChangeWeaponData(testing::SampleItem("Airstrike")), Kind::ItemData},
      {"SendChangePower", PacketBuilder::SendChangePower({DataType::Float, 55.0f}), Kind::ChangePower},
      {"UpdateGasoline", PacketBuilder::UpdateGasoline({DataType::Float, 0.5f}), Kind::UpdateGasoline},
      {"GameData", PacketBuilder::GameData(GameQueueData()), Kind::GameData},
      {"GameDataFull", PacketBuilder::GameDataFull(GameQueueDataFull()), Kind::GameDataFull},
      {"TankPositionAndRotation", PacketBuilder::TankPositionAndRotation(pose), Kind::TankPositionAndRotation},
      {"TankHeadAndCannon",
       PacketBuilder::TankHeadAndCannon({{DataType::Vector2, std::vector<float>{90, 10}}, 2}), Kind::TankHeadAndCannon},
      {"DisplayDamage", PacketBuilder::DisplayDamage(DisplayDamageData()), Kind::DisplayDamage},
      {"SendFireEvent", PacketBuilder::SendFireEvent(FireProjectileData({}, {}, "Items/BasicProjectile")),
       Kind::TankFire},
      {"JetPosition", PacketBuilder::JetPosition({DataType::Vector3x2, std::vector<float>{1, 2, 3, 4, 5, 6}}),
       Kind::JetPosition},
      {"ClientRequestFire", PacketBuilder::ClientRequestFire(), Kind::ClientRequestFire},
      {"UtilityUse", PacketBuilder::UtilityUse(UtilityData("Repair", 50, {}, {}, "+50")), Kind::UseUtility},
      {"ProjectileDone", PacketBuilder::ProjectileDone(), Kind::ProjectileDone},
      {"DeadTank", PacketBuilder::DeadTank({DataType::Int, 3}), Kind::TankDead},
      {"TerrainDamage", PacketBuilder::TerrainDamage(TerrainDamageData({1, 2, 3}, 4)), Kind::TerrainDamage},
      {"SendMessage", PacketBuilder::SendMessage(Text("gg")), Kind::SendMessage},
      {"EndRound", PacketBuilder::EndRound(RoundData(-1, {round}, {testing::SamplePlayer(0)})), Kind::EndRound},
      {"BeginShopping", PacketBuilder::BeginShopping(), Kind::BeginShopping},
      {"UpdateCountdown", PacketBuilder::UpdateCountdown({DataType::Float, 59.0f}), Kind::UpdateCountdown},
      {"UpdatePlayersFinishedShopping", PacketBuilder::UpdatePlayersFinishedShopping(Byte(2)),
       Kind::UpdatePlayersFinishedShopping},
      {"InventoryData", PacketBuilder::InventoryData(InventoryData({testing::SampleItem("Shell")})),
       Kind::InventoryData},
      {"BuyItem", PacketBuilder::BuyItem(Text("Shell")), Kind::BuyItem},
      {"RepairArmor", PacketBuilder::RepairArmor(), Kind::RepairArmor},
      {"SellItem", PacketBuilder::SellItem(Text("Shell")), Kind::SellItem},
      {"FinishShopping", PacketBuilder::FinishShopping(), Kind::FinishShopping},
      {"StartMapAgain", PacketBuilder::StartMapAgain(), Kind::StartMapAgain},
      {"SendEndGameData", PacketBuilder::SendEndGameData(EndGameData(10, 20, 30)), Kind::EndGameData},
      {"AccountToken", PacketBuilder::AccountToken(Text("5ec12e7")), Kind::AccountToken},
  };
}

TEST(Packet, RecordlessPacketIsHeaderAndZeros) {
  auto bytes = PacketBuilder::StartGame().Serialize();
  ASSERT_TRUE(bytes);
  // Kind 12 is 0C, the connection and channel are both 0, and 00 04 is the size 1024 with its low
  // byte first.
  EXPECT_EQ(*bytes, Padded("0C 00 00 00 04"));
}

TEST(Packet, PlayerReadyCarriesItsBoolAfterTheHeader) {
  auto bytes = PacketBuilder::PlayerReady({DataType::Bool, true}).Serialize();
  ASSERT_TRUE(bytes);
  // After the five header bytes, 00 is the data type Bool and 01 its value true.
  EXPECT_EQ(*bytes, Padded("0A 00 00 00 04 00 01"));
}

TEST(PacketBuilder, EachFactoryBuildsItsKindOnItsChannel) {
  for (const Factory& factory : EveryFactory()) {
    SCOPED_TRACE(factory.name);
    EXPECT_EQ(factory.packet.packetType, factory.kind);
    EXPECT_EQ(factory.packet.bufferSize, 1024);
    // Name changes are the one exception; the sample records of all other factories are short
    // enough for the reliable channel.
    std::uint8_t channel = factory.kind == Kind::ChangePlayerName ? Constants::CHANNEL_STATEUPDATE
                                                                    : Constants::CHANNEL_RELIABLE;
    EXPECT_EQ(factory.packet.channelId, channel);
  }
}

TEST(PacketBuilder, VersionSendsThisBuildsVersionText) {
  Packet packet = PacketBuilder::Version();
  const auto* version = packet.MessageAs<PrimitiveData>();
  // MessageAs gives null when the record has another type, so the pointer has to be checked before
  // the value is read.
  ASSERT_NE(version, nullptr);
  ASSERT_NE(version->Get<std::string>(), nullptr);
  EXPECT_EQ(*version->Get<std::string>(), ZARKOL_VERSION);
}

TEST(Packet, EveryKindDecodesToTheRecordItWasSentWith) {
  // The reference is not const because the connection is set on each packet before it is encoded.
  for (Factory& factory : EveryFactory()) {
    SCOPED_TRACE(factory.name);
    // A number other than zero shows that the connection really travels in the header and is not
    // just a default on the receiving side.
    factory.packet.connectionId = 6;
    auto bytes = factory.packet.Serialize();
    ASSERT_TRUE(bytes) << bytes.Error();
    ASSERT_EQ(bytes->size(), 1024u);
    auto decoded = Packet::Deserialize(*bytes);
    ASSERT_TRUE(decoded) << decoded.Error();
    EXPECT_EQ(decoded->packetType, factory.kind);
    EXPECT_EQ(decoded->connectionId, 6);
    EXPECT_EQ(decoded->channelId, factory.packet.channelId);
    EXPECT_EQ(decoded->bufferSize, 1024);
    if (!factory.packet.message) {
      // A client asking for its number sends kind 1 without a record; it reads as false.
      if (factory.kind == Kind::ServerConnectionId) {
        // The decoder finds only padding after the header, and there 00 means Bool and the next 00
        // means false, so a record appears where none was sent.
        ASSERT_NE(decoded->MessageAs<PrimitiveData>(), nullptr);
        EXPECT_EQ(*decoded->MessageAs<PrimitiveData>()->Get<bool>(), false);
      } else {
        EXPECT_EQ(decoded->message, nullptr);
      }
      continue;
    }
    ASSERT_NE(decoded->message, nullptr);
    // Dereferencing makes typeid compare the actual record types and not the shared base type.
    EXPECT_EQ(typeid(*decoded->message), typeid(*factory.packet.message));
    // Encoding the decoded packet again must give the same bytes, which covers every field of each
    // record without comparing them one by one.
    EXPECT_EQ(*decoded->Serialize(), *bytes);
  }
}

TEST(Packet, UnsentAndUnknownKindsReadAPrimitiveValue) {
  // Kinds without a record type of their own are not refused; they decode as a primitive value and
  // keep their number in packetType.
  for (int kind : {13, 14, 50, 255}) {
    SCOPED_TRACE(kind);
    // After the header, 05 is the type Int and 2C 01 00 00 is its value with the low byte first:
    // 0x012C, or 300. The first byte is replaced by the kind under test.
    Bytes bytes = Padded("00 00 00 00 04 05 2C 01 00 00");
    bytes[0] = static_cast<std::uint8_t>(kind);
    auto decoded = Packet::Deserialize(bytes);
    ASSERT_TRUE(decoded) << decoded.Error();
    EXPECT_EQ(static_cast<int>(decoded->packetType), kind);
    ASSERT_NE(decoded->MessageAs<PrimitiveData>(), nullptr);
    EXPECT_EQ(decoded->MessageAs<PrimitiveData>()->ToInt(), 300);
  }
}

TEST(Packet, MalformedPacketsAreDroppedWithTheReason) {
  // The size field says 13 and 13 bytes arrive, so the header is accepted and the failure comes
  // from reading the record.
  Bytes cutRecord = Hex("1B 00 00 0D 00 01 02 03 04 05 06 07 08");  // GameDataFull in 13 bytes
  Bytes hostileText = Padded("26 00 00 00 04 06 FF FF 61");         // SendMessage claiming 65535 characters
  // The name's count is 2. C3 opens a two-byte UTF-8 character, but 28 cannot continue one.
  Bytes badUtf8 = Padded("09 00 00 00 04 01 02 C3 28");             // SendPlayerData name
  // The count is read first, and the entries run out of bytes long before 255 players have been
  // read.
  Bytes longList = Padded("04 00 00 00 04 FF");                     // 255 players in 1019 bytes
  Bytes shortHeader = Hex("0C 00 00 00");
  Bytes cutPadding = Padded("0C 00 00 00 04", 1000);
  // The size field says 3, less than the header itself, and is reported as a mismatch with the 5
  // bytes that arrived.
  Bytes sizeTooSmall = Hex("0C 00 00 03 00");
  Bytes empty;
  // 11 27 is 0x2711, or 10001, which matches the real length, so only the limit on packet size can
  // refuse it.
  Bytes oversized = Padded("0C 00 00 11 27", 10001);
  struct Case {
    const char* name;
    // The cases refer to the vectors above without copying them, so those have to be named locals
    // that outlive the table.
    const Bytes& bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", empty, "header"},
      {"shorter than the header", shortHeader, "header"},
      {"cut in the padding", cutPadding, "says it is 1024 bytes long but 1000 arrived"},
      {"size field below the header", sizeTooSmall, "says it is 3 bytes long but 5 arrived"},
      {"larger than any packet", oversized, "largest packet"},
      {"record cut short", cutRecord, "kind 27: end of data"},
      {"text count beyond the packet", hostileText, "kind 38: end of data"},
      {"invalid UTF-8 name", badUtf8, "invalid UTF-8"},
      {"list count beyond the packet", longList, "end of data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case makes sure that the warning belongs to this packet and not to an
    // earlier one.
    engine::LogCapture log;
    auto decoded = Packet::Deserialize(c.bytes);
    EXPECT_FALSE(decoded);
    EXPECT_NE(decoded.Error().find(c.reason), std::string::npos) << decoded.Error();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Dropped packet: "));
  }
}

// The description length sets the bulk of the record: 12 items of 200 characters are at least 2400
// bytes.
InventoryData LongInventory(int items, std::size_t descriptionLength) {
  InventoryData inventory;
  for (int i = 0; i < items; ++i) {
    ItemData item = testing::SampleItem("Item " + std::to_string(i));
    item.description = std::string(descriptionLength, 'd');
    inventory.AddToInventory(item);
  }
  return inventory;
}

TEST(Packet, LongRecordGetsALargerPacketOnTheFragmentedChannel) {
  Packet packet = PacketBuilder::InventoryData(LongInventory(12, 200));
  std::size_t recordSize = packet.message->EncodedSize();
  // 1019 is what a 1024-byte packet has left after its five header bytes; the test means something
  // only if the record is longer.
  ASSERT_GT(recordSize, 1019u);
  // A packet enlarged for its record has no padding: its size is exactly the header plus the
  // record.
  EXPECT_EQ(packet.bufferSize, Packet::HEADER_SIZE + recordSize);
  EXPECT_EQ(packet.channelId, Constants::CHANNEL_RELIABLEFRAGMENTED);

  auto bytes = packet.Serialize();
  ASSERT_TRUE(bytes) << bytes.Error();
  EXPECT_EQ(bytes->size(), packet.bufferSize);
  auto decoded = Packet::Deserialize(*bytes);
  ASSERT_TRUE(decoded) << decoded.Error();
  ASSERT_NE(decoded->MessageAs<InventoryData>(), nullptr);
  EXPECT_EQ(decoded->MessageAs<InventoryData>()->inventory.size(), 12u);
  // The last item still has its full description, so nothing was cut off at the end.
  EXPECT_EQ(decoded->MessageAs<InventoryData>()->inventory[11].description.size(), 200u);
}

TEST(Packet, SendFailsRatherThanCutARecord) {
  engine::LogCapture log;
  // Beyond the largest packet.
  auto tooLarge = PacketBuilder::InventoryData(LongInventory(60, 300)).Serialize();
  // The descriptions alone come to 60 times 300, or 18000 bytes, which no packet may reach.
  EXPECT_FALSE(tooLarge);
  EXPECT_NE(tooLarge.Error().find("does not fit"), std::string::npos) << tooLarge.Error();
  // A size chosen by the caller that the record does not fit.
  Packet fixed(Kind::InventoryData, std::make_shared<InventoryData>(LongInventory(12, 200)),
               Constants::CHANNEL_RELIABLE, 1024);
  // A size passed to the constructor is kept and does not grow with the record, so at least 2400
  // bytes meet 1024 and the send fails.
  EXPECT_FALSE(fixed.Serialize());
  // A name longer than its one-byte count.
  PlayerData player;
  // A one-byte count reaches 255 at most, so a name of 300 has to fail; wrapping would send 44 and
  // garble all that follows.
  player.playerId = std::string(300, 'n');
  auto longName = PacketBuilder::SendPlayerData(player).Serialize();
  EXPECT_FALSE(longName);
  EXPECT_NE(longName.Error().find("longer than its count allows"), std::string::npos) << longName.Error();
  // No record of any kind for an empty packet.
  EXPECT_FALSE(Packet().Serialize());
  // Besides the returned error, each refusal is logged with the number of its kind: 43 for the
  // inventory and 9 for the player data.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot send packet of kind 43"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot send packet of kind 9"));
}

}  // namespace
}  // namespace net
