#pragma once
// One tagged value: the record most packet kinds carry.
//
// Wire layout:
//   dataType  byte    a DataType value
//   data      by tag  Bool 1 byte, Byte 1, Float 4, Short int16, UnsignedShort uint16,
//                     Int int32, String uint16 count + UTF-8, Vector2 2 floats,
//                     Vector3 3 floats, Vector3x2 6 floats; tags 10-255 carry nothing
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "foundation/enums.h"
#include "net/record.h"

namespace net {

class PrimitiveData : public Record<PrimitiveData> {
 public:
  using DataType = foundation::Enums::DataType;
  // The vector kinds hold an array of floats; a tag outside 0-9 holds nothing.
  using Value = std::variant<std::monostate, bool, std::uint8_t, float, std::int16_t, std::uint16_t, std::int32_t,
                             std::string, std::vector<float>>;

  PrimitiveData() = default;
  PrimitiveData(DataType dataType, Value data) : dataType(dataType), data(std::move(data)) {}

  // The value exactly as held, or null when it is of another kind.
  template <class T>
  const T* Get() const { return std::get_if<T>(&data); }

  // Converting reads, for receivers that accept any kind that fits; none when the value
  // does not fit the target (out of range, not a number, no value).
  std::optional<std::uint8_t> ToByte() const;
  std::optional<std::int32_t> ToInt() const;
  std::optional<float> ToFloat() const;
  std::optional<bool> ToBool() const;
  // Every value has a text form; no value gives the empty text.
  std::string ToText() const;

  template <class Archive, class Self>
  static void Fields(Archive& archive, Self& self) {
    if constexpr (Archive::READING) {
      self.Read(archive);
    } else {
      self.WriteValue(archive);
    }
  }

  DataType dataType = DataType::Bool;
  Value data;

 private:
  void Read(ByteReader& reader);
  // A value not of the kind its tag requires is an invalid cast, reported by the writer.
  void WriteValue(ByteWriter& writer) const;
};

// A value about one player: the connection number of that player, then the value.
//
// Wire layout:
//   connectionId  byte
//   data          PrimitiveData (tag and value)
class PrimitiveDataWithConnectionId : public Record<PrimitiveDataWithConnectionId> {
 public:
  PrimitiveDataWithConnectionId() = default;
  PrimitiveDataWithConnectionId(PrimitiveData data, std::uint8_t connectionId)
      : connectionId(connectionId), data(std::move(data)) {}

  template <class Archive, class Self>
  static void Fields(Archive& archive, Self& self) {
    archive.Byte(self.connectionId);
    archive.Record(self.data);
  }

  std::uint8_t connectionId = 0;
  PrimitiveData data;
};

}  // namespace net
