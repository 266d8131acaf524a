/*
 * Checks how texts and fonts are found for the current language. Each test runs a Translate
 * component against a small table written as an asset, selects a language and looks dotted keys
 * up; the component reads the table on first use and then answers from its own cache. The language
 * comes from the saved settings, then from the device locale, then defaults to English. Settings
 * and the locale source are static, so they outlive a single component.
 */
#include "menu/translate.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "foundation/constants.h"
#include "menu/languages.h"
#include "tests/menu/menu_fixture.h"

namespace menu {
namespace {

// Spanish has neither Phrases.OnlyEnglish nor the Items group, which the tests use to show that a
// missing text stays empty.
constexpr const char* TABLE = R"({
  "en": {
    "Menu": {"Back": "Back"},
    "Phrases": {"ServerName": "Server name", "OnlyEnglish": "English only"},
    "Items": {"RemainingArmor": {"Name": "Armour"}}
  },
  "es": {
    "Menu": {"Back": "Atrás"},
    "Phrases": {"ServerName": "Nombre del servidor"}
  }
})";

class TranslateTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // The table has to be in place before the first lookup, because the component does not read it
    // again afterwards.
    WriteAsset("translation.json", TABLE);
    translate = &engine::GameObject::Create("Translator")->AddComponent<Translate>();
  }
  void TearDown() override {
    // The locale source is static and would otherwise carry over into the next test.
    Translate::SetDeviceLocale(nullptr);
    MenuFixture::TearDown();
  }

  Translate* translate = nullptr;
};

TEST_F(TranslateTest, LooksKeysUpInTheCurrentLanguageOnly) {
  struct Case {
    const char* language;
    const char* key;
    const char* text;
  };
  // Spaces in a key are ignored, so "Phrases.Server Name" finds ServerName. A key that ends on a
  // group, goes on past a text or has an empty part gives an empty text, as does a language the
  // table lacks.
  const Case cases[] = {
      {"en", "Menu.Back", "Back"},
      {"en", "Phrases.Server Name", "Server name"},
      {"en", " Phrases . ServerName ", "Server name"},
      {"en", "Items.RemainingArmor.Name", "Armour"},
      {"es", "Phrases.ServerName", "Nombre del servidor"},
      // No fallback: the English text must not leak into Spanish.
      {"es", "Phrases.OnlyEnglish", ""},
      {"es", "Items.RemainingArmor.Name", ""},
      // Not a path to a text.
      {"en", "Phrases", ""},
      {"en", "Items.RemainingArmor", ""},
      {"en", "Menu.Back.Name", ""},
      {"en", "Menu.", ""},
      {"en", ".Back", ""},
      {"en", "", ""},
      {"fr", "Menu.Back", ""},
  };
  for (const auto& c : cases) {
    translate->SetLanguage(c.language);
    EXPECT_EQ(translate->GetProperty(c.key), c.text) << c.language << " " << c.key;
  }
}

TEST_F(TranslateTest, CacheKeepsLanguagesApartAcrossSwitches) {
  translate->SetLanguage("en");
  EXPECT_EQ(translate->GetProperty("Menu.Back"), "Back");
  EXPECT_EQ(translate->GetProperty("Phrases.OnlyEnglish"), "English only");
  translate->SetLanguage("es");
  EXPECT_EQ(translate->GetProperty("Menu.Back"), "Atrás");
  EXPECT_EQ(translate->GetProperty("Phrases.OnlyEnglish"), "");
  translate->SetLanguage("en");
  EXPECT_EQ(translate->GetProperty("Menu.Back"), "Back");
  // Answered again, from the cache, with the same text.
  EXPECT_EQ(&translate->GetProperty("Menu.Back"), &translate->GetProperty("Menu. Back"));
}

TEST_F(TranslateTest, ReadsTheTableOnceAndRemembersMisses) {
  translate->SetLanguage("es");
  EXPECT_EQ(translate->GetProperty("Phrases.OnlyEnglish"), "");
  // The table is read on first use and kept for the run.
  WriteAsset("translation.json", R"({"es": {"Phrases": {"OnlyEnglish": "Ahora sí"}}})");
  // With the resource cache emptied, a new load would find the Spanish text, so the empty answer
  // below must come from what the component remembers.
  engine::Resources::ClearCache();
  EXPECT_EQ(translate->GetProperty("Phrases.OnlyEnglish"), "");
}

