/*
 * Encodes values whose length travels apart from their contents, checking that length against its
 * count before it goes out. A run or text that breaks its limit writes nothing and leaves a reason
 * through Fail, which keeps the first one. Writing then carries on, so callers look at Failed
 * before they use the size or the bytes.
 */
#include "net/byte_writer.h"

#include <limits>

#include "net/text_encoding.h"

namespace net {
namespace {

std::size_t LongestText(TextCount width) {
  switch (width) {
    case TextCount::Byte: return std::numeric_limits<std::uint8_t>::max();
    case TextCount::Int16: return std::numeric_limits<std::int16_t>::max();
    case TextCount::UInt16: return std::numeric_limits<std::uint16_t>::max();
  }
  return 0;
}

}  // namespace

void ByteWriter::Floats(const std::vector<float>& values, std::size_t count) {
  if (values.size() != count) return CountMismatch(values.size(), count);
  for (float value : values) Float(value);
}

void ByteWriter::Text(const std::string& text, TextCount width) {
  std::optional<std::size_t> units = Utf16Length(text);
  if (!units) return Fail("a text is not valid UTF-8");
  // A count that wrapped around would make the reader take the rest as other fields.
  if (*units > LongestText(width)) {
    return Fail("a text of " + std::to_string(*units) + " characters is longer than its count allows (" +
                std::to_string(LongestText(width)) + ")");
  }
  if (width == TextCount::Byte) {
    Byte(*units);
  } else {
    UInt16(*units);
  }
  // The count is in UTF-16 units but these are the UTF-8 bytes: "é" counts 1 and takes 2. Reserve
  // points at size_, so size_ may grow only afterwards.
  if (output_) std::copy(text.begin(), text.end(), Reserve(text.size()));
  size_ += text.size();
}

void ByteWriter::Count(std::size_t count) {
  if (count > std::numeric_limits<std::uint8_t>::max()) {
    Fail("a list of " + std::to_string(count) + " entries is longer than its count allows (255)");
  }
  // Runs even after Fail, so 256 entries put a 0 here; the recorded error is what voids the
  // output.
  Byte(count);
}

void ByteWriter::CountMismatch(std::size_t have, std::size_t count) {
  Fail("a list holds " + std::to_string(have) + " entries where its shared count says " + std::to_string(count));
}

void ByteWriter::Fail(std::string reason) {
  if (error_.empty()) error_ = std::move(reason);
}

}  // namespace net
