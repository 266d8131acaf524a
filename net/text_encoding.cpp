/*
 * Validates UTF-8 while counting its UTF-16 code units, decoding it to code points, or finding the
 * bytes that hold a given number of units. Every function steps by ReadSequence, which judges one
 * character and reads no further than the bytes available. FindUtf8Prefix tells input that ends
 * too early from malformed input; the others answer nullopt to both.
 */
#include "net/text_encoding.h"

namespace net {
namespace {

// Length of the well-formed UTF-8 sequence at the start of the input and the code units
// it gives (1 or 2); 0 bytes when the sequence is malformed, overlong, a surrogate or
// beyond U+10FFFF; `truncated` when the input ends inside the sequence.
struct Sequence {
  std::size_t bytes = 0;
  std::size_t units = 0;
  bool truncated = false;
  char32_t codePoint = 0;
};

// Needs at least one available byte, since the lead is read unchecked; the callers test for the
// end first.
Sequence ReadSequence(const std::uint8_t* data, std::size_t available) {
  std::uint8_t lead = data[0];
  if (lead < 0x80) return {1, 1, false, lead};
  std::size_t length;
  char32_t codePoint;
  // The lowest code point that needs this length. C0 80 decodes to 0, below 0x80, and is refused
  // as overlong.
  char32_t smallest;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, codePoint = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, codePoint = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, codePoint = lead & 0x07, smallest = 0x10000;
  } else {
    return {};
  }
  for (std::size_t i = 1; i < length; ++i) {
    // Bytes are judged in order: E2 82 at the end of input is truncated, but E2 28 is malformed.
    if (i >= available) return {0, 0, true, 0};
    if ((data[i] & 0xC0) != 0x80) return {};
    // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    codePoint = (codePoint << 6) | (data[i] & 0x3F);
  }
  if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return {};
  }
  // Code points from 0x10000 take a surrogate pair in UTF-16: F0 9F 98 80 is U+1F600, four bytes
  // and two units.
  return {length, codePoint >= 0x10000 ? 2u : 1u, false, codePoint};
}

}  // namespace

std::optional<std::size_t> Utf16Length(std::string_view utf8) {
  auto data = reinterpret_cast<const std::uint8_t*>(utf8.data());
  std::size_t units = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    Sequence sequence = ReadSequence(data + at, utf8.size() - at);
    if (sequence.bytes == 0) return std::nullopt;
    at += sequence.bytes;
    units += sequence.units;
  }
  return units;
}

std::optional<std::u32string> DecodeUtf8(std::string_view utf8) {
  auto data = reinterpret_cast<const std::uint8_t*>(utf8.data());
  std::u32string text;
  for (std::size_t at = 0; at < utf8.size();) {
    Sequence sequence = ReadSequence(data + at, utf8.size() - at);
    if (sequence.bytes == 0) return std::nullopt;
    at += sequence.bytes;
    text += sequence.codePoint;
  }
  return text;
}

std::optional<Utf8Character> FirstCharacter(std::string_view utf8) {
  if (utf8.empty()) return std::nullopt;
  Sequence sequence = ReadSequence(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size());
  if (sequence.bytes == 0) return std::nullopt;
  return Utf8Character{sequence.codePoint, sequence.bytes};
}

// On a problem, the position returned is the start of the character that caused it. Zero units
// succeed at position 0, even on empty input.
Utf8Prefix FindUtf8Prefix(std::span<const std::uint8_t> input, std::size_t units) {
  std::size_t at = 0;
  while (units > 0) {
    if (at >= input.size()) return {at, Utf8Prefix::Problem::EndOfData};
    Sequence sequence = ReadSequence(input.data() + at, input.size() - at);
    // Must precede the next test, as a truncated sequence also has 0 bytes.
    if (sequence.truncated) return {at, Utf8Prefix::Problem::EndOfData};
    if (sequence.bytes == 0) return {at, Utf8Prefix::Problem::InvalidUtf8};
    // With 2 units wanted from "a" and U+1F600, "a" leaves 1 but the next character needs 2:
    // SplitCharacter at position 1.
    if (sequence.units > units) return {at, Utf8Prefix::Problem::SplitCharacter};
    at += sequence.bytes;
    units -= sequence.units;
  }
  return {at, Utf8Prefix::Problem::None};
}

}  // namespace net
