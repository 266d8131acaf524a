#pragma once
// Records list their fields once, in wire order, in a static member
//   template <class Archive, class Self> static void Fields(Archive& archive, Self& self);
// which ByteWriter walks to encode (Self const) and ByteReader walks to decode, so the two
// directions cannot drift apart. Record<T> turns that list into the SerializableData
// operations and the two Deserialize forms.
#include <cstdint>
#include <span>

#include "net/byte_reader.h"
#include "net/byte_writer.h"
#include "net/result.h"
#include "net/serializable_data.h"

namespace net {

template <class Derived, class Base = SerializableData>
class Record : public Base {
 public:
  void Write(ByteWriter& writer) const override { Derived::Fields(writer, static_cast<const Derived&>(*this)); }

  // Reads exactly the record's bytes and leaves the reader after them; on bad input the
  // reader holds the error and the record is not to be used.
  static Derived Deserialize(ByteReader& reader) {
    Derived record;
    Derived::Fields(reader, record);
    return record;
  }
  // Decodes a record from the start of the bytes.
  static Result<Derived> Deserialize(std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes);
    Derived record = Deserialize(reader);
    if (reader.Failed()) return Result<Derived>::Failure(reader.Error());
    return record;
  }
};

}  // namespace net
