/*
 * Answers text lookups from one nested JSON table that is loaded on first need, with the language
 * at its top level and sections below. The language is also settled on first use, from the
 * settings or the device's locale. Each answer is cached under language and key, and fonts are
 * parsed once and kept. Failed loads are remembered as well, so they are neither retried nor
 * reported again.
 */
#include "menu/translate.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/resources.h"
#include "foundation/constants.h"
#include "foundation/game_info.h"
#include "menu/languages.h"

namespace menu {
namespace {

constexpr std::string_view TABLE_RESOURCE = "translation";

// A static inside a function exists from its first use, so the locale source can be installed
// before there is a Translate instance.
std::function<std::string()>& DeviceLocale() {
  static std::function<std::string()> locale;
  return locale;
}

// Follows the dots of `key` through the language's nested sections; a member that is
// missing, or not text at the end, gives none.
std::string FindText(const nlohmann::json& table, const std::string& language, std::string_view key) {
  auto languageMember = table.find(language);
  if (languageMember == table.end()) return {};
  const nlohmann::json* node = &*languageMember;
  // Takes one section per round: "Menu.NewGame" first enters "Menu", then finds "NewGame" and
  // stops, as no dot is left. An empty part, as in "Menu..Back", gives no text.
  while (true) {
    auto dot = key.find('.');
    std::string name(key.substr(0, dot));
    if (!node->is_object() || name.empty()) return {};
    auto member = node->find(name);
    if (member == node->end()) return {};
    node = &*member;
    if (dot == std::string_view::npos) break;
    key.remove_prefix(dot + 1);
  }
  return node->is_string() ? node->get<std::string>() : std::string();
}

// Walks the nested sections depth first; values that are neither text nor objects are skipped.
void AppendTexts(const nlohmann::json& node, std::string& texts) {
  if (node.is_string()) texts += node.get_ref<const std::string&>();
  else if (node.is_object())
    for (const auto& member : node) AppendTexts(member, texts);
}

}  // namespace

void Translate::SetDeviceLocale(std::function<std::string()> locale) { DeviceLocale() = std::move(locale); }

const std::string& Translate::Language() {
  // An empty code means not chosen yet, so setting an empty one makes the next call choose again.
  if (language.empty()) language = GetLanguage();
  return language;
}

std::string Translate::GetLanguage() const {
  const std::string& saved = foundation::GameInfo::GetGameConfig().language;
  // A settings file edited by hand may name a language we do not have; its menus would be blank.
  if (!saved.empty() && FindLanguage(saved)) return saved;
  if (!saved.empty()) engine::Log::Warning("Unknown language in the settings: " + saved);
  const auto& locale = DeviceLocale();
  return LanguageForLocale(locale ? locale() : std::string());
}

void Translate::SetLanguage(std::string code) {
  language = std::move(code);
  auto& config = foundation::GameInfo::GetGameConfig();
  // The settings are written only when the saved code differs, so picking the current language
  // again costs no write.
  if (config.language != language) {
    config.language = language;
    config.StoreConfig();
  }
}

const std::string& Translate::GetProperty(std::string_view key) {
  std::string compact(key);
  // Spaces in a key do not count: "Menu.New Game" and "Menu.NewGame" share one entry.
  std::erase(compact, ' ');
  std::string path = Language() + "." + compact;
  if (auto cached = cache.find(path); cached != cache.end()) return cached->second;
  // Missing texts are cached as empty strings too. The language is part of the path, so a switch
  // needs no clearing, and since entries are never erased, returned references stay valid while
  // the map grows.
  return cache.emplace(std::move(path), FindText(Table(), Language(), compact)).first->second;
}

std::string Translate::AllTexts(std::string_view code) {
  std::string texts;
  // If the table failed to load, it is a null value whose find returns end, so the result is
  // empty.
  if (auto member = Table().find(code); member != Table().end()) AppendTexts(*member, texts);
  return texts;
}

const nlohmann::json& Translate::Table() {
  if (!tableLoaded) {
    // Set before the attempt, so a failed load is logged once and not repeated at each lookup.
    tableLoaded = true;
    const engine::Template* table = engine::Resources::Load(TABLE_RESOURCE);
    if (table && table->data.is_object())
      translations = table->data;
    else
      engine::Log::Error("The translation table could not be loaded; texts stay empty");
  }
  return translations;
}

// An empty optional means not tried yet. Once filled it is not replaced, so callers may hold on to
// the reference.
const FontResource& Translate::LoadFont(std::optional<FontResource>& font, std::string_view path) {
  if (!font) {
    const engine::Template* description = engine::Resources::Load(path);
    std::optional<FontResource> parsed = description ? FontResource::Parse(description->data, path) : std::nullopt;
    // Kept even when it failed, so a broken resource is reported once, not every frame.
    font = parsed ? std::move(*parsed) : FontResource{};
  }
  return *font;
}

const FontResource& Translate::StandardFont() { return LoadFont(standardFont, foundation::Constants::STANDARD_FONT); }
const FontResource& Translate::JapaneseFont() { return LoadFont(japaneseFont, foundation::Constants::JAPANESE_FONT); }
const FontResource& Translate::RussianFont() { return LoadFont(russianFont, foundation::Constants::RUSSIAN_FONT); }
const FontResource& Translate::ChineseFont() { return LoadFont(chineseFont, foundation::Constants::CHINESE_FONT); }

// Goes through the font getters rather than loading the path itself, so languages with the same
// font share one parsed copy. Any other path gets the standard font.
const FontResource& Translate::FontFor(std::string_view code) {
  std::string_view path = FontForLanguage(code);
  if (path == foundation::Constants::JAPANESE_FONT) return JapaneseFont();
  if (path == foundation::Constants::RUSSIAN_FONT) return RussianFont();
  if (path == foundation::Constants::CHINESE_FONT) return ChineseFont();
  return StandardFont();
}

}  // namespace menu
