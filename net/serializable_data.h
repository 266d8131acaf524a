#pragma once
// The base of every network record. A record's encoding has no header, padding or
// length; a packet (net/packet.h) frames it.
#include <cstddef>
#include <vector>

#include "net/byte_writer.h"
#include "net/result.h"

namespace net {

class SerializableData {
 public:
  virtual ~SerializableData() = default;

  // The record's encoding, or why it has none (a value the wire cannot express).
  Result<Bytes> Serialize() const;
  // Appends the encoding; a failure is left in the writer.
  virtual void Write(ByteWriter& writer) const = 0;
  // Bytes the encoding takes, found without building it.
  std::size_t EncodedSize() const;

  static Bytes Combine(const std::vector<Bytes>& arrays);
};

}  // namespace net
