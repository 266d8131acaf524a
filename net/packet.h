#pragma once
// The unit the game server and its clients exchange: a kind, a five-byte header and at
// most one record, padded with zeros to bufferSize.
//
// Wire layout:
//   0      1   packetType (low byte of the kind)
//   1      1   connectionId (the sender's idea of it; receivers overwrite it)
//   2      1   channelId
//   3      2   bufferSize, uint16 (1024 for every packet whose record fits)
//   5      n   the record's encoding, or nothing
//   5 + n      zero bytes up to bufferSize
#include <cstdint>
#include <memory>
#include <span>

#include "foundation/network_constants.h"
#include "foundation/enums.h"
#include "net/byte_reader.h"
#include "net/result.h"
#include "net/serializable_data.h"

namespace net {

class Packet {
 public:
  using PacketType = foundation::Enums::PacketType;

  static constexpr std::uint16_t HEADER_SIZE = 5;
  static constexpr std::uint16_t STANDARD_SIZE = 1024;

  // All fields zero, no record.
  Packet() = default;
  // A standard 1024-byte packet; a record too long for it (more than 1019 bytes) gets a
  // packet of the size it needs, up to MAX_PACKET_SIZE, on the reliable fragmented channel.
  Packet(PacketType packetType, std::shared_ptr<SerializableData> message,
         std::uint8_t channelId = foundation::NetworkConstants::CHANNEL_RELIABLE);
  // Exactly the size given; a record that does not fit makes Serialize fail.
  Packet(PacketType packetType, std::shared_ptr<SerializableData> message, std::uint8_t channelId,
         std::uint16_t bufferSize);

  // Exactly bufferSize bytes. Fails (and logs why) when the record cannot be encoded or
  // does not fit, instead of sending a cut record.
  Result<Bytes> Serialize() const;
  // A packet from exactly the bytes received. A packet shorter than its header, longer
  // than MAX_PACKET_SIZE, not as long as its header says, or whose record is malformed
  // fails with the reason, which is logged; nothing of it is kept.
  static Result<Packet> Deserialize(std::span<const std::uint8_t> bytes);
  // The record a packet of that kind carries, read from the reader; none for the kinds
  // without a record. On bad input the reader holds the error.
  static std::shared_ptr<SerializableData> DecodeData(PacketType kind, ByteReader& reader);

  // The record as the kind a handler expects, or null when it is another (or none).
  template <class T>
  T* MessageAs() const { return dynamic_cast<T*>(message.get()); }

  PacketType packetType = PacketType::Kick;
  std::uint8_t connectionId = 0;
  std::uint8_t channelId = 0;
  std::uint16_t bufferSize = 0;
  // Shared so that a packet relayed or delivered within the process keeps its record.
  std::shared_ptr<SerializableData> message;
};

}  // namespace net
