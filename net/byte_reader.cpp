/*
 * Reads float lists and counted texts from the byte span and keeps the reader's failure state.
 * Each length is checked against the bytes left before anything is stored, and the first failure
 * ends all reading.
 */
#include "net/byte_reader.h"

#include "net/text_encoding.h"

namespace net {

void ByteReader::Floats(std::vector<float>& values, std::size_t count) {
  // Dividing the bytes left, rather than multiplying the count, keeps a huge count from wrapping
  // round and passing. With 10 bytes left, 2 floats fit.
  if (count > Remaining() / 4) return Fail(EndOfData(count * 4));
  values.resize(count);
  for (float& value : values) Float(value);
}

void ByteReader::Text(std::string& text, TextCount width) {
  std::size_t units = 0;
  switch (width) {
    case TextCount::Byte: Byte(units); break;
    case TextCount::UInt16: UInt16(units); break;
    case TextCount::Int16: {
      std::int16_t count = 0;
      Int16(count);
      if (count < 0) return Fail("a text has the negative count " + std::to_string(count));
      units = static_cast<std::size_t>(count);
      break;
    }
  }
  // A count that could not be read leaves `text` as it was, as do the failures below.
  if (Failed()) return;
  Utf8Prefix prefix = FindUtf8Prefix(bytes_.subspan(position_), units);
  switch (prefix.problem) {
    case Utf8Prefix::Problem::None: break;
    case Utf8Prefix::Problem::EndOfData:
      return Fail("end of data: a text of " + std::to_string(units) + " characters at byte " +
                  std::to_string(position_) + " runs past the " + std::to_string(bytes_.size()) + " bytes");
    case Utf8Prefix::Problem::InvalidUtf8:
      return Fail("a text holds invalid UTF-8 at byte " + std::to_string(position_ + prefix.bytes));
    case Utf8Prefix::Problem::SplitCharacter:
      return Fail("a text's count ends inside a character at byte " + std::to_string(position_ + prefix.bytes));
  }
  auto start = reinterpret_cast<const char*>(bytes_.data() + position_);
  text.assign(start, prefix.bytes);
  // Advances by the bytes the prefix takes up, which need not equal the count that was read.
  position_ += prefix.bytes;
}

// The reason must not be empty, because Failed() tests only whether there is one. Moving to the
// end leaves nothing for Take, so later reads yield zero.
void ByteReader::Fail(std::string reason) {
  if (error_.empty()) error_ = std::move(reason);
  // Nothing more is read once the input is known to be bad.
  position_ = bytes_.size();
}

std::string ByteReader::EndOfData(std::size_t wanted) const {
  return "end of data: " + std::to_string(wanted) + " more bytes wanted at byte " + std::to_string(position_) +
         " of " + std::to_string(bytes_.size());
}

}  // namespace net