TEST_F(TranslateTest, BrokenTableGivesEmptyTextsAndOneErrorLine) {
  WriteAsset("translation.json", R"({"en": {"Menu": )");
  // Drops any copy of the good table, so that the first lookup loads the JSON that is cut off.
  engine::Resources::ClearCache();
  engine::LogCapture log;
  translate->SetLanguage("en");
  EXPECT_EQ(translate->GetProperty("Menu.Back"), "");
  EXPECT_EQ(translate->GetProperty("Menu.Other"), "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "translation table"));
  // The first two lookups have had their error line; from here on, any line would be a repeat.
  log.Clear();
  EXPECT_EQ(translate->GetProperty("Menu.Third"), "");
  EXPECT_TRUE(log.Lines().empty()) << "a broken table is reported once, not on every lookup";
}

TEST_F(TranslateTest, LanguageComesFromTheSettingsElseTheDevice) {
  struct Case {
    const char* saved;
    const char* locale;
    const char* language;
  };
  // A saved language wins over the device, but an unknown one such as "xx" is passed over. Only
  // the part of the locale before "_" or "-" counts, and zh, ja and ko map to the table's own
  // codes cn, jp and kr. Dutch is not offered, so it ends at English.
  const Case cases[] = {
      {"", "es_ES", "es"}, {"", "nl_NL", "en"}, {"", "zh_CN", "cn"}, {"", "zh-TW", "cn"},
      {"", "ja", "jp"},    {"", "ko_KR", "kr"}, {"", "pt-BR", "pt"}, {"", "", "en"},
      {"ru", "es", "ru"},  {"xx", "de", "de"},
  };
  for (const auto& c : cases) {
    foundation::GameInfo::GetGameConfig().language = c.saved;
    std::string locale = c.locale;
    Translate::SetDeviceLocale([locale] { return locale; });
    // GetLanguage works the answer out anew on each call, which is why one component can serve all
    // the cases; Language keeps its first answer.
    EXPECT_EQ(translate->GetLanguage(), c.language) << "saved '" << c.saved << "', device " << c.locale;
  }
}

TEST_F(TranslateTest, LanguageIsFixedOnFirstUseAndChangedOnlyBySetLanguage) {
  Translate::SetDeviceLocale([] { return std::string("es_MX"); });
  EXPECT_EQ(translate->Language(), "es");
  Translate::SetDeviceLocale([] { return std::string("de_DE"); });
  EXPECT_EQ(translate->Language(), "es");
  EXPECT_EQ(translate->GetProperty("Menu.Back"), "Atrás");
}

TEST_F(TranslateTest, SetLanguageSavesTheChoice) {
  translate->SetLanguage("ru");
  EXPECT_EQ(translate->Language(), "ru");
  EXPECT_EQ(foundation::GameInfo::GetGameConfig().language, "ru");

  // A fresh config object holds nothing from this run, so the value it loads must have been
  // written to storage by SetLanguage.
  foundation::GameConfig reloaded;
  reloaded.LoadConfig();
  EXPECT_EQ(reloaded.language, "ru");
}

TEST_F(TranslateTest, FontFollowsTheLanguage) {
  using foundation::Constants;
  struct Case {
    const char* language;
    std::string_view font;
  };
  const Case cases[] = {
      {"jp", Constants::JAPANESE_FONT}, {"ru", Constants::RUSSIAN_FONT}, {"cn", Constants::CHINESE_FONT},
      {"en", Constants::STANDARD_FONT}, {"kr", Constants::STANDARD_FONT}, {"de", Constants::STANDARD_FONT},
  };
  for (const auto& c : cases) EXPECT_EQ(FontForLanguage(c.language), c.font) << c.language;

  WriteAsset("Fonts/komorebi-gothic.json", R"({"faces": [{"file": "/fonts/jp.ttc", "index": 3}]})");
  WriteAsset("Fonts/DisposableDroidBB.json", R"({"faces": [{"file": "/fonts/latin.ttf"}]})");
  translate->SetLanguage("jp");
  EXPECT_EQ(translate->CurrentFont().faces.front(), (FontFace{"/fonts/jp.ttc", 3}));
  // The font is looked up again after a switch. Korean gets the standard font, whose face gives no
  // index and so has index 0.
  translate->SetLanguage("kr");
  EXPECT_EQ(translate->CurrentFont().faces.front(), (FontFace{"/fonts/latin.ttf", 0}));
}

}  // namespace
}  // namespace menu
