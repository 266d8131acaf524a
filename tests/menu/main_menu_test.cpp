/*
 * Exercises the main menu at two levels: single components added to bare objects for labels,
 * ranges and storing, and the whole scene loaded through MenuSetup for start-up, networked play
 * and the Back key. Both kinds share the translation table written by the fixture and the
 * process-wide settings, which the base fixture resets around a test. Settings are checked in
 * memory and also in the file, because the moment of storing is part of what is tested. Scene
 * tests must install the set-up and register the scenes before they load one.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio_source.h"
#include "engine/game_object.h"
#include "engine/graphics_quality.h"
#include "engine/scene_manager.h"
#include "foundation/game_info.h"
#include "foundation/scene_changer.h"
#include "foundation/scenes.h"
#include "foundation/startup.h"
#include "foundation/translator.h"
#include "menu/invisible_main_menu.h"
#include "menu/main_menu_config.h"
#include "menu/menu_setup.h"
#include "menu/translate.h"
#include "tests/fake_session.h"
#include "tests/menu/fake_network_game.h"
#include "tests/menu/menu_fixture.h"

namespace menu {
namespace {

constexpr const char* TABLE = R"({
  "en": {"Menu": {"GFXQuality": "Graphics quality", "Version": "Version", "Sensitivity": "Sensitivity"},
         "Phrases": {"VeryLow": "Very low", "Low": "Low", "Medium": "Medium", "High": "High", "VeryHigh": "Very high"}},
  "de": {"Menu": {"GFXQuality": "Grafikqualität", "Version": "Version"}, "Phrases": {"Low": "Niedrig"}}
})";

class MainMenuTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    WriteAsset("translation.json", TABLE);
    foundation::GameInfo::GetGameConfig().language = "en";
  }
  // Quality level, translator and scene builders are static and outlive the engine, so they are
  // put back here; otherwise a test that changed them would affect the next one.
  void TearDown() override {
    engine::GraphicsQuality::Set(engine::GraphicsQuality::HIGHEST);
    foundation::Translator::SetCurrent(nullptr);
    foundation::Scenes::ClearBuilders();
    MenuFixture::TearDown();
  }

  // The main menu scene, handed the networked game its Host and Join panels use.
  InvisibleMainMenu* LoadMenu(foundation::NetworkGame& game) {
    // The order matters: the set-up is installed and the scenes registered before the load asks
    // for the main menu. The short run of frames then lets the scene come up before it is
    // searched. The result is null when no menu was built, so callers assert on it first.
    MenuSetup::Install(session, &game);
    foundation::Scenes::Register();
    engine::SceneManager::LoadScene(foundation::Scenes::MAIN_MENU);
    engine::Engine::TickFor(0.1);
    return engine::GameObject::FindObjectOfType<InvisibleMainMenu>();
  }

  // Reads the file anew at each call. With exceptions switched off, a missing or broken file gives
  // a discarded value here instead of throwing from the parser.
  nlohmann::json StoredSettings() const {
    std::ifstream file(foundation::GameConfig::FilePath());
    return nlohmann::json::parse(file, nullptr, false);
  }

  // A member rather than a local of LoadMenu, because the installed menu may use it until TearDown
  // has shut the engine down.
  tests::FakeSession session;
};

TEST_F(MainMenuTest, QualityLabelNamesEachLevelAndAppliesIt) {
  auto& config = engine::GameObject::Create("Options")->AddComponent<MainMenuConfig>();
  const char* names[] = {"Very low", "Low", "Medium", "High", "Very high"};
  for (int level = 0; level <= 4; ++level) {
    config.ChangeGFXQuality(level);
    EXPECT_EQ(config.GFXQualityLabel(), std::string("Graphics quality: ") + names[level]);
    EXPECT_EQ(engine::GraphicsQuality::Level(), level);
    EXPECT_EQ(foundation::GameInfo::GetGameConfig().gfxQuality, level);
  }
  // A level past the end is brought back to the highest one, so 9 gives 4.
  config.ChangeGFXQuality(9);
  EXPECT_EQ(engine::GraphicsQuality::Level(), 4);
}

TEST_F(MainMenuTest, OptionsAreStoredWhenThePanelCloses) {
  engine::GameObject* object = engine::GameObject::Create("Menu");
  auto& mixer = object->AddComponent<Mixer>();
  auto& config = object->AddComponent<MainMenuConfig>();
  config.mixer = &mixer;
  auto& menu = object->AddComponent<InvisibleMainMenu>();
  menu.config = &config;
  // One frame lets the new components start before the panel opens, so their start cannot
  // overwrite the values set below.
  engine::Engine::Tick();

  menu.OpenOptions();
  config.ChangeSensitivity(2.5f);
  config.ChangeGFXQuality(1);
  mixer.SetMusicVolume(30);
  mixer.SetSFXVolume(70);
  EXPECT_FALSE(std::filesystem::exists(foundation::GameConfig::FilePath())) << "stored before closing";
  // Leaving the options panel is what writes the file; the changes above touched only the live
  // settings.
  menu.OpenMainMenu();

  nlohmann::json stored = StoredSettings();
  // The fallback values differ from the expected ones, so a key absent from the file fails the
  // check instead of passing by chance.
  EXPECT_FLOAT_EQ(stored.value("sensitivity", 0.0f), 2.5f);
  EXPECT_EQ(stored.value("gfxQuality", -1), 1);
  EXPECT_EQ(stored.value("musicVolume", -1), 30);
  EXPECT_EQ(stored.value("sfxVolume", -1), 70);
  EXPECT_EQ(menu.OpenPanel(), InvisibleMainMenu::Panel::Main);
}

// Values outside a slider's range are pulled to its nearest end when the panel opens: a
// sensitivity of 40 becomes the maximum and a quality of -3 becomes 0. A music volume of 55 is
// within range and arrives unchanged.
TEST_F(MainMenuTest, OpeningTheOptionsReadsTheSettingsIntoRange) {
  auto& settings = foundation::GameInfo::GetGameConfig();
  settings.sensitivity = 40;
  settings.gfxQuality = -3;
  settings.musicVolume = 55;
  auto& config = engine::GameObject::Create("Options")->AddComponent<MainMenuConfig>();
  config.mixer = &config.gameObject().AddComponent<Mixer>();
  config.Open();
  EXPECT_FLOAT_EQ(config.sensitivitySlider, MainMenuConfig::MAX_SENSITIVITY);
  EXPECT_EQ(config.gfxQualitySlider, 0);
  EXPECT_EQ(config.mixer->musicSlider, 55);
}

// The first flag asks for a whole number and the second puts the title before the value. With one
// decimal the value is cut, not rounded: 1.27 gives 1.2. A key without a translation gives an
// empty title but keeps the separating space, hence " 3".
TEST_F(MainMenuTest, SliderLabelsPutTitleAndValueInOrder) {
  EXPECT_EQ(SliderLabel("Menu.Sensitivity", 1.27f, false, true, "x"), "Sensitivity 1.2x");
  EXPECT_EQ(SliderLabel("Menu.Sensitivity", 80.0f, true, false, " %"), "80 % Sensitivity");
  EXPECT_EQ(SliderLabel("Menu.Missing", 3.0f, true, true, ""), " 3");
}

TEST_F(MainMenuTest, SceneZeroRestoresTheLanguageAndShowsTheTranslatedVersion) {
  foundation::GameInfo::GetGameConfig().language = "";
  // The start-up loads the settings file: it holds the saved choice.
  foundation::GameConfig saved;
  // The choice is stored through a separate config object, so the live settings do not hold "de"
  // and the test passes only if start-up reads the file.
  saved.language = "de";
  saved.StoreConfig();

  MenuSetup::Install(session);
  foundation::Scenes::Register();
  engine::SceneManager::LoadScene(foundation::Scenes::MAIN_MENU);
  engine::Engine::TickFor(0.5);

  EXPECT_EQ(Translate::Instance()->Language(), "de");
  auto* startup = engine::GameObject::FindObjectOfType<foundation::Startup>();
  ASSERT_NE(startup, nullptr);
  EXPECT_EQ(startup->versionText, std::string("Version ") + ZARKOL_VERSION);

  auto* menu = engine::GameObject::FindObjectOfType<InvisibleMainMenu>();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->music);
  EXPECT_TRUE(menu->music->IsPlaying());
  EXPECT_TRUE(menu->music->loop);
  EXPECT_EQ(menu->music->outputAudioMixerGroup, engine::AudioMixer::MUSIC_VOLUME);
  EXPECT_GT(menu->music->volume, 0.0f) << "the music fades in";
  ASSERT_NE(menu->sceneChanger.Get(), nullptr);
  // The menu and the scene changer must refer to the same audio source, not to two sources with
  // the same settings.
  EXPECT_EQ(menu->sceneChanger->music, menu->music);

  // A language change is stored at once, unlike the sliders of the options panel, which wait for
  // it to close.
  menu->ChangeLanguage("en");
  EXPECT_EQ(foundation::GameInfo::GetGameConfig().language, "en");
  EXPECT_EQ(StoredSettings().value("language", ""), "en");
}

// Joins first and hosts second on one fake game, whose call list then shows the order. The address
// is typed without a port, and the join goes out with 8888 added. The list is compared whole, so
// an extra call, such as a disconnect between the two, would fail the test.
TEST_F(MainMenuTest, TheNetworkedGameHandedToTheMenusHostsAndJoins) {
  FakeNetworkGame game;
  InvisibleMainMenu* menu = LoadMenu(game);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->host && menu->connect);

  menu->OpenJoin();
  menu->connect->address = "192.168.1.20";
  menu->connect->ConnectToHost();
  // The link comes up only after the attempt has started; the panel finds out by polling, so
  // frames have to pass before the room opens.
  game.connected = true;
  engine::Engine::TickFor(0.5);
  EXPECT_EQ(menu->OpenPanel(), InvisibleMainMenu::Panel::Room);

  menu->OpenMainMenu();
  // A private address takes HostGame straight to the room. The device's real address could be a
  // public one or none, which would open a notice instead.
  menu->host->ownAddress = [] { return std::string("192.168.1.30"); };
  menu->OpenHost();
  menu->HostGame();
  EXPECT_EQ(menu->OpenPanel(), InvisibleMainMenu::Panel::Room);
  EXPECT_EQ(game.calls, (std::vector<std::string>{"join 192.168.1.20:8888", "host"}));
}

// Every dialog of the main menu closes on the Back key, one step towards the main panel.
TEST_F(MainMenuTest, TheBackKeyStepsOutOfEveryDialog) {
  FakeNetworkGame game;
  InvisibleMainMenu* menu = LoadMenu(game);
  ASSERT_NE(menu, nullptr);
  using Panel = InvisibleMainMenu::Panel;
  // Pairs the method that opens a dialog with the panel expected after one Back press. Host and
  // Join return to Multiplayer and Register returns to Login, so a Back key that jumped straight
  // to the main panel would fail.
  struct Case {
    void (InvisibleMainMenu::*open)();
    Panel back;
  };
  int dialog = 0;
  for (const Case& c : {Case{&InvisibleMainMenu::OpenCredits, Panel::Main},
                        Case{&InvisibleMainMenu::OpenMultiplayer, Panel::Main},
                        Case{&InvisibleMainMenu::OpenHost, Panel::Multiplayer},
                        Case{&InvisibleMainMenu::OpenJoin, Panel::Multiplayer},
                        Case{&InvisibleMainMenu::OpenLogin, Panel::Main},
                        Case{&InvisibleMainMenu::OpenRegister, Panel::Login}}) {
    // Starting again from the main panel keeps the cases independent of the panel the previous one
    // ended on.
    menu->OpenMainMenu();
    (menu->*c.open)();
    PressBack();
    EXPECT_EQ(menu->OpenPanel(), c.back) << "dialog " << dialog++;
  }
}

}  // namespace
}  // namespace menu
