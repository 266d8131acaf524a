#pragma once
// The translation service: chooses the language, looks keys ("Section.Key") up in the
// "translation" table and remembers every answer. A key the current language lacks has no
// text; there is deliberately no fallback to another language.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "foundation/singleton.h"
#include "menu/font_resource.h"

namespace menu {

class Translate : public foundation::Singleton<Translate> {
 public:
  // The current code; on first use it is taken from GetLanguage.
  const std::string& Language();
  // The saved choice when there is one the game offers, else the device's language.
  std::string GetLanguage() const;
  // Switches the language and saves the choice in the settings when it changed.
  void SetLanguage(std::string code);

  // The text of `key` in the current language; empty when there is none.
  const std::string& GetProperty(std::string_view key);
  // Every text of a language run together: the characters its fonts must draw.
  std::string AllTexts(std::string_view code);

  const FontResource& StandardFont();
  const FontResource& JapaneseFont();
  const FontResource& RussianFont();
  const FontResource& ChineseFont();
  // The font that draws a language, and the current one.
  const FontResource& FontFor(std::string_view code);
  const FontResource& CurrentFont() { return FontFor(Language()); }

  // The platform's preferred locale ("es_ES", "zh-TW"); the windowed game installs one from
  // the system settings. Without one the device counts as English.
  static void SetDeviceLocale(std::function<std::string()> locale);

 private:
  const nlohmann::json& Table();
  const FontResource& LoadFont(std::optional<FontResource>& font, std::string_view path);

  nlohmann::json translations;
  bool tableLoaded = false;
  std::string language;
  std::unordered_map<std::string, std::string> cache;
  std::optional<FontResource> standardFont, japaneseFont, russianFont, chineseFont;
};

}  // namespace menu
