#pragma once
// The languages the game offers, how a device locale maps onto them, and which font
// resource can draw each one.
#include <span>
#include <string>
#include <string_view>

namespace menu {

struct LanguageOption {
  std::string_view code;        // the table's top-level member, also stored in the settings
  std::string_view nativeName;  // shown in the drop-down in its own script
};

// In drop-down order.
std::span<const LanguageOption> Languages();

// The option with that code, or none.
const LanguageOption* FindLanguage(std::string_view code);

// Maps a device language (ISO 639-1, optionally with a region: "es", "pt_BR", "zh-TW")
// onto a game language; anything the game does not speak becomes "en".
std::string LanguageForLocale(std::string_view locale);

// Resource path of the font that draws the given language.
std::string_view FontForLanguage(std::string_view code);

}  // namespace menu
