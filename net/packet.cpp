/*
 * Turns a packet into the bytes of one datagram and back. Serialize writes the header, lets the
 * record write itself behind it and checks the result against bufferSize; Deserialize checks the
 * lengths first, then hands the rest to DecodeData, which picks the record type from the kind
 * alone. Both report trouble as a failed Result after logging it. The sender must therefore pair
 * each kind with the record type that DecodeData lists for it.
 */
#include "net/packet.h"

#include <string>

#include "engine/log.h"
#include "net/records/game_rules_data.h"
#include "net/primitive_data.h"
#include "net/records/client_input_data.h"
#include "net/records/display_damage_data.h"
#include "net/records/end_game_data.h"
#include "net/records/fire_projectile_data.h"
#include "net/records/game_queue_data.h"
#include "net/records/inventory_data.h"
#include "net/records/item_data.h"
#include "net/records/map_pre_data.h"
#include "net/records/player_data.h"
#include "net/records/player_list_data.h"
#include "net/records/round_data.h"
#include "net/records/terrain_damage_data.h"
#include "net/records/utility_data.h"

namespace net {
namespace {

using Kind = Packet::PacketType;
constexpr std::size_t MAX_PACKET_SIZE = foundation::NetworkConstants::MAX_PACKET_SIZE;

std::string KindText(Kind kind) { return std::to_string(static_cast<int>(kind)); }

// Runs the record's own field list against the reader. The record comes back non-null even when
// the reader failed part way, so callers have to ask the reader, not the pointer, whether decoding
// worked.
template <class T>
std::shared_ptr<SerializableData> Decode(ByteReader& reader) {
  auto record = std::make_shared<T>();
  T::Fields(reader, *record);
  return record;
}

template <class T>
Result<T> Refuse(std::string reason) {
  // Logged before the move below empties the string.
  engine::Log::Error(reason);
  return Result<T>::Failure(std::move(reason));
}

}  // namespace

Packet::Packet(PacketType packetType, std::shared_ptr<SerializableData> message, std::uint8_t channelId)
    : Packet(packetType, std::move(message), channelId, STANDARD_SIZE) {
  // The parameter was moved from by the delegated constructor, so the member has to be tested
  // here.
  if (!this->message) return;
  // Measures the record before anything is encoded. A record of 1019 bytes needs 1024 and keeps
  // the standard packet; one of 1020 needs 1025, which becomes the size and replaces the channel
  // the caller asked for.
  std::size_t needed = HEADER_SIZE + this->message->EncodedSize();
  // Past the largest size the packet stays as it is and Serialize says why it cannot go.
  if (needed > bufferSize && needed <= MAX_PACKET_SIZE) {
    bufferSize = static_cast<std::uint16_t>(needed);
    this->channelId = foundation::NetworkConstants::CHANNEL_RELIABLEFRAGMENTED;
  }
}

Packet::Packet(PacketType packetType, std::shared_ptr<SerializableData> message, std::uint8_t channelId,
               std::uint16_t bufferSize)
    : packetType(packetType), connectionId(0), channelId(channelId), bufferSize(bufferSize), message(std::move(message)) {}

Result<Bytes> Packet::Serialize() const {
  // A default-constructed packet has bufferSize 0 and is refused here.
  if (bufferSize < HEADER_SIZE || bufferSize > MAX_PACKET_SIZE) {
    return Refuse<Bytes>("Cannot send packet of kind " + KindText(packetType) + ": its size " +
                         std::to_string(bufferSize) + " is outside 5 to " + std::to_string(MAX_PACKET_SIZE));
  }
  // Zeroed at its full size, so whatever the record leaves is already the padding.
  Bytes bytes(bufferSize);
  ByteWriter writer(&bytes);
  // Deserialize reads these four fields in the same order and widths; together they must fill
  // HEADER_SIZE.
  writer.Byte(packetType);
  writer.Byte(connectionId);
  writer.Byte(channelId);
  writer.UInt16(bufferSize);
  if (message) message->Write(writer);
  // Asked before the size check, because after a failure the size does not describe a whole
  // record.
  if (writer.Failed()) return Refuse<Bytes>("Cannot send packet of kind " + KindText(packetType) + ": " + writer.Error());
  // The writer grows the vector when a record runs over, so an overrun shows up only in its size.
  // With bufferSize 1024, a record of 1100 bytes gives a size of 1105 and is refused; one that
  // fits never resizes the vector, which keeps its zero tail.
  if (writer.Size() > bufferSize) {
    return Refuse<Bytes>("Cannot send packet of kind " + KindText(packetType) + ": its record of " +
                         std::to_string(writer.Size() - HEADER_SIZE) + " bytes does not fit in " +
                         std::to_string(bufferSize) + " bytes");
  }
  return bytes;
}

Result<Packet> Packet::Deserialize(std::span<const std::uint8_t> bytes) {
  auto drop = [](std::string reason) {
    engine::Log::Warning("Dropped packet: " + reason);
    return Result<Packet>::Failure(std::move(reason));
  };
  if (bytes.size() < HEADER_SIZE) {
    return drop("its " + std::to_string(bytes.size()) + " bytes do not hold the 5-byte header");
  }
  if (bytes.size() > MAX_PACKET_SIZE) {
    return drop("its " + std::to_string(bytes.size()) + " bytes are more than the largest packet (" +
                std::to_string(MAX_PACKET_SIZE) + ")");
  }
  // Exactly the five bytes checked above, so the four reads (1 + 1 + 1 + 2) have all they need.
  ByteReader header(bytes.first(HEADER_SIZE));
  Packet packet;
  header.Byte(packet.packetType);
  header.Byte(packet.connectionId);
  header.Byte(packet.channelId);
  header.UInt16(packet.bufferSize);
  // Catches cut or extended packets before any record is decoded.
  if (packet.bufferSize != bytes.size()) {
    return drop("kind " + KindText(packet.packetType) + " says it is " + std::to_string(packet.bufferSize) +
                " bytes long but " + std::to_string(bytes.size()) + " arrived");
  }
  // Padding is included, since the header does not say where the record ends; the field list
  // decides how much is read.
  ByteReader reader(bytes.subspan(HEADER_SIZE));
  packet.message = DecodeData(packet.packetType, reader);
  // Must come before the return: a half-read record is already in packet.message by now.
  if (reader.Failed()) return drop("kind " + KindText(packet.packetType) + ": " + reader.Error());
  return packet;
}

// The kinds that return null leave the reader untouched. The default takes the many kinds whose
// record is a PrimitiveData, and also numbers that no case names. A ServerConnectionId request
// built without a record lands there too, so it yields a PrimitiveData read from the padding
// rather than null.
std::shared_ptr<SerializableData> Packet::DecodeData(PacketType kind, ByteReader& reader) {
  switch (kind) {
    case Kind::GetPlayers:
    case Kind::ChangePlayerColor:
    case Kind::StartGame:
    case Kind::RequestMapData:
    case Kind::StartMap:
    case Kind::TanksOnGround:
    case Kind::ClientRequestFire:
    case Kind::ProjectileDone:
    case Kind::BeginShopping:
    case Kind::RepairArmor:
    case Kind::FinishShopping:
    case Kind::StartMapAgain: return nullptr;
    case Kind::PlayersList: return Decode<PlayerListData>(reader);
    case Kind::SendPlayerData: return Decode<PlayerData>(reader);
    case Kind::GameRules: return Decode<GameRulesData>(reader);
    case Kind::MapData: return Decode<MapPreData>(reader);
    case Kind::ClientInputData: return Decode<ClientInputData>(reader);
    case Kind::ItemData: return Decode<ItemData>(reader);
    case Kind::GameData: return Decode<GameQueueData>(reader);
    case Kind::GameDataFull: return Decode<GameQueueDataFull>(reader);
    case Kind::TankPositionAndRotation:
    case Kind::TankHeadAndCannon: return Decode<PrimitiveDataWithConnectionId>(reader);
    case Kind::DisplayDamage: return Decode<DisplayDamageData>(reader);
    case Kind::TankFire: return Decode<FireProjectileData>(reader);
    case Kind::UseUtility: return Decode<UtilityData>(reader);
    case Kind::TerrainDamage: return Decode<TerrainDamageData>(reader);
    case Kind::EndRound: return Decode<RoundData>(reader);
    case Kind::InventoryData: return Decode<InventoryData>(reader);
    case Kind::EndGameData: return Decode<EndGameData>(reader);
    default: return Decode<PrimitiveData>(reader);
  }
}

}  // namespace net
