/*
 * Judges account names and text lengths by Unicode characters rather than bytes. Decode turns
 * UTF-8 into code points or refuses the text as a whole; ValidAccountName then measures and checks
 * those points, and CharacterCount only counts them. ValidEmail skips the decoding and matches the
 * raw bytes.
 */
#include "services/account/sign_up_rules.h"

#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace account {
namespace {

constexpr std::size_t MINIMUM_NAME_CHARACTERS = 3;
constexpr std::size_t MAXIMUM_NAME_CHARACTERS = 32;
constexpr std::size_t MAXIMUM_EMAIL_BYTES = 254;

// Decodes strict UTF-8 (no overlong forms, no surrogates); nothing when it is not.
std::optional<std::vector<char32_t>> Decode(std::string_view text) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t point = 0;
    if (lead < 0x80) {
      length = 1;
      point = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      point = lead & 0x07;
    } else {
      return std::nullopt;
    }
    // Checked before the loop below reads the continuation bytes, so a text cut off inside a
    // character is refused, not read past its end.
    if (i + length > text.size()) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      // Each continuation byte adds six bits: C3 A9 gives 3 from the lead, then 3 * 64 + 0x29 =
      // 0xE9.
      point = (point << 6) | (next & 0x3F);
    }
    static constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    // SMALLEST is indexed by byte length and catches overlong forms: C0 80 decodes to 0, below the
    // 0x80 that two bytes must reach.
    if (point < SMALLEST[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
    points.push_back(point);
    i += length;
  }
  return points;
}

bool InRange(char32_t c, char32_t low, char32_t high) { return c >= low && c <= high; }

bool NameCharacter(char32_t c) {
  return InRange(c, U'a', U'z') || InRange(c, U'A', U'Z') || InRange(c, U'0', U'9') ||
         InRange(c, 0x4E00, 0x9FA0) || InRange(c, 0x3041, 0x3094) || InRange(c, 0x30A1, 0x30F4) ||
         c == 0x30FC || InRange(c, 0xFF41, 0xFF5A) || InRange(c, 0xFF21, 0xFF3A) || InRange(c, 0xFF10, 0xFF19) ||
         c == 0x3005 || c == 0x3006 || c == 0x3024;
}

bool SpaceOrControl(char32_t c) {
  return c <= 0x20 || InRange(c, 0x7F, 0xA0) || c == 0x1680 || InRange(c, 0x2000, 0x200B) || c == 0x2028 ||
         c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

}  // namespace

bool ValidAccountName(std::string_view name) {
  const auto points = Decode(name);
  if (!points || points->size() < MINIMUM_NAME_CHARACTERS || points->size() > MAXIMUM_NAME_CHARACTERS)
    return false;
  // Other visible characters are allowed beside a name character, so "a--" passes and "---" does
  // not.
  bool hasNameCharacter = false;
  for (const char32_t c : *points) {
    if (SpaceOrControl(c)) return false;
    hasNameCharacter = hasNameCharacter || NameCharacter(c);
  }
  return hasNameCharacter;
}

bool ValidEmail(std::string_view email) {
  static const std::regex pattern("[a-zA-Z0-9]+@([a-zA-Z0-9]+\\.)+[a-zA-Z0-9]+");
  // The length is tested first to keep long input away from the regular expression.
  if (email.size() > MAXIMUM_EMAIL_BYTES) return false;
  return std::regex_search(std::string(email), pattern);
}

std::size_t CharacterCount(std::string_view utf8) {
  const auto points = Decode(utf8);
  // Invalid UTF-8 has no character count, so its bytes are counted instead.
  return points ? points->size() : utf8.size();
}

}  // namespace account
