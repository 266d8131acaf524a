#pragma once
// Texts travel as UTF-8 bytes after a count of UTF-16 code units, so both ends need to
// translate between the two measures without trusting the bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace net {

// The number of UTF-16 code units of the text, or none when it is not valid UTF-8.
std::optional<std::size_t> Utf16Length(std::string_view utf8);

// The code points of the text, or none when it is not valid UTF-8.
std::optional<std::u32string> DecodeUtf8(std::string_view utf8);

struct Utf8Prefix {
  enum class Problem { None, EndOfData, InvalidUtf8, SplitCharacter };
  std::size_t bytes = 0;  // length of the prefix holding the requested code units
  Problem problem = Problem::None;
};

// The first character of a text and its length in bytes; none when the text is empty or
// does not start with a well-formed character.
struct Utf8Character {
  char32_t codePoint = 0;
  std::size_t bytes = 0;
};
std::optional<Utf8Character> FirstCharacter(std::string_view utf8);

// Finds the prefix of the input that decodes to exactly `units` UTF-16 code units.
Utf8Prefix FindUtf8Prefix(std::span<const std::uint8_t> input, std::size_t units);

}  // namespace net
