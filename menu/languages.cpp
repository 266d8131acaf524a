/*
 * Holds the fixed table of the game's languages and answers look-ups by code, by device locale and
 * for the font. The locale look-up goes through a second table, from ISO codes to the game's own,
 * and falls back to English.
 */
#include "menu/languages.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "foundation/constants.h"

namespace menu {
namespace {

constexpr std::array<LanguageOption, 10> LANGUAGES{{
    {"en", "English"},
    {"es", "Español"},
    {"fr", "Français"},
    {"de", "Deutsch"},
    {"it", "Italiano"},
    {"pt", "Português"},
    {"ru", "Русский"},
    {"cn", "中文"},
    {"jp", "日本語"},
    {"kr", "한국어"},
}};

struct LocaleMapping {
  std::string_view iso;
  std::string_view code;
};

// The table's codes are the game's own; only some of them are ISO codes.
constexpr std::array<LocaleMapping, 9> LOCALES{{
    {"zh", "cn"},
    {"fr", "fr"},
    {"de", "de"},
    {"it", "it"},
    {"ja", "jp"},
    {"ko", "kr"},
    {"pt", "pt"},
    {"ru", "ru"},
    {"es", "es"},
}};

}  // namespace

std::span<const LanguageOption> Languages() { return LANGUAGES; }

// The pointer leads into the static table, so it stays valid and can be compared by address.
const LanguageOption* FindLanguage(std::string_view code) {
  auto found = std::ranges::find(LANGUAGES, code, &LanguageOption::code);
  return found == LANGUAGES.end() ? nullptr : &*found;
}

std::string LanguageForLocale(std::string_view locale) {
  std::string language;
  // Only the leading letters count, in lower case: "zh-TW" stops at the hyphen as "zh" and becomes
  // "cn", while an empty locale matches nothing and gives "en".
  for (char c : locale) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  auto found = std::ranges::find(LOCALES, std::string_view(language), &LocaleMapping::iso);
  return std::string(found == LOCALES.end() ? "en" : found->code);
}

std::string_view FontForLanguage(std::string_view code) {
  using foundation::Constants;
  if (code == "jp") return Constants::JAPANESE_FONT;
  if (code == "ru") return Constants::RUSSIAN_FONT;
  if (code == "cn") return Constants::CHINESE_FONT;
  return Constants::STANDARD_FONT;
}

}  // namespace menu
