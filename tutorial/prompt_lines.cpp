/*
 * Wraps text greedily in one pass over its UTF-8 characters, measuring the current line with each
 * new character added. The loop remembers the latest place the line could end and cuts there once
 * a character no longer fits.
 */
#include "tutorial/prompt_lines.h"

#include <cstdint>

namespace tutorial {
namespace {

// Bytes of the UTF-8 sequence that starts with `lead`.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

std::uint32_t Decode(std::string_view text, std::size_t at, std::size_t length) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  if (length == 1) return byte(0);
  // The shift leaves just the lead byte's payload bits: for three bytes 0x7F >> 3 is 0x0F.
  std::uint32_t code = byte(0) & (0x7F >> length);
  for (std::size_t i = 1; i < length && at + i < text.size(); ++i) code = (code << 6) | (byte(i) & 0x3F);
  return code;
}

// Characters of the scripts written without spaces between words: a line may end after any.
bool BreaksAnywhere(std::uint32_t code) {
  return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) || (code >= 0xFF00 && code <= 0xFFEF);
}

}  // namespace

std::vector<std::string> BreakLines(std::string_view text, float width,
                                    const std::function<float(std::string_view)>& measure) {
  std::vector<std::string> lines;
  std::size_t lineStart = 0;
  // The last place the current line could end, and where the next line would then begin.
  std::size_t breakEnd = std::string_view::npos, breakNext = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
    // A sequence cut off by the end of the text is shortened, so that substr and `next` stay
    // within it.
    if (at + length > text.size()) length = text.size() - at;
    std::uint32_t code = Decode(text, at, length);
    std::size_t next = at + length;
    if (code == ' ') {
      breakEnd = at;
      breakNext = next;
    }
    bool fits = measure(text.substr(lineStart, next - lineStart)) <= width;
    // With one unit a character and width 3, "ab cd" overflows at 'c' and yields "ab", then "cd".
    // A space never forces a break; it may hang over the edge.
    if (!fits && code != ' ' && breakEnd != std::string_view::npos && breakEnd > lineStart) {
      lines.emplace_back(text.substr(lineStart, breakEnd - lineStart));
      lineStart = breakNext;
      breakEnd = std::string_view::npos;
      // `at` stays put, so the same character is measured again on the new line.
      continue;
    }
    // Requiring at > lineStart lets a single overwide character through; otherwise the loop would
    // add empty lines forever.
    if (!fits && code != ' ' && at > lineStart && BreaksAnywhere(code)) {
      lines.emplace_back(text.substr(lineStart, at - lineStart));
      lineStart = at;
      breakEnd = std::string_view::npos;
      continue;
    }
    if (BreaksAnywhere(code)) {
      breakEnd = next;
      breakNext = next;
    }
    at = next;
  }
  if (lineStart < text.size()) lines.emplace_back(text.substr(lineStart));
  return lines;
}

}  // namespace tutorial
