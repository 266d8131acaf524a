// The translation table and font resources the game ships with.
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/resources.h"
#include "foundation/constants.h"
#include "menu/font_resource.h"
#include "menu/languages.h"

namespace menu {
namespace {

// Flattens a nested table into dotted keys, calling itself for each inner object and extending the
// prefix on the way down. Non-empty strings go into keys; every other leaf, such as a number, a
// null or an empty string, goes into empty. An object without members adds nothing to either set.
void CollectKeys(const nlohmann::json& node, const std::string& prefix, std::set<std::string>& keys,
                 std::set<std::string>& empty) {
  for (const auto& [name, value] : node.items()) {
    // The top level has no prefix, which keeps a leading dot off: "Version" inside "Menu" becomes
    // "Menu.Version".
    std::string key = prefix.empty() ? name : prefix + "." + name;
    if (value.is_object())
      CollectKeys(value, key, keys, empty);
    else if (value.is_string() && !value.get<std::string>().empty())
      keys.insert(key);
    else
      empty.insert(key);
  }
}

TEST(ShippedTranslation, EveryOfferedLanguageHasEveryEnglishKey) {
  const engine::Template* table = engine::Resources::Load("translation");
  ASSERT_NE(table, nullptr);
  std::set<std::string> english, englishEmpty;
  CollectKeys(table->data.at("en"), "", english, englishEmpty);
  // English is the yardstick for the other languages, so it must have no blank texts itself.
  EXPECT_TRUE(englishEmpty.empty());
  for (const char* key : {"Menu.Version", "Menu.GFXQuality", "Phrases.TimeLeft", "Phrases.VeryHigh",
                          "Messages.ClientDisconnected", "Items.RemainingArmor.Name", "Tutorial.10a"})
    EXPECT_TRUE(english.contains(key)) << key;

  for (const auto& option : Languages()) {
    std::string code(option.code);
    // This has to stop the test, because indexing a const JSON object with an absent key is
    // undefined behaviour.
    ASSERT_TRUE(table->data.contains(code)) << code;
    std::set<std::string> keys, empty;
    CollectKeys(table->data[code], "", keys, empty);
    // Comparing whole sets catches keys a language lacks as well as extra ones that English does
    // not have.
    EXPECT_EQ(keys, english) << code;
    EXPECT_TRUE(empty.empty()) << code;
  }
}

// The shop and the HUD look item texts up by the item's name, which has spaces that the
// look-up drops: "Explosive Shell" is found under Items.ExplosiveShell.
TEST(ShippedTranslation, EveryCatalogueItemHasANameAndADescription) {
  const engine::Template* table = engine::Resources::Load("translation");
  ASSERT_NE(table, nullptr);
  std::set<std::string> english, englishEmpty;
  CollectKeys(table->data.at("en"), "", english, englishEmpty);
  int items = 0;
  for (const engine::Template* item : engine::Resources::LoadAll(foundation::Constants::ITEMS)) {
    // The default empty array makes the loop skip a template that has no components.
    for (const auto& component : item->data.value("components", nlohmann::json::array())) {
      if (component.value("type", "") != "Item") continue;
      std::string key = component.value("itemName", "");
      std::erase(key, ' ');
      ++items;
      EXPECT_TRUE(english.contains("Items." + key + ".Name")) << item->path;
      EXPECT_TRUE(english.contains("Items." + key + ".Description")) << item->path;
    }
  }
  // Without this the test would pass on an empty catalogue, because the loop above would check
  // nothing.
  EXPECT_GT(items, 0);
}

// The catalogue's item names say "Armor"; the English texts around them say it the same way.
TEST(ShippedTranslation, EnglishSpellsArmorAsTheCatalogueDoes) {
  const engine::Template* table = engine::Resources::Load("translation");
  ASSERT_NE(table, nullptr);
  // A lambda cannot name itself, so the recursion goes through a std::function captured by
  // reference.
  std::function<void(const nlohmann::json&, const std::string&)> check = [&](const nlohmann::json& node,
                                                                                 const std::string& key) {
    // Leaving out the first letter matches both "Armour" and "armour". The dotted key in the
    // message tells which text is wrong.
    if (node.is_string()) EXPECT_EQ(node.get<std::string>().find("rmour"), std::string::npos) << key;
    else
      for (const auto& [name, value] : node.items()) check(value, key + "." + name);
  };
  check(table->data.at("en"), "en");
  EXPECT_EQ(table->data["en"]["Items"]["HeavyArmor"]["Name"], "Heavy Armor");
}

TEST(ShippedFonts, EveryFontResolvesToAnInstalledFace) {
  using foundation::Constants;
  for (std::string_view path : {Constants::STANDARD_FONT, Constants::JAPANESE_FONT, Constants::RUSSIAN_FONT,
                                Constants::CHINESE_FONT}) {
    const engine::Template* description = engine::Resources::Load(path);
    ASSERT_NE(description, nullptr) << path;
    auto font = FontResource::Parse(description->data, path);
    ASSERT_TRUE(font) << path;
    // The result depends on the fonts installed on the machine that runs the test, so a failure
    // here can mean missing packages and not a bad description.
    EXPECT_TRUE(font->MainFace()) << path << ": install fonts-dejavu-core and fonts-noto-cjk";
  }
  // Korean uses the standard font, whose Latin face has no Hangul: the fallback draws it.
  auto standard = FontResource::Parse(engine::Resources::Load(Constants::STANDARD_FONT)->data, "standard");
  // This shows only that some fallback face is installed; it does not look for Hangul glyphs in
  // it.
  EXPECT_FALSE(standard->AvailableFallbacks().empty());
}

TEST(FontResource, MalformedDescriptionsAreRejected) {
  engine::LogCapture log;
  // Each text breaks one rule: the root is not an object, faces is missing or empty, file is
  // missing or not a string, the index is negative, or fallbacks is not an array.
  for (const char* text : {R"([])", R"({})", R"({"faces": []})", R"({"faces": [{"index": 1}]})",
                           R"({"faces": [{"file": 3}]})", R"({"faces": [{"file": "a.ttf", "index": -1}]})",
                           R"({"faces": [{"file": "a.ttf"}], "fallbacks": {"file": "b.ttf"}})"}) {
    EXPECT_FALSE(FontResource::Parse(nlohmann::json::parse(text), "Fonts/Test")) << text;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Fonts/Test")) << text;
    // Clearing the log makes each text produce its own error line instead of passing on the one
    // before.
    log.Clear();
  }
  auto font = FontResource::Parse(
      nlohmann::json::parse(R"({"faces": [{"file": "/missing/a.ttf"}, {"file": "/missing/b.ttc", "index": 2}]})"),
      "Fonts/Test");
  ASSERT_TRUE(font);
  // Parsing does not need the files to exist. Only MainFace looks for an installed face, and it
  // finds none for these paths.
  EXPECT_EQ(font->faces.back(), (FontFace{"/missing/b.ttc", 2}));
  EXPECT_FALSE(font->MainFace());
}

}  // namespace
}  // namespace menu
