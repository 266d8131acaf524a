/*
 * Turns a record into bytes by running its Write on a ByteWriter, either over a buffer or only to
 * measure, and joins finished encodings end to end.
 */
#include "net/serializable_data.h"

namespace net {

Result<Bytes> SerializableData::Serialize() const {
  Bytes bytes;
  ByteWriter writer(&bytes);
  Write(writer);
  if (writer.Failed()) return Result<Bytes>::Failure(writer.Error());
  // Reached only when the write succeeded, so no partial encoding is returned.
  bytes.resize(writer.Size());
  return bytes;
}

std::size_t SerializableData::EncodedSize() const {
  ByteWriter measure;
  Write(measure);
  return measure.Size();
}

Bytes SerializableData::Combine(const std::vector<Bytes>& arrays) {
  std::size_t total = 0;
  for (const Bytes& array : arrays) total += array.size();
  Bytes combined;
  combined.reserve(total);
  for (const Bytes& array : arrays) combined.insert(combined.end(), array.begin(), array.end());
  return combined;
}

}  // namespace net
